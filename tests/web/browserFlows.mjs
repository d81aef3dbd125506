// The web build played in a real browser, as a player on a phone would: the build in build-web/
// from a local server on 127.0.0.1, on a phone-sized landscape screen, tapped where the engine's
// driver can touch and clicked where it cannot. The same flows run in each engine (one test file
// each, so the three run side by side); each step leaves a screenshot in
// build-web/.work/browser-shots/<engine>/.
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readFileSync, rmSync, utimesSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test as nodeTest } from "node:test";

import {
  STORE, allowClipboard, canvasColours, closeInterstitial, gameWidth, isRed, launchBrowser, moneyOf, phone, pixel, pixels,
  screenshot as shoot, setHidden, site, startServer, store, tap, waitForGame, whileGameClosed,
} from "./BrowserPage.mjs";

export function everyFlow(engine) {
  let server, browser, page, context, errors;
  const screenshot = (p, name) => shoot(p, join(engine, name));
  const test = (name, flow) => nodeTest(`${engine}: ${name}`, flow);

  before(async () => {
    server = await startServer();
    browser = await launchBrowser(engine);
    ({ page, context, errors } = await phone(browser));
  });

  after(async () => {
    await browser?.close();
    await server?.stop();
  });

  // Places of the first screens, in stage units (540 high) from the middle of the game area, as a
// phone of 844 x 390 CSS px shows them: in the "Large" display size, its default.
  const ENGLISH_FLAG = { dx: -58.8, y: 365 };
  const RUSSIAN_FLAG = { dx: 58.2, y: 365 };
  const WELCOME_BOX = { dx: 120, y: 174 };
  const WELCOME_CLOSE = { dx: 99.9, y: 271.3 };
  const FIRST_ROW_LINE = { dx: -3, y: 104 };
  // From the second start on the banner's band lies over the top, and the game area below it.
  const BANNER_BAND = { dx: -200, y: 10 };
  const BANNER_HEIGHT = 46.2;
  const SETTINGS_BUTTON = { x: 33.5, y: 31.3 };
// A plain corner of the home screen card, under the banner band.
const HOME_SCREEN_CARD = { dx: 225, y: BANNER_HEIGHT + 18 };
  // On the settings card as it shows from the second start on (under the banner band), in two
  // columns: the save-code row heads the right one's lower half.
  const EXPORT_BUTTON = { dx: 89.7, y: 328.7 };
  const IMPORT_BUTTON = { dx: 252.1, y: 328.7 };
  const LOAD_BUTTON = { dx: 80.5, y: 395 };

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

  // Pictures drawn on the graphics card stay there: from now on every WebGL read-back is counted.
  async function countReadBacks() {
    await page.evaluate(() => {
      window.readBacks = 0;
      for (const proto of [WebGLRenderingContext.prototype, window.WebGL2RenderingContext?.prototype].filter(Boolean)) {
        const read = proto.readPixels;
        proto.readPixels = function (...args) {
          window.readBacks += 1;
          return read.apply(this, args);
        };
      }
    });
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
    // The first frame waited for no picture the loader had not fetched ahead, and for no sound.
    const start = await page.evaluate(() => ({
      late: window.tallyhavenTimes.latePictures,
      sounds: performance.getEntriesByType("resource")
        .filter((r) => r.name.includes("/sounds/") && r.responseEnd <= window.tallyhavenTimes.firstGameFrame).length,
    }));
    assert.deepEqual(start, { late: [], sounds: 0 });
    await waitForLanguageChoice();
    await screenshot(page, "1-language-choice");

    await tapOn(ENGLISH_FLAG);
    await waitForColour(WELCOME_BOX, (c) => c > 0xe0e0e0, "the welcome appears after English is chosen");
    // The box pops in from its middle: its close button comes to its place last.
    await page.waitForTimeout(600);
    await screenshot(page, "2-welcome");
    await tapOn(WELCOME_CLOSE);
    await waitForColour(WELCOME_BOX, (c) => c < 0xc0c0c0, "the welcome closes");
    // The first bubble and its hole over the row settle in; and a touch that closed something spends
    // the next one for a moment (a quick second tap must not land on what the card covered).
    await page.waitForTimeout(800);
    await screenshot(page, "3-welcome-closed");

    await tapFirstRow(10);
    assert.equal(await savedMoney(), 2, "ten taps on the first row pay $ 2");
    await screenshot(page, "4-ten-taps");
    // The player's first touch asked the browser to keep the site's storage.
    const persistence = await page.evaluate(() => window.Module && Module.storagePersistence);
    assert.ok(["granted", "refused", "unsupported"].includes(persistence), "persistent storage asked: " + persistence);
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
    await countReadBacks();
    await screenshot(page, "5-after-reload");
    // WebKit in a tab deletes a site's storage after a week unvisited: a returning player is told
    // once, on a card at the top that holds a while; the other engines keep the store and say nothing.
    const card = await colourAt(HOME_SCREEN_CARD);
    if (engine === "webkit") assert.equal(card, 0xf2f2f2, "the home screen card is up: #" + card.toString(16));
    else assert.notEqual(card, 0xf2f2f2, "no home screen card in " + engine);
    const told = await page.evaluate(() => localStorage.getItem("tallyhaven-home-screen-advice"));
    assert.equal(told, engine === "webkit" ? "given" : null);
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
    // The run's interstitial is closed before the taps on the settings card: on a loaded machine
    // it would land on them.
    await closeInterstitial(page);

    // Settings, Export: the save's code lands on the browser's clipboard.
    await allowClipboard(context, server.url);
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
    // Taps flew labels with shadows, and settings and the import card brought theirs.
    assert.equal(await page.evaluate(() => window.readBacks), 0, "nothing read back from the graphics card in play");
    assert.ok(imported.keys.filter((k) => k.startsWith(STORE + "-backup-")).length >= 1);
    assert.deepEqual(errors, []);
    await setHidden(page, false);
    await page.waitForTimeout(300);
  });

  test("turned upright the game is letterboxed, turned back it fills the screen; a lost context comes back", async () => {
    // A fresh page, whose one interstitial is closed first: on a loaded machine the steps below take
    // longer than the 10 s after which it would land on them.
    await page.reload();
    await waitForGame(page);
    await closeInterstitial(page);
    // Upright on a small tablet (600 x 960): WebKitGTK's window is never narrower than its bar,
    // about 450 px, so a phone's upright width is out of its reach.
    const uprightSize = { width: 600, height: 960 };
    await page.setViewportSize(uprightSize);
    await page.waitForTimeout(500);
    await screenshot(page, "7-upright");
    // Upright, the landscape game sits in the middle with black bars above and below it.
    // The game keeps the landscape shape it started with (844 x 390): the bottom bar's green at its foot.
    const [w, h] = [uprightSize.width * 2, uprightSize.height * 2];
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

    // Cached drawings live on the graphics card only: each must come back as it was. Below the ad
    // banner, which may arrive meanwhile.
    const size = await canvasColours(page, []);
    const grid = [];
    for (let y = 0.15; y < 1; y += 0.02) for (let x = 0.01; x < 1; x += 0.01) grid.push([x * size.width, y * size.height]);
    // Only the points that hold still: a pulse or a filling line would differ anyway.
    const first = (await canvasColours(page, grid)).colours;
    await page.waitForTimeout(700);
    const kept = (await canvasColours(page, grid)).colours;
    const still = grid.filter((_, i) => first[i] === kept[i]);
    assert.ok(still.length > grid.length * 0.8, "most of the screen holds still: " + still.length + " of " + grid.length);
    await page.evaluate(() => {
      const lose = document.getElementById("canvas").getContext("webgl").getExtension("WEBGL_lose_context");
      lose.loseContext();
      setTimeout(() => lose.restoreContext(), 200);
    });
    await page.waitForTimeout(1000);
    await waitForColour({ x: 20, y: 300 }, (c) => c !== 0, "the picture is drawn again after the context came back");
    await screenshot(page, "8-context-restored");
    const back = (await canvasColours(page, grid)).colours;
    assert.deepEqual(
      grid.filter((_, i) => back[i] !== kept[i] && first[i] === kept[i]),
      [],
      "the picture after the context came back is the one before",
    );
    assert.deepEqual(errors, []);
  });

  test("with the server stopped after a visit, a reload starts the game from the cache", async () => {
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller)
        await new Promise((r) => navigator.serviceWorker.addEventListener("controllerchange", r, { once: true }));
    });
    const port = new URL(server.url).port;
    await server.stop();
    await page.reload();
    await waitForGame(page);
    await page.waitForTimeout(500);
    await screenshot(page, "9-offline");
    assert.equal(await savedMoney(), 4, "offline, the game starts with the store as it was left");
    // The about page the sponsor's logo opens, and the licences it links to, open offline too.
    await page.goto(new URL("about.html", server.url).href);
    assert.match(await page.textContent("body"), /SIL Open Font License/, "the about page opens offline");
    const licences = await page.evaluate(() => Promise.all(["fonts/OFL-PTSans.txt", "fonts/OFL-Bangers.txt"]
      .map((f) => fetch(f).then((r) => r.text()).then((t) => /SIL OPEN FONT LICENSE/i.test(t), () => false))));
    assert.deepEqual(licences, [true, true], "the font licences open offline");
    await page.goto(server.url);
    await waitForGame(page);
    // The network comes back for the flows after this one.
    server = await startServer(site, port);
  });

  test("a browser without WebGL is told so plainly instead of a black page", async () => {
    const plain = await launchBrowser(engine, { webgl: false });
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
    await whileGameClosed(page, server.url, (key) => localStorage.setItem(key, '{"aSimpleData": [broken'), STORE);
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
}
