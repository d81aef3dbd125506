// The web build played in a real browser, as a player on a phone would: Debian's chromium, driven
// by playwright-core, loads build-web/ from a local server on 127.0.0.1 with touch and a phone-sized
// landscape screen. Each step leaves a screenshot in build-web/.work/browser-shots/.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import {
  STORE, gameWidth, isRed, launchChromium, moneyOf, phone, pixel, pixels, screenshot, setHidden, startServer,
  store, tap, waitForGame,
} from "./BrowserPage.mjs";

let server, browser, page, context, errors;

before(async () => {
  server = await startServer();
  browser = await launchChromium();
  ({ page, context, errors } = await phone(browser));
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

// Places of the first screens, in game units from the middle of the game area.
const ENGLISH_FLAG = { dx: -42.5, y: 260 };
const RUSSIAN_FLAG = { dx: 41.8, y: 260 };
const WELCOME_BOX = { dx: -60, y: 150 };
const WELCOME_CLOSE = { dx: 71.5, y: 193.7 };
const FIRST_ROW_LINE = { dx: -3, y: 74.5 };
// From the second start on the banner's band lies over the top, and the game area below it.
const BANNER_BAND = { dx: -200, y: 10 };
const BANNER_HEIGHT = 46.2;

async function at(place) {
  return place.x !== undefined ? place : { x: (await gameWidth(page)) / 2 + place.dx, y: place.y };
}
async function tapOn(place) {
  const p = await at(place);
  await tap(page, p.x, p.y);
}
async function colourAt(place) {
  const p = await at(place);
  return pixel(page, p.x, p.y);
}
// Both flags of the language choice are on the screen, each with its red.
async function waitForLanguageChoice() {
  for (let i = 0; i < 100; ++i) {
    let both = true;
    for (const flag of [ENGLISH_FLAG, RUSSIAN_FLAG]) {
      const p = await at(flag);
      both = both && (await pixels(page, p.x, p.y, 20)).some(isRed);
    }
    if (both) return;
    await page.waitForTimeout(100);
  }
  assert.fail("the language choice with its two flags does not show");
}

async function waitForColour(place, wanted, what) {
  for (let i = 0; i < 100; ++i) {
    if (wanted(await colourAt(place))) return;
    await page.waitForTimeout(100);
  }
  assert.fail(`${what}: the colour at (${JSON.stringify(place)}) is #${(await colourAt(place)).toString(16)}`);
}
// Leaving the page for a moment saves, as the first tutorials' veil keeps the save button out of
// reach.
async function tapFirstRow(times) {
  const band = await colourAt(BANNER_BAND);
  const below = ((band >> 8) & 0xff) < 40 ? BANNER_HEIGHT : 0;
  for (let i = 0; i < times; ++i) await tapOn({ ...FIRST_ROW_LINE, y: FIRST_ROW_LINE.y + below });
  await page.waitForTimeout(300);
}

async function savedMoney() {
  await setHidden(page, true);
  await setHidden(page, false);
  const s = await store(page);
  assert.ok(s.text, "the store is in localStorage after the page was hidden");
  return moneyOf(s.text);
}

test("a first game on a phone: language, welcome, ten taps, the store in localStorage", async () => {
  await page.goto(server.url);
  await waitForGame(page);
  await waitForLanguageChoice();
  await screenshot(page, "1-language-choice");

  await tapOn(ENGLISH_FLAG);
  await waitForColour(WELCOME_BOX, (c) => c > 0xe0e0e0, "the welcome appears after English is chosen");
  await screenshot(page, "2-welcome");
  await tapOn(WELCOME_CLOSE);
  await waitForColour(WELCOME_BOX, (c) => c < 0xc0c0c0, "the welcome closes");
  await screenshot(page, "3-welcome-closed");

  await tapFirstRow(10);
  assert.equal(await savedMoney(), 2, "ten taps on the first row pay $ 2");
  await screenshot(page, "4-ten-taps");
  const text = (await store(page)).text;
  assert.match(text, /^\{"aSimpleData":\[\["moneyCounter",\["money"\],\[2(\.0)?\]\]/, "the store holds the desktop's JSON");
  assert.deepEqual(errors, []);
});

test("a reload keeps the money, and hiding the page saves", async () => {
  await page.reload();
  await waitForGame(page);
  await page.waitForTimeout(500);
  await screenshot(page, "5-after-reload");
  assert.equal(await savedMoney(), 2, "the money is still there after a reload");

  await tapFirstRow(10);
  await screenshot(page, "6-ten-more-taps");
  assert.equal(moneyOf((await store(page)).text), 2, "the taps alone do not save");
  await setHidden(page, true);
  const saved = await store(page);
  assert.equal(moneyOf(saved.text), 4, "hiding the page saved the money of ten more taps");
  // The store that was replaced is kept as a rolling backup under a key of its own.
  const backups = saved.keys.filter((k) => k.startsWith(STORE + "-backup-"));
  assert.equal(backups.length, 1, "one backup beside the store: " + saved.keys.join(", "));
  assert.equal(moneyOf(await page.evaluate((k) => localStorage.getItem(k), backups[0])), 2);
  await setHidden(page, false);
  await page.waitForTimeout(300);
});

test("turned upright the game is letterboxed, turned back it fills the screen; a lost context comes back", async () => {
  // A fresh page: from the second start on the house interstitial arrives 10 s in and would cover it.
  await page.reload();
  await waitForGame(page);
  await page.setViewportSize({ width: 390, height: 844 });
  await page.waitForTimeout(500);
  await screenshot(page, "7-upright");
  // Upright, the landscape game sits in the middle with black bars above and below it.
  const upright = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    const copy = document.createElement("canvas");
    copy.width = c.width;
    copy.height = c.height;
    const g = copy.getContext("2d");
    g.drawImage(c, 0, 0);
    const at = (y, x = c.width / 2) => Array.from(g.getImageData(x, y, 1, 1).data.slice(0, 3));
    // The game keeps the landscape shape it started with (844 x 390): the bottom bar's green.
    const gameHeight = (c.width * 390) / 844;
    return { size: [c.width, c.height], top: at(5), middle: at(c.height / 2), bar: at(c.height / 2 + gameHeight / 2 - 8, c.width * 0.16) };
  });
  const [r, g, b] = upright.bar;
  assert.ok(g > 120 && g > r + 40 && g > b + 40, "the bottom bar is drawn at the foot of the game: " + upright.bar);
  assert.deepEqual(upright.size, [780, 1688], "the canvas follows the window at the device's pixel ratio");
  assert.deepEqual(upright.top, [0, 0, 0], "a black bar above the game");
  assert.notDeepEqual(upright.middle, [0, 0, 0], "the game in the middle");
  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForTimeout(500);
  assert.equal(await savedMoney(), 4, "turning the phone keeps the game as it was");

  await page.evaluate(() => {
    const lose = document.getElementById("canvas").getContext("webgl").getExtension("WEBGL_lose_context");
    lose.loseContext();
    setTimeout(() => lose.restoreContext(), 200);
  });
  await page.waitForTimeout(1000);
  await waitForColour({ x: 20, y: 300 }, (c) => c !== 0, "the picture is drawn again after the context came back");
  await screenshot(page, "8-context-restored");
  assert.deepEqual(errors, []);
});

test("with the server stopped after a visit, a reload starts the game from the cache", async () => {
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
      await new Promise((r) => navigator.serviceWorker.addEventListener("controllerchange", r, { once: true }));
  });
  await server.stop();
  await page.reload();
  await waitForGame(page);
  await page.waitForTimeout(500);
  await screenshot(page, "9-offline");
  assert.equal(await savedMoney(), 4, "offline, the game starts with the store as it was left");
});

test("a browser without WebGL is told so plainly instead of a black page", async () => {
  const plain = await launchChromium(["--disable-3d-apis"]);
  try {
    const { page: bare } = await phone(plain);
    const local = await startServer();
    try {
      await bare.goto(local.url);
      await bare.waitForFunction(() => document.getElementById("loading").classList.contains("failed"));
      assert.match(await bare.textContent("#message"), /no WebGL/);
      await screenshot(bare, "10-no-webgl");
    } finally {
      await local.stop();
    }
  } finally {
    await plain.close();
  }
});

test("an unreadable store is kept aside under another key and the game starts fresh", async () => {
  // Spoilt while the game is closed: leaving a running game saves over whatever is there.
  await context.addInitScript((key) => {
    if (sessionStorage.getItem("spoilt")) return;
    sessionStorage.setItem("spoilt", "1");
    localStorage.setItem(key, '{"aSimpleData": [broken');
  }, STORE);
  await page.reload();
  await waitForGame(page);
  await waitForLanguageChoice();
  await screenshot(page, "11-unreadable-store");
  const s = await store(page);
  const aside = s.keys.filter((k) => k.startsWith(STORE + ".unreadable-"));
  assert.equal(aside.length, 1, "one copy kept aside: " + s.keys.join(", "));
  assert.equal(await page.evaluate((k) => localStorage.getItem(k), aside[0]), '{"aSimpleData": [broken');
  assert.equal(s.text, null, "the unreadable store is no longer under the store's key");
});
