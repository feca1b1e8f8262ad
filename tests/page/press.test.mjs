// Where a press takes hold of a point that may lie within reach of a
// lower-numbered one.
import { test } from "node:test";
import assert from "node:assert/strict";
import { pressPosition } from "../../web/page/press.js";
import { pickAt } from "../web/random/model.mjs";

// The program's pick rule, as the browser tests' model of the program has
// it, in a 480-pixel window.
const picker = (points) => (x, y) => pickAt({ points, height: 480 }, x, y);
const centre = (p) => [Math.round(p[0]), 480 - Math.round(p[1])];

test("a point clear of the others is pressed at its centre", () => {
  const points = [[50, 100], [200, 300], [400, 300], [550, 100]];
  for (let i = 0; i < 4; ++i) {
    assert.deepEqual(pressPosition(centre(points[i]), i, picker(points)), centre(points[i]));
  }
});

test("a point within reach of a lower-numbered one is pressed at the nearest position that picks it", () => {
  const cases = [
    { points: [[50, 100], [200, 300], [203, 302], [550, 100]], i: 2 },
    { points: [[50, 100], [200, 300], [200, 301], [550, 100]], i: 2 },
    { points: [[100, 100], [106, 100], [400, 300], [103, 100]], i: 3 },
    { points: [[-50, 900], [-48, 899], [400, 300], [550, 100]], i: 1 },
  ];
  for (const { points, i } of cases) {
    const pick = picker(points);
    const c = centre(points[i]);
    const at = pressPosition(c, i, pick);
    assert.notEqual(at, null);
    assert.equal(pick(...at), i);
    const d = Math.hypot(at[0] - c[0], at[1] - c[1]);
    // No position nearer the centre picks it.
    for (let dy = -6; dy <= 6; ++dy) {
      for (let dx = -6; dx <= 6; ++dx) {
        if (Math.hypot(dx, dy) < d) {
          assert.notEqual(pick(c[0] + dx, c[1] + dy), i, `${points} ${i}: ${dx},${dy} is nearer`);
        }
      }
    }
  }
});

test("a point lying exactly on a lower-numbered one cannot be taken hold of", () => {
  const points = [[50, 100], [200, 300], [200, 300], [200, 300]];
  assert.equal(pressPosition(centre(points[2]), 2, picker(points)), null);
  assert.equal(pressPosition(centre(points[3]), 3, picker(points)), null);
});
