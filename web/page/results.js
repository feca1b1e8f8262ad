// ---- The last result as rows (pure) ----
// One row per distinct point a block of the report lists, in the block's
// order: a point listed more than once (the same kind at the same printed
// t, as where one interval of the search ends and the next begins) is one
// row that says how often it was listed. Numbers stay as the report
// prints them.

import { lineKind } from "./report.js";
import { KIND_NAMES } from "./words.js";

/** @typedef {import("./report.js").Mark["kind"]} Kind */
/** @typedef {{ kind: Kind, t: string, x: string, y: string, listed: number }} ResultRow */


const LINE = /t is (-?[0-9a-z.]+), point is \((-?[0-9.]+|[-a-z]+),(-?[0-9.]+|[-a-z]+)\)/;

/**
 * @param {string} text  a block of the report
 * @returns {ResultRow[]}
 */
export function resultRows(text) {
  /** @type {ResultRow[]} */
  const rows = [];
  for (const line of text.split("\n")) {
    const kind = lineKind(line);
    const m = LINE.exec(line);
    if (!kind || !m) {
      continue;
    }
    const same = rows.find((r) => r.kind === kind && r.t === m[1]);
    if (same) {
      same.listed++;
    } else {
      rows.push({ kind, t: m[1], x: m[2], y: m[3], listed: 1 });
    }
  }
  return rows;
}

/** How often a point was listed, in words; empty for once. @param {number} n */
export function listedText(n) {
  return n === 1 ? "" : n === 2 ? "twice" : n === 3 ? "three times" : n === 4 ? "four times" :
    n + " times";
}

/**
 * The control points and the result as CSV: UTF-8, LF line ends, the last
 * line ended; control points as whole numbers, results as printed.
 * @param {number[][]} points
 * @param {ResultRow[]} rows
 */
export function resultsCsv(points, rows) {
  const lines = ["kind,point,t,x,y"];
  points.forEach((p, i) => lines.push(`control,P${i},,${p[0]},${p[1]}`));
  for (const r of rows) {
    lines.push(`${KIND_NAMES[r.kind]},,${r.t},${r.x},${r.y}`);
  }
  return lines.join("\n") + "\n";
}
