// Lighthouse (npm `lighthouse` 12.2.3) over the served build, as it judges a phone: its mobile
// form factor with its own simulated slow 4G and four times slower CPU, in Debian's chromium
// (never a downloaded one). Prints the performance score and its metrics; the median of a few runs.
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
const RUNS = Number(option("--runs", 3));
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
    const summary = { runs, score: median(results.map((r) => r.categories.performance.score * 100)) };
    for (const [id] of AUDITS) summary[id] = median(results.map((r) => r.audits[id].numericValue));
    summary.modernImagesBytes = median(results.map((r) => r.audits["modern-image-formats"]?.details?.overallSavingsBytes || 0));
    return summary;
  } finally {
    await chrome.kill();
    await server.stop();
  }
}

export function printLighthouse(s) {
  console.log(`Lighthouse 12 mobile (medians of ${s.runs} runs): Performance ${s.score.toFixed(0)}`);
  for (const [id, label] of AUDITS) {
    const v = s[id];
    const text = id === "cumulative-layout-shift" ? v.toFixed(3) : id === "total-byte-weight" ? (v / 1024).toFixed(0) + " KiB" : (v / 1000).toFixed(2) + " s";
    console.log(`  ${label.padEnd(26)} ${text}`);
  }
  console.log(`  ${"To gain from modern images".padEnd(26)} ${(s.modernImagesBytes / 1024).toFixed(0)} KiB`);
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const s = await runLighthouse({ dir: option("--dir", site) });
  if (args.includes("--json")) console.log(JSON.stringify(s));
  else printLighthouse(s);
}
