// The keyboard in the browser build, in Debian's chromium: Escape closes the topmost card, as in
// the desktop window, and in a field of the page closes only that field. The page is reached as a
// phone on the home network reaches it (a plain-HTTP name, mapped to the local server), where
// Import asks for the code in a field of the page.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import {
  STORE, gameWidth, launchChromium, moneyOf, phone, screenshot, setHidden, startServer, store, tap, waitForGame,
} from "./BrowserPage.mjs";

const HOST = "tallyhaven.test";
let server, browser, url;

before(async () => {
  server = await startServer();
  browser = await launchChromium([`--host-resolver-rules=MAP ${HOST} 127.0.0.1`]);
  url = server.url.replace("127.0.0.1", HOST);
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

const MONEY = 500;
// A returning English player whose first business has both managers (the banner there from the
// start); back an hour after the last save, the offline summary covers the game until it is
// closed, and closing it pays.
function returning({ backAfterAnHour }) {
  const records = [
    ["moneyCounter", ["money"], [MONEY]],
    ["businessPanelData", ["businessDataArray0"], [[true, true, 1, 2, 2, 0, 20, 0, 85, 55, 0, 250, 2, 15, false, true, 5]]],
    ["settingsData", ["cbSound", "cbMusic", "lang"], [1, 1, 1]],
    ["bannerController", ["isFirstPlay"], [0]],
    ["firstLangSelectData", ["isShown"], [1]],
    ["gameDisplayDataKey", ["isFirstPlay"], [0]],
  ];
  if (backAfterAnHour) records.push(["offlineProfitPanel", ["saveTime"], [Date.now() - 3600 * 1000]]);
  return JSON.stringify({ aSimpleData: records });
}

async function open(context, page, doc) {
  await context.addInitScript(([key, text]) => {
    if (localStorage.getItem("seeded")) return;
    localStorage.setItem(key, text);
    localStorage.setItem("seeded", "1");
  }, [STORE, doc]);
  await page.goto(url);
  await waitForGame(page);
  await page.waitForTimeout(500);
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
    await open(context, page, returning({ backAfterAnHour: true }));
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

test("Escape in the paste field closes the field only; the next one closes the settings card", async () => {
  const { context, page, errors } = await phone(browser);
  const field = () => page.evaluate(() => !!document.getElementById("tallyhaven-paste-text"));
  // Settings under the banner, and Import in the right column of its card (the phone's "Large" size).
  const importAt = async () => [(await gameWidth(page)) / 2 + 252.1, 328.7];
  try {
    await open(context, page, returning({ backAfterAnHour: false }));
    await tap(page, 23, 22.3 + 46.2);
    await page.waitForTimeout(600);
    await tap(page, ...(await importAt()));
    await page.waitForFunction(() => !!document.getElementById("tallyhaven-paste-text"), null, { timeout: 5000 });
    await page.keyboard.press("Escape");
    await page.waitForTimeout(300);
    assert.equal(await field(), false, "the field is gone");
    // The card is still open: Import opens the field again.
    await tap(page, ...(await importAt()));
    await page.waitForFunction(() => !!document.getElementById("tallyhaven-paste-text"), null, { timeout: 5000 });
    await page.keyboard.press("Escape");
    await page.waitForTimeout(300);
    await page.keyboard.press("Escape");
    await page.waitForTimeout(600);
    await screenshot(page, "keys-settings-closed");
    // The card is gone: the same tap lands on the game, and no field opens.
    await tap(page, ...(await importAt()));
    await page.waitForTimeout(800);
    assert.equal(await field(), false, "Escape closed the settings card");
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
