// The web page in a real browser, opened from disk and driven with real
// pointer, touch and pen input: its report, its canvas at any pixel
// density, its window size, narrow screens, the saved report, its
// accessibility and its content security policy (harness.mjs has the
// variables it reads).
//   QUORVEL_WEB_SCREENSHOT  where to save a screenshot of the page (optional)
//   QUORVEL_WEB_SCREENSHOT_2X  the same at pixel ratio 2 (optional, Chromium)
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import {
  CHROMIUM, DEFAULT_CURVE, POINTS, captureSaves, closeBrowser, closePage, displayed, expectedBlock,
  frames, lastSave, launchBrowser, mouseDrag, near, openPage, paced, pickLines, pixel, redraw,
  reportBlocks, savedFile, settle, shownRows, until, withoutPick,
} from "./harness.mjs";

before(() => launchBrowser());
after(closeBrowser);

test("the first block, its bytes and its colours, with nothing on the console", async () => {
  const p = await openPage();
  const { page } = p;
  const blocks = await reportBlocks(page);
  assert.ok(blocks.length >= 1);
  const want = expectedBlock(DEFAULT_CURVE);
  assert.deepEqual(want.map((l) => l.attribute), [8, 4]);
  for (const b of blocks) {
    assert.deepEqual(b, want);
  }
  // The panel's text is the report's bytes.
  const text = await page.evaluate(() => Module.report.panelText());
  assert.equal(text.slice(0, text.indexOf("\n\n\n") + 3),
               want.map((l) => l.text + "\n").join("") + "\n\n");
  // Each attribute's colour, on black, as shown.
  const rows = await shownRows(page);
  assert.deepEqual(rows.slice(0, 4).map((r) => r.text), [...want.map((l) => l.text), "", ""]);
  const colours = Object.fromEntries(rows.map((r) => [r.cls, r.colour]));
  assert.equal(colours.a8, "rgb(118, 118, 118)");
  assert.equal(colours.a4, "rgb(241, 76, 76)");
  assert.equal(await page.$eval("#report", (e) => getComputedStyle(e).backgroundColor),
               "rgb(0, 0, 0)");
  assert.equal(await page.$$eval("canvas", (c) => c.length), 1);
  await closePage(p);
});

test("the canvas shows the default curve as the desktop window does", async () => {
  const p = await openPage();
  const { page } = p;
  const white = [255, 255, 255];
  const blue = [0, 0, 255];
  assert.deepEqual(await page.evaluate(() => backingStore()), [640, 480, 640]);
  assert.deepEqual(await pixel(page, 620, 20), white);
  assert.deepEqual(await pixel(page, 320, 400), white);
  // 10 x 10 blue squares centred on the control points.
  for (const [x, y] of POINTS) {
    assert.deepEqual(await pixel(page, x - 5, y - 5), blue);
    assert.deepEqual(await pixel(page, x + 4, y + 4), blue);
    assert.deepEqual(await pixel(page, x - 7, y - 7), white);
  }
  // The red polygon through its legs' midpoints (antialiased edges), the
  // black curve through B(0.25) = (170.3, 212.5), and the red curvature
  // marker over the black axis marker at (300, 250).
  const reddish = (c) => c[0] > 150 && c[1] < 120 && c[2] < 120;
  const dark = (c) => c[0] < 100 && c[1] < 100 && c[2] < 100;
  assert.ok(await near(page, 125, 200, 1, reddish));
  assert.ok(await near(page, 300, 300, 1, reddish));
  assert.ok(await near(page, 475, 200, 1, reddish));
  assert.ok(await near(page, 170, 212, 1, dark));
  assert.deepEqual(await pixel(page, 300, 250), [255, 0, 0]);
  assert.deepEqual(await pixel(page, 302, 252), [255, 0, 0]);
  // Captions in the top left corner.
  const caption = await page.evaluate(() => {
    const d = canvasPixels(10, 5, 190, 38);
    let n = 0;
    for (let i = 0; i < d.length; i += 4) n += d[i] < 100 ? 1 : 0;
    return n;
  });
  assert.ok(caption > 100, `caption pixels: ${caption}`);
  if (CHROMIUM && process.env.QUORVEL_WEB_SCREENSHOT) {
    await page.screenshot({ path: process.env.QUORVEL_WEB_SCREENSHOT });
  }
  await closePage(p);
});

test("every control point is picked within reach and dragged; the report follows", async () => {
  const p = await openPage();
  const { page, at } = p;
  const curve = [...DEFAULT_CURVE];
  for (let i = 0; i < 4; ++i) {
    const before = (await reportBlocks(page)).length;
    const wx = POINTS[i][0] + 5;  // d2 = 29 from the point: in reach
    const wy = 480 - POINTS[i][1] - 2;
    await mouseDrag(page, at, [[wx, wy], [wx - 10, wy + 15], [wx - 20, wy + 30]]);
    curve[2 * i] = wx - 20;
    curve[2 * i + 1] = 480 - (wy + 30);
    const blocks = (await settle(page, before)).slice(before);
    assert.ok(blocks.length >= 1, `point ${i}`);
    assert.deepEqual(blocks[0][0], { attribute: 7, text: `mouse location:(${wx} ${480 - wy})` });
    assert.deepEqual(withoutPick(blocks.at(-1)), expectedBlock(curve), `point ${i}`);
  }
  assert.deepEqual(await pixel(page, curve[2], curve[3]), [0, 0, 255]);
  // A press at d2 = 32 from the moved P0 picks nothing and writes no pick line.
  const before = (await reportBlocks(page)).length;
  await mouseDrag(page, at, [[curve[0] + 4, 480 - curve[1] - 4], [300, 50]]);
  for (const b of (await settle(page, before)).slice(before)) {
    assert.deepEqual(b, expectedBlock(curve));
  }
  await closePage(p);
});

test("a drag outside the canvas keeps moving the point, and an S-curve reports in green", async () => {
  const p = await openPage();
  const { page, at } = p;
  let before = (await reportBlocks(page)).length;
  await page.mouse.move(...at(550, 380));  // P3
  await page.mouse.down();
  await page.mouse.move(...at(700, 530));  // right of and below the canvas
  let blocks = await settle(page, before);
  assert.deepEqual(withoutPick(blocks.at(-1)), expectedBlock([50, 100, 200, 300, 400, 300, 700, -50]));
  await page.mouse.move(...at(550, 380));
  await page.mouse.up();
  before = (await settle(page, blocks.length - 1)).length;
  await mouseDrag(page, at, [[200, 180], [200, 440]]);  // P1, below the chord
  blocks = await settle(page, before);
  const s = expectedBlock([50, 100, 200, 40, 400, 300, 550, 100]);
  assert.ok(s.some((l) => l.attribute === 2));
  assert.deepEqual(withoutPick(blocks.at(-1)), s);
  const green = (await shownRows(page)).filter((r) => r.cls === "a2");
  assert.ok(green.length > 0);
  assert.ok(green.every((r) => r.colour === "rgb(19, 161, 14)"));
  await closePage(p);
});

test("the right button and keys move nothing", async () => {
  const p = await openPage();
  const { page, at } = p;
  const before = (await reportBlocks(page)).length;
  await page.mouse.move(...at(200, 180));  // over P1
  await page.mouse.down({ button: "right" });
  for (let i = 1; i <= 4; ++i) {
    await page.mouse.move(...at(200 + 10 * i, 180));
    await frames(page, 1);
  }
  await page.mouse.up({ button: "right" });
  const blocks = (await settle(page, before)).slice(before);
  assert.ok(blocks.length >= 1, "right-button motion redraws");
  for (const b of blocks) {
    assert.deepEqual(b, expectedBlock(DEFAULT_CURVE));  // no pick line, nothing moved
  }
  const text = await page.evaluate(() => Module.report.savedText());
  await page.mouse.move(...at(260, 120));
  for (const key of ["a", "Escape", " ", "ArrowLeft"]) {
    await page.keyboard.press(key);
  }
  await frames(page, 3);
  assert.equal(await page.evaluate(() => Module.report.savedText()), text);
  assert.deepEqual(await pixel(page, 200, 300), [0, 0, 255]);
  await closePage(p);
});

test("a drag at 60 events a second redraws for the frames with a new position", async (t) => {
  const p = await openPage();
  const { page, at } = p;
  const before = (await reportBlocks(page)).length;
  await page.mouse.move(...at(200, 180));
  await page.mouse.down();
  const moves = 90;
  await paced(moves, 60, (i) => page.mouse.move(...at(200 + (i % 30), 180 - Math.floor(i / 3))));
  await page.mouse.up();
  const blocks = (await settle(page, before)).slice(before);
  assert.deepEqual(withoutPick(blocks.at(-1)),
                   expectedBlock([50, 100, 200 + (moves % 30), 300 + Math.floor(moves / 3),
                                  400, 300, 550, 100]));
  // Each pass drew a position the one before it had not.
  for (let i = 1; i < blocks.length; ++i) {
    assert.notDeepEqual(withoutPick(blocks[i]), withoutPick(blocks[i - 1]), `pass ${i}`);
  }
  t.diagnostic(`${moves} motion events, ${blocks.length} display passes`);
  await closePage(p);
});

test("the panel keeps the newest 500 whole blocks; the saved report keeps everything", async () => {
  const p = await openPage();
  const { page, at } = p;
  // A pick line, then 600 redraws of the moved curve.
  await mouseDrag(page, at, [[550, 380], [530, 370]]);
  await settle(page, 1);
  await redraw(page, 600);
  const blocks = await reportBlocks(page);
  assert.equal(blocks.length, 500);
  const want = expectedBlock([50, 100, 200, 300, 400, 300, 530, 110]);
  assert.deepEqual(blocks.at(-1), want);
  assert.deepEqual(blocks[0], want);  // whole blocks: the panel starts with a block's first line
  const rows = await shownRows(page);
  assert.deepEqual(rows.slice(-want.length - 2).map((r) => r.text),
                   [...want.map((l) => l.text), "", ""], "the panel shows the last block");
  const shownRowsCount = await page.$$eval("#report-rows div", (r) => r.length);
  assert.ok(shownRowsCount < 100, `${shownRowsCount} rows in the document`);
  // The saved report: the first block, the pick line and every redraw since.
  const saved = await page.evaluate(() => Module.report.savedText());
  const panel = await page.evaluate(() => Module.report.panelText());
  const block = (b) => b.map((l) => l.text + "\n").join("") + "\n\n";
  assert.ok(saved.startsWith(block(expectedBlock(DEFAULT_CURVE)) + "mouse location:(550 100)\n"));
  assert.ok(saved.endsWith(panel));
  assert.equal(saved.split("\n\n\n").length - 1, (await page.evaluate(() =>
    Module.report.saved.length)));
  assert.ok(saved.split(block(want)).length - 1 >= 600);
  await closePage(p);
});

// The report panel scrolled to `top` as a reader would, once the page has
// heard of the scroll.
const scrollPanel = (page, top) => page.$eval("#report", (e, to) => new Promise((resolve) => {
  e.addEventListener("scroll", () => requestAnimationFrame(() => resolve()), { once: true });
  e.scrollTop = to === null ? e.scrollHeight : to;
}), top === Infinity ? null : top);

test("a reader who scrolls up stays there until back at the bottom", async () => {
  const p = await openPage();
  const { page } = p;
  await redraw(page, 100);
  await shownRows(page);
  await scrollPanel(page, 160);
  await redraw(page, 20);
  const top = await page.evaluate(() => new Promise((r) =>
    requestAnimationFrame(() => requestAnimationFrame(() =>
      r(document.getElementById("report").scrollTop)))));
  assert.equal(top, 160);
  await scrollPanel(page, Infinity);
  await redraw(page, 5);
  const bottom = await page.evaluate(() => new Promise((r) =>
    requestAnimationFrame(() => requestAnimationFrame(() => {
      const e = document.getElementById("report");
      r(e.scrollHeight - e.clientHeight - e.scrollTop);
    }))));
  assert.ok(bottom <= 1, `${bottom} px from the bottom`);
  await closePage(p);
});

test("the saved report is the panel's text while nothing was dropped", async () => {
  const p = await openPage();
  const { page, at } = p;
  await mouseDrag(page, at, [[200, 180], [220, 170], [240, 160]]);
  await settle(page, 1);
  const panel = await page.evaluate(() => Module.report.panelText());
  // What the button hands to the browser to save, with its name.
  await captureSaves(page);
  await page.click("#save-report");
  const [name, text, type] = await lastSave(page);
  assert.equal(text, panel);
  assert.equal(name, "quorvel-report.txt");
  assert.equal(type, "text/plain");
  assert.ok(text.includes("mouse location:(200 300)\n"));
  assert.ok(!text.includes("\r"));
  if (CHROMIUM) {
    // The file as the browser saves it.
    const file = await savedFile(page, "quorvel-report.txt", () => page.click("#save-report"));
    assert.equal(readFileSync(file, "utf8"), panel);
  }
  await closePage(p);
});

test("at pixel ratio 2 the backing store doubles, captions are sharp and a drag is exact",
     { skip: !CHROMIUM && "pixel-ratio emulation: Chromium" }, async (t) => {
  const p = await openPage({ ratio: 2 });
  const { page, at } = p;
  assert.deepEqual(await page.evaluate(() => backingStore()), [1280, 960, 640]);
  // The caption's ink: most of it solid black, not smeared grey.
  const ink = await page.evaluate(() => {
    const d = canvasPixels(20, 10, 380, 76);
    let dark = 0;
    let solid = 0;
    for (let i = 0; i < d.length; i += 4) {
      if (d[i] < 128) {
        ++dark;
        solid += d[i] === 0 && d[i + 1] === 0 && d[i + 2] === 0 ? 1 : 0;
      }
    }
    return { dark, solid };
  });
  t.diagnostic(`caption ink: ${ink.solid} of ${ink.dark} dark pixels solid black`);
  assert.ok(ink.solid / ink.dark > 0.5, `${ink.solid} of ${ink.dark}`);
  // A control point's square: 20 x 20 device pixels, solid blue.
  const square = await page.evaluate(() => {
    const d = canvasPixels(2 * 195, 2 * 175, 20, 20);
    let blue = 0;
    for (let i = 0; i < d.length; i += 4) blue += d[i] === 0 && d[i + 1] === 0 && d[i + 2] === 255;
    return blue;
  });
  assert.equal(square, 400);
  if (process.env.QUORVEL_WEB_SCREENSHOT_2X) {
    await page.screenshot({ path: process.env.QUORVEL_WEB_SCREENSHOT_2X });
  }
  const before = (await reportBlocks(page)).length;
  await mouseDrag(page, at, [[200, 180], [230, 150]]);
  const blocks = (await settle(page, before)).slice(before);
  assert.deepEqual(blocks[0][0], { attribute: 7, text: "mouse location:(200 300)" });
  assert.deepEqual(withoutPick(blocks.at(-1)), expectedBlock([50, 100, 230, 330, 400, 300, 550, 100]));
  // Back at ratio 1 (as when moved to another screen) the next picture is
  // drawn at that density. (Emulating a ratio, headless Chromium changes it
  // without a media-query change event; the page checks it every frame.)
  await page.setViewport({ width: 1400, height: 700, deviceScaleFactor: 1 });
  await mouseDrag(page, at, [[100, 100], [110, 100]], "right");
  await page.waitForFunction(() => document.getElementById("canvas").width === 640);
  await displayed(page);
  assert.deepEqual(await pixel(page, 230, 330), [0, 0, 255]);
  await closePage(p);
});

// Touch input: a finger as the browser reports it, at window pixel (x, y).
async function touchStart(page, at, x, y) {
  return page.touchscreen.touchStart(...at(x, y));
}

test("a second finger neither picks nor steals the drag", async () => {
  const p = await openPage({ touch: true });
  const { page, at } = p;
  const before = (await reportBlocks(page)).length;
  const a = await touchStart(page, at, 200, 180);      // P1
  await a.move(...at(210, 170));
  const b = await touchStart(page, at, 550, 380);      // P3
  await b.move(...at(500, 300));
  await a.move(...at(220, 160));
  await b.end();
  await a.move(...at(230, 150));
  await a.end();
  const blocks = (await settle(page, before)).slice(before);
  assert.deepEqual(pickLines(blocks), [{ attribute: 7, text: "mouse location:(200 300)" }]);
  assert.deepEqual(withoutPick(blocks.at(-1)), expectedBlock([50, 100, 230, 330, 400, 300, 550, 100]));
  await closePage(p);
});

test("a finger grabs a point 15 CSS px away; a mouse press there picks nothing", async () => {
  const p = await openPage({ touch: true });
  const { page, at } = p;
  let before = (await reportBlocks(page)).length;
  await mouseDrag(page, at, [[415, 180], [430, 200]]);  // P2 is at (400, 180)
  let blocks = (await settle(page, before)).slice(before);
  for (const b of blocks) {
    assert.deepEqual(b, expectedBlock(DEFAULT_CURVE));
  }
  before = (await reportBlocks(page)).length;
  const finger = await touchStart(page, at, 409, 192);  // 15 px from P2
  await finger.move(...at(420, 200));
  await finger.move(...at(430, 210));
  await finger.end();
  blocks = (await settle(page, before)).slice(before);
  // Grabbed at its centre, then the point comes under the finger.
  assert.deepEqual(blocks[0][0], { attribute: 7, text: "mouse location:(400 300)" });
  assert.deepEqual(withoutPick(blocks.at(-1)), expectedBlock([50, 100, 200, 300, 430, 270, 550, 100]));
  await closePage(p);
});

test("a pen works as the mouse does", { skip: !CHROMIUM && "pen input: Chromium" }, async () => {
  const p = await openPage();
  const { page, at } = p;
  const cdp = await page.createCDPSession();
  const pen = (type, x, y, buttons) => cdp.send("Input.dispatchMouseEvent", {
    type, x: at(x, y)[0], y: at(x, y)[1], button: buttons || type !== "mouseMoved" ? "left" : "none",
    buttons, clickCount: 1, pointerType: "pen" });
  // 15 px from P2 is out of a pen's reach, as of a mouse's; d2 = 29 from P1 is in it.
  const before = (await reportBlocks(page)).length;
  await pen("mousePressed", 415, 180, 1);
  await pen("mouseReleased", 415, 180, 0);
  await pen("mousePressed", 205, 178, 1);
  await pen("mouseMoved", 220, 160, 1);
  await pen("mouseMoved", 230, 150, 1);
  await pen("mouseReleased", 230, 150, 0);
  const blocks = (await settle(page, before)).slice(before);
  assert.deepEqual(pickLines(blocks), [{ attribute: 7, text: "mouse location:(205 302)" }]);
  assert.deepEqual(withoutPick(blocks.at(-1)), expectedBlock([50, 100, 230, 330, 400, 300, 550, 100]));
  await closePage(p);
});

test("at 390 CSS px the page fits the screen and a touch drag is exact", async () => {
  const p = await openPage({ width: 390, height: 844, touch: true });
  const { page, at } = p;
  const layout = await page.evaluate(() => {
    const c = document.getElementById("canvas").getBoundingClientRect();
    const r = document.getElementById("report").getBoundingClientRect();
    return { scrollWidth: document.documentElement.scrollWidth,
             width: document.documentElement.clientWidth, innerWidth,
             canvas: [c.left, c.right, c.top, c.bottom], report: [r.left, r.right, r.top],
             font: parseFloat(getComputedStyle(document.getElementById("report")).fontSize),
             window: [Module.glut.width, Module.glut.height] };
  });
  // The page is taller than the screen: a classic scrollbar may take its
  // width from the 390 px.
  assert.ok(layout.width <= 390 && layout.width >= 370, `${layout.width} px wide`);
  assert.ok(layout.scrollWidth <= layout.width && layout.innerWidth <= 390,
            `scrolls sideways: ${layout.scrollWidth} wide, ${layout.innerWidth} shown`);
  assert.ok(layout.canvas[0] >= 0 && layout.canvas[1] <= layout.width, `canvas ${layout.canvas}`);
  assert.ok(layout.report[2] >= layout.canvas[3], "the panel sits below the canvas");
  assert.ok(layout.report[1] <= layout.width);
  assert.ok(layout.font >= 11, `panel text ${layout.font} px`);
  assert.deepEqual(layout.window, [640, 480]);
  const before = (await reportBlocks(page)).length;
  const finger = await touchStart(page, at, 203, 184);  // P1, at (200, 300)
  await finger.move(...at(230, 160));
  await finger.move(...at(260, 140));
  await finger.end();
  const blocks = (await settle(page, before)).slice(before);
  assert.deepEqual(blocks[0][0], { attribute: 7, text: "mouse location:(200 300)" });
  // The shown canvas is scaled: where the finger ends is within a CSS pixel.
  const [x, y] = await page.evaluate(() => Module.glut.controlPoint(1));
  assert.deepEqual(withoutPick(blocks.at(-1)), expectedBlock([50, 100, x, y, 400, 300, 550, 100]));
  assert.ok(Math.abs(x - 260) <= 2 && Math.abs(y - 340) <= 2, `P1 at (${x}, ${y})`);
  await closePage(p);
});

test("resizing the window's frame reshapes as on the desktop; a lost point comes back", async () => {
  const p = await openPage({ height: 900 });
  const { page, at } = p;
  // P3 dragged past the right edge.
  await mouseDrag(page, at, [[550, 380], [650, 380], [700, 380]]);
  let blocks = await settle(page, 1);
  assert.deepEqual(withoutPick(blocks.at(-1)), expectedBlock([50, 100, 200, 300, 400, 300, 700, 100]));
  // The frame enlarged with its corner handle: 800 x 600 (one pixel per
  // unit from the lower left corner, so P3 is 500 px from the top).
  const frame = await page.evaluate(() => {
    const r = document.getElementById("frame").getBoundingClientRect();
    return { right: r.right, bottom: r.bottom };
  });
  await page.mouse.move(frame.right - 3, frame.bottom - 3);
  await page.mouse.down();
  await page.mouse.move(frame.right + 77, frame.bottom + 57);
  await page.mouse.move(frame.right + 157, frame.bottom + 117);
  await page.mouse.up();
  await page.waitForFunction(() => Module.glut.width === 800 && Module.glut.height === 600);
  assert.deepEqual(await page.evaluate(() => backingStore()), [800, 600, 800]);
  await displayed(page);
  assert.deepEqual(await pixel(page, 700, 100), [0, 0, 255]);
  assert.deepEqual(await pixel(page, 50, 100), [0, 0, 255]);
  // P3 picked where it now shows and dragged back.
  const at2 = (x, y) => at(x, y);
  const before = (await reportBlocks(page)).length;
  await mouseDrag(page, at2, [[700, 500], [600, 500], [550, 500]]);
  blocks = (await settle(page, before)).slice(before);
  assert.deepEqual(blocks[0][0], { attribute: 7, text: "mouse location:(700 100)" });
  assert.deepEqual(withoutPick(blocks.at(-1)), expectedBlock(DEFAULT_CURVE));
  await closePage(p);
});

test("the canvas is named, described once and focusable; the points have controls; the report is a quiet region",
     async () => {
  const p = await openPage();
  const { page } = p;
  const a11y = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    const r = document.getElementById("report");
    const described = c.getAttribute("aria-describedby").split(" ")
      .map((id) => document.getElementById(id));
    const status = document.getElementById("status");
    return { role: c.getAttribute("role"), name: c.getAttribute("aria-label"),
             description: described.map((d) => d.textContent).join(" "),
             hidden: described.every((d) => d.hidden), tabIndex: c.tabIndex,
             regionRole: r.getAttribute("role"), regionName: r.getAttribute("aria-label"),
             live: r.getAttribute("aria-live"),
             rowsHidden: document.getElementById("report-lines").getAttribute("aria-hidden"),
             status: [status.getAttribute("role"), status.getAttribute("aria-live"),
                      status.getAttribute("aria-atomic")],
             controls: [0, 1, 2, 3].map((i) => {
               const e = document.getElementById("point-" + i);
               return [e.getAttribute("role"), e.getAttribute("aria-label"), e.tabIndex,
                       e.getAttribute("aria-valuetext"), e.getAttribute("aria-valuenow")];
             }) };
  });
  assert.equal(a11y.role, "img");
  assert.match(a11y.name, /Bezier curve/);
  // The description is short and fixed: the keys, not the changing facts.
  assert.match(a11y.description, /^Keys 1 to 4 take hold of P0 to P3/);
  assert.ok(a11y.description.length < 250, a11y.description);
  assert.ok(a11y.hidden);
  assert.equal(a11y.tabIndex, 0);
  assert.deepEqual([a11y.regionRole, a11y.regionName, a11y.live], ["region", "Report", "off"]);
  assert.equal(a11y.rowsHidden, "true", "the report's lines are exposed without the focus");
  // A polite live region without a role a reader would name.
  assert.deepEqual(a11y.status, [null, "polite", "true"]);
  assert.deepEqual(a11y.controls, [["slider", "P0", 0, "(50, 100)", "50"],
                                   ["slider", "P1", 0, "(200, 300)", "200"],
                                   ["slider", "P2", 0, "(400, 300)", "400"],
                                   ["slider", "P3", 0, "(550, 100)", "550"]]);
  if (CHROMIUM) {
    const tree = await page.accessibility.snapshot({ interestingOnly: true });
    const names = [];
    const walk = (n) => { names.push(`${n.role}:${n.name}`); (n.children || []).forEach(walk); };
    walk(tree);
    assert.ok(names.some((n) => n.startsWith("image:Quorvel's window")), names.join(", "));
    assert.ok(names.includes("slider:P1"), names.join(", "));
    assert.ok(names.includes("region:Report"), names.join(", "));
    assert.ok(!names.some((n) => n.includes("Extreme point")), "the report's lines in the tree");
    assert.ok(!names.some((n) => n.startsWith("Keys 1 to 4")), "the description read as text");
  }
  // Tab reaches the canvas, the point controls, the buttons, the fields, then the report; the focused
  // canvas shows a ring around its window.
  const focused = [];
  let outline = null;
  for (let i = 0; i < 40 && !focused.includes("report"); ++i) {
    await page.keyboard.press("Tab");
    // The report hands its focus on to its lines within a frame.
    focused.push(await page.evaluate(() => document.activeElement.id.replace("report-lines", "report")));
    if (focused.at(-1) === "canvas") {
      outline = await page.$eval("#holder", (h) => getComputedStyle(h).outlineWidth);
    }
  }
  // Undo and Redo are disabled with nothing to undo or redo: not stops.
  // The summaries of the curvature table and the explanation have no id of
  // their own: "".
  assert.deepEqual(focused.slice(-27), ["canvas", "point-0", "point-1", "point-2", "point-3",
                                        "play-sound", "save-sound", "save-report",
                                        "reset", "copy-link", "t", "t-field", "show-t", "", "save-curvature",
                                        "show-comb", "p0x", "p0y", "p1x", "p1y", "p2x",
                                        "p2y", "p3x", "p3y", "save-results", "", "report"],
                   focused.join(", "));
  assert.equal(outline, "3px");
  // The report's lines are exposed while the report has the focus, which
  // goes on to the lines; Shift+Tab goes back through the panel itself.
  await frames(page, 2);
  assert.equal(await page.evaluate(() => document.activeElement.id), "report-lines");
  assert.equal(await page.$eval("#report-lines", (e) => e.getAttribute("aria-hidden")), "false");
  const back = [];
  for (let i = 0; i < 2; ++i) {
    await page.keyboard.down("Shift");
    await page.keyboard.press("Tab");
    await page.keyboard.up("Shift");
    await frames(page, 2);
    back.push(await page.evaluate(() => document.activeElement.tagName + "#" + document.activeElement.id));
  }
  assert.deepEqual(back, ["DIV#report", "SUMMARY#"]);
  await page.focus("#canvas");
  assert.equal(await page.$eval("#report-lines", (e) => e.getAttribute("aria-hidden")), "true");
  await closePage(p);
});

test("the page allows no network access and still loads without a console message", async () => {
  const p = await openPage();
  const { page } = p;
  const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]',
                                  (m) => m.getAttribute("content"));
  assert.match(policy, /default-src 'none'/);
  assert.match(policy, /connect-src 'none'/);
  assert.ok(!/unsafe-eval'/.test(policy.replace("'wasm-unsafe-eval'", "")), policy);
  // The program is running: its first block is there.
  assert.ok((await reportBlocks(page)).length >= 1);
  // A request is refused, and reported as a breach of the policy.
  const refused = await page.evaluate(() => fetch("data:text/plain,x").then(() => false, () => true));
  assert.ok(refused, "fetch went through");
  assert.deepEqual(await page.evaluate(() => window.policyBreaches.splice(0)),
                   ["connect-src data"]);
  if (CHROMIUM) {
    await until(() => p.messages.length > 0, "the browser's report of the refused request");
  } else {
    await frames(page, 2);
  }
  p.messages.length = 0;  // the browser's report of that refusal
  await closePage(p);
});
