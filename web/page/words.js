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

/** @typedef {import("./report.js").ResultRow} ResultRow */

/** @param {string[]} items  "a", "a and b", "a, b and c" */
export function listText(items) {
  return items.length < 2 ? items.join("") :
    items.slice(0, -1).join(", ") + " and " + items[items.length - 1];
}

// A printed coordinate rounded to a whole pixel ("nan" and "inf" as printed).
/** @param {string} v */
const pixel = (v) => (Number.isFinite(Number(v)) ? String(Math.round(Number(v)) || 0) : v);

/**
 * What the analysis found, kind by kind in the order the report first
 * names each kind, with each point's place in whole pixels; kinds it did
 * not find come last ("no inflection point").
 * @param {ResultRow[]} rows  each point once, in the report's order
 */
export function foundText(rows) {
  /** @type {Mark["kind"][]} */
  const kinds = [];
  for (const r of rows) {
    if (!kinds.includes(r.kind)) {
      kinds.push(r.kind);
    }
  }
  const found = kinds.map((kind) => {
    const places = rows.filter((r) => r.kind === kind)
      .map((r) => "(" + pixel(r.x) + ", " + pixel(r.y) + ")");
    return plural(places.length, KIND_NAMES[kind], KIND_NAMES[kind] + "s") + " at " +
           listText(places);
  });
  /** @type {Mark["kind"][]} */
  const all = ["axis", "inflection", "curvature"];
  const missing = all.filter((k) => !kinds.includes(k)).map((k) => "no " + KIND_NAMES[k]);
  return found.concat(missing).join(", ");
}

/**
 * Control point i, where it is, and what the analysis of the curve finds;
 * verb is " at ", " selected at " or " let go at ".
 * @param {number} i
 * @param {string} verb
 * @param {number[]} p
 * @param {ResultRow[]} rows
 */
export function resultText(i, verb, p, rows) {
  return "P" + i + verb + positionText(p) + ": " + foundText(rows);
}

/** @param {number} i @param {number[]} p */
export const heldText = (i, p) => "P" + i + " held at " + positionText(p);

/** @param {number} i @param {number[]} p */
export const letGoText = (i, p) => "P" + i + " let go at " + positionText(p);

/** @param {number} i */
export const deselectedText = (i) => "P" + i + " no longer selected";

/** Each kind of point in words. */
export const KIND_NAMES = { axis: "axis extreme", inflection: "inflection point",
                            curvature: "curvature extreme" };

/**
 * The beeps of the curve's sound in the order they sound, each point once,
 * and where along the curve, as a share of its parameter: points at the
 * same place beep together and are named together.
 * @param {Mark[]} marks
 */
export function beepsText(marks) {
  /** @type {{ at: number, names: string[] }[]} */
  const beeps = [];
  const sorted = marks.map((m, n) => ({ m, n })).sort((a, b) => a.m.t - b.m.t || a.n - b.n);
  for (const { m } of sorted) {
    const at = Math.round(m.t * 100);
    const last = beeps[beeps.length - 1];
    if (last && last.at === at) {
      if (!last.names.includes(KIND_NAMES[m.kind])) {
        last.names.push(KIND_NAMES[m.kind]);
      }
    } else {
      beeps.push({ at, names: [KIND_NAMES[m.kind]] });
    }
  }
  if (beeps.length === 0) {
    return "no beeps";
  }
  return plural(beeps.length, "beep", "beeps") + ": " +
    beeps.map((b) => listText(b.names) + " at " + b.at + " %").join(", ");
}
