// A key step kept inside the window.
import { test } from "node:test";
import assert from "node:assert/strict";
import { stepWithin } from "../../web/page/moves.js";

test("a step stays inside the window; a point outside comes to the edge", () => {
  const cases = [
    [[200, 180], 1, 0, [201, 180]],
    [[200, 180], 0, -10, [200, 170]],
    [[0, 0], -1, -1, [0, 0]],
    [[639, 479], 10, 10, [639, 479]],
    [[200, -25], 0, -1, [200, 0]],     // above a window made lower
    [[200, -25], 0, 1, [200, 0]],
    [[700, 500], -1, 0, [639, 479]],
  ];
  for (const [p, dx, dy, want] of cases) {
    assert.deepEqual(stepWithin(p, dx, dy, 640, 480), want, `${p} by ${dx},${dy}`);
  }
});
