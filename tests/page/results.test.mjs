// The last result as rows: a point listed more than once is one row; the CSV.
import { test } from "node:test";
import assert from "node:assert/strict";
import { blockRows as resultRows } from "../../web/page/report.js";
import { listedText, resultsCsv } from "../../web/page/results.js";

const DEFAULT_BLOCK = [
  "mouse location:(200 300)",
  "Extreme point-------------t is 0.500000, point is (300.00,250.00)",
  "Curvature extreme point---t is 0.500000, point is (300.00,250.00)", "", ""].join("\n");

test("one row per distinct point, in the report's order, with how often it is listed", () => {
  const loop = [
    "Extreme point-------------t is 0.604257, point is (294.79,315.22)",
    "Extreme point-------------t is 0.395743, point is (305.21,315.22)",
    "Extreme point-------------t is 0.500000, point is (300.00,325.00)",
    "Curvature extreme point---t is 0.500000, point is (300.00,325.00)",
    "Curvature extreme point---t is 0.500000, point is (300.00,325.00)", "", ""].join("\n");
  assert.deepEqual(resultRows(loop), [
    { kind: "axis", t: "0.604257", x: "294.79", y: "315.22", listed: 1 },
    { kind: "axis", t: "0.395743", x: "305.21", y: "315.22", listed: 1 },
    { kind: "axis", t: "0.500000", x: "300.00", y: "325.00", listed: 1 },
    { kind: "curvature", t: "0.500000", x: "300.00", y: "325.00", listed: 2 },
  ]);
  // Four listings of one point, two kinds at one t kept apart, the
  // inflection line's other dash count, and a pick line ignored.
  const cusp = [
    "mouse location:(550 400)",
    "inflection point----------t is 0.500000, point is (300.00,325.00)",
    ...Array(4).fill("Curvature extreme point---t is 0.500000, point is (300.00,325.00)")].join("\n");
  assert.deepEqual(resultRows(cusp).map((r) => [r.kind, r.listed]), [["inflection", 1], ["curvature", 4]]);
  assert.deepEqual(resultRows(DEFAULT_BLOCK).map((r) => r.kind), ["axis", "curvature"]);
  assert.deepEqual(resultRows("mouse location:(1 2)\n\n\n"), []);
});

test("how often, in words", () => {
  assert.deepEqual([1, 2, 3, 4, 5].map(listedText), ["", "twice", "three times", "four times", "5 times"]);
});

test("the CSV of the default curve, byte for byte", () => {
  const points = [[50, 100], [200, 300], [400, 300], [550, 100]];
  assert.equal(resultsCsv(points, resultRows(DEFAULT_BLOCK)),
               "kind,point,t,x,y\n" +
               "control,P0,,50,100\ncontrol,P1,,200,300\ncontrol,P2,,400,300\ncontrol,P3,,550,100\n" +
               "axis extreme,,0.500000,300.00,250.00\ncurvature extreme,,0.500000,300.00,250.00\n");
});
