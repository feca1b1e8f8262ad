// The page's sentences for the status and the sound.
import { test } from "node:test";
import assert from "node:assert/strict";
import { beepsText, countsText, deselectedText, foundText, heldText, letGoText, listText,
         plural, resultText } from "../../web/page/words.js";

const DEFAULT_MARKS = [{ kind: "axis", t: 0.5 }, { kind: "curvature", t: 0.5 }];
// Rows as the results table has them: each point once, in the report's order.
const row = (kind, t, x, y, listed = 1) => ({ kind, t, x, y, listed });
const DEFAULT_ROWS = [row("axis", "0.500000", "300.00", "250.00"),
                      row("curvature", "0.500000", "300.00", "250.00", 2)];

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
  assert.equal(letGoText(1, [205, 330]), "P1 let go at (205, 330)");
  assert.equal(deselectedText(3), "P3 no longer selected");
  assert.equal(resultText(2, " at ", [-12, 481], DEFAULT_ROWS),
               "P2 at (-12, 481): 1 axis extreme at (300, 250), 1 curvature extreme at (300, 250), " +
               "no inflection point");
  assert.equal(resultText(0, " selected at ", [50, 100], []),
               "P0 selected at (50, 100): no axis extreme, no inflection point, no curvature extreme");
});

test("findings: kinds in the report's order, places rounded to whole pixels, none last", () => {
  const cases = [
    // the report names curvature extremes first here: so does the sentence
    [[row("curvature", "0.1", "10.49", "-0.5"), row("axis", "0.2", "20.5", "30.51"),
      row("curvature", "0.3", "-7.6", "8"), row("inflection", "0.4", "1", "2"),
      row("curvature", "0.9", "nan", "inf")],
     "3 curvature extremes at (10, 0), (-8, 8) and (nan, inf), 1 axis extreme at (21, 31), " +
     "1 inflection point at (1, 2)"],
    [[row("inflection", "0.4", "1", "2"), row("inflection", "0.6", "3", "4")],
     "2 inflection points at (1, 2) and (3, 4), no axis extreme, no curvature extreme"],
  ];
  for (const [rows, text] of cases) {
    assert.equal(foundText(rows), text);
  }
  assert.equal(listText([]), "");
  assert.equal(listText(["a"]), "a");
  assert.equal(listText(["a", "b", "c"]), "a, b and c");
});

test("the sound's beeps in the order they sound, at whole percent, points at one place together", () => {
  assert.equal(beepsText([]), "no beeps");
  assert.equal(beepsText([{ kind: "axis", t: 0.5 }, { kind: "curvature", t: 0.5 },
                          { kind: "curvature", t: 0.5 }]),
               "1 beep: axis extreme and curvature extreme at 50 %");
  assert.equal(beepsText([{ kind: "axis", t: 0.482621 }, { kind: "curvature", t: 0.456077 },
                          { kind: "inflection", t: 0.004 }]),
               "3 beeps: inflection point at 0 %, curvature extreme at 46 %, axis extreme at 48 %");
});
