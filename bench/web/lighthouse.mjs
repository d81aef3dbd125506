// Lighthouse (npm `lighthouse` 12.2.3) over the served build, as it judges a phone: its mobile
// form factor with its own simulated slow 4G and four times slower CPU, in Debian's chromium
// (never a downloaded one). Prints the performance score and its metrics, the median of a few runs
// with their spread, and the main thread's long tasks of the median run as Lighthouse counts them
// (each four times its length here, as on the slower phone: past 50 ms it blocks).
//
//   node bench/web/lighthouse.mjs [--runs N] [--dir build-web] [--json]
import * as chromeLauncher from "chrome-launcher";
import lighthouse from "lighthouse";

import { site, startServer } from "../../tests/web/BrowserPage.mjs";
import { median } from "./start.mjs";

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : fallback;
};
const RUNS = Number(option("--runs", 5));
const CHROMIUM = process.env.CHROMIUM || "/usr/bin/chromium";

const AUDITS = [
  ["first-contentful-paint", "First Contentful Paint"],
  ["largest-contentful-paint", "Largest Contentful Paint"],
  ["total-blocking-time", "Total Blocking Time"],
  ["speed-index", "Speed Index"],
  ["cumulative-layout-shift", "Cumulative Layout Shift"],
  ["interactive", "Time to Interactive"],
  ["total-byte-weight", "Total byte weight"],
];

export async function runLighthouse({ runs = RUNS, dir = site } = {}) {
  const server = await startServer(dir);
  const chrome = await chromeLauncher.launch({
    chromePath: CHROMIUM,
    // No graphics card here: WebGL on the CPU, as in the browser test.
    chromeFlags: ["--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
  });
  try {
    const results = [];
    for (let i = 0; i < runs; ++i) {
      const { lhr } = await lighthouse(server.url, { port: chrome.port, output: "json", logLevel: "error", onlyCategories: ["performance"] });
      results.push(lhr);
    }
    const scores = results.map((r) => r.categories.performance.score * 100);
    const summary = { runs, score: median(scores), spread: {} };
    summary.spread.score = [Math.min(...scores), Math.max(...scores)];
    for (const [id] of AUDITS) {
      const values = results.map((r) => r.audits[id].numericValue);
      summary[id] = median(values);
      summary.spread[id] = [Math.min(...values), Math.max(...values)];
    }
    summary.modernImagesBytes = median(results.map((r) => r.audits["modern-image-formats"]?.details?.overallSavingsBytes || 0));
    // The run whose blocking time is the median one: its long tasks, simulated.
    const byBlocking = [...results].sort((a, b) => a.audits["total-blocking-time"].numericValue - b.audits["total-blocking-time"].numericValue);
    const middle = byBlocking[(byBlocking.length - 1) >> 1];
    summary.longTasks = (middle.audits["long-tasks"]?.details?.items || []).map((t) => ({
      start: t.startTime, duration: t.duration, url: (t.url || "").replace(/^.*\//, "").replace(/\?.*$/, "") || "(page)",
    }));
    return summary;
  } finally {
    await chrome.kill();
    await server.stop();
  }
}

export function printLighthouse(s) {
  const [low, high] = s.spread.score;
  console.log(`Lighthouse 12 mobile (medians of ${s.runs} runs): Performance ${s.score.toFixed(0)} (runs ${low.toFixed(0)}-${high.toFixed(0)})`);
  for (const [id, label] of AUDITS) {
    const show = (v) => id === "cumulative-layout-shift" ? v.toFixed(3) : id === "total-byte-weight" ? (v / 1024).toFixed(0) + " KiB" : (v / 1000).toFixed(2) + " s";
    const [a, b] = s.spread[id];
    console.log(`  ${label.padEnd(26)} ${show(s[id]).padEnd(9)} (${show(a)} - ${show(b)})`);
  }
  console.log(`  ${"To gain from modern images".padEnd(26)} ${(s.modernImagesBytes / 1024).toFixed(0)} KiB`);
  console.log(`  long tasks of the median run (start, simulated length, script):`);
  for (const t of s.longTasks) console.log(`    ${(t.start / 1000).toFixed(2)} s  ${t.duration.toFixed(0).padStart(5)} ms  ${t.url}`);
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const s = await runLighthouse({ dir: option("--dir", site) });
  if (args.includes("--json")) console.log(JSON.stringify(s));
  else printLighthouse(s);
}
