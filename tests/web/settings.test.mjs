// The user's own settings honoured: the dark scheme, forced colours (light
// and dark), keyboard focus shown only for the keyboard, nothing moving
// when the status changes, printing, and coarse pointers; axe-core in
// those states. Media emulation needs the DevTools protocol: in Firefox
// (WebDriver BiDi) the emulated cases are skipped, the others run.
//   QUORVEL_WEB_SHOTS  a folder to save screenshots of each state in
//                      (optional; Chromium)
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import { inflateSync } from "node:zlib";
import { CHROMIUM, axeViolations, closeBrowser, closePage, frames, launchBrowser, mouseDrag,
         openPage } from "./harness.mjs";


before(() => launchBrowser());

// Saves a screenshot of the page as it is, where asked to.
async function shot(page, name, options = {}) {
  if (CHROMIUM && process.env.QUORVEL_WEB_SHOTS) {
    mkdirSync(process.env.QUORVEL_WEB_SHOTS, { recursive: true });
    await page.screenshot({ path: `${process.env.QUORVEL_WEB_SHOTS}/web-${name}.png`, ...options });
  }
}
after(() => closeBrowser());


// Relative luminance and contrast of CSS rgb() colours.
function luminance(css) {
  const [r, g, b] = css.match(/[\d.]+/g).slice(0, 3).map((v) => {
    const c = Number(v) / 255;
    return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}
const contrast = (a, b) => {
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
};

// The pixels of an 8-bit, non-interlaced RGB or RGBA PNG (as a browser's
// screenshot is).
function decodePng(png) {
  const buf = Buffer.from(png);
  let at = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const idat = [];
  while (at < buf.length) {
    const length = buf.readUInt32BE(at);
    const type = buf.toString("ascii", at + 4, at + 8);
    const body = buf.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      assert.equal(body[8], 8, "8-bit PNG");
      channels = { 2: 3, 6: 4 }[body[9]];
      assert.ok(channels && body[12] === 0, "RGB or RGBA, not interlaced");
    } else if (type === "IDAT") {
      idat.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const data = new Uint8Array(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const v = raw[y * (stride + 1) + 1 + x];
      const a = x >= channels ? data[y * stride + x - channels] : 0;
      const b = y > 0 ? data[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? data[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c;
      const pa = Math.abs(p - a);
      const pb = Math.abs(p - b);
      const pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      data[y * stride + x] = (v + predictor) & 255;
    }
  }
  return { width, height, channels, data };
}

test("the dark scheme darkens the page around the white picture, text still readable; axe finds nothing",
     { skip: !CHROMIUM && "media emulation needs the DevTools protocol" }, async () => {
  const p = await openPage();
  const { page } = p;
  await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: "dark" }]);
  await frames(page, 2);
  const colours = await page.evaluate(() => {
    const css = (sel, prop) => getComputedStyle(document.querySelector(sel))[prop];
    return { background: css("body", "backgroundColor"), frame: css("#frame", "backgroundColor"),
             text: ["h1", "#intro", "#status", "#results caption", "#points th", "#explain summary"]
               .map((s) => [s, css(s, "color")]) };
  });
  assert.ok(luminance(colours.background) <= 0.1, `background ${colours.background}`);
  assert.equal(colours.frame, "rgb(255, 255, 255)", "the picture stays white");
  for (const [sel, colour] of colours.text) {
    assert.ok(contrast(colour, colours.background) >= 4.5, `${sel}: ${colour} on ${colours.background}`);
  }
  assert.deepEqual(await axeViolations(page), []);
  await shot(page, "dark");
  await closePage(p);
});

test("forced colours, light and dark: the ring stands out on the picture; axe finds nothing",
     { skip: !CHROMIUM && "media emulation needs the DevTools protocol" }, async () => {
  for (const scheme of ["light", "dark"]) {
    const p = await openPage();
    const { page } = p;
    // Puppeteer does not pass forced-colors on: the protocol itself does.
    const cdp = await page.createCDPSession();
    await cdp.send("Emulation.setEmulatedMedia", {
      features: [{ name: "forced-colors", value: "active" },
                 { name: "prefers-color-scheme", value: scheme }] });
    await page.focus("#canvas");
    await page.keyboard.press("2");
    await frames(page, 2);
    const r = await page.$eval("#ring", (e) => {
      const b = e.getBoundingClientRect();
      return { x: b.left, y: b.top, width: b.width, height: b.height };
    });
    // The ring's own purple band is there, on the white picture.
    const { width, channels, data } = decodePng(await page.screenshot({ clip: r, type: "png" }));
    let colours = 0;
    for (let i = 0; i < data.length; i += channels) {
      if (Math.abs(data[i] - 0x6a) < 24 && data[i + 1] < 40 && Math.abs(data[i + 2] - 0xa8) < 24) {
        colours++;
      }
    }
    assert.ok(width > 0);
    assert.ok(colours > 50, `${scheme}: ${colours} ring pixels`);
    const outline = await page.$eval("#holder", (h) => [getComputedStyle(h).outlineStyle,
                                                        getComputedStyle(h).outlineColor]);
    assert.deepEqual(outline, ["solid", "rgb(11, 87, 208)"], `${scheme}: the focus outline keeps its colour`);
    const labels = await page.$eval("#label-1", (l) => [getComputedStyle(l).color, getComputedStyle(l).backgroundColor]);
    assert.ok(contrast(labels[0], "rgb(255, 255, 255)") >= 3, `${scheme}: label ${labels}`);
    await shot(page, "forced-" + scheme);
    await page.keyboard.press("Escape");
    assert.deepEqual(await axeViolations(page), [], scheme);
    await closePage(p);
  }
});

test("the focus ring shows after Tab, not after a mouse drag", async () => {
  const p = await openPage();
  const { page, at } = p;
  const outline = () => page.$eval("#holder", (h) => getComputedStyle(h).outlineStyle);
  await mouseDrag(page, at, [[200, 180], [220, 170]]);
  await frames(page, 2);
  assert.equal(await page.evaluate(() => document.activeElement.id), "canvas");
  assert.equal(await outline(), "none", "no focus ring after the mouse");
  await page.keyboard.press("Tab");
  await page.keyboard.down("Shift");
  await page.keyboard.press("Tab");
  await page.keyboard.up("Shift");
  assert.equal(await page.evaluate(() => document.activeElement.id), "canvas");
  assert.equal(await outline(), "solid", "a focus ring after Tab");
  await closePage(p);
});

test("nothing moves when the status changes: the sound, its end, and each save", async () => {
  for (const viewport of [{ width: 1400, height: 700 }, { width: 390, height: 844 }]) {
    const p = await openPage(viewport);
    const { page } = p;
    const places = () => page.$$eval("button, canvas", (all) => all.map((e) => {
      const r = e.getBoundingClientRect();
      return [e.id, Math.round((r.left + scrollX) * 2) / 2, Math.round((r.top + scrollY) * 2) / 2];
    }));
    const first = await places();
    const seen = [];
    for (const id of ["play-sound", "save-report", "save-sound", "save-results"]) {
      await page.click("#" + id);
      await frames(page, 2);
      seen.push([id, await page.$eval("#status", (s) => s.textContent)]);
      assert.deepEqual(await places(), first, `after ${id} at ${viewport.width} px`);
    }
    // After the sound: its end is said (headless Firefox, with no sound
    // device, never ends it, so the status stays as it was there).
    if (CHROMIUM) {
      await page.waitForFunction(() => /ended/.test(document.getElementById("status").textContent),
                                 { timeout: 10000 });
      assert.deepEqual(await places(), first, `at ${viewport.width} px, after the sound`);
    }
    assert.ok(seen.every(([, s]) => s !== ""));
    await closePage(p);
  }
});

test("printing shows the picture, the control points, the status and the results on the first page",
     { skip: !CHROMIUM && "media emulation needs the DevTools protocol" }, async () => {
  const p = await openPage({ width: 794, height: 1123 });
  const { page } = p;
  await page.emulateMediaType("print");
  await frames(page, 2);
  const shown = await page.evaluate(() => {
    const visible = (sel) => Array.from(document.querySelectorAll(sel)).some((e) => {
      const r = e.getBoundingClientRect();
      return r.width > 0 && r.height > 0 && getComputedStyle(e).visibility !== "hidden";
    });
    const bottom = (sel) => document.querySelector(sel).getBoundingClientRect().bottom + scrollY;
    return {
      on: ["#canvas", "#points", "#status", "#results"].map((s) => [s, visible(s), bottom(s)]),
      off: ["button", "#report", "#licences"].map((s) => [s, visible(s)]),
    };
  });
  for (const [sel, visible, bottom] of shown.on) {
    assert.ok(visible, `${sel} printed`);
    // An A4 page at 96 px an inch, less the browser's margins.
    assert.ok(bottom <= 1123 - 2 * 38, `${sel} ends at ${bottom}, past the first page`);
  }
  for (const [sel, visible] of shown.off) {
    assert.ok(!visible, `${sel} not printed`);
  }
  await shot(page, "print", { fullPage: true });
  await closePage(p);
});

test("on a touch screen the instructions speak of fingers, not the mouse or the window's corner",
     { skip: !CHROMIUM && "touch emulation needs the DevTools protocol" }, async () => {
  const p = await openPage({ width: 390, height: 844, touch: true });
  const text = await p.page.$eval("#intro", (e) => e.innerText);
  assert.match(text, /finger/);
  assert.match(text, /tap it and then tap/);
  assert.doesNotMatch(text, /mouse|corner/i);
  await shot(p.page, "phone", { fullPage: true });
  await closePage(p);
});

test("the heading names the version the page was built as", async () => {
  const p = await openPage();
  assert.match(await p.page.$eval("h1", (h) => h.textContent), /^Quorvel \d+\.\d+\.\d+$/);
  await closePage(p);
});
