// The page as a phone on the home network reaches it: a plain-HTTP address that is not localhost,
// so the page is no secure context and may not read the clipboard. Debian's chromium maps the name
// tallyhaven.test to the local server. Held upright the page asks for the phone to be turned; in
// Settings, Import opens a text field of the page in which the player pastes a save code.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { STORE, gameWidth, launchChromium, moneyOf, phone, root, screenshot, store, tap, waitForGame, whileGameClosed, startServer } from "./BrowserPage.mjs";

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

// A returning player's store in the language given (1 English, 2 Russian): past the first start,
// the banner there from the start, the first business open.
function returning(lang, money) {
  return {
    aSimpleData: [
      ["moneyCounter", ["money"], [money]],
      ["businessPanelData", ["businessDataArray0"], [[true, false, 1, 2, 2, 0, 20, 0, 85, 55, 0, 250, 2, 15, false, false, 0]]],
      ["settingsData", ["cbSound", "cbMusic", "lang"], [1, 1, lang]],
      ["bannerController", ["isFirstPlay"], [0]],
      ["firstLangSelectData", ["isShown"], [1]],
      ["gameDisplayDataKey", ["isFirstPlay"], [0]],
    ],
  };
}

// A save code as another device's Export writes it, made by the desktop build from a store.
function saveCodeOf(doc) {
  const dir = mkdtempSync(join(tmpdir(), "tallyhaven-code-"));
  try {
    writeFileSync(join(dir, STORE + ".json"), JSON.stringify(doc));
    return execFileSync(join(root, "build", "tallyhaven"), ["--data-dir", dir, "--export-save", "-"], { encoding: "utf8" }).trim();
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

async function openWith(page, doc) {
  await page.goto(url);
  await waitForGame(page);
  await whileGameClosed(page, url, ([key, text]) => localStorage.setItem(key, text), [STORE, JSON.stringify(doc)]);
  await waitForGame(page);
  assert.equal(await page.evaluate(() => window.isSecureContext), false, "a plain-HTTP page on the network");
}

const shown = (page) => page.evaluate(() => getComputedStyle(document.getElementById("upright")).display !== "none");

test("held upright the page asks in the player's language for the phone to be turned; turned back it plays on", async () => {
  for (const [lang, line] of [[1, "Turn your phone sideways to play"], [2, "Поверните телефон, чтобы играть"]]) {
    const { context, page, errors } = await phone(browser);
    try {
      await openWith(page, returning(lang, 500));
      assert.equal(await shown(page), false);
      await page.setViewportSize({ width: 390, height: 844 });
      await page.waitForTimeout(300);
      assert.equal(await shown(page), true, "the hint covers the upright page");
      assert.equal(await page.textContent("#upright-line"), line);
      await screenshot(page, `phone-upright-${lang === 1 ? "en" : "ru"}`);
      await page.setViewportSize({ width: 844, height: 390 });
      assert.equal(await shown(page), false, "turned back, the hint is gone at once");
      // The game takes taps again: the first row's line fills under a tap.
      await page.waitForTimeout(300);
      await tap(page, (await gameWidth(page)) / 2 - 3, 74.5 + 46.2);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  }
});

test("where the clipboard cannot be read, Import opens a paste field and the pasted code replaces the game", async () => {
  const code = saveCodeOf(returning(1, 4242));
  const { context, page, errors } = await phone(browser);
  try {
    await openWith(page, returning(2, 10));
    const middle = (await gameWidth(page)) / 2;
    await page.waitForTimeout(500);
    await tap(page, 23, 22.3 + 46.2);  // settings, under the banner
    await page.waitForTimeout(600);
    await tap(page, middle + 252.1, 328.7);  // Import, in the settings card's right column
    await page.waitForFunction(() => !!document.getElementById("tallyhaven-paste-text"), null, { timeout: 5000 });
    assert.equal(await page.textContent("#tallyhaven-paste label"), "Вставьте сюда код сохранения");
    // What a long press and "Paste" put in the field.
    await page.evaluate((text) => {
      const field = document.getElementById("tallyhaven-paste-text");
      field.value = text;
      field.dispatchEvent(new Event("input", { bubbles: true }));
    }, code);
    await screenshot(page, "phone-paste-field-ru");
    const confirm = await page.evaluate(() => {
      const b = [...document.querySelectorAll("#tallyhaven-paste button")].pop().getBoundingClientRect();
      return { x: b.x + b.width / 2, y: b.y + b.height / 2, h: b.height };
    });
    assert.ok(confirm.h >= 40, "a thumb-sized button: " + confirm.h);
    await page.touchscreen.tap(confirm.x, confirm.y);
    await page.waitForTimeout(800);
    assert.equal(await page.evaluate(() => !!document.getElementById("tallyhaven-paste")), false, "the field is gone");
    await screenshot(page, "phone-paste-confirmation-ru");
    await tap(page, middle + 81, 395);  // Load, on the confirmation card (the phone's "Large" size)
    await page.waitForTimeout(1000);
    assert.equal(moneyOf((await store(page)).text), 4242, "the game started again on the pasted save");
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
