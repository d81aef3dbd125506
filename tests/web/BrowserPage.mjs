// What the browser tests share: the local server over build-web/, Debian's chromium driven by
// playwright-core (never a downloaded browser), and a phone on which a player taps the game.
import { spawn } from "node:child_process";
import { once } from "node:events";
import { existsSync, mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

export const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
export const site = join(root, "build-web");
export const shots = join(site, ".work", "browser-shots");
export const STORE = "tallyhaven70516";
export const GAME_HEIGHT = 540;
const CHROMIUM = process.env.CHROMIUM || "/usr/bin/chromium";

// The static server of `make serve-web`, on a free port of 127.0.0.1.
export async function startServer(dir = site) {
  if (!existsSync(join(dir, "index.html"))) throw new Error(`no web build in ${dir}: run \`make web\` first`);
  const server = spawn("python3", [join(root, "tools", "serve_web.py"), "--dir", dir, "--port", "0"], {
    env: { ...process.env, TALLYHAVEN_SERVE_QUIET: "1" },
    stdio: ["ignore", "pipe", "inherit"],
  });
  let text = "";
  const url = await new Promise((resolve, reject) => {
    server.stdout.on("data", (chunk) => {
      text += chunk;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(text);
      if (m) resolve(m[0]);
    });
    server.on("exit", () => reject(new Error("the local server did not start: " + text)));
  });
  let stopped = false;
  return {
    url,
    stop: async () => {
      if (stopped) return;
      stopped = true;
      server.kill();
      await once(server, "exit").catch(() => {});
    },
  };
}

export async function launchChromium(extraArgs = []) {
  if (!existsSync(CHROMIUM))
    throw new Error(`chromium is not installed at ${CHROMIUM} (tools/setup.sh installs Debian's chromium)`);
  try {
    return await chromium.launch({
      executablePath: CHROMIUM,
      headless: true,
      // No graphics card here: WebGL runs on the CPU through SwiftShader.
      args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox", ...extraArgs],
    });
  } catch (e) {
    throw new Error(`chromium (${CHROMIUM}) could not start, so the browser test cannot run: ${e.message}`);
  }
}

// A phone held in landscape, with a touch screen.
export async function phone(browser, viewport = { width: 844, height: 390 }, scale = 2) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: scale, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  return { context, page, errors };
}

// Generous: a busy machine (a parallel build, a sanitizer run) can take long to compile the .wasm.
export async function waitForGame(page, timeout = 90000) {
  await page.waitForFunction(() => window.tallyhavenTimes && window.tallyhavenTimes.firstGameFrame, null, { timeout });
}

// The game area is 540 units high and as wide as the screen's aspect makes it, filling the canvas.
export async function unitsToCss(page, gx, gy) {
  const box = await page.evaluate(() => ({ w: innerWidth, h: innerHeight }));
  const s = box.h / GAME_HEIGHT;
  return { x: gx * s, y: gy * s, width: box.w / s };
}

export async function gameWidth(page) {
  return (await unitsToCss(page, 0, 0)).width;
}

export async function tap(page, gx, gy) {
  const p = await unitsToCss(page, gx, gy);
  await page.touchscreen.tap(p.x, p.y);
  // The tap is handled at the next animation frame.
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

// 0xRRGGBB of the canvas at game units.
export async function pixel(page, gx, gy) {
  return (await pixels(page, gx, gy, 0))[0];
}

// The colours (0xRRGGBB) of the canvas at points given in its own pixels, and its size.
export async function canvasColours(page, points) {
  return page.evaluate((points) => {
    const c = document.getElementById("canvas");
    const copy = document.createElement("canvas");
    copy.width = c.width;
    copy.height = c.height;
    const g = copy.getContext("2d");
    g.drawImage(c, 0, 0);
    const colours = points.map(([x, y]) => {
      const d = g.getImageData(Math.round(x), Math.round(y), 1, 1).data;
      return (d[0] << 16) | (d[1] << 8) | d[2];
    });
    return { colours, width: c.width, height: c.height, ratio: c.width / c.clientWidth };
  }, points);
}

// The colours of a square grid of 5 x 5 points reaching `radius` units around a point.
export async function pixels(page, gx, gy, radius) {
  const p = await unitsToCss(page, gx, gy);
  const r = (await unitsToCss(page, radius, 0)).x;
  const k = await page.evaluate(() => document.getElementById("canvas").width / innerWidth);
  const points = [];
  for (let j = -2; j <= 2; ++j)
    for (let i = -2; i <= 2; ++i)
      if (r !== 0 || (!i && !j)) points.push([(p.x + (i * r) / 2) * k, (p.y + (j * r) / 2) * k]);
  return (await canvasColours(page, points)).colours;
}

export function isRed(c) {
  return (c >> 16) > 150 && ((c >> 8) & 0xff) < 90 && (c & 0xff) < 110;
}

export async function store(page) {
  return page.evaluate((key) => {
    const keys = [];
    for (let i = 0; i < localStorage.length; ++i) keys.push(localStorage.key(i));
    return { text: localStorage.getItem(key), keys };
  }, STORE);
}

// The money of a store's text: the record ["moneyCounter", ["money"], [value]].
export function moneyOf(text) {
  const records = JSON.parse(text).aSimpleData;
  const record = records.find((r) => r[0] === "moneyCounter");
  return record[2][record[1].indexOf("money")];
}

export async function screenshot(page, name) {
  mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: join(shots, name + ".png") });
}

export async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
    Object.defineProperty(document, "hidden", { value: h, configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}
