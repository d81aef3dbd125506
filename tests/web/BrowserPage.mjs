// What the browser tests share: the local server over build-web/, the three browser engines a
// phone can have (Debian's chromium through playwright-core, firefox-esr through puppeteer-core over
// WebDriver BiDi, WebKitGTK's MiniBrowser through WebKitWebDriver and selenium-webdriver; never a
// downloaded browser), and a phone on which a player taps the game.
//
// Every page handed out here answers the same few calls, those of playwright's Page that the
// tests use: goto, reload, evaluate(fn, arg), waitForFunction(fn, arg, { timeout }), waitForTimeout,
// touchscreen.tap(x, y), screenshot({ path }), setViewportSize, textContent. So the helpers below
// work on a page of any engine.
import { spawn } from "node:child_process";
import { once } from "node:events";
import { existsSync, mkdirSync, writeFileSync } from "node:fs";
import { createServer } from "node:net";
import { dirname, join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import puppeteer from "puppeteer-core";
import { Builder, Capabilities } from "selenium-webdriver";
import input from "selenium-webdriver/lib/input.js";

export const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
export const site = join(root, "build-web");
export const shots = join(site, ".work", "browser-shots");
export const STORE = "tallyhaven70516";
export const GAME_HEIGHT = 540;
const CHROMIUM = process.env.CHROMIUM || "/usr/bin/chromium";
const FIREFOX = process.env.FIREFOX || "/usr/bin/firefox-esr";
const WEBKIT_DRIVER = process.env.WEBKIT_DRIVER || "/usr/bin/WebKitWebDriver";
// Debian keeps WebKitGTK's browser under the multiarch folder of the machine.
const MINIBROWSER =
  process.env.MINIBROWSER ||
  ["x86_64-linux-gnu", "aarch64-linux-gnu", "arm-linux-gnueabihf", "i386-linux-gnu"]
    .flatMap((arch) => ["4.1", "4.0"].map((v) => `/usr/lib/${arch}/webkit2gtk-${v}/MiniBrowser`))
    .find((path) => existsSync(path)) ||
  "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
export const ENGINES = ["chromium", "firefox", "webkit"];

// The static server of `make serve-web`, on a free port of 127.0.0.1 or the one given (a server
// that comes back on the port of an earlier one serves the same origin).
export async function startServer(dir = site, port = 0) {
  if (!existsSync(join(dir, "index.html"))) throw new Error(`no web build in ${dir}: run \`make web\` first`);
  const server = spawn("python3", [join(root, "tools", "serve_web.py"), "--dir", dir, "--port", String(port)], {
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

// A phone held in landscape, with a touch screen. `browser` is one of launchBrowser or a
// playwright browser of launchChromium.
export async function phone(browser, viewport = { width: 844, height: 390 }, scale = 2) {
  if (typeof browser.phone === "function") return browser.phone(viewport, scale);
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

// On engines whose driver has no touch (WebKitGTK's), the tap is the mouse's.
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

// From the second start on, a run shows one house interstitial: its black placeholder 10 s after
// the start, the ad itself 2 s later. Waits for the ad, taps its close button (top right of the
// canvas) and waits for the game to show again, so that a flow can compare pictures without the
// ad landing between them.
export async function closeInterstitial(page, timeout = 40000) {
  // The canvas keeps its size while the ad comes and goes: one reading of the corner a poll.
  const { width, height, ratio } = await canvasColours(page, []);
  const corner = async () => (await canvasColours(page, [[width * 0.02, height * 0.98]])).colours[0];
  // The backdrop's dark blue: the placeholder is black and the game's bottom bar green there.
  const backdrop = (c) => c !== 0 && c >> 16 < 0x30 && ((c >> 8) & 0xff) < 0x30 && (c & 0xff) < 0x50 && (c & 0xff) > c >> 16;
  const until = Date.now() + timeout;
  let seen = await corner();
  while (!backdrop(seen)) {
    if (Date.now() > until) throw new Error("no interstitial came: #" + seen.toString(16));
    await sleep(200);
    seen = await corner();
  }
  // Where HouseAdInterstitial puts its close button, in the canvas's pixels.
  const u = Math.min(width, height);
  const r = Math.max(22, u * 0.045), margin = u * 0.035;
  await page.touchscreen.tap((width - margin - r) / ratio, (margin + r) / ratio);
  while (backdrop(await corner())) {
    if (Date.now() > until) throw new Error("the interstitial did not close");
    await sleep(100);
  }
  // A touch that closed something spends the taps of the next 400 ms.
  await sleep(500);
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
  const path = join(shots, name + ".png");
  mkdirSync(dirname(path), { recursive: true });
  await page.screenshot({ path });
}

export async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
    Object.defineProperty(document, "hidden", { value: h, configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

// The store as a player left it, changed while the game is closed: the page goes to a plain page
// of the same site (leaving the game saves), `change` runs there with `arg`, and the game opens
// again. The same on every engine, where playwright's addInitScript has no like in WebDriver.
export async function whileGameClosed(page, url, change, arg) {
  await page.goto(new URL("not-the-game", url).href);
  // Offline, the service worker answers every page of the site with the game.
  if (await page.evaluate(() => !!document.getElementById("canvas")))
    throw new Error("whileGameClosed needs the server: offline every page of the site is the game");
  await page.evaluate(change, arg);
  await page.goto(url);
}

// The clipboard as the player lets the game use it: chromium asks for a permission, which the
// context grants; Firefox and WebKit are started with the clipboard open to the page.
export async function allowClipboard(context, origin) {
  if (typeof context.grantPermissions === "function")
    await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin });
}

// A browser of the named engine, started for these tests and ended by close(): `phone()` opens a
// page of a phone's screen in a fresh context of its own. With `webgl` false the browser has no
// WebGL at all, as some phones' browsers have none.
export async function launchBrowser(engine, { webgl = true } = {}) {
  if (engine === "chromium") {
    const browser = await launchChromium(webgl ? [] : ["--disable-3d-apis"]);
    return {
      engine,
      touch: true,
      phone: (viewport, scale) => phone(browser, viewport, scale),
      close: () => browser.close(),
    };
  }
  if (engine === "firefox") return launchFirefox(webgl);
  if (engine === "webkit") return launchWebKit(webgl);
  throw new Error("no such browser engine: " + engine);
}

// A display of its own for a browser that needs a real window (Firefox has no WebGL headless
// here, WebKitGTK has no headless mode): Xvfb on the first free display number, big enough for
// a phone's screen upright at twice its pixels.
async function startXvfb() {
  const x = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "2048x2048x24", "-nolisten", "tcp"], {
    stdio: ["ignore", "ignore", "pipe", "pipe"],
  });
  // A test process that ends without its after() (a crash, a signal) leaves no display behind.
  const orphan = () => x.kill();
  process.once("exit", orphan);
  let complaint = "";
  x.stderr.on("data", (d) => (complaint += d));
  const display = await new Promise((resolve, reject) => {
    x.stdio[3].on("data", (d) => resolve(":" + String(d).trim()));
    x.on("error", (e) => reject(new Error(`Xvfb could not start (tools/setup.sh installs xvfb): ${e.message}`)));
    x.on("exit", () => reject(new Error("Xvfb ended at once: " + complaint)));
  });
  return {
    display,
    stop: async () => {
      process.off("exit", orphan);
      if (x.exitCode !== null) return;
      x.kill();
      await once(x, "exit").catch(() => {});
    },
  };
}

async function launchFirefox(webgl) {
  if (!existsSync(FIREFOX)) throw new Error(`firefox is not installed at ${FIREFOX} (tools/setup.sh installs firefox-esr)`);
  const x = await startXvfb();
  let browser;
  try {
    browser = await puppeteer.launch({
      browser: "firefox",
      executablePath: FIREFOX,
      headless: false,
      protocol: "webDriverBiDi",
      // Generous, as for the .wasm: a busy machine starts a browser slowly.
      timeout: 90000,
      protocolTimeout: 180000,
      env: { ...process.env, DISPLAY: x.display },
      extraPrefsFirefox: {
        "webgl.disabled": !webgl,
        // The player's "Paste" and "Allow" answered in advance, as chromium's granted permissions.
        "dom.events.testing.asyncClipboard": true,
        "dom.storageManager.prompt.testing": true,
        "dom.storageManager.prompt.testing.allow": true,
      },
    });
  } catch (e) {
    await x.stop();
    throw new Error(`firefox (${FIREFOX}) could not start, so the browser test cannot run: ${e.message}`);
  }
  return {
    engine: "firefox",
    touch: true,
    phone: async (viewport = { width: 844, height: 390 }, scale = 2) => {
      const context = await browser.createBrowserContext();
      const raw = await context.newPage();
      const page = new PuppeteerPage(raw, scale);
      await page.setViewportSize(viewport);
      const errors = [];
      raw.on("pageerror", (e) => errors.push(e.message));
      return { context: { close: () => context.close() }, page, errors };
    },
    close: async () => {
      await browser.close().catch(() => {});
      await x.stop();
    },
  };
}

// puppeteer's page with the calls of playwright's that the tests make.
class PuppeteerPage {
  constructor(page, scale) {
    this.page = page;
    this.scale = scale;
    this.touchscreen = { tap: (x, y) => page.touchscreen.tap(x, y) };
  }
  goto(url) {
    return this.page.goto(url);
  }
  reload() {
    return this.page.reload();
  }
  evaluate(fn, arg) {
    return this.page.evaluate(fn, arg);
  }
  async waitForFunction(fn, arg, { timeout = 30000 } = {}) {
    await this.page.waitForFunction(fn, { timeout, polling: 100 }, arg);
  }
  waitForTimeout(ms) {
    return sleep(ms);
  }
  setViewportSize({ width, height }) {
    return this.page.setViewport({ width, height, deviceScaleFactor: this.scale });
  }
  screenshot({ path }) {
    return this.page.screenshot({ path });
  }
  textContent(selector) {
    return this.page.$eval(selector, (e) => e.textContent);
  }
}

async function freePort() {
  const s = createServer();
  await new Promise((r) => s.listen(0, "127.0.0.1", r));
  const { port } = s.address();
  await new Promise((r) => s.close(r));
  return port;
}

async function launchWebKit(webgl) {
  for (const [what, path] of [["WebKitWebDriver", WEBKIT_DRIVER], ["MiniBrowser", MINIBROWSER]])
    if (!existsSync(path)) throw new Error(`${what} is not installed at ${path} (tools/setup.sh installs webkit2gtk-driver)`);
  const x = await startXvfb();
  // One driver serves one session, so each phone has a driver (and a MiniBrowser) of its own.
  const phones = new Set();
  return {
    engine: "webkit",
    // WebKitGTK's driver turns touch actions into the mouse.
    touch: false,
    phone: async (viewport = { width: 844, height: 390 }, scale = 2) => {
      const port = await freePort();
      const driver = spawn(WEBKIT_DRIVER, ["--port=" + port], {
        // GTK's own scale gives the page its device pixel ratio.
        env: { ...process.env, DISPLAY: x.display, GDK_SCALE: String(scale) },
        stdio: ["ignore", "ignore", "ignore"],
      });
      const orphan = () => driver.kill();
      process.once("exit", orphan);
      const caps = new Capabilities({
        browserName: "MiniBrowser",
        "webkitgtk:browserOptions": {
          binary: MINIBROWSER,
          args: ["--automation", "--javascript-can-access-clipboard=true", ...(webgl ? [] : ["--enable-webgl=false"])],
        },
      });
      let session;
      for (let i = 0; i < 50 && !session; ++i) {
        try {
          session = await new Builder().usingServer(`http://127.0.0.1:${port}/`).withCapabilities(caps).build();
        } catch (e) {
          if (i === 49 || driver.exitCode !== null) {
            process.off("exit", orphan);
            driver.kill();
            throw new Error(`WebKitWebDriver could not start MiniBrowser, so the browser test cannot run: ${e.message}`);
          }
          await sleep(200);
        }
      }
      const errors = [];
      const page = new WebDriverPage(session, errors);
      await page.setViewportSize(viewport);
      const close = async () => {
        if (!phones.delete(close)) return;
        await session.quit().catch(() => {});
        process.off("exit", orphan);
        driver.kill();
        await once(driver, "exit").catch(() => {});
      };
      phones.add(close);
      return { context: { close }, page, errors };
    },
    close: async () => {
      for (const close of [...phones]) await close();
      await x.stop();
    },
  };
}

// A WebDriver session with the calls of playwright's page that the tests make. The page's own
// errors are gathered by a listener that each evaluation puts in (classic WebDriver reports none),
// so an error is seen from the first evaluation after a page has loaded.
class WebDriverPage {
  constructor(session, errors) {
    this.session = session;
    this.errors = errors;
    this.touchscreen = { tap: (x, y) => this.click(x, y) };
  }
  async goto(url) {
    await this.session.get(url);
  }
  async reload() {
    await this.session.navigate().refresh();
  }
  async evaluate(fn, arg) {
    const script = `
      const done = arguments[arguments.length - 1];
      if (!window.__pageErrors) {
        window.__pageErrors = [];
        addEventListener("error", (e) => window.__pageErrors.push(e.message));
        addEventListener("unhandledrejection", (e) => window.__pageErrors.push(String(e.reason)));
      }
      const errors = () => window.__pageErrors.splice(0);
      Promise.resolve()
        .then(() => (${typeof fn === "function" ? fn.toString() : `() => (${fn})`})(arguments[0]))
        .then((value) => done({ value: value === undefined ? null : value, errors: errors() }),
              (e) => done({ failed: String(e && e.stack || e), errors: errors() }));`;
    const answer = await this.session.executeAsyncScript(script, arg === undefined ? null : arg);
    this.errors.push(...answer.errors);
    if (answer.failed !== undefined) throw new Error(answer.failed);
    return answer.value;
  }
  async waitForFunction(fn, arg, { timeout = 30000 } = {}) {
    const end = Date.now() + timeout;
    for (;;) {
      if (await this.evaluate(fn, arg)) return;
      if (Date.now() > end) throw new Error("timed out waiting for " + fn.toString().slice(0, 120));
      await sleep(100);
    }
  }
  waitForTimeout(ms) {
    return sleep(ms);
  }
  async click(x, y) {
    const origin = input.Origin.VIEWPORT;
    await this.session.actions().move({ x: Math.round(x), y: Math.round(y), origin }).press().release().perform();
  }
  // The window is the page and the browser's bar above it: the window is sized so that the page
  // has the asked size.
  async setViewportSize({ width, height }) {
    const window = this.session.manage().window();
    let [w, h] = [width, height];
    for (let i = 0; i < 4; ++i) {
      await window.setRect({ width: w, height: h });
      await sleep(100);
      const inner = await this.session.executeScript("return [innerWidth, innerHeight]");
      if (inner[0] === width && inner[1] === height) return;
      w += width - inner[0];
      h += height - inner[1];
    }
    throw new Error(`the WebKit window does not take a page of ${width} x ${height}`);
  }
  async screenshot({ path }) {
    writeFileSync(path, Buffer.from(await this.session.takeScreenshot(), "base64"));
  }
  textContent(selector) {
    return this.evaluate((s) => document.querySelector(s).textContent, selector);
  }
}
