// The business column dragged on a phone (844 x 390 CSS px at DPR 3, "Large"): the canvas moves the
// kept pixels on the graphics card and draws only the strip that comes into view. Once the list is
// still, the picture must be the very one a whole redraw gives (a lost and restored context draws
// everything again).
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { STORE, launchChromium, phone, screenshot, startServer, unitsToCss, waitForGame, whileGameClosed } from "./BrowserPage.mjs";

let server, browser;

before(async () => {
  server = await startServer();
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

// Every business open, none managed, no stars: when the list rests nothing on the screen moves.
function calm() {
  const rows = [];
  for (let i = 0; i < 9; ++i) rows.push([true, false, 10, 2, 2, 0, 20, 0, 85, 55, 0, 250, 2, 15, false, false, 0]);
  return {
    aSimpleData: [
      ["moneyCounter", ["money"], [0]],
      ["businessPanelData", rows.map((_, i) => "businessDataArray" + i), rows],
      ["settingsData", ["cbSound", "cbMusic", "lang"], [0, 0, 1]],
      ["bannerController", ["isFirstPlay"], [0]],
      ["firstLangSelectData", ["isShown"], [1]],
      ["gameDisplayDataKey", ["isFirstPlay"], [0]],
    ],
  };
}

const nextFrames = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));

test("chromium: a dragged column looks as drawn whole", async () => {
  const { page, errors, context } = await phone(browser, { width: 844, height: 390 }, 3);
  await whileGameClosed(page, server.url, ([key, doc]) => localStorage.setItem(key, doc), [STORE, JSON.stringify(calm())]);
  await waitForGame(page);
  await page.waitForTimeout(1500);
  const touch = await context.newCDPSession(page);
  // The middle of the column, which is the middle of the screen.
  const at = await unitsToCss(page, 0, 280);
  const x = (await page.evaluate(() => innerWidth)) / 2;
  const send = (type, y) =>
    touch.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x, y, id: 1 }] });
  // Down the list by whole and by odd steps, back past its top, and let go to glide.
  let y = at.y;
  await send("touchStart", y);
  await nextFrames(page);
  for (const step of [-12, -1, -3, -0.4, -25, -7.3, 9, -40, 30, 45, 60]) {
    y += step;
    await send("touchMove", y);
    await nextFrames(page);
  }
  // And down again, to rest part of the way down.
  for (let i = 0; i < 8; ++i) {
    y -= 15;
    await send("touchMove", y);
    await nextFrames(page);
  }
  await send("touchEnd", y);
  await page.waitForTimeout(2500);
  await screenshot(page, "chromium/scroll-1-dragged");
  await page.evaluate(() => {
    window.keptPicture = (() => {
      const c = document.getElementById("canvas");
      const copy = document.createElement("canvas");
      copy.width = c.width;
      copy.height = c.height;
      copy.getContext("2d").drawImage(c, 0, 0);
      return copy;
    })();
    const lose = document.getElementById("canvas").getContext("webgl").getExtension("WEBGL_lose_context");
    lose.loseContext();
    setTimeout(() => lose.restoreContext(), 200);
  });
  await page.waitForTimeout(1500);
  await screenshot(page, "chromium/scroll-2-drawn-whole");
  const diff = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    const now = document.createElement("canvas");
    now.width = c.width;
    now.height = c.height;
    now.getContext("2d").drawImage(c, 0, 0);
    // Below the banner's band, which may change on its own.
    const top = Math.round(c.height * 0.15);
    const a = window.keptPicture.getContext("2d").getImageData(0, top, c.width, c.height - top).data;
    const b = now.getContext("2d").getImageData(0, top, c.width, c.height - top).data;
    let count = 0, first = -1;
    for (let i = 0; i < a.length; i += 4)
      if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) {
        if (first < 0) first = i / 4;
        ++count;
      }
    return { count, first: first < 0 ? null : { x: first % c.width, y: top + Math.floor(first / c.width) } };
  });
  assert.deepEqual(diff, { count: 0, first: null }, "the moved picture is the one drawn whole");
  assert.deepEqual(errors, []);
  await context.close();
});
