// ---- The curvature plot, its summary, table and file, and the comb ----
// After every display pass that changed the curve: the core's curvature
// along it (1,001 samples and where it changes sign, turns and stops), the
// plot of k(t) with the last result's points on it and what the program's
// search did not list marked hollow, the summary in words, the table and
// the comb over the picture. The cursor's line follows t; a press or drag
// on the plot sets t.

import { controlPoints, geometry, glut } from "./program.js";
import { combTeeth, curvatureCsv, offScaleSpans, plotPath, plotRange, sampleAt,
         sampleCount, summaryText, tableRows, ticks } from "./curvature.js";
import { cursorT, setCursorT } from "./cursor.js";
import { saveFile } from "./files.js";
import { fragmentOf } from "./fields.js";
import { quietMoving } from "./quiet.js";
import { lastRows } from "./report.js";
import { say } from "./status.js";

/** @typedef {import("./curvature.js").Along} Along */

// The views take 501 samples (t = k / 500: the plot's line, every 25th for
// the table, every 5th for the comb's 101 teeth); the file takes 1,001.
const VIEW_SAMPLES = 500;
const FILE_SAMPLES = 1000;
const NEAR = 0.01;     // the program's sampling step is at most this in t
const HEIGHT = 220;
const MARGIN = { left: 72, right: 14, top: 22, bottom: 36 };
const SVG = "http://www.w3.org/2000/svg";

const figure = document.getElementById("curvature");
const svg = /** @type {SVGSVGElement} */ (/** @type {unknown} */ (document.getElementById("curvature-plot")));
const summary = document.getElementById("curvature-summary");
const rowsBody = document.getElementById("curvature-rows");
const details = /** @type {HTMLDetailsElement} */ (document.getElementById("curvature-details"));
const combShown = /** @type {HTMLInputElement} */ (document.getElementById("show-comb"));
const combLayer = document.getElementById("comb-layer");
const combTeethPath = document.getElementById("comb-teeth");
const combTips = document.getElementById("comb-tips");

const plot = {
  /** @type {string | null} */
  key: null,       // the curve, the last result and the width the plot shows
  /** @type {Along | null} */
  along: null,
  width: 0,
  axesKey: "",
  axes: /** @type {SVGGElement} */ (document.createElementNS(SVG, "g")),
  line: /** @type {SVGPathElement} */ (document.createElementNS(SVG, "path")),
  marks: /** @type {SVGGElement} */ (document.createElementNS(SVG, "g")),
  cursor: /** @type {SVGLineElement} */ (document.createElementNS(SVG, "line")),
  pressed: false,
  // The figure's width as last laid out (0 while it is not rendered), kept
  // by a resize observer so that no display pass forces a layout to read it.
  figureWidth: 0,
  skipped: false,  // the last display pass left the plot as it was
};
svg.append(plot.axes, plot.line, plot.marks, plot.cursor);
plot.line.setAttribute("class", "kappa");
plot.cursor.setAttribute("class", "plot-cursor");

/** @param {number} t */
const toX = (t) => MARGIN.left + t * (plot.width - MARGIN.left - MARGIN.right);

/** The core's curvature along the current curve at n + 1 samples. @param {number} n */
const currentAlong = (n) => geometry().curvatureAlong(n);

/** @param {string} tag @param {Record<string, string | number>} attrs @param {string} [text] */
function el(tag, attrs, text) {
  const e = document.createElementNS(SVG, tag);
  for (const [k, v] of Object.entries(attrs)) {
    e.setAttribute(k, String(v));
  }
  if (text !== undefined) {
    e.textContent = text;
  }
  return e;
}

// A mark of its kind: a disc for an inflection point, a square for a
// curvature extreme, a tick across the axis for an axis extreme; filled,
// or hollow for a point the program's search did not list.
/** @param {string} kind @param {number} x @param {number} y @param {boolean} hollow */
function mark(kind, x, y, hollow) {
  const cls = "mark " + kind + (hollow ? " hollow" : "");
  if (kind === "axis") {
    return el("line", { class: cls, x1: x, y1: y - 8, x2: x, y2: y + 8 });
  }
  if (kind === "inflection") {
    return el("circle", { class: cls, cx: x, cy: y, r: 5.5 });
  }
  return el("rect", { class: cls, x: x - 5, y: y - 5, width: 10, height: 10 });
}

/** Redraws the plot, summary and table for the current curve and result. */
function drawPlot() {
  const along = plot.along;
  const rows = lastRows();
  const frameAt = geometry().frameAt;
  const listed = rows.map((r) => ({ kind: r.kind, t: Number(r.t) }))
    .filter((r) => Number.isFinite(r.t) && r.t >= 0 && r.t <= 1);
  const listedCurvature = listed.filter((r) => r.kind === "curvature")
    .map((r) => ({ t: r.t, frame: frameAt(r.t) }));
  const turns = along.turns.map((t) => ({ t, curvature: frameAt(t).curvature }));
  const missed = {
    turns: along.turns.filter((t) => !listed.some((r) => r.kind === "curvature" && Math.abs(r.t - t) <= NEAR)),
    signChanges: along.signChanges.filter((t) =>
      !listed.some((r) => r.kind === "inflection" && Math.abs(r.t - t) <= NEAR)),
  };
  const range = plotRange(along, [...listedCurvature.filter((c) => !c.frame.cusp)
    .map((c) => c.frame.curvature), ...turns.map((c) => c.curvature)]);
  const bottom = HEIGHT - MARGIN.bottom;
  const toY = (/** @type {number} */ k) => MARGIN.top + (range.hi - k) / (range.hi - range.lo) * (bottom - MARGIN.top);
  const held = (/** @type {number} */ k) => toY(Math.min(range.hi, Math.max(range.lo, k)));
  // The axes, redrawn only when the width or the range changed.
  const axesKey = plot.width + " " + range.lo + " " + range.hi;
  if (axesKey !== plot.axesKey) {
    plot.axesKey = axesKey;
    const axes = [];
    axes.push(el("rect", { class: "plot-back", x: 0, y: 0, width: plot.width, height: HEIGHT }));
    // Ticks of t along the bottom, of k up the left, and the zero line.
    for (const t of [0, 0.25, 0.5, 0.75, 1]) {
      axes.push(el("line", { class: "grid", x1: toX(t), y1: MARGIN.top, x2: toX(t), y2: bottom }));
      axes.push(el("text", { class: "tick t-tick", x: toX(t), y: bottom + 16 }, String(t)));
    }
    axes.push(el("text", { class: "axis-name", x: toX(1), y: HEIGHT - 4 }, "t"));
    for (const tick of ticks(range.lo, range.hi)) {
      axes.push(el("line", { class: "grid", x1: MARGIN.left, y1: toY(tick.value), x2: toX(1), y2: toY(tick.value) }));
      axes.push(el("text", { class: "tick k-tick", x: MARGIN.left - 6, y: toY(tick.value) + 4 }, tick.label));
    }
    axes.push(el("text", { class: "axis-name k-name", x: 4, y: 13 }, "curvature (per pixel)"));
    axes.push(el("line", { class: "axis", x1: MARGIN.left, y1: bottom, x2: toX(1), y2: bottom }));
    axes.push(el("line", { class: "axis", x1: MARGIN.left, y1: MARGIN.top, x2: MARGIN.left, y2: bottom }));
    axes.push(el("line", { class: "zero", x1: MARGIN.left, y1: toY(0), x2: toX(1), y2: toY(0) }));
    plot.axes.replaceChildren(...axes);
  }
  // The line through every sample.
  plot.line.setAttribute("d", plotPath(along, toX, toY, range.lo, range.hi));
  const parts = [];
  const off = offScaleSpans(along, range.lo, range.hi);
  for (const [from, to] of off) {
    const high = sampleAt(along, Math.round(((from + to) / 2) * (sampleCount(along) - 1))).curvature >= 0;
    const edge = high ? MARGIN.top : bottom;
    parts.push(el("line", { class: "off-edge", x1: toX(from), y1: edge, x2: toX(to), y2: edge }));
    // The label within the plot, whatever the span's place.
    const x = Math.min(toX(1) - 42, Math.max(MARGIN.left + 42, toX((from + to) / 2)));
    parts.push(el("text", { class: "off-label", x, y: high ? edge + 14 : edge - 6 }, "off the scale"));
  }
  // The listed points, then the found ones the program did not list.
  for (const r of listed) {
    if (r.kind === "axis") {
      parts.push(mark("axis", toX(r.t), toY(0), false));
    } else if (r.kind === "inflection") {
      parts.push(mark("inflection", toX(r.t), toY(0), false));
    }
  }
  for (const c of listedCurvature) {
    const k = c.frame.cusp ? (range.offHigh ? range.hi : range.lo) : c.frame.curvature;
    parts.push(mark("curvature", toX(c.t), held(k), false));
  }
  for (const t of missed.signChanges) {
    parts.push(mark("inflection", toX(t), toY(0), true));
  }
  for (const c of turns.filter((c) => missed.turns.includes(c.t))) {
    parts.push(mark("curvature", toX(c.t), held(c.curvature), true));
  }
  plot.marks.replaceChildren(...parts);
  if (svg.getAttribute("width") !== String(plot.width)) {
    svg.setAttribute("viewBox", `0 0 ${plot.width} ${HEIGHT}`);
    svg.setAttribute("width", String(plot.width));
  }
  // The ends and the turns, where the curve moves: where it bends most and least.
  const candidates = [sampleAt(along, 0), sampleAt(along, sampleCount(along) - 1)]
    .filter((s) => !s.cusp).map((s) => ({ t: s.t, curvature: s.curvature })).concat(turns);
  const words = summaryText({ along, candidates, missed, offScale: off });
  if (summary.textContent !== words) {
    summary.textContent = words;
  }
  fillTable();
}

// The table's 21 rows, written into the cells in place; while the table
// is closed, when it opens.
function fillTable() {
  if (!details.open || plot.along === null) {
    return;
  }
  if (rowsBody.children.length === 0) {
    for (let j = 0; j <= 20; ++j) {
      const tr = document.createElement("tr");
      for (let c = 0; c < 4; ++c) {
        tr.append(document.createElement("td"));
      }
      rowsBody.append(tr);
    }
  }
  tableRows(plot.along).forEach((cells, j) => {
    cells.forEach((text, c) => {
      const td = rowsBody.children[j].children[c];
      if (td.textContent !== text) {
        td.textContent = text;
      }
    });
  });
}

function drawComb() {
  const g = glut();
  const hide = !combShown.checked;
  combLayer.setAttribute("display", hide ? "none" : "inline");
  if (hide) {
    return;
  }
  combLayer.setAttribute("width", String(g.width));
  combLayer.setAttribute("height", String(g.height));
  combLayer.setAttribute("viewBox", `0 0 ${g.width} ${g.height}`);
  const teeth = combTeeth(plot.along, VIEW_SAMPLES / 100);
  const y = (/** @type {number} */ v) => (g.height - v).toFixed(2);
  combTeethPath.setAttribute("d", teeth.map(([b, t]) =>
    `M${b[0].toFixed(2)} ${y(b[1])}L${t[0].toFixed(2)} ${y(t[1])}`).join(""));
  combTips.setAttribute("points", teeth.map(([, t]) => `${t[0].toFixed(2)},${y(t[1])}`).join(" "));
}

/** The cursor's line at t. */
export function moveCursorLine() {
  const x = toX(cursorT()).toFixed(2);
  plot.cursor.setAttribute("x1", x);
  plot.cursor.setAttribute("x2", x);
  plot.cursor.setAttribute("y1", String(MARGIN.top));
  plot.cursor.setAttribute("y2", String(HEIGHT - MARGIN.bottom));
}

// Called after every display pass, and when the plot's width may have
// changed: redrawn when the curve, the last result or the width changed.
export function showCurvature() {
  // Nothing to show while the figure is not rendered (a user's style sheet
  // can hide it) and the comb is off.
  if (plot.figureWidth === 0 && !combShown.checked) {
    plot.key = null;
    return;
  }
  // While a point moves, every other display pass: the plot and the comb
  // stay at most two frames behind a fast drag, at half the drawing cost.
  // The pass after the point comes to rest draws them (onRest).
  if (quietMoving() && !plot.skipped) {
    plot.skipped = true;
    return;
  }
  plot.skipped = false;
  const width = Math.max(240, Math.floor(plot.figureWidth));
  const key = fragmentOf(controlPoints()) + " " + width + " " +
    lastRows().map((r) => r.kind + r.t).join(",");
  if (key !== plot.key) {
    plot.key = key;
    plot.width = width;
    plot.along = currentAlong(VIEW_SAMPLES);
    drawPlot();
  }
  drawComb();
  moveCursorLine();
}

/** @param {PointerEvent} e */
function tUnder(e) {
  const r = svg.getBoundingClientRect();
  const x = (e.clientX - r.left) * plot.width / r.width;
  return (x - MARGIN.left) / (plot.width - MARGIN.left - MARGIN.right);
}

export function saveCurvature() {
  saveFile(new Blob([curvatureCsv(currentAlong(FILE_SAMPLES))], { type: "text/csv" }), "quorvel-curvature.csv");
  say("Saved quorvel-curvature.csv.");
}

export function listenToPlot() {
  svg.addEventListener("pointerdown", function (e) {
    if (e.button !== 0) {
      return;
    }
    plot.pressed = true;
    svg.setPointerCapture(e.pointerId);
    setCursorT(tUnder(e));
  });
  svg.addEventListener("pointermove", function (e) {
    if (plot.pressed) {
      setCursorT(tUnder(e));
    }
  });
  const release = () => { plot.pressed = false; };
  svg.addEventListener("pointerup", release);
  svg.addEventListener("pointercancel", release);
  combShown.addEventListener("change", drawComb);
  details.addEventListener("toggle", fillTable);
  // Taken up in the next animation frame, not in the observer's callback
  // (which may not change the layout it observes).
  new ResizeObserver(function (entries) {
    const width = entries[entries.length - 1].contentRect.width;
    if (width !== plot.figureWidth) {
      plot.figureWidth = width;
      requestAnimationFrame(showCurvature);
    }
  }).observe(figure);
  document.getElementById("save-curvature").addEventListener("click", saveCurvature);
}
