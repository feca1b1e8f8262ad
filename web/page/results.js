// ---- The last result in words and as CSV (pure) ----
// The rows are the report's (report.js reads each block once); numbers
// stay as the report prints them.

import { KIND_NAMES } from "./words.js";

/** @typedef {import("./report.js").ResultRow} ResultRow */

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
