// The browser start, measured in headless chromium as a phone meets it (844 x 390 at DPR 3, touch):
// what is fetched before the first game frame and in all, when that frame comes, and the longest
// main-thread tasks of the start. Each figure is the median of several fresh visits (a new
// browser context each: nothing cached, no service worker yet). Then the same under slow 4G and a
// CPU four times slower, up to the first game frame ("playable": the loader is gone and a tap
// plays).
//
//   node bench/web/start.mjs [--runs N] [--slow-runs N] [--dir build-web] [--json]
import { launchChromium, site, startServer } from "../../tests/web/BrowserPage.mjs";

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? Number(args[i + 1]) : fallback;
};
const RUNS = option("--runs", 5);
const SLOW_RUNS = option("--slow-runs", 3);

// Lighthouse's "slow 4G": 150 ms round trip, 1.6 Mbit/s down, 750 kbit/s up.
const SLOW_4G = { offline: false, latency: 150, downloadThroughput: (1.6 * 1024 * 1024) / 8, uploadThroughput: (750 * 1024) / 8 };

// Collected in the page from its very start: long tasks (over 50 ms), as the browser reports them.
function watchTasks() {
  window.benchTasks = [];
  try {
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.benchTasks.push([e.startTime, e.duration]);
    }).observe({ type: "longtask", buffered: true });
  } catch (e) {
    // No long-task timing in this browser: the figures say 0.
  }
}

export async function visit(browser, url, { slow = false, timeout = 120000 } = {}) {
  const context = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  try {
    await context.addInitScript(watchTasks);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
    if (slow) {
      await cdp.send("Network.emulateNetworkConditions", SLOW_4G);
      await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
    }
    // Bytes on the wire per request, and when each finished (ms of the page's own clock).
    const requests = new Map();
    cdp.on("Network.requestWillBeSent", (e) => requests.set(e.requestId, { url: e.request.url, bytes: 0, done: Infinity, wall: e.wallTime }));
    cdp.on("Network.loadingFinished", (e) => {
      const r = requests.get(e.requestId);
      if (r) Object.assign(r, { bytes: e.encodedDataLength, finishedAt: e.timestamp });
    });
    let origin = null;
    cdp.on("Network.requestWillBeSent", (e) => {
      if (origin === null && e.type === "Document") origin = e.timestamp;
    });
    await page.goto(url);
    await page.waitForFunction(() => window.tallyhavenTimes && window.tallyhavenTimes.firstGameFrame, null, { timeout, polling: 50 });
    const times = await page.evaluate(() => ({ ...window.tallyhavenTimes, origin: performance.timeOrigin }));
    // Three seconds of the running game, then everything the page fetched after its start.
    await page.waitForTimeout(slow ? 0 : 3000);
    const tasks = await page.evaluate(() => window.benchTasks);
    if (!slow) await page.waitForTimeout(4000);
    const firstFrame = times.firstGameFrame;
    let before = 0, total = 0;
    for (const r of requests.values()) {
      total += r.bytes;
      // CDP stamps are seconds of a monotonic clock; the document's request starts the page.
      if (r.finishedAt !== undefined && (r.finishedAt - origin) * 1000 <= firstFrame) before += r.bytes;
    }
    // The task that drew the first frame stamps it at its end: "after" are the tasks begun later.
    const after = tasks.filter(([start]) => start >= firstFrame && start <= firstFrame + 3000);
    const longest = (list) => list.reduce((m, [, d]) => Math.max(m, d), 0);
    const blocking = (list) => list.reduce((s, [, d]) => s + Math.max(0, d - 50), 0);
    return {
      firstFrame,
      before,
      total,
      longestTask: longest(tasks),
      blockingStart: blocking(tasks.filter(([start]) => start <= firstFrame + 3000)),
      longestAfter: longest(after),
      blockingAfter: blocking(after),
    };
  } finally {
    await context.close();
  }
}

export function median(values) {
  const s = [...values].sort((a, b) => a - b);
  const n = s.length;
  return n === 0 ? NaN : n % 2 ? s[(n - 1) / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
}

export async function measureStart({ runs = RUNS, slowRuns = SLOW_RUNS, dir = site } = {}) {
  const server = await startServer(dir);
  const browser = await launchChromium();
  try {
    const fast = [];
    // One visit first to warm the machine's own caches (the server's files, chromium's code).
    await visit(browser, server.url);
    for (let i = 0; i < runs; ++i) fast.push(await visit(browser, server.url));
    const slow = [];
    for (let i = 0; i < slowRuns; ++i) slow.push(await visit(browser, server.url, { slow: true, timeout: 180000 }));
    const m = (list, key) => median(list.map((r) => r[key]));
    return {
      runs,
      slowRuns,
      fetchedBeforeFirstFrameMB: m(fast, "before") / 1e6,
      fetchedInAllMB: m(fast, "total") / 1e6,
      firstGameFrameMs: m(fast, "firstFrame"),
      longestTaskMs: m(fast, "longestTask"),
      blockingPast50Ms: m(fast, "blockingStart"),
      longestTaskAfterFirstFrameMs: m(fast, "longestAfter"),
      blockingAfterFirstFrameMs: m(fast, "blockingAfter"),
      slow4gPlayableMs: slowRuns ? m(slow, "firstFrame") : NaN,
    };
  } finally {
    await browser.close();
    await server.stop();
  }
}

export function printStart(s) {
  const ms = (x) => (Number.isFinite(x) ? x.toFixed(0) + " ms" : "-");
  console.log(`start (medians of ${s.runs} visits, 844x390 DPR 3; slow 4G + CPU x4: ${s.slowRuns}):`);
  console.log(`  fetched before the first game frame  ${s.fetchedBeforeFirstFrameMB.toFixed(2)} MB`);
  console.log(`  fetched in all (7 s)                 ${s.fetchedInAllMB.toFixed(2)} MB`);
  console.log(`  first game frame                     ${ms(s.firstGameFrameMs)}`);
  console.log(`  longest task of the start            ${ms(s.longestTaskMs)}`);
  console.log(`  blocking past 50 ms (start + 3 s)    ${ms(s.blockingPast50Ms)}`);
  console.log(`  longest task, 3 s after first frame  ${ms(s.longestTaskAfterFirstFrameMs)}`);
  console.log(`  blocking past 50 ms, same 3 s        ${ms(s.blockingAfterFirstFrameMs)}`);
  console.log(`  slow 4G + CPU x4: playable at        ${ms(s.slow4gPlayableMs)}`);
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const at = args.indexOf("--dir");
  const s = await measureStart({ dir: at >= 0 ? args[at + 1] : site });
  if (args.includes("--json")) console.log(JSON.stringify(s));
  else printStart(s);
}
