// Random real input against the page: seeded sequences of mouse presses,
// moves and releases of all three buttons (chords included), clicks and
// two-click moves, keys 1-4, arrows with and without Shift, Escape, Enter
// and Space on the picture and on the point controls, Tab away and back,
// typed fields (taken and refused, committed by Enter or by leaving them),
// undo, redo and reset (buttons and keys), links (taken, refused,
// malformed, two in quick succession), keys pressed while an edit still
// moves points, drags of the window frame's corner and narrow viewports.
// Every callback the program receives is recorded at the page's seam and
// compared, action by action, with what the model of the documented page
// and program (random/model.mjs) sends; so are the program's picked point
// and control points, the ring, the address and, on taking hold, the
// status. At the end the saved report's pick lines and last block are the
// model's. A failing sequence is shrunk to a short reproducer, printed.
// random/generate.mjs makes the sequences, random/run.mjs runs and
// shrinks them.
//   QUORVEL_RANDOM_SEEDS    seeds to run (default 1-8), e.g. "1-200" or "7,9"
//   QUORVEL_RANDOM_ACTIONS  actions a sequence (default 50)
//   QUORVEL_RANDOM_REPLAY   a reproducer to run instead: its actions as a
//                           JSON array
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { closeBrowser, closePage, expectedBlock, launchBrowser, openPage,
         recordCalls } from "./harness.mjs";
import { seedList } from "./random/generate.mjs";
import { describe, run, shrink } from "./random/run.mjs";

const SEEDS = seedList(process.env.QUORVEL_RANDOM_SEEDS || "1-8");

// Keyboard scrolling at once, not smoothly: a smooth scroll (Space with
// nothing held scrolls the page) could go on moving the picture under the
// next action after the test has put the page back.
before(() => launchBrowser({ firefoxPrefs: { "general.smoothScroll": false } }));
after(() => closeBrowser());

if (process.env.QUORVEL_RANDOM_REPLAY) {
  test("random input, the reproducer given", async () => {
    const { failure } = await run({ seed: 0, actions: JSON.parse(process.env.QUORVEL_RANDOM_REPLAY) });
    if (failure !== null) {
      throw failure;
    }
  });
}

for (const seed of process.env.QUORVEL_RANDOM_REPLAY ? [] : SEEDS) {
  test(`random input, seed ${seed}: the callbacks and state the documented page gives`, async () => {
    const { done, failure } = await run({ seed });
    if (failure !== null) {
      const reproducer = await shrink(seed, done);
      const { failure: again } = await run({ seed, actions: reproducer });
      assert.fail(`seed ${seed} failed after ${done.length} actions; shrunk to ` +
                  `${reproducer.length}:\n${reproducer.map(describe).join("\n")}\n` +
                  `${(again ?? failure).message}`);
    }
  });
}

test("a key hold across resizes reports what the mouse drag through the same positions does", async () => {
  const corner = async (page, dh) => {
    const f = await page.evaluate(() => {
      const r = document.getElementById("frame").getBoundingClientRect();
      return [Math.floor(r.right) - 3, Math.floor(r.bottom) - 3];
    });
    await page.mouse.move(...f);
    await page.mouse.down();
    await page.mouse.move(f[0], f[1] + dh / 2);
    await page.mouse.move(f[0], f[1] + dh);
    await page.mouse.up();
    await page.waitForFunction((h) => Module.glut.height === h, {}, 480 + dh);
  };
  // What the program got after the window's last reshape, its pick lines
  // and its last block, once the page has settled; one page at a time, as
  // a page in the background gets no animation frames.
  const finish = async (opened) => {
    await opened.page.waitForFunction(() => Module.glut.pickedPoint() < 0 && !Module.glut.pending);
    await opened.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
    const [calls, text] = await opened.page.evaluate(() => [window.calls, Module.report.savedText()]);
    await closePage(opened);
    const lines = text.split("\n");
    return {
      moves: calls.slice(calls.findLastIndex((c) => c.startsWith("reshape")) + 1)
                  .filter((c) => !c.startsWith("mouse 0 0")),
      picks: lines.filter((l) => l.startsWith("mouse location:")),
      // The last block's lines (a pass that came right after the press
      // opens with the pick line).
      last: text.split("\n\n\n").slice(-2, -1)[0].split("\n")
        .filter((l) => !l.startsWith("mouse location:")).join("\n"),
    };
  };
  const reports = [];
  // The keyboard: P1 taken hold of in the 480-pixel window, the window
  // made 100 pixels lower, then Up three times, Shift+Left, Down, let go.
  const keys = await openPage();
  await recordCalls(keys.page);
  await keys.page.focus("#canvas");
  await keys.page.keyboard.press("2");
  await corner(keys.page, -100);
  for (const k of ["ArrowUp", "ArrowUp", "ArrowUp"]) {
    await keys.page.keyboard.press(k);
  }
  await keys.page.keyboard.down("Shift");
  await keys.page.keyboard.press("ArrowLeft");
  await keys.page.keyboard.up("Shift");
  await keys.page.keyboard.press("ArrowDown");
  await keys.page.keyboard.press("Escape");
  reports.push(await finish(keys));
  // The mouse: the same window first, then P1 (now 80 pixels from the
  // top) dragged through the same positions.
  const mouse = await openPage();
  await recordCalls(mouse.page);
  await corner(mouse.page, -100);
  const b = await mouse.page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return [r.left, r.top];
  });
  const at = (x, y) => [b[0] + x + 0.25, b[1] + y + 0.25];
  await mouse.page.mouse.move(...at(200, 80));
  await mouse.page.mouse.down();
  for (const p of [[200, 79], [200, 78], [200, 77], [190, 77], [190, 78]]) {
    await mouse.page.mouse.move(...at(...p));
  }
  await mouse.page.mouse.up();
  reports.push(await finish(mouse));
  assert.deepEqual(reports[0].moves, ["motion 200 79", "motion 200 78", "motion 200 77",
                                       "motion 190 77", "motion 190 78", "mouse 0 1 190 78"]);
  assert.deepEqual(reports[1].moves, reports[0].moves);
  assert.deepEqual(reports[0].picks, ["mouse location:(200 300)"]);
  assert.deepEqual(reports[1].picks, reports[0].picks);
  assert.deepEqual(reports[1].last, reports[0].last);
  assert.deepEqual(reports[0].last.split("\n"), expectedBlock([50, 100, 190, 302, 400, 300, 550, 100])
    .map((l) => l.text));
});
