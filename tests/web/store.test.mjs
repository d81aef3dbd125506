// The browser's store under pressure: two tabs of one game, a localStorage filled to the brim,
// and a store whose text holds a NUL. Each case plays the real build in Debian's chromium: the
// two tabs need two pages of one profile, which only playwright's contexts give.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, test } from "node:test";

import {
  STORE, canvasColours, isRed, launchBrowser, launchChromium, moneyOf, phone, root, screenshot, setHidden, startServer, store,
  tap, waitForGame, whileGameClosed,
} from "./BrowserPage.mjs";

let server, browser, chromium;

before(async () => {
  server = await startServer();
  browser = await launchBrowser("chromium");
  chromium = await launchChromium();
});

after(async () => {
  await browser?.close();
  await chromium?.close();
  await server?.stop();
});

// A game of an hour's play, in the given language (1 English, 2 Russian), without the record of
// its save time, so that no offline summary covers the screen.
function playedStore(lang) {
  const doc = JSON.parse(readFileSync(join(root, "fuzz", "corpus", "played1h.json"), "utf8"));
  doc.aSimpleData = doc.aSimpleData.filter((r) => r[0] !== "offlineProfitPanel");
  const settings = doc.aSimpleData.find((r) => r[0] === "settingsData");
  settings[2][settings[1].indexOf("lang")] = lang;
  return JSON.stringify(doc);
}

// A phone whose localStorage holds `items` (and nothing of an earlier game) when the game opens.
async function seeded(items) {
  const tab = await browser.phone();
  await whileGameClosed(tab.page, server.url, (items) => {
    localStorage.clear();
    for (const [k, v] of Object.entries(items)) localStorage.setItem(k, v);
  }, items);
  return tab;
}

async function elsewhereShown(page) {
  await page.waitForFunction(() => {
    const b = document.getElementById("playHere");
    return b && b.style.display !== "none" && b.offsetParent !== null;
  }, null, { timeout: 30000 });
  return page.evaluate(() => ({
    message: document.getElementById("message").textContent,
    button: document.getElementById("playHere").textContent,
  }));
}

test("a second tab says in the player's language that the game is open elsewhere, and plays there only when asked", async () => {
  const { context, page: first, errors } = await phone(chromium);
  try {
    await whileGameClosed(first, server.url, ([k, v]) => localStorage.setItem(k, v), [STORE, playedStore(2)]);
    await waitForGame(first);
    const second = await context.newPage();
    await second.goto(server.url);
    assert.deepEqual(await elsewhereShown(second), { message: "Игра открыта в другой вкладке.", button: "Играть здесь" });
    await screenshot(second, "store-1-open-elsewhere");
    await second.waitForTimeout(1500);
    assert.equal(await second.evaluate(() => !!window.tallyhavenTimes.firstGameFrame), false, "the second tab never starts the game");

    // "Play here": the first tab saves and steps back, the second loads that very save.
    const before = (await store(first)).text;
    await second.evaluate(() => document.getElementById("playHere").click());
    await waitForGame(second);
    const handed = (await store(second)).text;
    assert.notEqual(handed, before, "the first tab saved as it stepped back");
    assert.equal(moneyOf(handed), moneyOf(before));
    assert.deepEqual(await elsewhereShown(first), { message: "Игра открыта в другой вкладке.", button: "Играть здесь" });
    await screenshot(first, "store-2-stepped-back");
    // The tab that stepped back never saves again, not even when it is hidden.
    await setHidden(first, true);
    await first.waitForTimeout(300);
    assert.equal((await store(second)).text, handed);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

// On a returning visit on a phone (the large display size, the banner's band above the bar), in
// game units.
const SAVE_BUTTON = { x: 91.6, y: 78.3 };

// Whether the red ribbon of a failed save shows anywhere in the top bar's left third.
async function failedRibbonShown(page) {
  const k = await page.evaluate(() => document.getElementById("canvas").width / innerWidth);
  const points = [];
  for (let y = 30; y <= 95; y += 5) for (let x = 20; x <= 280; x += 5) points.push([x * k, y * k]);
  return (await canvasColours(page, points)).colours.some(isRed);
}

// Fills localStorage until it takes not one character more.
async function fillToTheBrim(page) {
  return page.evaluate(() => {
    let n = 0;
    for (let size = 1 << 20; size >= 1; size >>= 1) {
      const chunk = "x".repeat(size);
      for (;;) {
        try {
          localStorage.setItem("filler-" + n, chunk);
          ++n;
        } catch (e) {
          break;
        }
      }
    }
    return n;
  });
}

test("a full localStorage: a save frees the oldest backups, never the store, and fails plainly when nothing is left to free", async () => {
  const day = 24 * 60 * 60 * 1000;
  const now = Date.now();
  const padded = (n) => JSON.stringify({ aSimpleData: [["moneyCounter", ["money"], [n]]], pad: "p".repeat(100000) });
  const backups = [3, 2, 1].map((age) => STORE + "-backup-" + (now - age * day));
  const { context, page, errors } = await seeded({
    [STORE]: playedStore(1),
    [backups[0]]: padded(1),
    [backups[1]]: padded(2),
    [backups[2]]: padded(3),
  });
  try {
    await waitForGame(page);
    const played = moneyOf((await store(page)).text);
    // The stored text shrinks behind the game's back, so its next save needs room the full
    // storage does not have.
    const small = JSON.stringify({ aSimpleData: [["moneyCounter", ["money"], [1]]] });
    await page.evaluate(([k, v]) => localStorage.setItem(k, v), [STORE, small]);
    const fillers = await fillToTheBrim(page);
    await setHidden(page, true);
    await setHidden(page, false);
    let s = await store(page);
    assert.equal(moneyOf(s.text), played, "the save reached localStorage");
    assert.equal(s.keys.includes(backups[0]), false, "the oldest backup made room");
    assert.equal(s.keys.includes(backups[2]), true, "the newest backup stayed");
    assert.equal(s.keys.filter((k) => k.startsWith("filler-")).length, fillers, "nothing of anyone else's went");
    assert.ok(await page.evaluate(() => window.Module.storagePersistence !== undefined), "persistent storage was asked for");

    // Nothing left to free: the save fails and the store keeps its last good text.
    await page.evaluate((keys) => { for (const k of keys) localStorage.removeItem(k); }, backups);
    await page.evaluate(([k, v]) => localStorage.setItem(k, v), [STORE, small]);
    await fillToTheBrim(page);
    // The save button: the red ribbon says "Save failed", as on a full disk.
    assert.equal(await failedRibbonShown(page), false);
    await tap(page, SAVE_BUTTON.x, SAVE_BUTTON.y);
    await page.waitForTimeout(600);
    await screenshot(page, "store-3-save-failed");
    assert.ok(await failedRibbonShown(page), "the save shows that it failed");
    s = await store(page);
    assert.equal(s.text, small, "a failed save leaves the store as it was");
    await page.evaluate(() => { for (const k of Object.keys(localStorage)) if (k.startsWith("filler-")) localStorage.removeItem(k); });
    await setHidden(page, true);
    await setHidden(page, false);
    assert.equal(moneyOf((await store(page)).text), played, "with room again the next save succeeds");
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test("a store holding a NUL is read and kept aside whole, byte for byte", async () => {
  const text = '{"aSimpleData": [["moneyCounter", ["money"], [5]]], "note": "a\u0000b"}';
  const { context, page, errors } = await seeded({ [STORE]: text });
  try {
    await waitForGame(page);
    const s = await store(page);
    const aside = s.keys.filter((k) => k.startsWith(STORE + ".unreadable-"));
    assert.equal(aside.length, 1, "the store as found is kept beside the one read: " + s.keys.join(", "));
    assert.equal(await page.evaluate((k) => localStorage.getItem(k), aside[0]), text);
    await setHidden(page, true);
    assert.equal(moneyOf((await store(page)).text), 5, "the money beside the damaged text was read");
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
