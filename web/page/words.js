// ---- The page's sentences: what the user did and what the analysis found ----
// Pure text from numbers, for the status, the canvas's description and the
// sound; the modules that show them decide when.

/** @typedef {import("./report.js").Mark} Mark */

/**
 * @param {number} n
 * @param {string} one
 * @param {string} many
 */
export function plural(n, one, many) {
  return n + " " + (n === 1 ? one : many);
}

/**
 * A point's position as the report gives it: window pixels, y up.
 * @param {number[]} p
 */
export function positionText(p) {
  return "(" + p[0] + ", " + p[1] + ")";
}

/**
 * How many points of each kind there are.
 * @param {{ kind: Mark["kind"] }[]} marks
 */
export function countsText(marks) {
  const c = { axis: 0, inflection: 0, curvature: 0 };
  for (const m of marks) {
    c[m.kind]++;
  }
  return plural(c.axis, "axis extreme", "axis extremes") + ", " +
         plural(c.inflection, "inflection point", "inflection points") + ", " +
         plural(c.curvature, "curvature extreme", "curvature extremes");
}

/**
 * Control point i, where it is, and what the analysis of the curve finds;
 * verb is " at " or " selected at ".
 * @param {number} i
 * @param {string} verb
 * @param {number[]} p
 * @param {{ kind: Mark["kind"] }[]} marks
 */
export function resultText(i, verb, p, marks) {
  return "P" + i + verb + positionText(p) + ": " + countsText(marks);
}

/** @param {number} i @param {number[]} p */
export const heldText = (i, p) => "P" + i + " held at " + positionText(p);

/** @param {number} i */
export const deselectedText = (i) => "P" + i + " no longer selected";

/**
 * The canvas's description: the four control points and the counts.
 * @param {number[][]} points
 * @param {{ kind: Mark["kind"] }[]} marks
 */
export function canvasText(points, marks) {
  return "Control points: " + points.map((p, i) => "P" + i + " " + positionText(p)).join(", ") +
         ". The analysis found " + countsText(marks) + ".";
}

/** Each kind of point in words. */
export const KIND_NAMES = { axis: "axis extreme", inflection: "inflection point",
                            curvature: "curvature extreme" };

/**
 * The beeps of the curve's sound, in words.
 * @param {Mark[]} marks
 * @param {{ [kind: string]: number }} beeps  each kind's pitch, Hz
 */
export function marksText(marks, beeps) {
  if (marks.length === 0) {
    return "no marks";
  }
  return plural(marks.length, "mark", "marks") + ": " + marks.map((m) =>
    KIND_NAMES[m.kind] + " at t " + m.t.toFixed(6) + " (" + beeps[m.kind] + " Hz)").join(", ");
}
