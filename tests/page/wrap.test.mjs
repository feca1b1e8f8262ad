// Wrapping a report line into the panel's rows.
import { test } from "node:test";
import assert from "node:assert/strict";
import { wrap } from "../../web/page/wrap.js";

const LINE = "Curvature extreme point---t is 0.500000, point is (300.00,250.00)";  // 65 chars

test("rows of a line: cuts after a space or comma in a row's second half, else at the width", () => {
  const cases = [
    { text: "", columns: 10, rows: [""] },
    { text: LINE, columns: 80, rows: [LINE] },
    { text: LINE, columns: 65, rows: [LINE] },
    { text: LINE, columns: 64,
      rows: ["Curvature extreme point---t is 0.500000, point is (300.00,", "250.00)"] },
    { text: LINE, columns: 40,
      rows: ["Curvature extreme point---t is 0.500000,", " point is (300.00,250.00)"] },
    { text: LINE, columns: 20,
      rows: ["Curvature extreme ", "point---t is ", "0.500000, point is ", "(300.00,250.00)"] },
    // No break in the second half: cut at the width.
    { text: "mouse location:(12345 67890)", columns: 8,
      rows: ["mouse ", "location", ":(12345 ", "67890)"] },
    { text: "x".repeat(25), columns: 8, rows: ["xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "x"] },
  ];
  for (const c of cases) {
    const rows = wrap(c.text, c.columns);
    assert.deepEqual(rows, c.rows, c.text + " at " + c.columns);
    assert.equal(rows.join(""), c.text, "no character lost or added");
    assert.ok(rows.every((r) => r.length <= c.columns));
  }
});
