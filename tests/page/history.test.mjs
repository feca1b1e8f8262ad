// The history of steps: undo, redo, a new step clearing redo, the limit.
import { test } from "node:test";
import assert from "node:assert/strict";
import { createHistory, stepBetween } from "../../web/page/history.js";

test("a step is the points that changed, in order", () => {
  const a = [[50, 100], [200, 300], [400, 300], [550, 100]];
  const b = [[50, 100], [210, 300], [400, 300], [550, 90]];
  assert.deepEqual(stepBetween(a, b), [{ i: 1, from: [200, 300], to: [210, 300] },
                                       { i: 3, from: [550, 100], to: [550, 90] }]);
  assert.deepEqual(stepBetween(a, a), []);
});

test("undo and redo walk the steps; a new step clears what could be redone", () => {
  const h = createHistory();
  assert.ok(!h.canUndo() && !h.canRedo());
  const s = (n) => [{ i: 0, from: [n, 0], to: [n + 1, 0] }];
  h.push(s(1));
  h.push(s(2));
  assert.deepEqual(h.nextUndo(), s(2));
  h.undid();
  assert.ok(h.canUndo() && h.canRedo());
  assert.deepEqual(h.nextRedo(), s(2));
  assert.deepEqual(h.nextUndo(), s(1));
  h.redid();
  assert.ok(!h.canRedo());
  h.undid();
  h.push(s(3));
  assert.ok(!h.canRedo(), "a new step clears redo");
  assert.deepEqual(h.nextUndo(), s(3));
});

test("at least 1,000 steps are kept, the oldest dropped beyond the limit", () => {
  const h = createHistory(1000);
  for (let n = 0; n < 1005; ++n) {
    h.push([{ i: 0, from: [n, 0], to: [n + 1, 0] }]);
  }
  assert.equal(h.size(), 1000);
  let oldest;
  while (h.canUndo()) {
    oldest = h.nextUndo();
    h.undid();
  }
  assert.deepEqual(oldest[0].from, [5, 0]);
});
