// Runs one seeded sequence of real input on a fresh page against the
// model, action by action, and shrinks a failing one to a short reproducer.
import assert from "node:assert/strict";
import { closePage, displayed, expectedBlock, frames, openPage, recordCalls } from "../harness.mjs";
import { nextAction, random } from "./generate.mjs";
import * as model from "./model.mjs";

const ACTIONS = Number(process.env.QUORVEL_RANDOM_ACTIONS || 50);
const BUTTONS = ["left", "middle", "right"];

// One sequence on a fresh page. Actions come from `actions`, or from the
// generator while it has none left; an action that cannot be done where
// the sequence has got to (a release of a button not held, a resize with
// a button held) is skipped. Returns the actions done and the first
// mismatch, if any.
export async function run({ seed, actions = null, count = ACTIONS }) {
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
    } else if (a.t === "control" || a.t === "canvas") {
      // Not with a button held: a further button's press may give the
      // picture the focus in one browser and not in another.
      const to = a.t === "control" ? a.i : -1;
      if (m.focus === to || held.size) {
        return false;
      }
      await page.focus(a.t === "control" ? `#point-${a.i}` : "#canvas");
      model.focus(m, to);
    } else if (a.t === "field") {
      // Typed into a field in place of its text, committed with Enter or by
      // leaving it; then back to the picture.
      if (held.size) {
        return false;
      }
      const id = `#p${a.field >> 1}${a.field & 1 ? "y" : "x"}`;
      await page.focus(id);
      model.focus(m, null);
      await page.$eval(id, (f) => f.select());
      await page.keyboard.press("Backspace");
      if (a.text !== "") {
        await page.keyboard.type(a.text);
      }
      if (a.by === "Enter") {
        await page.keyboard.press("Enter");
        model.commitField(m, a.field, a.text);
        await caughtUp();
      }
      await page.focus("#canvas");
      if (a.by === "blur") {
        model.commitField(m, a.field, a.text);
      }
      model.focus(m, -1);
    } else if (a.t === "undo" || a.t === "redo" || a.t === "reset") {
      if (a.by === "button") {
        // A click on the button (the picture loses the focus), then back.
        if (held.size) {
          return false;
        }
        await page.click(`#${a.t}`);
        model.focus(m, null);
        if (a.t === "reset") {
          model.reset(m);
        } else {
          model.stepAgain(m, a.t === "undo");
        }
        await caughtUp();
        await page.focus("#canvas");
        model.focus(m, -1);
      } else {
        await page.keyboard.down("Control");
        await page.keyboard.press(a.t === "undo" ? "z" : "y");
        await page.keyboard.up("Control");
        model.stepAgain(m, a.t === "undo");
        await thenKey(a);
      }
    } else if (a.t === "link") {
      // Each fragment set at once, one after another, as links followed
      // in quick succession.
      await page.evaluate((hashes) => { hashes.forEach((h) => { location.hash = h; }); }, a.hashes);
      model.setHashes(m, a.hashes);
      // The key once the page has heard of the change (the link's first
      // point moves within the next frame; the rest of it may still wait).
      if (a.thenKey !== undefined) {
        await frames(page, 1);
      }
      await thenKey(a);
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

  // Waits until the page has sent the program as many callbacks as the
  // model (an edit of several points takes a display pass each), or has
  // had its chance to: two quiet frames.
  async function caughtUp() {
    await page.waitForFunction((n) => window.calls.length >= n, { polling: "raf", timeout: 3000 },
                               m.calls.length).catch(() => {});
    await displayed(page);
  }

  // A key pressed while an edit may still be moving points: the page keeps
  // it until the edit has let go of its last point, as the model does.
  async function thenKey(a) {
    if (a.thenKey !== undefined) {
      await page.keyboard.press(a.thenKey);
      model.key(m, a.thenKey, false);
    }
  }

  async function check(a) {
    await caughtUp();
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
        hash: location.hash,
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
    assert.equal(got.hash, m.hash, "the address's fragment");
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



export const describe = (a) => JSON.stringify(a);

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
export async function shrink(seed, actions) {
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

