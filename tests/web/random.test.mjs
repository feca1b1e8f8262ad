// Random real input against the page: seeded sequences of mouse presses,
// moves and releases of all three buttons (chords included), clicks and
// two-click moves, keys 1-4, arrows with and without Shift, Escape, Enter
// and Space, Tab away and back, drags of the window frame's corner and
// narrow viewports. Every callback the program receives is recorded at
// the page's seam and compared, action by action, with what the model of
// the documented page and program (model.mjs) sends; so are the program's
// picked point and control points, the ring and, on taking hold, the
// status. At the end the saved report's pick lines and last block are the
// model's. A failing sequence is shrunk to a short reproducer, printed.
//   QUORVEL_RANDOM_SEEDS    seeds to run (default 1-8), e.g. "1-200" or "7,9"
//   QUORVEL_RANDOM_ACTIONS  actions a sequence (default 50)
//   QUORVEL_RANDOM_REPLAY   a reproducer to run instead: its actions as a
//                           JSON array
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { closeBrowser, closePage, expectedBlock, frames, launchBrowser, openPage,
         recordCalls } from "./harness.mjs";
import * as model from "./model.mjs";

function seedList(text) {
  const seeds = [];
  for (const part of text.split(",")) {
    const [a, b] = part.split("-").map(Number);
    for (let s = a; s <= (b ?? a); ++s) {
      seeds.push(s);
    }
  }
  return seeds;
}
const SEEDS = seedList(process.env.QUORVEL_RANDOM_SEEDS || "1-8");
const ACTIONS = Number(process.env.QUORVEL_RANDOM_ACTIONS || 50);
const BUTTONS = ["left", "middle", "right"];
const VIEWPORTS = [1400, 1100, 700, 420];

// Keyboard scrolling at once, not smoothly: a smooth scroll (Space with
// nothing held scrolls the page) could go on moving the picture under the
// next action after the test has put the page back.
before(() => launchBrowser({ firefoxPrefs: { "general.smoothScroll": false } }));
after(() => closeBrowser());

// A small seeded generator (mulberry32).
function random(seed) {
  let s = seed >>> 0;
  const next = () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return { next, int: (n) => Math.floor(next() * n), pick: (list) => list[Math.floor(next() * list.length)] };
}

// The next action for the model's state and the buttons held.
function nextAction(r, m, held) {
  const near = () => {
    const p = r.pick(m.points);
    return [Math.round(p[0]) + r.int(7) - 3, m.height - Math.round(p[1]) + r.int(7) - 3];
  };
  const anywhere = () => [r.int(m.width + 60) - 30, r.int(m.height + 60) - 30];
  const u = r.next();
  if (u < 0.3) {
    return { t: "move", at: r.next() < 0.5 ? near() : anywhere() };
  }
  if (u < 0.45) {
    const free = [0, 1, 2].filter((b) => !held.has(b));
    const b = r.next() < 0.7 && free.includes(0) ? 0 : r.pick(free.length ? free : [0]);
    return { t: "press", b, at: r.next() < 0.6 ? near() : anywhere() };
  }
  if (u < 0.58) {
    return { t: "release", b: held.size ? r.pick([...held]) : r.int(3) };
  }
  if (u < 0.66) {
    return { t: "click", at: r.next() < 0.6 ? near() : anywhere() };
  }
  if (u < 0.88) {
    const keys = ["1", "2", "3", "4", "ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown",
                  "ArrowUp", "ArrowDown", "Escape", "Enter", " "];
    const k = r.pick(keys);
    return { t: "key", key: k, shift: k.startsWith("Arrow") && r.next() < 0.3 };
  }
  if (u < 0.91) {
    return { t: "tab" };
  }
  if (u < 0.97) {
    return { t: "resize", w: 200 + r.int(600), h: 150 + r.int(400) };
  }
  return { t: "viewport", width: r.pick(VIEWPORTS) };
}

// One sequence on a fresh page. Actions come from `actions`, or from the
// generator while it has none left; an action that cannot be done where
// the sequence has got to (a release of a button not held, a resize with
// a button held) is skipped. Returns the actions done and the first
// mismatch, if any.
async function run({ seed, actions = null, count = ACTIONS }) {
  const r = random(seed);
  const opened = await openPage({ width: 1400, height: 700 });
  const { page } = opened;
  await page.evaluate(() => {
    window.pageErrors = [];
    window.addEventListener("error", (e) => window.pageErrors.push(String(e.message)));
    window.addEventListener("unhandledrejection", (e) => window.pageErrors.push(String(e.reason)));
  });
  await recordCalls(page);
  await page.focus("#canvas");
  const m = model.newModel();
  const held = new Set();
  let client = [0, 0];
  const done = [];
  let failure = null;

  const box = () => page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    const f = document.getElementById("frame").getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height,
             w: Module.glut.width, h: Module.glut.height, right: f.right, bottom: f.bottom,
             vw: innerWidth, vh: innerHeight };
  });
  // An integer client position inside window pixel (x, y) where the
  // viewport allows, and the window pixel the page makes of it.
  const aim = (b, x, y) => [
    Math.min(Math.max(Math.round(b.left + (x + 0.5) * b.width / b.w), 0), b.vw - 1),
    Math.min(Math.max(Math.round(b.top + (y + 0.5) * b.height / b.h), 0), b.vh - 1)];
  const windowPixel = (b, c) => [Math.floor((c[0] - b.left) * b.w / b.width),
                                 Math.floor((c[1] - b.top) * b.h / b.height)];
  // As aim, but on the window pixel nearest (x, y) that an integer client
  // position reaches inside the window (a shrunk window skips some) and
  // inside the viewport.
  const aimAt = (b, x, y) => {
    const c = aim(b, x, y);
    const best = [0, 1].map((axis) => {
      let chosen = c[axis];
      let distance = Infinity;
      for (const d of [0, -1, 1, -2, 2]) {
        const probe = c.slice();
        probe[axis] += d;
        const p = windowPixel(b, probe)[axis];
        const inside = p >= 0 && p < (axis ? b.h : b.w) &&
                       probe[axis] >= 0 && probe[axis] < (axis ? b.vh : b.vw);
        if (inside && Math.abs(p - (axis ? y : x)) < distance) {
          chosen = probe[axis];
          distance = Math.abs(p - (axis ? y : x));
        }
      }
      return chosen;
    });
    return best;
  };
  // A press lands on the picture, clear of the frame's corner handle.
  const onPicture = (b, [x, y]) => {
    x = Math.min(Math.max(x, 0), b.w - 1);
    y = Math.min(Math.max(y, 0), b.h - 1);
    if (x >= b.w - 20 && y >= b.h - 20) {
      x = Math.max(0, b.w - 21);
    }
    return [x, y];
  };

  async function act(a) {
    const b = await box();
    if (a.t === "move") {
      const c = aim(b, ...a.at);
      if (c[0] === client[0] && c[1] === client[1]) {
        return false;
      }
      client = c;
      await page.mouse.move(...c);
      if (held.size) {
        model.pointerMove(m, windowPixel(b, c));
      }
    } else if (a.t === "press" || a.t === "click") {
      const button = a.t === "click" ? 0 : a.b;
      if (held.has(button) || (a.t === "click" && held.size)) {
        return false;
      }
      const c = aimAt(b, ...onPicture(b, a.at));
      if (c[0] !== client[0] || c[1] !== client[1]) {
        client = c;
        await page.mouse.move(...c);
        if (held.size) {
          model.pointerMove(m, windowPixel(b, c));
        }
      }
      held.add(button);
      await page.mouse.down({ button: BUTTONS[button] });
      model.pointerDown(m, button, windowPixel(b, c), c);
      if (a.t === "click") {
        held.delete(button);
        await page.mouse.up({ button: BUTTONS[button] });
        model.pointerUp(m, button, windowPixel(b, c), c);
      }
    } else if (a.t === "release") {
      if (!held.has(a.b)) {
        return false;
      }
      held.delete(a.b);
      await page.mouse.up({ button: BUTTONS[a.b] });
      model.pointerUp(m, a.b, windowPixel(b, client), client);
    } else if (a.t === "key") {
      if (a.shift) {
        await page.keyboard.down("Shift");
      }
      await page.keyboard.press(a.key);
      if (a.shift) {
        await page.keyboard.up("Shift");
      }
      model.key(m, a.key, a.shift);
    } else if (a.t === "tab") {
      await page.keyboard.press("Tab");
      await page.keyboard.down("Shift");
      await page.keyboard.press("Tab");
      await page.keyboard.up("Shift");
      model.blur(m);
    } else if (a.t === "resize") {
      // Not with a button held, nor with the corner handle below or right
      // of the viewport (the page is kept scrolled to its top).
      if (held.size || b.bottom > b.vh || b.right > b.vw) {
        return false;
      }
      // The frame's corner handle, dragged in four steps.
      const from = [Math.floor(b.right) - 3, Math.floor(b.bottom) - 3];
      const scale = b.width / b.w;
      const to = [Math.round(from[0] + (a.w - b.w) * scale), Math.round(from[1] + (a.h - b.h) * scale)]
        .map((v, i) => Math.min(Math.max(v, 0), (i ? b.vh : b.vw) - 1));
      await page.mouse.move(...from);
      await page.mouse.down();
      for (let k = 1; k <= 4; ++k) {
        await page.mouse.move(Math.round(from[0] + (to[0] - from[0]) * k / 4),
                              Math.round(from[1] + (to[1] - from[1]) * k / 4));
      }
      await page.mouse.up();
      client = to;
      await frames(page, 3);
      const size = await page.evaluate(() => {
        const f = document.getElementById("frame");
        return [f.clientWidth, f.clientHeight];
      });
      if (size[0] !== m.width || size[1] !== m.height) {
        model.resize(m, ...size);
      }
    } else if (a.t === "viewport") {
      if (held.size) {
        return false;
      }
      await page.setViewport({ width: a.width, height: 700 });
    }
    return true;
  }

  async function check(a) {
    await frames(page, 2);
    // A key the page leaves alone (Space with nothing held) may scroll
    // the page, smoothly: back to the top before the next action aims.
    await page.evaluate(async () => {
      // At the top for four frames in a row.
      for (let k = 0, still = 0; k < 120 && still < 4; ++k) {
        still = scrollX === 0 && scrollY === 0 ? still + 1 : 0;
        scrollTo({ left: 0, top: 0, behavior: "instant" });
        await new Promise((r) => requestAnimationFrame(r));
      }
    });
    const got = await page.evaluate(() => {
      const ring = document.getElementById("ring");
      const shift = new DOMMatrix(getComputedStyle(ring).transform);
      const state = {
        calls: window.calls.splice(0),
        errors: window.pageErrors.splice(0),
        picked: Module.glut.pickedPoint(),
        points: [0, 1, 2, 3].map((i) => Module.glut.controlPoint(i)),
        ring: ring.hidden ? null : [shift.m41, shift.m42],
        status: document.getElementById("status").textContent,
        size: [Module.glut.width, Module.glut.height],
      };
      return state;
    });
    const want = m.calls.splice(0);
    if (a.t === "resize") {
      // The frame reshapes the window once a frame while it is dragged:
      // only reshapes, the last to the frame's final size.
      assert.ok(got.calls.every((c) => c.startsWith("reshape ")), "a corner drag sends only reshapes");
      assert.equal(got.calls.length ? got.calls[got.calls.length - 1] : undefined, want.length ? want[0] : undefined,
                   "the last reshape is to the frame's size");
    } else {
      assert.deepEqual(got.calls, want, "the callbacks the program got");
    }
    assert.deepEqual(got.errors, [], "error events and unhandled rejections");
    assert.deepEqual(opened.messages.splice(0), [], "the browser's console");
    assert.deepEqual(got.size, [m.width, m.height], "the window's size");
    assert.equal(got.picked, m.picked, "the program's picked point");
    assert.deepEqual(got.points, m.points, "the control points");
    const i = model.ringed(m);
    assert.deepEqual(got.ring, i < 0 ? null : [m.points[i][0], m.height - m.points[i][1]], "the ring");
    const tookHold = (a.t === "key" && /^[1-4]$/.test(a.key) && m.keyHold !== null) ||
                     (a.t === "press" && a.b === model.LEFT && m.picked >= 0 && m.pointer?.own);
    if (tookHold) {
      const p = m.points[m.picked];
      assert.equal(got.status, `P${m.picked} held at (${p[0]}, ${p[1]})`, "the status");
    }
  }

  try {
    for (let k = 0; actions ? k < actions.length : done.length < count; ++k) {
      const a = actions ? actions[k] : nextAction(r, m, held);
      if (!(await act(a))) {
        continue;
      }
      done.push(a);
      try {
        await check(a);
      } catch (e) {
        failure = e;
        break;
      }
    }
    if (failure === null) {
      // Let go of every button, then the report: its pick lines are the
      // model's, and its last block is the analysis of the model's curve.
      for (const b of [...held]) {
        held.delete(b);
        const bx = await box();
        await page.mouse.up({ button: BUTTONS[b] });
        model.pointerUp(m, b, windowPixel(bx, client), client);
      }
      model.key(m, "Escape", false);
      await frames(page, 3);
      await page.keyboard.press("Escape");
      await frames(page, 3);
      const text = await page.evaluate(() => Module.report.savedText());
      try {
        const lines = text.split("\n");
        assert.deepEqual(lines.filter((l) => l.startsWith("mouse location:")), m.picks, "the pick lines");
        const last = lastBlock(lines).filter((l) => !l.startsWith("mouse location:"));
        assert.deepEqual(last, expectedBlock(m.points.flat()).map((l) => l.text), "the last block");
      } catch (e) {
        failure = e;
      }
    }
  } finally {
    await closePage(opened);
  }
  return { done, failure };
}

const describe = (a) => JSON.stringify(a);

// The lines of the last whole block of a report's lines: blocks end with
// two empty lines.
function lastBlock(lines) {
  let current = [];
  let last = [];
  let empties = 0;
  for (const l of lines) {
    if (l === "") {
      if (++empties === 2) {
        last = current;
        current = [];
        empties = 0;
      }
    } else {
      empties = 0;
      current.push(l);
    }
  }
  return last;
}

// The shortest failing sequence found: the prefix up to the first
// mismatch, then each action left out in turn while it still fails.
async function shrink(seed, actions) {
  let best = actions;
  let tries = 0;
  for (let k = 0; k < best.length && tries < 40; ++k) {
    const candidate = best.slice(0, k).concat(best.slice(k + 1));
    ++tries;
    const { done, failure } = await run({ seed, actions: candidate });
    if (failure !== null) {
      best = done;
      --k;
    }
  }
  return best;
}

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
