// The page for everyone, in a real browser: a control point taken hold of
// and moved with the keyboard, moved with two clicks or taps, the ring on
// the point being moved, the status in words, a report panel that keeps up
// and stays quiet, and axe-core's WCAG 2.0-2.2 A and AA rules in four
// states of the page, at 320 CSS px and with the text alone zoomed.
//   QUORVEL_WEB_SCREENSHOT_HELD  where to save a screenshot of the page with
//                                a point held from the keyboard (optional,
//                                Chromium)
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import {
  CHROMIUM, DEFAULT_CURVE, axeViolations, closeBrowser, closePage, expectedBlock, frames,
  launchBrowser, openPage, paced, pickedPoint as picked, pressKey, reportBlocks, savedText as text,
  settle, shownRows, statusSays, statusText, withoutPick,
} from "./harness.mjs";

// What the analysis found, as the status ends.
const FOUND = /: (\d+ [a-z ]+ at [-(), 0-9a-z]+|no [a-z ]+)(, (\d+ [a-z ]+ at [-(), 0-9a-z]+|no [a-z ]+))*$/;

before(() => launchBrowser());
after(closeBrowser);

// A key on the focused element, with Shift held if asked; then two frames,
// so that each step gets its own display pass.
const key = (page, name, shift = false) => pressKey(page, name, { shift });
const point = (page, i) => page.evaluate((n) => Module.glut.controlPoint(n), i);
const block = (lines) => lines.map((l) => l.text + "\n").join("") + "\n\n";

// A mouse click (press and release without moving) at window pixel (x, y).
async function click({ page, at }, x, y) {
  await page.mouse.move(...at(x, y));
  await page.mouse.down();
  await page.mouse.up();
  await frames(page, 2);
}

// The report once nothing has been added for a while.
async function settled(page) {
  await settle(page, 0);
  return text(page);
}

test("keys 1-4 and the arrows report exactly what the same mouse drag reports", async () => {
  // P1 taken hold of, moved right three times, up twice by ten, down once.
  const steps = [["ArrowRight"], ["ArrowRight"], ["ArrowRight"], ["ArrowUp", true],
                 ["ArrowUp", true], ["ArrowDown"]];
  const path = [[200, 180], [201, 180], [202, 180], [203, 180], [203, 170], [203, 160],
                [203, 161]];
  const k = await openPage();
  await k.page.focus("#canvas");
  await key(k.page, "2");
  assert.equal(await statusText(k.page), "P1 held at (200, 300)");
  for (const [name, shift] of steps) {
    await key(k.page, name, shift);
  }
  await key(k.page, "Enter");
  const keyboard = await settled(k.page);
  assert.match(await statusText(k.page), /^P1 let go at \(203, 319\): 1 axis extreme at /);
  await closePage(k);

  const m = await openPage();
  await m.page.mouse.move(...m.at(...path[0]));
  await m.page.mouse.down();
  await frames(m.page, 2);
  for (const p of path.slice(1)) {
    await m.page.mouse.move(...m.at(...p));
    await frames(m.page, 2);
  }
  await m.page.mouse.up();
  const mouse = await settled(m.page);
  await closePage(m);

  assert.equal(keyboard, mouse);
  assert.equal(keyboard.split("mouse location:").length - 1, 1);
  assert.ok(keyboard.includes("mouse location:(200 300)\n"));
  assert.ok(keyboard.endsWith(block(expectedBlock([50, 100, 203, 319, 400, 300, 550, 100]))));
  assert.equal(keyboard.split("\n\n\n").length - 1, 1 + steps.length, "one pass a step");
});

test("Shift steps stop at the window's edges; Escape, Enter, Space and blur let go", async () => {
  const p = await openPage({ height: 400 });  // the page scrolls
  const { page } = p;
  await page.focus("#canvas");
  const scrollY = await page.evaluate(() => window.scrollY);  // focus shows the canvas
  await key(page, "4");
  for (let i = 0; i < 10; ++i) {
    await key(page, "ArrowRight", true);
  }
  assert.deepEqual(await point(page, 3), [639, 100]);
  // At the edge a step still moves the point onto the edge: another pass.
  let before = (await reportBlocks(page)).length;
  await key(page, "ArrowRight", true);
  assert.ok((await settle(page, before)).length > before);
  for (let i = 0; i < 40; ++i) {
    await key(page, "ArrowDown", true);
  }
  assert.deepEqual(await point(page, 3), [639, 1]);
  assert.equal(await page.evaluate(() => window.scrollY), scrollY, "the arrows scrolled the page");
  assert.ok(await page.evaluate(() => document.documentElement.scrollHeight > innerHeight));

  for (const release of ["Escape", "Enter", " ", "blur"]) {
    await page.evaluate(() => document.getElementById("canvas").focus({ preventScroll: true }));
    await key(page, "1");
    assert.equal(await picked(page), 0, release);
    await key(page, "ArrowLeft");
    if (release === "blur") {
      await page.focus("#save-report");
      await frames(page, 2);
    } else {
      await key(page, release);
    }
    assert.equal(await picked(page), -1, release);
    assert.match(await statusText(page), /^P0 let go at \(49, 100\)/, release);
    // Let go, the arrows move nothing.
    await page.evaluate(() => document.getElementById("canvas").focus({ preventScroll: true }));
    const was = await settled(page);
    await key(page, "ArrowRight");
    await frames(page, 3);
    assert.equal(await text(page), was, release);
    // Back where it was for the next key.
    await key(page, "1");
    await key(page, "ArrowRight");
    await key(page, "Escape");
  }
  assert.equal(await page.evaluate(() => window.scrollY), scrollY);
  await closePage(p);
});

test("two clicks or two taps move a point; a click on it again, Escape or a drag select nothing",
     async () => {
  const m = await openPage();
  const { page } = m;
  // Click P1, then click where it should go: a press at its centre, one
  // motion there and the release, as a mouse drag gives it.
  await click(m, 200, 180);
  assert.match(await statusText(page), /^P1 selected at \(200, 300\): 1 axis extreme at /);
  let was = await settled(page);
  await click(m, 300, 400);
  let now = await settled(page);
  const moved = [50, 100, 300, 80, 400, 300, 550, 100];
  assert.equal(now.slice(was.length), "mouse location:(200 300)\n" + block(expectedBlock(moved)));
  assert.deepEqual(await point(page, 1), [300, 80]);
  assert.match(await statusText(page), /^P1 at \(300, 80\): /);

  // Nothing is selected now, after a click on the selected point, after
  // Escape, and after a drag: a click away moves nothing and writes nothing.
  const deselections = [
    ["moved", async () => {}],
    ["clicked again", async () => { await click(m, 400, 180); await click(m, 400, 180); }],
    ["Escape", async () => { await click(m, 400, 180); await key(page, "Escape"); }],
    ["dragged", async () => {
      await page.mouse.move(...m.at(550, 380));
      await page.mouse.down();
      await page.mouse.move(...m.at(545, 385));
      await page.mouse.move(...m.at(540, 390));
      await page.mouse.up();
    }],
  ];
  for (const [how, deselect] of deselections) {
    await deselect();
    was = await settled(page);
    await click(m, 100, 60);
    assert.equal(await settled(page), was, how);
    assert.ok(await page.$eval("#ring", (r) => r.hidden), how);
  }
  assert.equal(await statusText(page).then((s) => s.replace(FOUND, "")), "P3 let go at (540, 90)");
  await closePage(m);

  // A finger taps 15 CSS px from P2, then far from every point.
  const t = await openPage({ touch: true });
  const tap = async (x, y) => {
    const finger = await t.page.touchscreen.touchStart(...t.at(x, y));
    await finger.end();
    await frames(t.page, 2);
  };
  await tap(409, 192);
  assert.match(await statusText(t.page), /^P2 selected at \(400, 300\): /);
  was = await settled(t.page);
  await tap(100, 400);
  now = await settled(t.page);
  assert.equal(now.slice(was.length), "mouse location:(400 300)\n" +
               block(expectedBlock([50, 100, 200, 300, 100, 80, 550, 100])));
  assert.equal(was.split("mouse location:(400 300)").length - 1, 1, "the tap picked P2");
  await closePage(t);
});

test("a pen moves a point with two taps as the mouse does", { skip: !CHROMIUM && "pen input: Chromium" },
     async () => {
  const p = await openPage();
  const { page, at } = p;
  const cdp = await page.createCDPSession();
  const pen = (type, x, y) => cdp.send("Input.dispatchMouseEvent", {
    type, x: at(x, y)[0], y: at(x, y)[1], button: "left",
    buttons: type === "mouseReleased" ? 0 : 1, clickCount: 1, pointerType: "pen" });
  await pen("mousePressed", 550, 380);  // P3
  await pen("mouseReleased", 550, 380);
  assert.match(await statusText(page), /^P3 selected at \(550, 100\): /);
  const was = await settled(page);
  await pen("mousePressed", 500, 300);
  await pen("mouseReleased", 500, 300);
  const moved = [50, 100, 200, 300, 400, 300, 500, 180];
  assert.equal((await settled(page)).slice(was.length),
               "mouse location:(550 100)\n" + block(expectedBlock(moved)));
  await closePage(p);
});

// Pixels of the page as shown, in CSS px from the canvas's corner.
async function shownPixels(page, x, y, w, h) {
  const box = await page.$eval("#canvas", (c) => {
    const r = c.getBoundingClientRect();
    return { x: r.left, y: r.top };
  });
  const png = await page.screenshot({ clip: { x: box.x + x, y: box.y + y, width: w, height: h },
                                      encoding: "base64" });
  // Decoded in a tab of its own: the page's policy allows no images.
  const tab = await page.browser().newPage();
  const pixels = await tab.evaluate(async (data, width, height) => {
    const image = new Image();
    image.src = "data:image/png;base64," + data;
    await image.decode();
    const c = document.createElement("canvas");
    c.width = width;
    c.height = height;
    const ctx = c.getContext("2d", { willReadFrequently: true });
    ctx.drawImage(image, 0, 0, width, height);
    return Array.from(ctx.getImageData(0, 0, width, height).data);
  }, png, w, h);
  await tab.close();
  return pixels;
}

test("a ring marks the held or selected point over the program's own picture", async () => {
  const p = await openPage();
  const { page } = p;
  const region = () => page.evaluate(() => Array.from(canvasPixels(170, 150, 61, 61)));
  const picture = await region();
  assert.ok(await page.$eval("#ring", (r) => r.hidden));
  await click(p, 200, 180);  // selects P1
  assert.deepEqual(await region(), picture, "the ring was drawn into the program's picture");
  // Around P1's centre (30, 30 here): the dark ring between white ones.
  const px = await shownPixels(page, 170, 150, 61, 61);
  const at = (dx, dy) => px.slice(((30 + dy) * 61 + 30 + dx) * 4, ((30 + dy) * 61 + 30 + dx) * 4 + 3);
  const ringColour = (c) => c[0] > 80 && c[0] < 130 && c[1] < 30 && c[2] > 140 && c[2] < 190;
  for (const [dx, dy] of [[13, 0], [-14, 0], [0, 13], [0, -14]]) {
    assert.ok(ringColour(at(dx, dy)), `ring at ${dx},${dy}: ${at(dx, dy)}`);
  }
  assert.deepEqual(at(10, 0), [255, 255, 255]);  // white between ring and square
  assert.deepEqual(at(4, 0), [0, 0, 255]);       // the square itself
  // Held from the keyboard, P3 gets the ring; a ring follows the point
  // that moves when the program picks another within reach.
  await page.focus("#canvas");
  await key(page, "4");
  const ringCentre = () => page.evaluate(() => {
    const r = document.getElementById("ring").getBoundingClientRect();
    const c = document.getElementById("canvas").getBoundingClientRect();
    return [r.left + r.width / 2 - c.left, r.top + r.height / 2 - c.top];
  });
  assert.deepEqual(await ringCentre(), [550, 380]);
  if (CHROMIUM && process.env.QUORVEL_WEB_SCREENSHOT_HELD) {
    await key(page, "ArrowLeft", true);
    await page.screenshot({ path: process.env.QUORVEL_WEB_SCREENSHOT_HELD });
  }
  await key(page, "Escape");
  await page.mouse.move(...p.at(400, 180));  // P2 dragged onto P1
  await page.mouse.down();
  await page.mouse.move(...p.at(300, 180));
  await page.mouse.move(...p.at(200, 180));
  await page.mouse.up();
  await page.focus("#canvas");
  await key(page, "3");
  assert.equal(await statusText(page), "P1 held at (200, 300)");
  await key(page, "ArrowRight");
  await key(page, "ArrowRight");
  assert.deepEqual(await point(page, 1), [202, 300]);
  assert.deepEqual(await point(page, 2), [200, 300]);
  assert.deepEqual(await ringCentre(), [202, 180]);
  await key(page, "Escape");
  await closePage(p);
});

test("a 2 s drag at 60 moves a second: the panel ends on the last block, the status speaks a few times, nothing else",
     async (t) => {
  const p = await openPage();
  const { page, at } = p;
  await page.evaluate(() => {
    const liveRoles = ["log", "status", "alert", "marquee", "timer"];
    const liveRegion = (node) => {
      for (let e = node.nodeType === 1 ? node : node.parentElement; e; e = e.parentElement) {
        const live = e.getAttribute("aria-live");
        if ((live && live !== "off") || (!live && liveRoles.includes(e.getAttribute("role")))) {
          return e;
        }
      }
      return null;
    };
    window.watch = { statuses: [], otherLive: 0 };
    new MutationObserver((records) => {
      for (const r of records) {
        const region = liveRegion(r.target);
        if (region && region.id === "status") {
          watch.statuses.push([performance.now(), region.textContent]);
        } else if (region) {
          watch.otherLive++;
        }
      }
    }).observe(document.body, { subtree: true, childList: true, characterData: true,
                                attributes: true });
  });
  await page.mouse.move(...at(200, 180));
  await page.mouse.down();
  const moves = 120;
  let first = 0;
  let behind = 0;
  const hiddenDuring = new Set();
  await paced(moves, 60, async (i) => {
    await page.mouse.move(...at(200 + (i % 40), 180 - Math.floor(i / 2)));
    if (i === 1) {
      first = await page.evaluate(() => performance.now());
    }
    if (i % 30 === 0) {
      hiddenDuring.add(await page.evaluate(() => ["report-lines", "results"]
        .map((id) => document.getElementById(id).getAttribute("aria-hidden")).join(" ")));
      // Within four frames the panel is at the bottom again.
      behind = Math.max(behind, await page.evaluate(() => new Promise((resolve) => {
        let n = 4;
        const check = () => {
          if (--n > 0) {
            requestAnimationFrame(check);
            return;
          }
          const e = document.getElementById("report");
          resolve(e.scrollHeight - e.clientHeight - e.scrollTop);
        };
        requestAnimationFrame(check);
      })));
    }
  });
  const last = await page.evaluate(() => performance.now());
  await page.mouse.up();
  const blocks = await settle(page, 1);
  await statusSays(page, "P1 let go");
  const curve = [50, 100, 200 + (moves % 40), 300 + moves / 2, 400, 300, 550, 100];
  assert.deepEqual(withoutPick(blocks.at(-1)), expectedBlock(curve));

  // The panel: the rows in view are the newest lines, the last block last.
  const rows = await shownRows(page);
  const lines = await page.evaluate(() => Module.report.lines.map((l) => l.t));
  const shown = rows.map((r) => r.text);
  assert.deepEqual(shown, lines.slice(-shown.length), "the panel is not at the newest lines");
  assert.deepEqual(shown.slice(-expectedBlock(curve).length - 2),
                   [...expectedBlock(curve).map((l) => l.text), "", ""]);
  assert.ok(behind <= 1, `${behind} px from the bottom during the drag`);

  // The status: held, a few words on the way, the result at the end.
  const { statuses, otherLive } = await page.evaluate(() => window.watch);
  const during = statuses.filter(([time]) => time >= first && time <= last).length;
  t.diagnostic(`status changes: ${statuses.length} (${during} during the drag); ` +
               `other live-region changes: ${otherLive}; panel at most ${behind} px from ` +
               `the bottom four frames after a move, 0 rows behind at the end`);
  assert.equal(otherLive, 0);
  assert.ok(during <= 8, `${during} status changes during the drag`);
  assert.equal(statuses[0][1], "P1 held at (200, 300)");
  assert.equal(statuses.at(-1)[1].replace(FOUND, ""), `P1 let go at (${curve[2]}, ${curve[3]})`);
  const counts = expectedBlock(curve).filter((l) => l.text.startsWith("Curvature")).length;
  assert.ok(statuses.at(-1)[1].includes(`${counts} curvature extreme${counts === 1 ? "" : "s"} at`));
  // The panel's lines and the results table were hidden from assistive
  // technology while the point moved, and the table is shown again.
  assert.deepEqual([...hiddenDuring], ["true true"]);
  assert.equal(await page.$eval("#results", (e) => e.getAttribute("aria-hidden")), null);
  await closePage(p);
});


test("axe-core finds no WCAG A or AA violation: fresh, a point held, after a drag, at 320 px",
     async (t) => {
  const p = await openPage();
  const { page, at } = p;
  const found = {};
  found.fresh = await axeViolations(page);
  await page.focus("#canvas");
  await key(page, "2");
  await key(page, "ArrowUp", true);
  found.held = await axeViolations(page);
  await key(page, "Escape");
  await page.mouse.move(...at(550, 380));
  await page.mouse.down();
  await page.mouse.move(...at(500, 300));
  await page.mouse.move(...at(450, 250));
  await page.mouse.up();
  await settle(page, 1);
  found.dragged = await axeViolations(page);
  await closePage(p);
  const narrow = await openPage({ width: 320, height: 640 });
  found.narrow = await axeViolations(narrow.page);
  await closePage(narrow);
  t.diagnostic(JSON.stringify(found));
  assert.deepEqual(found, { fresh: [], held: [], dragged: [], narrow: [] });
});

// The panel's rows in view: none overprints the next, each shows all its
// text, and each is at least as tall as its lines of text.
async function rowLayout(page) {
  await frames(page, 2);
  return page.$$eval("#report-rows div", (divs) => {
    const panel = document.getElementById("report").getBoundingClientRect();
    const font = parseFloat(getComputedStyle(document.getElementById("report")).fontSize);
    // The lines the browser laid a row's text out in.
    const lines = (d) => {
      if (!d.firstChild) {
        return 1;
      }
      const range = document.createRange();
      range.selectNodeContents(d);
      return new Set(Array.from(range.getClientRects(), (r) => Math.round(r.top))).size;
    };
    const rows = divs.map((d) => {
      const r = d.getBoundingClientRect();
      return { top: r.top, bottom: r.bottom, left: r.left, right: r.right,
               lines: lines(d), text: d.textContent,
               overflowX: d.scrollWidth - d.clientWidth, overflowY: d.scrollHeight - d.clientHeight };
    }).filter((r) => r.top >= panel.top && r.bottom <= panel.bottom);
    return { rows, font, panel: { left: panel.left, right: panel.right } };
  });
}

function assertReadableRows({ rows, font, panel }, what) {
  assert.ok(rows.length >= 3, `${what}: ${rows.length} rows in view`);
  for (let i = 0; i < rows.length; ++i) {
    const r = rows[i];
    assert.ok(r.bottom - r.top >= 1.1 * font * r.lines, `${what}: row ${i} is too short`);
    assert.ok(r.overflowX <= 0 && r.overflowY <= 0, `${what}: row ${i} cut off: ${r.text}`);
    assert.ok(r.left >= panel.left && r.right <= panel.right, `${what}: row ${i} outside`);
    if (i > 0) {
      assert.ok(r.top >= rows[i - 1].bottom - 0.5, `${what}: rows ${i - 1} and ${i} overprint`);
    }
  }
}

test("at 320 CSS px nothing scrolls sideways: report lines wrap, buttons stay 24 px", async () => {
  const p = await openPage({ width: 320, height: 640 });
  const { page } = p;
  const layout = await page.evaluate(() => {
    const panel = document.getElementById("report");
    return { page: [document.documentElement.scrollWidth, document.documentElement.clientWidth],
             panel: [panel.scrollWidth, panel.clientWidth],
             buttons: Array.from(document.querySelectorAll("button, summary"), (b) => {
               const r = b.getBoundingClientRect();
               return [b.textContent, r.width, r.height];
             }) };
  });
  assert.ok(layout.page[0] <= layout.page[1], `page ${layout.page}`);
  assert.ok(layout.panel[0] <= layout.panel[1], `panel ${layout.panel}`);
  for (const [name, w, h] of layout.buttons) {
    assert.ok(w >= 24 && h >= 24, `${name}: ${w} x ${h}`);
  }
  const rows = await rowLayout(page);
  assertReadableRows(rows, "320 px");
  const want = expectedBlock(DEFAULT_CURVE).map((l) => l.text);
  assert.ok(rows.rows.some((r) => r.lines > 1), "no report line wrapped");
  assert.ok(rows.rows.some((r) => r.text === want[0]));
  // The rows the panel counts are the rows the browser lays out: the last
  // line, followed, ends where the panel's laid-out height ends.
  const ends = await page.evaluate(() => {
    const spacer = document.getElementById("report-lines").getBoundingClientRect();
    const last = document.getElementById("report-rows").lastElementChild.getBoundingClientRect();
    return [last.bottom - spacer.top, spacer.height];
  });
  assert.ok(Math.abs(ends[0] - ends[1]) < 1, `last row ends at ${ends[0]}, the panel at ${ends[1]}`);
  // Wrapped rows, selected and copied, are the report's lines exactly,
  // from a line with text to another, the empty lines between included.
  await page.evaluate(() => { for (let i = 0; i < 3; ++i) Module.glut.call("display"); });
  await frames(page, 2);
  const copied = await page.evaluate(() => {
    const all = Array.from(document.querySelectorAll("#report-rows div"));
    const first = all.findIndex((d) => d.textContent !== "");
    const last = all.findLastIndex((d) => d.textContent !== "");
    const shown = all.slice(first, last + 1);
    const range = document.createRange();
    range.setStartBefore(shown[0]);
    range.setEndAfter(shown[shown.length - 1]);
    getSelection().removeAllRanges();
    getSelection().addRange(range);
    return [getSelection().toString(), shown.map((d) => d.textContent)];
  });
  assert.ok(copied[1].includes(""), "empty lines among those copied");
  assert.equal(copied[0].replace(/\n$/, ""), copied[1].join("\n"));
  const report = await page.evaluate(() => Module.report.lines.map((l) => l.t).join("\n"));
  assert.ok(report.includes(copied[1].join("\n")), "the copied lines are the report's");
  await closePage(p);
});

test("text zoomed alone to 200% grows the rows; none overprints", async (t) => {
  // A user style sheet doubling the text, in each browser; in Firefox also
  // its own setting that enlarges text alone (a minimum font size of 24 px,
  // twice the panel's).
  const p = await openPage();
  await p.page.addStyleTag({ content: "#report { font-size: 24px !important; }" });
  await p.page.evaluate(() => { for (let i = 0; i < 40; ++i) Module.glut.call("display"); });
  const zoomed = await rowLayout(p.page);
  assert.equal(zoomed.font, 24);
  assertReadableRows(zoomed, "user style sheet");
  await closePage(p);
  if (!CHROMIUM) {
    const scaled = await launchBrowser({ firefoxPrefs: { "font.minimum-size.x-western": 24 } });
    try {
      const f = await openPage({ inBrowser: scaled });
      await f.page.evaluate(() => { for (let i = 0; i < 40; ++i) Module.glut.call("display"); });
      const layout = await rowLayout(f.page);
      // The style keeps its 12 px; the text is drawn at 24 px, and each row
      // must be at least that tall for each of its lines.
      t.diagnostic(`Firefox minimum font size 24 px: a row ${layout.rows[0].bottom - layout.rows[0].top} px tall`);
      assertReadableRows({ ...layout, font: 24 }, "minimum font size");
      await closePage(f);
    } finally {
      await scaled.close();
    }
  }
});
