// ---- The report: kept blocks for the panel, all text for saving, the last block's rows ----
// The program's report arrives line by line through print, each line in
// the console attribute current when it was written. Nothing here touches
// the page: the panel hears of added and dropped lines through the
// listener it sets. When a block is complete, its points are read once
// into rows (the only place the page reads report text), which everyone
// who shows or tells the result takes from lastRows.

/** @typedef {{ a: number, t: string }} Line  a kept line: attribute, text */
/** @typedef {"axis" | "inflection" | "curvature"} Kind */
/** @typedef {{ kind: Kind, t: number }} Mark */
/**
 * A distinct point of a block, numbers as printed, with how often the
 * block lists it.
 * @typedef {{ kind: Kind, t: string, x: string, y: string, listed: number }} ResultRow
 */

export const report = {
  attribute: 7,          // the console attribute current in the program
  limit: 500,            // whole blocks the panel keeps
  /** @type {Line[]} */
  lines: [],             // kept lines, oldest first
  /** @type {number[]} */
  blockSizes: [],        // line count of each kept block; the last may be open
  open: false,           // whether the last block is still being written
  empties: 0,            // empty lines at the end of the open block
  echo: false,           // whether each line also goes to the browser's console
  savedCap: 32 * 1024 * 1024,  // characters (bytes: the report is ASCII) kept for saving
  /** @type {string[]} */
  saved: [],             // the text of each closed block, for saving
  savedHead: 0,          // saved[savedHead] is the oldest block still kept
  savedChars: 0,
  savedDropped: 0,       // blocks dropped from the saved copy past its cap
  current: "",           // the text of the open block
  /** @type {ResultRow[]} */
  rows: [],              // the last whole block's points
  savedText,
  panelText,
};

const listener = {
  /** @type {(line: Line) => void} */
  added: () => {},
  /** @type {(count: number) => void} */
  dropped: () => {},
};

/**
 * Who hears of the kept lines: a line added, the oldest lines dropped.
 * @param {(line: Line) => void} added
 * @param {(count: number) => void} dropped
 */
export function setReportListener(added, dropped) {
  listener.added = added;
  listener.dropped = dropped;
}

// A block ends with its two empty lines, as on the console; a pick line
// opens the block of the display pass that follows it.
/** @param {string} line */
export function print(line) {
  const r = report;
  if (!r.open) {
    r.blockSizes.push(0);
    r.open = true;
  }
  const kept = { a: r.attribute, t: line };
  r.lines.push(kept);
  r.blockSizes[r.blockSizes.length - 1]++;
  r.current += line + "\n";
  if (line === "") {
    if (++r.empties === 2) {
      closeBlock();
    }
  } else {
    r.empties = 0;
  }
  if (r.echo) {
    console.log(line);
  }
  listener.added(kept);
}

function closeBlock() {
  const r = report;
  r.open = false;
  r.empties = 0;
  r.saved.push(r.current);
  r.rows = blockRows(r.current);
  r.savedChars += r.current.length;
  r.current = "";
  while (r.savedChars > r.savedCap && r.savedHead < r.saved.length - 1) {
    r.savedChars -= r.saved[r.savedHead].length;
    r.saved[r.savedHead++] = "";
    r.savedDropped++;
  }
  if (r.savedHead > 4096 && r.savedHead * 2 > r.saved.length) {
    r.saved = r.saved.slice(r.savedHead);
    r.savedHead = 0;
  }
  let dropped = 0;
  while (r.blockSizes.length > r.limit) {
    dropped += r.blockSizes.shift();
  }
  if (dropped > 0) {
    r.lines.splice(0, dropped);
    listener.dropped(dropped);
  }
}

// Every block and pick line since the page opened (less what the cap
// dropped), with LF line ends: the bytes the desktop writes to a file.
function savedText() {
  return report.saved.slice(report.savedHead).join("") + report.current;
}

// The text of the lines the panel keeps.
function panelText() {
  return report.lines.map((l) => l.t + "\n").join("");
}

/** @type {[string, Kind][]} */
const KINDS = [["Extreme point", "axis"], ["inflection point", "inflection"],
               ["Curvature extreme point", "curvature"]];

// A point's line: "... t is 0.500000, point is (300.00,250.00)"; a
// degenerate curve may print nan or inf.
const LINE = /t is (-?[0-9a-z.]+), point is \((-?[0-9.]+|[-a-z]+),(-?[0-9.]+|[-a-z]+)\)/;

/**
 * The kind of point a report line tells of, from how it starts; undefined
 * for any other line (a pick line, an empty one).
 * @param {string} line
 * @returns {Kind | undefined}
 */
function lineKind(line) {
  const kind = KINDS.find(([prefix]) => line.startsWith(prefix));
  return kind === undefined ? undefined : kind[1];
}

/**
 * One row per distinct point a block of the report lists, in the block's
 * order: a point listed more than once (the same kind at the same printed
 * t, as where one interval of the search ends and the next begins) is one
 * row that says how often it was listed. A pick line before the block is
 * none of them.
 * @param {string} text  a block of the report
 * @returns {ResultRow[]}
 */
export function blockRows(text) {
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

/** The text of the last whole block (with its pick line, if any). */
export function lastBlockText() {
  const r = report;
  return r.saved.length > r.savedHead ? r.saved[r.saved.length - 1] : "";
}

/** The points of the last whole block, read when it was complete. */
export const lastRows = () => report.rows;

/**
 * The points of rows as marks, each as often as the block lists it.
 * @param {ResultRow[]} rows
 * @returns {Mark[]}
 */
export const marksOf = (rows) =>
  rows.flatMap((r) => Array.from({ length: r.listed }, () => ({ kind: r.kind, t: Number(r.t) })));
