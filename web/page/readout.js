// ---- The cursor's readout in words (pure) ----
// The curve at the cursor's t, as the core's geometry gives it (window
// pixels, y up), printed for the readout list, the slider's value text and
// the link; and t as typed or linked. Every number is the exact value
// rounded to its digits (toFixed rounds the double's exact value), never
// an exponent, NaN or a minus sign on a value that prints as zero.

import { KIND_NAMES } from "./words.js";

/** @typedef {import("./report.js").ResultRow} ResultRow */
/** @typedef {import("./report.js").Mark} Mark */

/**
 * The core's readout at one t.
 * @typedef {object} Frame
 * @property {number} t
 * @property {boolean} cusp      the speed is zero: no tangent, normal or curvature
 * @property {boolean} straight  the curvature is zero
 * @property {number[]} point
 * @property {number[]} tangent  unit
 * @property {number[]} normal   unit, the tangent turned 90 degrees counterclockwise
 * @property {number} curvature  signed: positive where the curve turns left
 * @property {number} radius
 * @property {number[]} centre
 * @property {number} arcLength  from P0 to t
 * @property {number} length     the whole curve's
 */

export const DEFAULT_T = 0.5;
// t moves in steps of a millionth: as the readout, the link and the report
// print it.
export const T_PLACES = 6;

/**
 * v rounded to the given places, without a minus sign on a zero.
 * @param {number} v
 * @param {number} places
 */
export function fixed(v, places) {
  const text = v.toFixed(places);
  return /^-[0.]*$/.test(text) ? text.slice(1) : text;
}

/** t as the shortest decimal of at most six places: 0.5, 0.3125, 0.123457. @param {number} t */
export function tText(t) {
  return fixed(t, T_PLACES).replace(/\.?0+$/, "") || "0";
}

/** t on the cursor's grid of millionths, within [0, 1]. @param {number} t */
export function snapT(t) {
  return Math.min(1, Math.max(0, Math.round(t * 1e6) / 1e6));
}

/** @param {number[]} p  "(x, y)" with two decimals */
export const pointText = (p) => "(" + fixed(p[0], 2) + ", " + fixed(p[1], 2) + ")";

/**
 * A unit vector with four decimals and its angle from +x counterclockwise
 * in degrees, 0 to below 360: "(1.0000, 0.0000), 0.0°".
 * @param {number[]} v
 */
export function directionText(v) {
  let degrees = Math.atan2(v[1], v[0]) * 180 / Math.PI;
  if (degrees < 0) {
    degrees += 360;
  }
  let angle = fixed(degrees, 1);
  if (angle === "360.0") {
    angle = "0.0";
  }
  return "(" + fixed(v[0], 4) + ", " + fixed(v[1], 4) + "), " + angle + "°";
}

export const CUSP = "none (cusp: the curve stops here)";
export const STRAIGHT = "none (straight here)";

/** Whether the curvature prints as zero. @param {Frame} f */
export const printsStraight = (f) => fixed(f.curvature, 6) === "0.000000";

/** @param {Frame} f  "-0.004354, bends right" */
function curvatureText(f) {
  if (printsStraight(f)) {
    return "0.000000, straight here";
  }
  return fixed(f.curvature, 6) + (f.curvature > 0 ? ", bends left" : ", bends right");
}

export const READOUT_TERMS = ["t", "Point", "Tangent", "Normal", "Curvature",
  "Radius of curvature", "Centre of curvature", "Arc length from P0", "Length of the curve"];

/**
 * The readout's values, in the order of READOUT_TERMS.
 * @param {Frame} f
 */
export function readoutValues(f) {
  const values = [tText(f.t), pointText(f.point)];
  if (f.cusp) {
    values.push(CUSP, CUSP, CUSP, CUSP, CUSP);
  } else if (printsStraight(f)) {
    values.push(directionText(f.tangent), directionText(f.normal), curvatureText(f),
                STRAIGHT, STRAIGHT);
  } else {
    values.push(directionText(f.tangent), directionText(f.normal), curvatureText(f),
                fixed(f.radius, 2), pointText(f.centre));
  }
  values.push(fixed(f.arcLength, 2), fixed(f.length, 2));
  return values;
}

/**
 * The kinds the last result lists at exactly t (as the report prints t),
 * in the report's order of kinds.
 * @param {ResultRow[]} rows
 * @param {number} t
 */
export function kindsAt(rows, t) {
  /** @type {Mark["kind"][]} */
  const order = ["axis", "inflection", "curvature"];
  return order.filter((k) => rows.some((r) => r.kind === k && Number(r.t) === t));
}

/**
 * The slider's value text: the kinds listed at t, then t, the point and
 * the curvature in words.
 * "axis extreme and curvature extreme, t 0.5: (300.00, 250.00), curvature
 * -0.004354, bends right, radius 229.69"
 * @param {Frame} f
 * @param {ResultRow[]} rows
 */
export function valueText(f, rows) {
  const kinds = kindsAt(rows, f.t).map((k) => KIND_NAMES[k]);
  let text = "t " + tText(f.t) + ": " + pointText(f.point) + ", ";
  if (f.cusp) {
    text += "cusp: the curve stops here";
  } else if (printsStraight(f)) {
    text += "curvature 0.000000, straight here";
  } else {
    text += "curvature " + curvatureText(f) + ", radius " + fixed(f.radius, 2);
  }
  return kinds.length ? kinds.join(" and ") + ", " + text : text;
}

/**
 * The listed t nearest after (direction 1) or before (-1) t, or null.
 * @param {ResultRow[]} rows
 * @param {number} t
 * @param {1 | -1} direction
 */
export function listedBeside(rows, t, direction) {
  let best = null;
  for (const r of rows) {
    const listed = Number(r.t);
    if (!Number.isFinite(listed) || listed < 0 || listed > 1) {
      continue;
    }
    if (direction > 0 ? listed > t && (best === null || listed < best)
                      : listed < t && (best === null || listed > best)) {
      best = listed;
    }
  }
  return best;
}

/** @param {number} t @param {1 | -1} direction */
export const noneBesideText = (t, direction) =>
  "no listed point " + (direction > 0 ? "after" : "before") + " t " + tText(t);

/**
 * A typed or linked t: a number from 0 to 1, with a decimal point or
 * comma; rounded to the cursor's millionths.
 * @param {string} text
 * @returns {{ value: number } | { error: string }}
 */
export function parseT(text) {
  const s = text.trim().replace(",", ".");
  if (!/^\+?([0-9]+\.?[0-9]*|\.[0-9]+)$/.test(s)) {
    return { error: "Type a number from 0 to 1, such as 0.25." };
  }
  const value = Number(s);
  if (!(value >= 0 && value <= 1)) {
    return { error: "Type a number from 0 to 1: t runs from 0 at P0 to 1 at P3." };
  }
  return { value: snapT(value) };
}
