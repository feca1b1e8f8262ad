// The page's sentences for the status, the canvas's description and the sound.
import { test } from "node:test";
import assert from "node:assert/strict";
import { canvasText, countsText, deselectedText, heldText, marksText, plural,
         resultText } from "../../web/page/words.js";

const DEFAULT_MARKS = [{ kind: "axis", t: 0.5 }, { kind: "curvature", t: 0.5 }];
const BEEPS = { axis: 1760, inflection: 2640, curvature: 3520 };

test("counts by kind, singular and plural", () => {
  const cases = [
    [[], "0 axis extremes, 0 inflection points, 0 curvature extremes"],
    [DEFAULT_MARKS, "1 axis extreme, 0 inflection points, 1 curvature extreme"],
    [[{ kind: "inflection", t: 0.4 }, { kind: "inflection", t: 0.6 }, { kind: "axis", t: 0 },
      { kind: "axis", t: 1 }, { kind: "curvature", t: 0.1 }],
     "2 axis extremes, 2 inflection points, 1 curvature extreme"],
  ];
  for (const [marks, text] of cases) {
    assert.equal(countsText(marks), text);
  }
  assert.equal(plural(1, "mark", "marks"), "1 mark");
  assert.equal(plural(0, "mark", "marks"), "0 marks");
});

test("the status's sentences name the point and where it is, y up", () => {
  assert.equal(heldText(1, [200, 300]), "P1 held at (200, 300)");
  assert.equal(deselectedText(3), "P3 no longer selected");
  assert.equal(resultText(2, " at ", [-12, 481], DEFAULT_MARKS),
               "P2 at (-12, 481): 1 axis extreme, 0 inflection points, 1 curvature extreme");
  assert.equal(resultText(0, " selected at ", [50, 100], []),
               "P0 selected at (50, 100): 0 axis extremes, 0 inflection points, 0 curvature extremes");
});

test("the canvas's description lists the four points and the counts", () => {
  assert.equal(canvasText([[50, 100], [200, 300], [400, 300], [550, 100]], DEFAULT_MARKS),
               "Control points: P0 (50, 100), P1 (200, 300), P2 (400, 300), P3 (550, 100). " +
               "The analysis found 1 axis extreme, 0 inflection points, 1 curvature extreme.");
});

test("the sound's marks in words", () => {
  assert.equal(marksText([], BEEPS), "no marks");
  assert.equal(marksText(DEFAULT_MARKS, BEEPS),
               "2 marks: axis extreme at t 0.500000 (1760 Hz), curvature extreme at t 0.500000 (3520 Hz)");
  assert.equal(marksText([{ kind: "inflection", t: 0.25 }], BEEPS),
               "1 mark: inflection point at t 0.250000 (2640 Hz)");
});
