// The keyboard in the browser build, in Debian's chromium: Escape closes the topmost card, as in
// the desktop window, and leaves alone what the player types into a field of the page.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { STORE, launchChromium, moneyOf, phone, screenshot, setHidden, startServer, store, waitForGame } from "./BrowserPage.mjs";

let server, browser;

before(async () => {
  server = await startServer();
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

const MONEY = 500;
// A returning English player whose first business has both managers, back an hour after the last
// save: the offline summary covers the game until it is closed, and closing it pays.
function backAfterAnHour() {
  return JSON.stringify({
    aSimpleData: [
      ["moneyCounter", ["money"], [MONEY]],
      ["businessPanelData", ["businessDataArray0"], [[true, true, 1, 2, 2, 0, 20, 0, 85, 55, 0, 250, 2, 15, false, true, 5]]],
      ["settingsData", ["cbSound", "cbMusic", "lang"], [1, 1, 1]],
      ["offlineProfitPanel", ["saveTime"], [Date.now() - 3600 * 1000]],
      ["bannerController", ["isFirstPlay"], [0]],
      ["firstLangSelectData", ["isShown"], [1]],
      ["gameDisplayDataKey", ["isFirstPlay"], [0]],
    ],
  });
}

// What the store holds once the page is hidden (hiding saves), the page then shown again.
async function savedMoney(page) {
  await setHidden(page, true);
  const money = moneyOf((await store(page)).text);
  await setHidden(page, false);
  return money;
}

test("Escape closes the offline summary, which pays what the managers earned", async () => {
  const { context, page, errors } = await phone(browser);
  try {
    await context.addInitScript(([key, text]) => {
      if (localStorage.getItem("seeded")) return;
      localStorage.setItem(key, text);
      localStorage.setItem("seeded", "1");
    }, [STORE, backAfterAnHour()]);
    await page.goto(server.url);
    await waitForGame(page);
    await page.waitForTimeout(500);
    // An hour at 0.4 $ a second, 5 % of it offline: 72 $ waiting; the manager adds a little while
    // the page is open.
    const before = await savedMoney(page);
    assert.ok(before - MONEY < 20, "the summary is still unpaid: " + before);
    await screenshot(page, "keys-offline-summary");
    await page.keyboard.press("Escape");
    await page.waitForTimeout(300);
    await screenshot(page, "keys-after-escape");
    const after = await savedMoney(page);
    assert.ok(after - before > 60, `Escape paid the summary in: ${before} -> ${after}`);
    // Nothing left to close: a second Escape changes nothing and breaks nothing.
    await page.keyboard.press("Escape");
    await page.waitForTimeout(200);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
