// The curvature along the curve as the page shows it: the plot's range,
// ticks and line, the summary, the table, the CSV and the comb, from
// samples made here (on the page they are the core's).
import { test } from "node:test";
import assert from "node:assert/strict";
import { combTeeth, curvatureCsv, offScaleSpans, plotPath, plotRange, sampleAt, summaryText,
         tableRows, tenDigits, ticks } from "../../web/page/curvature.js";

// Samples at t = k / n of a made-up curve: f(t) gives its point, unit
// tangent, curvature and arc length, or null where it stops.
function along(n, f, extra = {}) {
  const samples = new Float64Array(8 * (n + 1));
  for (let k = 0; k <= n; ++k) {
    const t = k / n;
    const s = f(t);
    samples.set(s === null ? [t, 0, 0, 0, 0, 0, t, 1] :
      [t, s.x ?? 100 * t, s.y ?? 0, s.tx ?? 1, s.ty ?? 0, s.k, s.s ?? 100 * t, 0], 8 * k);
  }
  return { samples, signChanges: [], turns: [], stops: [], ...extra };
}

// An arch bending right, most sharply in the middle: k from -0.001 to -0.005.
const arch = along(1000, (t) => ({ k: -0.001 - 0.004 * Math.sin(Math.PI * t) }), { turns: [0.5] });

test("the range holds zero and every extreme, with room, unless past 20 times the median", () => {
  const r = plotRange(arch, [-0.005]);
  assert.ok(r.lo < -0.005 && r.hi > 0 && !r.offHigh && !r.offLow, JSON.stringify(r));
  // A spike to 1 over a median |k| of about 0.001: the range stops at 20 times it, above.
  const spike = along(1000, (t) => (Math.abs(t - 0.5) < 0.0005 ? null :
    { k: 0.001 + 0.0001 / Math.abs(t - 0.5) }), { stops: [0.5] });
  const s = plotRange(spike, [5]);
  assert.ok(s.offHigh && !s.offLow, JSON.stringify(s));
  assert.ok(s.hi > 0.02 && s.hi < 0.03, `stops at ${s.hi}`);
  const spans = offScaleSpans(spike, s.lo, s.hi);
  assert.equal(spans.length, 1);
  assert.ok(spans[0][0] < 0.5 && spans[0][1] > 0.5 && spans[0][1] - spans[0][0] < 0.02,
            JSON.stringify(spans));
  // A straight line: nothing to scale by, a small range about zero.
  const line = along(10, () => ({ k: 0 }));
  assert.deepEqual(plotRange(line, []), { lo: -0.001, hi: 0.001, offHigh: false, offLow: false });
});

test("ticks are plain decimals at 1, 2 or 5 times a power of ten, zero among them", () => {
  const cases = [[-0.0053, 0.0003, ["-0.004", "-0.002", "0.000"]],
                 [-0.07, 0.07, ["-0.05", "0.00", "0.05"]],
                 [-1.2, 30, ["0", "10", "20", "30"]],
                 [-0.00000031, 0.0000002, ["-0.0000002", "0.0000000", "0.0000002"]]];
  for (const [lo, hi, labels] of cases) {
    const list = ticks(lo, hi);
    assert.deepEqual(list.map((t) => t.label), labels, `${lo} to ${hi}`);
    assert.ok(list.every((t) => t.value >= lo && t.value <= hi && !/e|^-0\.?0*$/.test(t.label)));
  }
});

test("the line runs through every sample, held within the range, broken where the curve stops", () => {
  const stops = along(4, (t) => (t === 0.5 ? null : { k: t < 0.5 ? 0.01 : 5 }));
  const d = plotPath(stops, (t) => t * 100, (k) => -k * 10, -1, 1);
  assert.equal(d, "M0.00 -0.10 L25.00 -0.10 M75.00 -10.00 L100.00 -10.00");
});

test("the summary: which way it bends, where most and least sharply, what was not listed, off the scale",
     () => {
  const ends = [{ t: 0, curvature: -0.001 }, { t: 1, curvature: -0.001 }];
  const text = summaryText({ along: arch, candidates: [...ends, { t: 0.5, curvature: -0.005 }],
                             missed: { turns: [], signChanges: [] }, offScale: [] });
  assert.equal(text, "The curve bends right all the way, from t 0 to 1. It bends most sharply at " +
               "t 0.5, with radius 200.00. It bends least sharply at t 0 and 1, with radius 1000.00.");
  const s = along(1000, (t) => ({ k: 0.01 * (0.5 - t) }), { signChanges: [0.5] });
  const words = summaryText({ along: s, candidates: [{ t: 0, curvature: 0.005 }, { t: 1, curvature: -0.005 }],
                              missed: { turns: [0.768062, 0.771868], signChanges: [] },
                              offScale: [[0.992, 1]] });
  assert.match(words, /^The curve bends left from t 0 to 0\.5 and right from t 0\.5 to 1\./);
  assert.match(words, /straight for a moment at its inflection point, t 0\.5,/);
  assert.match(words, /did not list the curvature extremes at t 0\.768062 and 0\.771868: the plot marks them hollow\./);
  assert.match(words, /from t 0\.992 to 1: the plot is off the scale there/);
  assert.equal(summaryText({ along: along(4, () => ({ k: 0 })), candidates: [], offScale: [],
                             missed: { turns: [], signChanges: [] } }),
               "The curve is straight: its curvature is 0 all along.");
  assert.match(summaryText({ along: along(4, () => null), candidates: [], offScale: [],
                             missed: { turns: [], signChanges: [] } }), /is a point/);
});

test("the table: 21 rows at t 0, 0.05, ... 1 in the readout's words", () => {
  const rows = tableRows(arch);
  assert.equal(rows.length, 21);
  assert.deepEqual(rows.map((r) => r[0]).slice(0, 3), ["0", "0.05", "0.1"]);
  assert.deepEqual(rows[20], ["1", "-0.001000, bends right", "1000.00", "100.00"]);
  assert.deepEqual(rows[10], ["0.5", "-0.005000, bends right", "200.00", "50.00"]);
  const cusp = tableRows(along(1000, (t) => (t === 0.5 ? null : { k: 0 })));
  assert.deepEqual(cusp[10].slice(1, 3), ["none (cusp: the curve stops here)",
                                          "none (cusp: the curve stops here)"]);
  assert.deepEqual(cusp[0].slice(1, 3), ["0.000000, straight here", "none (straight here)"]);
});

test("ten significant digits in plain decimal notation, trailing zeros dropped, zero as 0", () => {
  const cases = [[0, "0"], [-0, "0"], [1, "1"], [-2.5, "-2.5"], [1234.5678901234, "1234.56789"],
                 [0.1 + 0.2, "0.3"], [1e-7, "0.0000001"], [-0.004354354354354, "-0.004354354354"],
                 [123456789012, "123456789000"], [1e21, "1000000000000000000000"],
                 [229.6875, "229.6875"], [9.9999999999, "10"], [3e-12, "0.000000000003"]];
  for (const [v, text] of cases) {
    assert.equal(tenDigits(v), text, String(v));
  }
});

test("the CSV: header, 1,001 lines, LF, the last line ended, empty fields where there are none", () => {
  const curve = along(1000, (t) => (t === 0.5 ? null : { k: t < 0.25 ? 1e-10 : -0.004, x: 50 + t, y: 100 }));
  const csv = curvatureCsv(curve);
  const lines = csv.split("\n");
  assert.equal(lines[0], "t,x,y,tangent_x,tangent_y,curvature,radius,arc_length");
  assert.equal(lines.length, 1003);
  assert.equal(lines[1002], "");
  assert.ok(!csv.includes("\r") && !/e[+-]?\d|NaN|Infinity/.test(csv));
  assert.equal(lines[1], "0.000,50,100,1,0,0.0000000001,,0");
  assert.equal(lines[501], "0.500,0,0,,,,,0.5");
  assert.equal(lines[1001], "1.000,51,100,1,0,-0.004,250,100");
});

test("the comb: a tooth towards the centre of curvature, |k| long, the longest 60 pixels", () => {
  // Heading +x: bending left (k > 0) the centre is above, bending right below.
  const curve = along(100, (t) => (t === 0.5 ? null : { k: t < 0.5 ? 0.01 : -0.02, x: 100 * t, y: 0 }));
  const teeth = combTeeth(curve, 10);
  assert.equal(teeth.length, 10);  // 11 picked, one where the curve stops
  const lengths = teeth.map(([b, t]) => Math.hypot(t[0] - b[0], t[1] - b[1]));
  assert.equal(Math.max(...lengths), 60);
  assert.deepEqual(teeth[0], [[0, 0], [0, 30]]);
  assert.deepEqual(teeth[9], [[100, 0], [100, -60]]);
  assert.equal(sampleAt(curve, 50).cusp, true);
});
