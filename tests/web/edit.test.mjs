// Setting the curve exactly: typed control points, undo, redo and reset,
// and the link that holds the curve. Every move must reach the program as
// a mouse drag's press, motion and release, so each is compared with the
// report of the same callbacks sent directly.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { callsSince, closeBrowser, closePage, controlPoints as points, DEFAULT_CURVE,
         displayed as settled, expectedBlock, launchBrowser, mouseDrag, openPage,
         pressKey, recordCalls, savedText, statusText as status } from "./harness.mjs";

before(() => launchBrowser());
after(() => closeBrowser());

// A key with Control (and Shift) held.
const withControl = (page, key, shift = false) => pressKey(page, key, { control: true, shift });

// Types text into a field, in place of its text, and commits it with Enter.
async function typeInto(page, id, text) {
  await page.click("#" + id);
  await page.evaluate((i) => { document.getElementById(i).select(); }, id);
  await page.keyboard.press("Backspace");
  if (text !== "") {
    await page.keyboard.type(text);
  }
  await page.keyboard.press("Enter");
  await settled(page);
}

// The same callbacks sent straight to the program, a display pass after
// each drag, on a fresh page: its report is the reference.
async function referenceReport(drags) {
  const ref = await openPage();
  for (const calls of drags) {
    await ref.page.evaluate((list) => {
      for (const c of list) {
        const [name, ...args] = c.split(" ");
        Module.glut.call(name, ...args.map(Number));
      }
      Module.glut.postRedisplay();
    }, calls);
    await settled(ref.page);
  }
  const text = await savedText(ref.page);
  await closePage(ref);
  return text;
}

test("a typed point moves as the mouse drag with the same press, motion and release", async () => {
  const cases = [
    { what: "P1 x inside the window", field: "p1x", text: "260",
      calls: ["mouse 0 0 200 180", "motion 260 180", "mouse 0 1 260 180"], point: [1, [260, 300]] },
    { what: "P2 y below the window", field: "p2y", text: "-40",
      calls: ["mouse 0 0 400 180", "motion 400 520", "mouse 0 1 400 520"], point: [2, [400, -40]] },
    { what: "P2 y back, pressed outside the window", field: "p2y", text: " +300 ",
      calls: ["mouse 0 0 400 520", "motion 400 180", "mouse 0 1 400 180"], point: [2, [400, 300]] },
    { what: "P3 x off to the right", field: "p3x", text: "900",
      calls: ["mouse 0 0 550 380", "motion 900 380", "mouse 0 1 900 380"], point: [3, [900, 100]] },
  ];
  const p = await openPage();
  await recordCalls(p.page);
  const drags = [];
  for (const c of cases) {
    await typeInto(p.page, c.field, c.text);
    assert.deepEqual(await callsSince(p.page), c.calls, c.what);
    drags.push(c.calls);
    const [i, at] = c.point;
    assert.deepEqual((await points(p.page))[i], at, c.what);
    assert.equal(await p.page.$eval("#" + c.field, (f) => f.value), String(at[c.field.endsWith("x") ? 0 : 1]),
                 "the field shows the program's value");
    assert.match(await status(p.page), new RegExp(`^P${i} at \\(${at[0]}, ${at[1]}\\): \\d+ axis extreme`),
                 c.what);
  }
  const typed = await savedText(p.page);
  await closePage(p);
  assert.equal(typed, await referenceReport(drags), "the typed moves' report, byte for byte");
  // The mouse drag inside the window gives the same bytes as its typing.
  const m = await openPage();
  await mouseDrag(m.page, m.at, [[200, 180], [260, 180]]);
  await settled(m.page);
  const dragged = await savedText(m.page);
  await closePage(m);
  assert.ok(typed.startsWith(dragged), "the first typed move's report is the mouse drag's");
});

test("a point within reach of a lower-numbered one is pressed off its centre; one on it cannot be", async () => {
  const p = await openPage();
  await recordCalls(p.page);
  // P2 typed 3 px right of and 2 px above P1: its centre now picks P1.
  await typeInto(p.page, "p2x", "203");
  await typeInto(p.page, "p2y", "302");
  await callsSince(p.page);
  await typeInto(p.page, "p2x", "400");
  const calls = await callsSince(p.page);
  assert.equal(calls.length, 3, calls.join(", "));
  const [, , , px, py] = calls[0].split(" ").map(Number);
  assert.deepEqual(calls.slice(1), ["motion 400 178", "mouse 0 1 400 178"]);
  // Nearest the centre (203, 178) of the positions that pick P2 and not P1.
  const picks = await p.page.evaluate(([x, y]) => [Module.glut.pickAt(x, y), Module.glut.pickAt(203, 178)], [px, py]);
  assert.deepEqual(picks, [-1, 1], "the press picked P2 (the pick is over); the centre picks P1");
  assert.ok(Math.hypot(px - 203, py - 178) <= 5, `pressed at ${px}, ${py}`);
  assert.deepEqual((await points(p.page)).slice(1, 3), [[200, 300], [400, 302]]);
  assert.match(await savedText(p.page), new RegExp(`mouse location:\\(${px} ${480 - py}\\)\\n`));
  // P2 exactly on P1: no press can take hold of it.
  await typeInto(p.page, "p2x", "200");
  await typeInto(p.page, "p2y", "300");
  await callsSince(p.page);
  await typeInto(p.page, "p2x", "400");
  assert.deepEqual(await callsSince(p.page), []);
  const field = await p.page.$eval("#p2x", (f) => [f.getAttribute("aria-invalid"), f.value,
    document.getElementById(f.getAttribute("aria-describedby")).textContent]);
  assert.deepEqual(field, ["true", "400", "P2 lies on P1: move P1 first."]);
  assert.equal(await status(p.page), "P2 lies on P1: move P1 first.");
  await closePage(p);
});

test("refused input sends nothing, marks the field and keeps the text; Escape restores it", async () => {
  const p = await openPage();
  await recordCalls(p.page);
  for (const text of ["", "1.5", "abc", "40000", "-32769", "1e3", "0x10", "1 2", "--1"]) {
    await typeInto(p.page, "p1x", text);
    assert.deepEqual(await callsSince(p.page), [], `"${text}" sent something`);
    const f = await p.page.$eval("#p1x", (e) => ({
      invalid: e.getAttribute("aria-invalid"), value: e.value,
      reason: document.getElementById(e.getAttribute("aria-describedby")).textContent }));
    assert.equal(f.invalid, "true", `"${text}" not marked`);
    assert.equal(f.value, text, `"${text}" not kept`);
    assert.match(f.reason, /Type a /, `"${text}" without a reason`);
  }
  await p.page.keyboard.press("Escape");
  const f = await p.page.$eval("#p1x", (e) => [e.getAttribute("aria-invalid"), e.value,
    document.getElementById(e.getAttribute("aria-describedby")).textContent]);
  assert.deepEqual(f, [null, "200", ""]);
  // The extremes a pointer can report are accepted; an unchanged value sends nothing.
  await typeInto(p.page, "p1y", "-32768");
  assert.equal((await callsSince(p.page)).length, 3);
  await typeInto(p.page, "p1y", "-32768");
  assert.deepEqual(await callsSince(p.page), []);
  await closePage(p);
});

test("undo, redo and reset over mouse, keys, two clicks and typed fields", async () => {
  const p = await openPage();
  const { page, at } = p;
  const seen = [await points(page)];
  const buttons = () => page.evaluate(() => ["undo", "redo"].map((id) => document.getElementById(id).disabled));
  assert.deepEqual(await buttons(), [true, true]);
  // A mouse drag of P1, keys on P3, two clicks on P0, a typed P2 y.
  await mouseDrag(page, at, [[200, 180], [230, 150], [250, 140]]);
  await settled(page);
  seen.push(await points(page));
  await page.focus("#canvas");
  await page.keyboard.press("4");
  await page.keyboard.down("Shift");
  await page.keyboard.press("ArrowLeft");
  await page.keyboard.up("Shift");
  await page.keyboard.press("ArrowUp");
  await page.keyboard.press("Escape");
  await settled(page);
  seen.push(await points(page));
  for (const xy of [[50, 380], [90, 420]]) {
    await page.mouse.click(...at(...xy));
  }
  await settled(page);
  seen.push(await points(page));
  await typeInto(page, "p2y", "200");
  seen.push(await points(page));
  assert.deepEqual(seen[1][1], [250, 340]);
  assert.deepEqual(seen[2][3], [540, 101]);
  assert.deepEqual(seen[3][0], [90, 60]);
  assert.deepEqual(await buttons(), [false, true]);
  // Undo all four, by the button and by Ctrl+Z on the page.
  await page.click("#undo");
  await settled(page);
  assert.deepEqual(await points(page), seen[3]);
  assert.match(await status(page), /^Undid P2's move: P2 at \(400, 300\): /);
  await page.focus("#canvas");
  for (const k of [2, 1, 0]) {
    await withControl(page, "z");
    await settled(page);
    assert.deepEqual(await points(page), seen[k], `undo to ${k}`);
  }
  assert.deepEqual(await buttons(), [true, false]);
  // Redo two: Ctrl+Shift+Z, Ctrl+Y.
  await withControl(page, "z", true);
  await withControl(page, "y");
  await settled(page);
  assert.deepEqual(await points(page), seen[2]);
  // Reset: P1 and P3 back in one step, a pick line and a block each.
  const before = (await savedText(page)).length;
  await page.click("#reset");
  await page.waitForFunction(() => document.getElementById("status").textContent.startsWith("Reset"));
  await settled(page);
  assert.deepEqual((await points(page)).flat(), DEFAULT_CURVE);
  const reset = (await savedText(page)).slice(before);
  assert.deepEqual(reset.split("\n").filter((l) => l.startsWith("mouse location:")),
                   ["mouse location:(250 340)", "mouse location:(540 101)"]);
  assert.ok(reset.endsWith(expectedBlock(DEFAULT_CURVE).map((l) => l.text).join("\n") + "\n\n\n"));
  assert.deepEqual(await buttons(), [false, true], "a new step clears what could be redone");
  // Reset at the default sends nothing; undo takes the reset back whole.
  await recordCalls(page);
  await page.click("#reset");
  await settled(page);
  assert.deepEqual(await callsSince(page), []);
  await page.click("#undo");
  await page.waitForFunction(() => document.getElementById("status").textContent.startsWith("Undid"));
  await settled(page);
  assert.deepEqual(await points(page), seen[2]);
  const undoCalls = await callsSince(page);
  assert.deepEqual(undoCalls.filter((c) => c.startsWith("mouse 0 0")), ["mouse 0 0 550 380", "mouse 0 0 200 180"],
                   "a step of several points is undone in reverse order");
  await closePage(p);
});

test("Ctrl+Z in a field edits its text; while a point is held it does nothing", async () => {
  const p = await openPage();
  const { page } = p;
  await typeInto(page, "p1x", "210");
  await page.click("#p0x");
  await page.keyboard.press("End");
  await page.keyboard.type("7");
  assert.equal(await page.$eval("#p0x", (f) => f.value), "507");
  await withControl(page, "z");
  await settled(page);
  assert.equal(await page.$eval("#p0x", (f) => f.value), "50", "the field's own undo");
  assert.deepEqual((await points(page))[1], [210, 300], "the curve's move stays");
  await page.focus("#canvas");
  await page.keyboard.press("2");
  await withControl(page, "z");
  await settled(page);
  assert.deepEqual((await points(page))[1], [210, 300], "no undo while P1 is held");
  await page.keyboard.press("Escape");
  await closePage(p);
});

test("the link: opened with a curve, written on every move without a history entry, refused when malformed", async () => {
  const loop = [50, 100, 600, 400, 0, 400, 550, 100];
  const p = await openPage({ hash: "#" + loop.join(",") });
  const { page } = p;
  await page.waitForFunction(() => document.getElementById("status").textContent.startsWith("Set the curve"));
  await settled(page);
  assert.deepEqual((await points(page)).flat(), loop);
  const text = await savedText(page);
  assert.deepEqual(text.split("\n").filter((l) => l.startsWith("mouse location:")),
                   ["mouse location:(200 300)", "mouse location:(400 300)"]);
  assert.ok(text.endsWith(expectedBlock(loop).map((l) => l.text).join("\n") + "\n\n\n"));
  // A move rewrites the address in place.
  const length = await page.evaluate(() => history.length);
  await typeInto(page, "p0y", "120");
  const moved = [50, 120, 600, 400, 0, 400, 550, 100];
  assert.equal(await page.evaluate(() => location.hash), "#" + moved.join(",") + "&t=0.5");
  assert.equal(await page.evaluate(() => history.length), length);
  // Undo rewrites it too, and takes the link's step back.
  await page.click("#undo");
  await settled(page);
  assert.equal(await page.evaluate(() => location.hash), "#" + loop.join(",") + "&t=0.5");
  await page.click("#undo");
  await page.waitForFunction(() => document.getElementById("status").textContent.startsWith("Undid"));
  await settled(page);
  assert.deepEqual((await points(page)).flat(), DEFAULT_CURVE);
  // A pasted link sets the curve; a malformed one changes nothing.
  await page.evaluate((h) => { location.hash = h; }, "#" + moved.join(","));
  await page.waitForFunction(() => document.getElementById("status").textContent.startsWith("Set the curve"));
  await settled(page);
  assert.deepEqual((await points(page)).flat(), moved);
  for (const bad of ["#1,2,3", "#50,100,200,300,400,300,550,1.5", "#a,b,c,d,e,f,g,h"]) {
    await page.evaluate((h) => { location.hash = h; }, bad);
    await page.waitForFunction(() => document.getElementById("status").textContent.includes("unchanged"));
    assert.deepEqual((await points(page)).flat(), moved, bad);
    assert.equal(await page.evaluate(() => location.hash), bad, "a bad fragment stays until the next move");
    await page.evaluate(() => { document.getElementById("status").textContent = ""; });
  }
  // Reloading the address the page wrote gives the same curve.
  await typeInto(page, "p3x", "500");
  const address = await page.evaluate(() => location.href);
  await closePage(p);
  const q = await openPage({ hash: address.slice(address.indexOf("#")) });
  await q.page.waitForFunction(() => document.getElementById("status").textContent.startsWith("Set the curve"));
  await settled(q.page);
  assert.deepEqual((await points(q.page)).flat(), [50, 120, 600, 400, 0, 400, 500, 100]);
  await closePage(q);
});

test("Copy link puts the address on the clipboard or shows it selected", async () => {
  const p = await openPage({ hash: "#50,100,200,300,400,300,550,90" });
  const { page } = p;
  await page.waitForFunction(() => document.getElementById("status").textContent.startsWith("Set the curve"));
  await page.click("#copy-link");
  await page.waitForFunction(() => /^(Copied|The browser did not)/.test(
    document.getElementById("status").textContent));
  const shown = await page.evaluate(() => {
    const f = document.getElementById("link-field");
    return { hidden: f.hidden, value: f.value, selected: f.selectionEnd - f.selectionStart,
             focused: document.activeElement === f, href: location.href,
             status: document.getElementById("status").textContent };
  });
  if (shown.status.startsWith("Copied")) {
    assert.ok(shown.hidden);
  } else {
    assert.equal(shown.value, shown.href);
    assert.ok(shown.href.endsWith("#50,100,200,300,400,300,550,90"));
    assert.ok(!shown.hidden && shown.focused && shown.selected === shown.value.length);
  }
  await closePage(p);
});

test("a field typed in and left by pressing on the picture commits before the press", async () => {
  // Tall enough that the picture and the fields are in view together.
  const p = await openPage({ height: 1400 });
  const { page, at } = p;
  await recordCalls(page);
  await page.click("#p1x");
  await page.evaluate(() => document.getElementById("p1x").select());
  await page.keyboard.type("260");
  await mouseDrag(page, at, [[400, 180], [410, 190]]);
  await settled(page);
  assert.deepEqual(await callsSince(page), ["mouse 0 0 200 180", "motion 260 180", "mouse 0 1 260 180",
                                            "mouse 0 0 400 180", "motion 410 190", "mouse 0 1 410 190"]);
  assert.deepEqual((await points(page)).slice(1, 3), [[260, 300], [410, 290]]);
  await closePage(p);
});

// The program's mouse as the callbacks drove it: every left press let go
// before the next, whoever sent it. Returns the first overlap, or "".
function overlap(calls) {
  let down = null;
  for (const c of calls) {
    if (c.startsWith("mouse 0 0")) {
      if (down !== null) {
        return `${c} while ${down} was held`;
      }
      down = c;
    } else if (c.startsWith("mouse 0 1")) {
      down = null;
    }
  }
  return "";
}

// Waits in the page until the program has had a left press since calls
// were last taken: an edit is then under way, waiting for its display pass.
const editUnderWay = (page) => page.waitForFunction(() =>
  window.calls.some((c) => c.startsWith("mouse 0 0")), { polling: "raf" });

test("inputs that meet: an edit and a hold never drive the program at once, links keep their own curve", async () => {
  const p = await openPage();
  const { page } = p;
  await recordCalls(page);
  // A malformed escape in a link: the link's message, no page error.
  await page.evaluate(() => { location.hash = "#50,100,200,300,400,300,550,10%"; });
  await page.waitForFunction(() => document.getElementById("status").textContent.includes("unchanged"));
  assert.equal(await status(page), "The link's curve has \"10%\": Type a whole number, without a " +
                                   "fraction, exponent or letters. The curve is unchanged.");
  assert.deepEqual((await points(page)).flat(), DEFAULT_CURVE);

  // Two links in quick succession, and P0's control takes hold with an
  // arrow while the first is still moving points: the key waits for both.
  const first = [17, 45, 260, 330, 417, 310, 565, 81];
  const second = [196, 122, 99, 158, 383, 26, 312, 210];
  await callsSince(page);
  await page.evaluate((a, b) => { location.hash = a; location.hash = b; },
                      "#" + first.join(","), "#" + second.join(","));
  await editUnderWay(page);
  await page.evaluate(() => {
    const control = document.getElementById("point-0");
    control.focus();
    control.dispatchEvent(new KeyboardEvent("keydown", { key: "ArrowLeft", bubbles: true,
                                                         cancelable: true }));
  });
  await page.waitForFunction(() => document.getElementById("status").textContent.startsWith("P0 held"));
  await page.keyboard.press("Escape");
  await page.waitForFunction(() => document.getElementById("status").textContent.startsWith("P0 let go"));
  let calls = await callsSince(page);
  assert.equal(overlap(calls), "", calls.join("; "));
  assert.deepEqual((await points(page)).flat(), [195, ...second.slice(1)],
                   "the second link's curve, then P0 a pixel left");
  assert.deepEqual(calls.slice(-3), ["mouse 0 0 196 358", "motion 195 358", "mouse 0 1 195 358"]);

  // A link pasted while an undo of several points runs keeps its own
  // curve and runs after it.
  const third = [60, 110, 60, 110, 400, 300, 550, 100];
  await page.click("#undo");  // back before P0's move
  await settled(page);
  await callsSince(page);
  await page.click("#undo");  // the second link's step: every point
  await editUnderWay(page);
  await page.evaluate((h) => { location.hash = h; }, "#" + third.join(","));
  await page.waitForFunction(() => document.getElementById("status").textContent.startsWith("Set the curve"));
  await settled(page);
  calls = await callsSince(page);
  assert.equal(overlap(calls), "", calls.join("; "));
  assert.deepEqual((await points(page)).flat(), third, "the pasted link's curve, after the undo");

  // That link put P1 exactly on P0: undoing it cannot take hold of P1,
  // and says so naming P0, where it was when the undo began.
  await page.click("#undo");
  await page.waitForFunction(() => document.getElementById("status").textContent.startsWith("Undid"));
  assert.match(await status(page), /^Undid the move of P0, P1, P2 and P3: .*\. P1 lies on P0 and was not moved\.$/);
  assert.deepEqual((await points(page)).flat(), [...first.slice(0, 2), 60, 110, ...first.slice(4)]);
  await closePage(p);
});
