// How many of the panel's rows a report line takes.
import { test } from "node:test";
import assert from "node:assert/strict";
import { rowCount } from "../../web/page/wrap.js";

const LINE = "Curvature extreme point---t is 0.500000, point is (300.00,250.00)";  // 65 chars

test("a line takes its length over the row's width in rows, rounded up; an empty line one", () => {
  const cases = [["", 10, 1], [LINE, 80, 1], [LINE, 65, 1], [LINE, 64, 2], [LINE, 33, 2],
                 [LINE, 32, 3], [LINE, 8, 9], ["x", 8, 1], ["x".repeat(16), 8, 2]];
  for (const [text, columns, rows] of cases) {
    assert.equal(rowCount(text, columns), rows, `${text.length} chars at ${columns}`);
  }
});
