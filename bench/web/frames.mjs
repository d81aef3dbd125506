// `make bench-web`: the browser build's figures in headless chromium, by the page's own frame
// timer (the work of each drawn frame: input, timers, the game's frame and the drawing calls).
// The main screen with all nine businesses open and managed (every line filling by itself) and the
// shop open, at 1280 x 720; the time from the page's load to the first frame of the game screen;
// the size a phone downloads.
import { readFileSync, readdirSync, statSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";

import { STORE, launchChromium, screenshot, site, startServer, tap, waitForGame } from "../../tests/web/BrowserPage.mjs";

// A store as the game writes it after a first start, with every business opened and managed.
function nineOpen() {
  const business = (profit, cost, speed) => [true, true, 10, profit, cost, 0, speed, 0, 85, 55, 0, 250, 2, 15, false, false, 0];
  const rows = [[2, 2, 20], [172, 110, 8], [28440, 2860, 1.77], [2260000, 77000, 0.52], [197440000, 2460000, 0.17],
                [14e9, 6e7, 0.07], [3.2042e12, 6.93e9, 0.023], [4.054266e13, 4.16e10, 0.009], [5.0344e14, 2.5835e11, 0.004]];
  return JSON.stringify({ aSimpleData: [
    ["moneyCounter", ["money"], [1e15]], ["starsCounter", ["stars"], [50]], ["pointsCounter", ["points"], [0]],
    ["businessPanelData", rows.map((_, i) => "businessDataArray" + i), rows.map((r) => business(...r))],
    ["settingsData", ["cbSound", "cbMusic", "lang"], [1, 1, 1]],
    ["offlineProfitPanel", ["saveTime"], [Date.now()]], ["bannerController", ["isFirstPlay"], [0]],
    ["firstLangSelectData", ["isShown"], [1]], ["gameDisplayDataKey", ["isFirstPlay"], [0]]] });
}

// Counts the page's WebGL read-backs, each with its time, so that those before the first game frame
// and those during play can be told apart.
function countReadPixels() {
  window.readPixelsAt = [];
  for (const proto of [WebGLRenderingContext.prototype, window.WebGL2RenderingContext?.prototype].filter(Boolean)) {
    const read = proto.readPixels;
    proto.readPixels = function (...args) {
      window.readPixelsAt.push(performance.now());
      return read.apply(this, args);
    };
  }
}

// The frame work of every drawn frame over five seconds, and the read-backs meanwhile.
async function play(page) {
  return page.evaluate(async () => {
    const f = window.Module.frames;
    f.times.length = 0;
    const stamps = [];
    const from = performance.now(), until = from + 5000;
    await new Promise((done) => {
      const step = (t) => { stamps.push(t); if (t < until) requestAnimationFrame(step); else done(); };
      requestAnimationFrame(step);
    });
    const gaps = stamps.slice(1).map((t, i) => t - stamps[i]);
    return { work: f.times.slice(), gaps, reads: window.readPixelsAt.filter((t) => t >= from).length };
  });
}

function quantile(sorted, q) {
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}

// The page's timer counts in steps of 0.1 ms; the mean of a few hundred frames tells finer.
function mean(values) {
  return values.reduce((a, b) => a + b, 0) / Math.max(1, values.length);
}

// `--dir DIR` measures another build folder (one made with other compiler settings, say).
const dirAt = process.argv.indexOf("--dir");
const dir = dirAt > 0 ? process.argv[dirAt + 1] : site;
const server = await startServer(dir);
const browser = await launchChromium();
try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1, hasTouch: true });
  const page = await context.newPage();
  // First visit: the load to the first game frame, from the server (no cached copy yet).
  await page.goto(server.url);
  await waitForGame(page);
  const first = await page.evaluate(() => window.tallyhavenTimes);
  // Put in before the next page's game starts: leaving this page saves its own store over it.
  await context.addInitScript(([key, text]) => {
    if (!sessionStorage.getItem("benchSeeded")) {
      localStorage.setItem(key, text);
      sessionStorage.setItem("benchSeeded", "1");
    }
  }, [STORE, nineOpen()]);
  await context.addInitScript(countReadPixels);
  await page.reload();
  await waitForGame(page);
  const before = await page.evaluate(() => window.readPixelsAt.filter((t) => t <= window.tallyhavenTimes.firstGameFrame).length);
  await page.waitForTimeout(1500);
  // The shop: the bottom bar's fourth button (game units; the area is 540 high).
  const width = (1280 / 720) * 540;
  await tap(page, width * 0.7, 515);
  await page.waitForTimeout(1500);
  await screenshot(page, "bench-nine-rows-shop");
  const frames = await play(page);
  const work = frames.work.sort((a, b) => a - b), gaps = frames.gaps.sort((a, b) => a - b);
  // The same store on a phone held sideways, main screen: in the size a phone gets by itself
  // ("Large") and, to compare, in "Normal" (the record of the player's options, displaySize 1).
  const phoneRun = async (store) => {
    const phoneContext = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    await phoneContext.addInitScript(([key, text]) => {
      if (!sessionStorage.getItem("benchSeeded")) {
        localStorage.setItem(key, text);
        sessionStorage.setItem("benchSeeded", "1");
      }
    }, [STORE, store]);
    await phoneContext.addInitScript(countReadPixels);
    const phonePage = await phoneContext.newPage();
    await phonePage.goto(server.url);
    await waitForGame(phonePage);
    const before = await phonePage.evaluate(() => window.readPixelsAt.filter((t) => t <= window.tallyhavenTimes.firstGameFrame).length);
    await phonePage.waitForTimeout(1500);
    const played = await play(phonePage);
    await phoneContext.close();
    return { before, reads: played.reads, work: played.work.sort((a, b) => a - b) };
  };
  const phone = await phoneRun(nineOpen());
  const normalStore = JSON.parse(nineOpen());
  normalStore.aSimpleData.push(["playerOptions", ["displaySize"], [1]]);
  const phoneNormal = await phoneRun(JSON.stringify(normalStore));
  const phoneBefore = phone.before, phoneWork = phone.work, phoneFrames = phone;
  let bytes = 0, gz = 0;
  const files = ["index.html", "loader.js", "tallyhaven.js", "tallyhaven.wasm", "tallyhaven.data",
                 ...["sounds", "pictures", "fonts"].flatMap((d) => readdirSync(join(dir, d)).filter((f) => /\.(mp3|webp)$/.test(f)).map((f) => d + "/" + f))];
  for (const f of files) {
    const data = readFileSync(join(dir, f));
    bytes += statSync(join(dir, f)).size;
    gz += /\.(mp3|webp)$/.test(f) ? data.length : gzipSync(data, { level: 9 }).length;
  }
  const ms = (x) => x.toFixed(2) + " ms";
  console.log(`first visit: page load to first game frame ${ms(first.firstGameFrame)} (files fetched ${ms(first.loaded)}, runtime up ${ms(first.running)})`);
  console.log(`nine rows + shop, 1280x720: ${work.length} frames drawn in 5 s; work per frame median ${ms(quantile(work, 0.5))}, p95 ${ms(quantile(work, 0.95))}, max ${ms(work[work.length - 1])}`);
  console.log(`  readPixels: ${before} before the first game frame, ${(frames.reads / Math.max(1, work.length)).toFixed(2)} a drawn frame (${frames.reads} in 5 s)`);
  console.log(`nine rows, main screen, 844x390 DPR 3: ${phoneWork.length} frames drawn in 5 s; work per frame median ${ms(quantile(phoneWork, 0.5))}, p95 ${ms(quantile(phoneWork, 0.95))}, mean ${(1000 * mean(phoneWork)).toFixed(0)} us; readPixels ${phoneBefore} before the first game frame, ${phoneFrames.reads} in 5 s of play`);
  console.log(`  the same in "Normal": ${phoneNormal.work.length} frames drawn in 5 s; work per frame median ${ms(quantile(phoneNormal.work, 0.5))}, p95 ${ms(quantile(phoneNormal.work, 0.95))}, mean ${(1000 * mean(phoneNormal.work)).toFixed(0)} us; readPixels ${phoneNormal.before} before the first game frame, ${phoneNormal.reads} in 5 s of play`);
  console.log(`animation frame interval median ${ms(quantile(gaps, 0.5))}, p95 ${ms(quantile(gaps, 0.95))}`);
  console.log(`download: ${(bytes / 1e6).toFixed(2)} MB as served, ${(gz / 1e6).toFixed(2)} MB compressed (gzip -9; MP3 and WebP as they are)`);
} finally {
  await browser.close();
  await server.stop();
}
