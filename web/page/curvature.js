// ---- The curvature along the curve, as plot, words, table, file and comb (pure) ----
// From the core's samples of the curvature (t = k / n, with the point, the
// unit tangent and the arc length) and the places where it changes sign,
// turns or stops: the plot's vertical scale and ticks, its line, the
// summary in words, the table's rows, the CSV file and the comb's teeth.
// No curve maths here: every curve value is the core's.

import { fixed, tText } from "./readout.js";
import { listText } from "./words.js";

// Eight numbers a sample: t, x, y, tangent x, tangent y, curvature, arc
// length, 1 where the curve stops.
export const STRIDE = 8;

/**
 * The core's curvature along the curve.
 * @typedef {object} Along
 * @property {Float64Array} samples  STRIDE numbers a sample, t = k / n
 * @property {number[]} signChanges  where the curvature changes sign
 * @property {number[]} turns        where dk/dt changes sign
 * @property {number[]} stops        where the curve stops (a cusp)
 */

/**
 * @typedef {object} Sample
 * @property {number} t
 * @property {number[]} point
 * @property {number[]} tangent
 * @property {number} curvature
 * @property {number} arcLength
 * @property {boolean} cusp
 */

/** @param {Along} along */
export const sampleCount = (along) => along.samples.length / STRIDE;

/** @param {Along} along @param {number} k @returns {Sample} */
export function sampleAt(along, k) {
  const s = along.samples;
  const i = k * STRIDE;
  return { t: s[i], point: [s[i + 1], s[i + 2]], tangent: [s[i + 3], s[i + 4]],
           curvature: s[i + 5], arcLength: s[i + 6], cusp: s[i + 7] !== 0 };
}

// A sample's curvature, and whether the curve stops there, read in place:
// the loops over all samples run after every display pass.
/** @param {Along} along @param {number} k */
const curvatureOf = (along, k) => along.samples[k * STRIDE + 5];
/** @param {Along} along @param {number} k */
const stopsAt = (along, k) => along.samples[k * STRIDE + 7] !== 0;
/** @param {Along} along @param {number} k */
const tOf = (along, k) => along.samples[k * STRIDE];

/** The median of |k| over the samples where the curve moves. @param {Along} along */
export function medianCurvature(along) {
  const values = [];
  for (let k = 0; k < sampleCount(along); ++k) {
    if (!stopsAt(along, k)) {
      values.push(Math.abs(curvatureOf(along, k)));
    }
  }
  if (values.length === 0) {
    return 0;
  }
  values.sort((a, b) => a - b);
  const m = values.length >> 1;
  return values.length % 2 ? values[m] : (values[m - 1] + values[m]) / 2;
}

// The plot stops at this many times the median |k|, on the side that needs it.
export const OFF_SCALE = 20;

/**
 * The plot's vertical range: zero, every sample's curvature and every
 * extreme's (listed or found), unless |k| grows past OFF_SCALE times the
 * median |k|; then the range stops there on the side that needs it.
 * @param {Along} along
 * @param {number[]} extremes  the curvature of each listed and found extreme
 */
export function plotRange(along, extremes) {
  let lo = 0;
  let hi = 0;
  for (let k = 0; k < sampleCount(along); ++k) {
    if (!stopsAt(along, k)) {
      lo = Math.min(lo, curvatureOf(along, k));
      hi = Math.max(hi, curvatureOf(along, k));
    }
  }
  for (const v of extremes) {
    if (Number.isFinite(v)) {
      lo = Math.min(lo, v);
      hi = Math.max(hi, v);
    }
  }
  const limit = OFF_SCALE * medianCurvature(along);
  const offHigh = limit > 0 && hi > limit;
  const offLow = limit > 0 && lo < -limit;
  if (offHigh) {
    hi = limit;
  }
  if (offLow) {
    lo = -limit;
  }
  if (hi - lo <= 0) {
    return { lo: -0.001, hi: 0.001, offHigh: false, offLow: false };
  }
  // A little room above and below, but none past an edge the line runs along.
  const pad = (hi - lo) * 0.06;
  return { lo: offLow ? lo : lo - pad, hi: offHigh ? hi : hi + pad, offHigh, offLow };
}

/**
 * Ticks for a range: a step of 1, 2 or 5 times a power of ten, about four
 * of them, each labelled as a plain decimal.
 * @param {number} lo
 * @param {number} hi
 */
export function ticks(lo, hi) {
  const raw = (hi - lo) / 4;
  const power = Math.pow(10, Math.floor(Math.log10(raw)));
  const step = [1, 2, 5, 10].map((m) => m * power).find((s) => s >= raw) ?? 10 * power;
  const places = Math.max(0, -Math.floor(Math.log10(step) + 1e-9));
  const list = [];
  for (let k = Math.ceil(lo / step - 1e-9); k * step <= hi + 1e-12 * step; ++k) {
    const value = k * step;
    list.push({ value, label: fixed(value, places) });
  }
  return list;
}

/**
 * The spans of t, [from, to], where the curve's curvature lies beyond the
 * range (or the curve stops).
 * @param {Along} along
 * @param {number} lo
 * @param {number} hi
 */
export function offScaleSpans(along, lo, hi) {
  const spans = [];
  let from = null;
  const n = sampleCount(along);
  for (let k = 0; k < n; ++k) {
    const v = curvatureOf(along, k);
    const off = stopsAt(along, k) || v > hi || v < lo;
    if (off && from === null) {
      from = tOf(along, k);
    }
    if (!off && from !== null) {
      spans.push([from, tOf(along, k - 1)]);
      from = null;
    }
  }
  if (from !== null) {
    spans.push([from, tOf(along, n - 1)]);
  }
  return spans;
}

/**
 * The plot's line: "M x y L x y ..." through every sample, the curvature
 * held within [lo, hi] (so it runs along an edge where it is off the
 * scale), broken where the curve stops.
 * @param {Along} along
 * @param {(t: number) => number} toX
 * @param {(k: number) => number} toY
 * @param {number} lo
 * @param {number} hi
 */
export function plotPath(along, toX, toY, lo, hi) {
  let d = "";
  let pen = "M";
  for (let k = 0; k < sampleCount(along); ++k) {
    if (stopsAt(along, k)) {
      pen = "M";
      continue;
    }
    const v = Math.min(hi, Math.max(lo, curvatureOf(along, k)));
    d += pen + toX(tOf(along, k)).toFixed(2) + " " + toY(v).toFixed(2) + " ";
    pen = "L";
  }
  return d.trim();
}

/** @param {number[]} ts */
const tsText = (ts) => listText(ts.map(tText));

/**
 * What the plot shows, in words.
 * @param {object} facts
 * @param {Along} facts.along
 * @param {{ t: number, curvature: number }[]} facts.candidates  the ends and the turns (not at a stop)
 * @param {{ turns: number[], signChanges: number[] }} facts.missed  found, not listed
 * @param {number[][]} facts.offScale  spans of t off the scale
 */
export function summaryText({ along, candidates, missed, offScale }) {
  const n = sampleCount(along);
  let moving = false;
  let bends = false;
  for (let k = 0; k < n; ++k) {
    moving = moving || !stopsAt(along, k);
    bends = bends || (!stopsAt(along, k) && curvatureOf(along, k) !== 0);
  }
  if (!moving) {
    return "All four points are at one place: the curve is a point and has no curvature.";
  }
  if (!bends) {
    return "The curve is straight: its curvature is 0 all along.";
  }
  const sentences = [];
  // Where it bends left and right: between the sign changes and the stops.
  const bounds = [0, ...[...along.signChanges, ...along.stops].sort((a, b) => a - b), 1];
  /** @type {{ side: string, from: number, to: number }[]} */
  const spans = [];
  for (let i = 0; i + 1 < bounds.length; ++i) {
    const mid = (bounds[i] + bounds[i + 1]) / 2;
    const s = sampleAt(along, Math.min(n - 1, Math.round(mid * (n - 1))));
    const side = s.curvature > 0 ? "left" : s.curvature < 0 ? "right" : "straight";
    if (spans.length && spans[spans.length - 1].side === side) {
      spans[spans.length - 1].to = bounds[i + 1];
    } else {
      spans.push({ side, from: bounds[i], to: bounds[i + 1] });
    }
  }
  if (spans.length === 1) {
    sentences.push(`The curve bends ${spans[0].side} all the way, from t 0 to 1.`);
  } else {
    sentences.push("The curve bends " + listText(spans.map((s) =>
      `${s.side} from t ${tText(s.from)} to ${tText(s.to)}`)) + ".");
  }
  if (along.stops.length) {
    sentences.push(`It stops at t ${tsText(along.stops)} (a cusp), where it has no ` +
                   "curvature: it bends ever more sharply towards it.");
  }
  // Most and least sharply: of the ends and the turns.
  const sharpness = (c) => Math.abs(c.curvature);
  const most = Math.max(...candidates.map(sharpness));
  const least = Math.min(...candidates.map(sharpness));
  const at = (v) => candidates.filter((c) => Math.abs(sharpness(c) - v) <= 1e-9 * Math.max(v, 1e-300))
    .map((c) => c.t);
  const radius = (v) => fixed(1 / v, 2);
  // Beside a cusp it bends ever more sharply, as said: no place is sharpest.
  if (candidates.length && !along.stops.length && most > 0) {
    sentences.push(`It bends most sharply at t ${tsText(at(most))}, with radius ${radius(most)}.`);
  }
  if (along.signChanges.length) {
    sentences.push(`It is straight for a moment at its inflection ` +
                   `point${along.signChanges.length > 1 ? "s" : ""}, t ` +
                   `${tsText(along.signChanges)}, where it changes the side it bends to.`);
  } else if (candidates.length && least > 0) {
    sentences.push(`It bends least sharply at t ${tsText(at(least))}, with radius ${radius(least)}.`);
  }
  const unlisted = [];
  if (missed.turns.length) {
    unlisted.push(`the curvature extreme${missed.turns.length > 1 ? "s" : ""} at t ` +
                  tsText(missed.turns));
  }
  if (missed.signChanges.length) {
    unlisted.push(`the inflection point${missed.signChanges.length > 1 ? "s" : ""} at t ` +
                  tsText(missed.signChanges));
  }
  if (unlisted.length) {
    sentences.push("The program's search, which samples each interval at 101 points, did not " +
                   "list " + listText(unlisted) + ": the plot marks them hollow.");
  }
  if (offScale.length) {
    sentences.push("The curvature grows past " + OFF_SCALE + " times its median from t " +
                   listText(offScale.map((s) => `${tText(s[0])} to ${tText(s[1])}`)) +
                   ": the plot is off the scale there, along its edge.");
  }
  return sentences.join(" ");
}

/**
 * The sample's curvature and radius in the readout's words.
 * @param {Sample} s
 */
function curvatureWords(s) {
  if (s.cusp) {
    const none = "none (cusp: the curve stops here)";
    return [none, none];
  }
  const k = fixed(s.curvature, 6);
  if (k === "0.000000") {
    return ["0.000000, straight here", "none (straight here)"];
  }
  return [k + (s.curvature > 0 ? ", bends left" : ", bends right"), fixed(1 / Math.abs(s.curvature), 2)];
}

/**
 * The table's rows: t = 0, 0.05, ... 1 (of samples at t = k / n, n a
 * multiple of 20): t, curvature, radius, arc length.
 * @param {Along} along
 */
export function tableRows(along) {
  const n = sampleCount(along) - 1;
  const rows = [];
  for (let j = 0; j <= 20; ++j) {
    const s = sampleAt(along, Math.round((j * n) / 20));
    rows.push([tText(s.t), ...curvatureWords(s), fixed(s.arcLength, 2)]);
  }
  return rows;
}

/**
 * A number to ten significant digits in plain decimal notation, trailing
 * zeros dropped; zero is 0.
 * @param {number} v
 */
export function tenDigits(v) {
  if (v === 0) {
    return "0";
  }
  const [mantissa, exponentText] = Math.abs(v).toPrecision(10).split("e");
  const exponent = Number(exponentText || 0);
  let [whole, part = ""] = mantissa.split(".");
  let digits = whole + part;
  let point = whole.length + exponent;
  if (point <= 0) {
    digits = "0".repeat(1 - point) + digits;
    point = 1;
  } else if (point > digits.length) {
    digits += "0".repeat(point - digits.length);
  }
  let text = digits.slice(0, point) + (point < digits.length ? "." + digits.slice(point) : "");
  if (text.includes(".")) {
    text = text.replace(/0+$/, "").replace(/\.$/, "");
  }
  text = text.replace(/^0+(?=\d)/, "");
  return text === "0" ? "0" : (v < 0 ? "-" : "") + text;
}

/**
 * The CSV of the curvature at t = k / 1000: UTF-8, LF line ends, the last
 * line ended; empty tangent, curvature and radius where the curve stops,
 * and an empty radius where |k| < 1e-9.
 * @param {Along} along
 */
export function curvatureCsv(along) {
  const lines = ["t,x,y,tangent_x,tangent_y,curvature,radius,arc_length"];
  for (let k = 0; k < sampleCount(along); ++k) {
    const s = sampleAt(along, k);
    const moving = !s.cusp;
    const radius = moving && Math.abs(s.curvature) >= 1e-9 ? tenDigits(1 / Math.abs(s.curvature)) : "";
    lines.push([s.t.toFixed(3), tenDigits(s.point[0]), tenDigits(s.point[1]),
                moving ? tenDigits(s.tangent[0]) : "", moving ? tenDigits(s.tangent[1]) : "",
                moving ? tenDigits(s.curvature) : "", radius, tenDigits(s.arcLength)].join(","));
  }
  return lines.join("\n") + "\n";
}

// The comb's longest tooth, window pixels.
export const COMB_LONGEST = 60;

/**
 * The comb: at every `every`-th sample where the curve moves, a tooth from
 * the curve along the normal towards the centre of curvature, its length
 * |k| times a scale that makes the longest COMB_LONGEST; as [base, tip]
 * in window pixels, y up.
 * @param {Along} along
 * @param {number} every
 */
export function combTeeth(along, every) {
  const picked = [];
  for (let k = 0; k < sampleCount(along); k += every) {
    const s = sampleAt(along, k);
    if (!s.cusp) {
      picked.push(s);
    }
  }
  const largest = Math.max(0, ...picked.map((s) => Math.abs(s.curvature)));
  const scale = largest > 0 ? COMB_LONGEST / largest : 0;
  return picked.map((s) => {
    // The normal is the tangent turned left; the centre lies along it where
    // k > 0 and against it where k < 0: the tooth is k times the normal.
    const length = s.curvature * scale;
    return [s.point, [s.point[0] - s.tangent[1] * length, s.point[1] + s.tangent[0] * length]];
  });
}
