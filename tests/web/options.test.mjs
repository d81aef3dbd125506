// The player's options in the browser build, in Debian's chromium: the buy amount switch beside the
// business list steps the amount on a tap, and the store keeps it in its "playerOptions" record.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, test } from "node:test";

import {
  STORE, gameWidth, launchChromium, phone, pixel, root, screenshot, setHidden, startServer, store, tap, waitForGame,
} from "./BrowserPage.mjs";

let server, browser;

before(async () => {
  server = await startServer();
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

// A game of an hour's play, in English, without the record of its save time (so that no offline
// summary covers the list), in the "Normal" display size, with money to buy ten levels.
function returningStore() {
  const doc = JSON.parse(readFileSync(join(root, "fuzz", "corpus", "played1h.json"), "utf8"));
  doc.aSimpleData = doc.aSimpleData.filter((r) => r[0] !== "offlineProfitPanel");
  doc.aSimpleData.find((r) => r[0] === "moneyCounter")[2] = [123456789];
  doc.aSimpleData.push(["playerOptions", ["displaySize", "buyAmount", "notation"], [1, 1, 0]]);
  return JSON.stringify(doc);
}
const COLUMN_WIDTH = 304;
const SWITCH = { gap: 10, width: 64, height: 44 };
const LIST_TOP = 47;
const BANNER_HEIGHT = 46.2;

function isSwitchOrange(c) {
  return Math.abs(((c >> 16) & 0xff) - 0xf2) < 16 && Math.abs(((c >> 8) & 0xff) - 0xa0) < 28 && (c & 0xff) < 60;
}

test("the buy amount switch beside the list steps the amount, and the store keeps it", async () => {
  const { context, page, errors } = await phone(browser);
  try {
    await context.addInitScript(([key, text]) => {
      if (localStorage.getItem("seeded")) return;
      localStorage.setItem(key, text);
      localStorage.setItem("seeded", "1");
    }, [STORE, returningStore()]);
    await page.goto(server.url);
    await waitForGame(page);
    const x = ((await gameWidth(page)) - COLUMN_WIDTH) / 2 + COLUMN_WIDTH + SWITCH.gap + SWITCH.width / 2;
    // Beside the column's top right corner, under the banner once that has come.
    let top;
    for (let i = 0; i < 150 && top === undefined; ++i) {
      await page.waitForTimeout(100);
      for (const candidate of [LIST_TOP + BANNER_HEIGHT, LIST_TOP])
        if (top === undefined && isSwitchOrange(await pixel(page, x, candidate + SWITCH.gap / 2 + 6))) top = candidate;
    }
    await screenshot(page, "options-returning");
    assert.ok(top !== undefined, "the orange switch shows beside the list");
    await page.waitForTimeout(500);
    await tap(page, x, top + SWITCH.gap / 2 + SWITCH.height / 2);
    await page.waitForTimeout(300);
    await screenshot(page, "options-buy-amount-x10");
    await setHidden(page, true);
    const saved = JSON.parse((await store(page)).text);
    const options = saved.aSimpleData.find((r) => r[0] === "playerOptions");
    assert.deepEqual(options, ["playerOptions", ["displaySize", "buyAmount", "notation"], [1, 10, 0]]);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
