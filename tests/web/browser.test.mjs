// The web build played in a real browser, as a player on a phone would: Debian's chromium, driven
// by playwright-core, loads build-web/ from a local server on 127.0.0.1 with touch and a phone-sized
// landscape screen. Each step leaves a screenshot in build-web/.work/browser-shots/.
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readFileSync, rmSync, utimesSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import {
  STORE, canvasColours, gameWidth, isRed, launchChromium, moneyOf, phone, pixel, pixels, screenshot, setHidden, site,
  startServer, store, tap, waitForGame,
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
const SETTINGS_BUTTON = { x: 23, y: 22.3 };
// On the settings card as it shows from the second start on (under the banner band).
const EXPORT_BUTTON = { dx: -58.9, y: 443.2 };
const IMPORT_BUTTON = { dx: 57.4, y: 443.2 };
const LOAD_BUTTON = { dx: 57.4, y: 328.5 };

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
  // A returning game asks for its banner at once; it moves the list down when it comes, so the
  // taps wait for it rather than race it.
  await waitForColour(BANNER_BAND, (c) => ((c >> 8) & 0xff) < 40, "the banner arrives on a returning visit");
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

  // Settings, Export: the save's code lands on the browser's clipboard.
  await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: server.url });
  await page.evaluate(() => navigator.clipboard.writeText(""));
  await tapOn({ x: SETTINGS_BUTTON.x, y: SETTINGS_BUTTON.y + BANNER_HEIGHT });
  await page.waitForTimeout(500);
  await tapOn(EXPORT_BUTTON);
  let code = "";
  for (let i = 0; i < 40 && !code; ++i) {
    await page.waitForTimeout(100);
    code = await page.evaluate(() => navigator.clipboard.readText());
  }
  await screenshot(page, "6b-settings-export");
  assert.ok(code.length > 40, "the clipboard holds the save's code: " + JSON.stringify(code.slice(0, 60)));
  // Import reads it back from the clipboard and asks before it replaces the game.
  await tapOn(IMPORT_BUTTON);
  await page.waitForTimeout(800);
  await screenshot(page, "6c-settings-import");
  await tapOn(LOAD_BUTTON);
  await page.waitForTimeout(1000);
  await screenshot(page, "6d-imported");
  const imported = await store(page);
  assert.equal(moneyOf(imported.text), 4, "the game started again on the imported save");
  assert.ok(imported.keys.filter((k) => k.startsWith(STORE + "-backup-")).length >= 1);
  assert.deepEqual(errors, []);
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
  // The game keeps the landscape shape it started with (844 x 390): the bottom bar's green at its foot.
  const [w, h] = [780, 1688];
  const gameHeight = (w * 390) / 844;
  const upright = await canvasColours(page, [[w / 2, 5], [w / 2, h / 2], [w * 0.16, h / 2 + gameHeight / 2 - 8]]);
  const [top, middle, bar] = upright.colours;
  const g = (bar >> 8) & 0xff;
  assert.ok(g > 120 && g > (bar >> 16) + 40 && g > (bar & 0xff) + 40, "the bottom bar is drawn at the foot of the game: #" + bar.toString(16));
  assert.deepEqual([upright.width, upright.height], [w, h], "the canvas follows the window at the device's pixel ratio");
  assert.equal(top, 0, "a black bar above the game");
  assert.notEqual(middle, 0, "the game in the middle");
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

test("a new build replaces the cached one at the next visit, and the store stays", async () => {
  // A copy of the build on a server of its own (another origin: its own worker and storage).
  const copy = mkdtempSync(join(tmpdir(), "tallyhaven-web-"));
  cpSync(site, copy, { recursive: true, filter: (from) => !from.includes("/.work") });
  const local = await startServer(copy);
  const { context: other, page: visit } = await phone(browser);
  try {
    await visit.goto(local.url);
    await waitForGame(visit);
    await visit.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller)
        await new Promise((r) => navigator.serviceWorker.addEventListener("controllerchange", r, { once: true }));
    });
    await setHidden(visit, true);
    await setHidden(visit, false);
    const before = await store(visit);
    assert.ok(before.text, "the first visit saved");

    // The next build: the same files under a new version.
    const old = /const VERSION = "([0-9a-f]+)"/.exec(readFileSync(join(copy, "sw.js"), "utf8"))[1];
    const next = old.split("").reverse().join("");
    for (const f of ["index.html", "loader.js", "sw.js"]) {
      const path = join(copy, f);
      writeFileSync(path, readFileSync(path, "utf8").replaceAll(old, next));
      // A real new build is written later than the one the browser saw; here both can fall in
      // the same second, and the server would then answer "not modified" with the old worker.
      const later = new Date(Date.now() + 5000);
      utimesSync(path, later, later);
    }
    await visit.reload();
    await waitForGame(visit);
    // The new worker installs beside the page, caches the new build and drops the old cache.
    let names = [];
    // Up to 90 s: the worker fetches the whole new build, slowly on a busy machine.
    for (let i = 0; i < 360; ++i) {
      names = await visit.evaluate(() => caches.keys());
      if (names.length === 1 && names[0] === "tallyhaven-" + next) break;
      // The browser looks for a new worker at a navigation, and again from time to time; on a busy
      // machine the first look can come before the page has settled, so look again as it would.
      if (i % 20 === 19)
        await visit.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r && r.update()).catch(() => {}));
      await visit.waitForTimeout(250);
    }
    assert.deepEqual(names, ["tallyhaven-" + next], "only the new build's cache is left");
    const kept = await store(visit);
    assert.equal(moneyOf(kept.text), moneyOf(before.text), "the store is the one the old build left");

    // Offline, the page and its files now come from the new build's cache.
    await local.stop();
    await visit.reload();
    await waitForGame(visit);
    const loader = await visit.evaluate(() => document.querySelector("script[src^='loader.js']").getAttribute("src"));
    assert.equal(loader, "loader.js?v=" + next);
  } finally {
    await other.close();
    await local.stop();
    rmSync(copy, { recursive: true, force: true });
  }
});

// A returning player's store: English, past the first start, the first business open and its
// bubbles shown already (the other businesses load at their start values).
const RETURNING = {
  aSimpleData: [
    ["moneyCounter", ["money"], [123456789]],
    ["businessPanelData", ["businessDataArray0"], [[true, false, 1, 2, 2, 0, 20, 0, 85, 55, 0, 250, 2, 15, false, false, 0]]],
    ["settingsData", ["cbSound", "cbMusic", "lang"], [1, 1, 1]],
    ["bannerController", ["isFirstPlay"], [false]],
    ["firstLangSelectData", ["isShown"], [true]],
    ["gameDisplayDataKey", ["isFirstPlay"], [false]],
  ],
};
const SWITCH_FACE = 0xf2a007;

test("the buy amount switch beside the list steps the amount, and the store keeps it", async () => {
  const visit = await phone(browser);
  try {
    await visit.context.addInitScript(([key, text]) => {
      if (!localStorage.getItem(key)) localStorage.setItem(key, text);
    }, [STORE, JSON.stringify(RETURNING)]);
    await visit.page.goto(server.url);
    await waitForGame(visit.page);
    const width = await gameWidth(visit.page);
    // Beside the column's top right corner, under the banner once that has come.
    const x = (width - 304) / 2 + 304 + 10 + 32;
    let y;
    for (let i = 0; i < 100 && y === undefined; ++i) {
      await visit.page.waitForTimeout(100);
      for (const top of [47 + BANNER_HEIGHT, 47]) {
        const c = await pixel(visit.page, x, top + 5 + 6);
        if (Math.abs(((c >> 16) & 0xff) - 0xf2) < 12 && Math.abs(((c >> 8) & 0xff) - 0xa0) < 24) y = top + 5 + 22;
      }
    }
    assert.ok(y !== undefined, "the orange switch shows beside the list (#" + SWITCH_FACE.toString(16) + ")");
    await visit.page.waitForTimeout(500);
    await tap(visit.page, x, y);
    await visit.page.waitForTimeout(300);
    await screenshot(visit.page, "buy-amount-x10");
    await setHidden(visit.page, true);
    const saved = JSON.parse((await store(visit.page)).text);
    const options = saved.aSimpleData.find((r) => r[0] === "playerOptions");
    assert.deepEqual(options, ["playerOptions", ["displaySize", "buyAmount", "notation"], [0, 10, 0]]);
    assert.deepEqual(visit.errors, []);
  } finally {
    await visit.context.close();
  }
});
