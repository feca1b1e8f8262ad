// The cursor's readout in words, t typed or linked, and the listed points
// beside t.
import { test } from "node:test";
import assert from "node:assert/strict";
import { directionText, fixed, listedBeside, noneBesideText, parseT, readoutValues, snapT,
         tText, valueText } from "../../web/page/readout.js";

test("numbers round their exact value, never print an exponent or a minus sign on a zero", () => {
  const cases = [[-0.0000001, 6, "0.000000"], [-0.004, 2, "0.00"], [-0.005001, 2, "-0.01"],
                 [1.005, 2, "1.00"],  // 1.005 is 1.00499999999999989... as a double
                 [0.0000005, 6, "0.000000"],  // 4.99999999999999977e-7 as a double
                 [0.00000050001, 6, "0.000001"], [229.6875, 2, "229.69"], [1e-12, 4, "0.0000"],
                 [-32768, 2, "-32768.00"], [2e6, 2, "2000000.00"]];
  for (const [v, places, text] of cases) {
    assert.equal(fixed(v, places), text, `${v} to ${places}`);
  }
});

test("t is the shortest decimal of at most six places", () => {
  const cases = [[0.5, "0.5"], [0.3125, "0.3125"], [0.1234567, "0.123457"], [0, "0"], [1, "1"],
                 [0.0000004, "0"], [0.9999996, "1"], [0.000001, "0.000001"], [0.25, "0.25"]];
  for (const [t, text] of cases) {
    assert.equal(tText(t), text, String(t));
  }
});

test("t moves on a grid of millionths, from where it is, within 0 to 1", () => {
  assert.equal(snapT(0.3125 + 0.01), 0.3225);
  assert.equal(snapT(0.3125 - 0.001), 0.3115);
  assert.equal(snapT(0.995 + 0.01), 1);
  assert.equal(snapT(0.004 - 0.01), 0);
  assert.equal(snapT(0.1234567), 0.123457);
});

test("a direction: the unit vector with four decimals and its angle, 0 to below 360", () => {
  const cases = [[[1, 0], "(1.0000, 0.0000), 0.0°"], [[0, 1], "(0.0000, 1.0000), 90.0°"],
                 [[-1, 0], "(-1.0000, 0.0000), 180.0°"], [[0, -1], "(0.0000, -1.0000), 270.0°"],
                 [[0.6, 0.8], "(0.6000, 0.8000), 53.1°"],
                 // 359.99999994 degrees rounds to 360.0, which is 0.0
                 [[1, -1e-9], "(1.0000, 0.0000), 0.0°"],
                 [[-1, -1e-9], "(-1.0000, 0.0000), 180.0°"]];
  for (const [v, text] of cases) {
    assert.equal(directionText(v), text, String(v));
  }
});

// The default arch at t 0.5: B = (300, 250), B' = (450, 0), B'' = (0, -1800),
// so the curvature is -1800 * 450 / 450^3 = -1/112.5 ... per pixel.
const arch = {
  t: 0.5, cusp: false, straight: false, point: [300, 250], tangent: [1, 0], normal: [0, 1],
  curvature: -450 * 1800 / 450 ** 3, radius: 450 ** 3 / (450 * 1800), centre: [300, 137.5],
  arcLength: 306.33, length: 612.66,
};

test("the readout's values: the arch, a straight stretch, a cusp", () => {
  assert.deepEqual(readoutValues(arch), ["0.5", "(300.00, 250.00)", "(1.0000, 0.0000), 0.0°",
    "(0.0000, 1.0000), 90.0°", "-0.008889, bends right", "112.50", "(300.00, 137.50)",
    "306.33", "612.66"]);
  const nearlyStraight = { ...arch, curvature: 4e-7, radius: 2.5e6, centre: [300, 2.5e6 + 250] };
  assert.deepEqual(readoutValues(nearlyStraight).slice(4, 7),
                   ["0.000000, straight here", "none (straight here)", "none (straight here)"]);
  const negativeZero = { ...arch, curvature: -4e-7 };
  assert.equal(readoutValues(negativeZero)[4], "0.000000, straight here");
  const left = { ...arch, curvature: 0.25, radius: 4 };
  assert.equal(readoutValues(left)[4], "0.250000, bends left");
  const cusp = { ...arch, cusp: true, tangent: [NaN, NaN], curvature: 0, radius: Infinity };
  const values = readoutValues(cusp);
  assert.deepEqual(values.slice(2, 7), Array(5).fill("none (cusp: the curve stops here)"));
  assert.ok(values.every((v) => !/NaN|Infinity|e[+-]?\d/.test(v)), values.join(" | "));
});

const rows = [{ kind: "axis", t: "0.500000", x: "300.00", y: "250.00", listed: 1 },
              { kind: "curvature", t: "0.500000", x: "300.00", y: "250.00", listed: 1 },
              { kind: "inflection", t: "0.031605", x: "99.93", y: "127.25", listed: 1 },
              { kind: "curvature", t: "0.911505", x: "517.64", y: "150.54", listed: 2 }];

test("the slider's value text: the kinds listed at t, then t, the point and the curvature", () => {
  assert.equal(valueText(arch, rows), "axis extreme and curvature extreme, t 0.5: " +
               "(300.00, 250.00), curvature -0.008889, bends right, radius 112.50");
  assert.equal(valueText({ ...arch, t: 0.25 }, rows),
               "t 0.25: (300.00, 250.00), curvature -0.008889, bends right, radius 112.50");
  assert.equal(valueText({ ...arch, cusp: true }, []),
               "t 0.5: (300.00, 250.00), cusp: the curve stops here");
  assert.equal(valueText({ ...arch, curvature: 0 }, []),
               "t 0.5: (300.00, 250.00), curvature 0.000000, straight here");
});

test("the listed point after or before t, as the report prints t; none beyond the last", () => {
  const cases = [[0, 1, 0.031605], [0.031605, 1, 0.5], [0.5, 1, 0.911505], [0.911505, 1, null],
                 [1, -1, 0.911505], [0.5, -1, 0.031605], [0.031605, -1, null], [0.7, -1, 0.5]];
  for (const [t, direction, next] of cases) {
    assert.equal(listedBeside(rows, t, direction), next, `${t} ${direction}`);
  }
  assert.equal(listedBeside([], 0.5, 1), null);
  assert.equal(noneBesideText(0.911505, 1), "no listed point after t 0.911505");
  assert.equal(noneBesideText(0, -1), "no listed point before t 0");
});

test("a typed or linked t: a number from 0 to 1 with a point or a comma", () => {
  const accepted = [["0", 0], ["1", 1], ["0,25", 0.25], [" .5 ", 0.5], ["0.1234567", 0.123457],
                    ["1.0", 1], ["+0.5", 0.5], ["0.", 0]];
  for (const [text, value] of accepted) {
    assert.deepEqual(parseT(text), { value }, JSON.stringify(text));
  }
  const refused = ["", " ", "abc", "-0.1", "1.5", "1e-3", "NaN", "Infinity", "0.5.5", "0,5,5",
                   "1.0000001", "0x1", "½"];
  for (const text of refused) {
    const r = parseT(text);
    assert.ok("error" in r && /from 0 to 1/.test(r.error), JSON.stringify(text));
  }
});
