// Who holds which point: each input's transition from each holder, and
// holds asked for while the page moves points itself.
import { test } from "node:test";
import assert from "node:assert/strict";

let instance = 0;
// A fresh owner for each case: the module keeps one state.
const fresh = () => import("../../web/page/holding.js?" + ++instance);

const key = (i, control = -1) => ({ x: 0, up: 0, picked: i, control });
const pointer = { id: 1, own: true, held: 1 };

// How each input reaches the owner (what pointer.js, keyboard.js, edit.js
// and typed.js call), and what it returns.
const INPUTS = {
  "pointer press": (h) => h.pointerTakes(pointer),
  "pointer release": (h) => h.pointerLifted(),
  "key 1-4 or arrow": (h) => h.keyTakes(key(1)),
  "point control's Enter": (h) => h.keyTakes(key(2, 2)),
  "Escape or blur": (h) => h.keyLets(),
  "field commit, undo, link": (h) => h.editStarts(),
  "edit's last point let go": (h) => h.editEnds(),
};

// From each holder, each input: the holder after it and what the call
// answered (true: taken; a hold: the one let go; null or false: refused).
const HOLDERS = {
  none: (h) => {},
  pointer: (h) => h.pointerTakes(pointer),
  key: (h) => h.keyTakes(key(1)),
  edit: (h) => h.editStarts(),
};
const CASES = [
  ["none", "pointer press", "pointer", true],
  ["none", "pointer release", "none", undefined],
  ["none", "key 1-4 or arrow", "key", true],
  ["none", "point control's Enter", "key", true],
  ["none", "Escape or blur", "none", null],
  ["none", "field commit, undo, link", "edit", true],
  ["none", "edit's last point let go", "none", undefined],
  ["pointer", "pointer press", "pointer", false],  // a second pointer, or a chorded button
  ["pointer", "pointer release", "none", undefined],
  ["pointer", "key 1-4 or arrow", "pointer", false],
  ["pointer", "Escape or blur", "pointer", null],
  ["pointer", "field commit, undo, link", "pointer", false],
  ["key", "pointer press", "key", false],  // the pointer lets the key go first
  ["key", "key 1-4 or arrow", "key", false],  // the keyboard lets go first
  ["key", "Escape or blur", "none", "hold"],
  ["key", "field commit, undo, link", "key", false],
  ["key", "pointer release", "key", undefined],
  ["edit", "pointer press", "edit", false],
  ["edit", "key 1-4 or arrow", "edit", false],
  ["edit", "Escape or blur", "edit", null],
  ["edit", "field commit, undo, link", "edit", false],
  ["edit", "edit's last point let go", "none", undefined],
];

test("each input from each holder: the one transition allowed, every other refused", async () => {
  for (const [from, input, to, answer] of CASES) {
    const h = await fresh();
    HOLDERS[from](h);
    const got = INPUTS[input](h);
    const what = `${input} from ${from}`;
    assert.equal(h.holder(), to, what);
    if (answer === "hold") {
      assert.deepEqual(got, key(1), what);
    } else {
      assert.equal(got, answer, what);
    }
    assert.equal(h.heldByPointer() !== null, to === "pointer", what);
    assert.equal(h.heldByKey() !== null, to === "key", what);
    assert.equal(h.editing(), to === "edit", what);
  }
});

test("edits and holds take their turns in the order asked; a hold waits for the edits before it", async () => {
  const h = await fresh();
  const ran = [];
  h.whenFree(() => ran.push("at once"));
  assert.deepEqual(ran, ["at once"], "nothing running: at once");
  // An edit (a link) runs and waits for its display pass; another link is
  // asked for, then keys that take hold, move and let go.
  let drawn;
  const first = h.inTurn(async () => {
    ran.push(["first link", h.editStarts()]);
    await new Promise((resolve) => { drawn = resolve; });
    h.editEnds();
  });
  const second = h.inTurn(async () => {
    ran.push(["second link", h.editStarts()]);
    h.editEnds();
  });
  assert.ok(h.busy());
  h.whenFree(() => ran.push(["key 2", h.keyTakes(key(1))]));
  h.whenFree(() => ran.push(["arrow", h.holder()]));
  h.whenFree(() => ran.push(["blur", h.keyLets() !== null]));
  await Promise.resolve();
  await Promise.resolve();
  assert.deepEqual(ran, ["at once", ["first link", true]], "the rest wait while the first edit runs");
  drawn();
  await Promise.all([first, second]);
  await h.inTurn(() => {});
  assert.deepEqual(ran, ["at once", ["first link", true], ["second link", true], ["key 2", true],
                         ["arrow", "key"], ["blur", true]]);
  assert.equal(h.holder(), "none");
  assert.ok(!h.busy());
  // An edit asked for while a key holds a point does nothing.
  h.keyTakes(key(0));
  await h.inTurn(async () => { ran.push(["undo", h.editStarts()]); });
  assert.deepEqual(ran.at(-1), ["undo", false]);
});

test("the selection is kept beside the holder", async () => {
  const h = await fresh();
  assert.equal(h.selected(), -1);
  h.select(2);
  h.pointerTakes(pointer);
  assert.equal(h.selected(), 2);
  h.select(-1);
  h.pointerLifted();
  assert.equal(h.selected(), -1);
});
