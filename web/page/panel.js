// ---- The panel: the report as wrapped rows, only those in view drawn ----
// Each kept line is one element holding exactly the line's text, which
// the browser wraps into rows of the measured width in characters. Every
// row has the height of one line of the panel's
// font, measured from the page as laid out, so zoomed text makes taller
// rows, never overprinted ones.

import { report } from "./report.js";
import { rowCount } from "./wrap.js";

/** @typedef {import("./report.js").Line} Line */

const panel = document.getElementById("report");
const spacer = document.getElementById("report-lines");
const rows = document.getElementById("report-rows");
const probe = document.getElementById("report-probe").firstElementChild;
probe.textContent = Array(10).fill("0".repeat(100)).join("\n");

const OVERSCAN = 8;  // lines drawn beyond the visible ones

const view = {
  pending: false,
  follow: true,        // the reader is at the bottom: new lines scroll into view
  height: panel.clientHeight,
  rowHeight: 16,       // px of one row, measured
  charWidth: 0,        // px of one character, measured (0: not yet)
  columns: 80,         // characters in one row, measured
  measured: false,     // whether rowHeight and columns are current
  starts: [],          // starts[i]: rows before kept line i
  total: 0,            // rows of all kept lines
  laidOut: 0,          // the spacer's height at the last render, px
  droppedPx: 0,        // height dropped from the top since the last render
  ownTop: NaN,         // the scroll position the panel itself set last
};

/** @param {Line} line */
const rowsOf = (line) => rowCount(line.t, view.columns);

/** @param {Line} line */
export function panelLineAdded(line) {
  view.starts.push(view.total);
  view.total += rowsOf(line);
  schedulePanel();
}

// The oldest lines left the report: the reader's rows stay where they are.
/** @param {number} count */
export function panelLinesDropped(count) {
  const gone = count < view.starts.length ? view.starts[count] : view.total;
  view.starts = view.starts.slice(count).map((s) => s - gone);
  view.total -= gone;
  view.droppedPx += gone * view.rowHeight;
  schedulePanel();
}

// The row height and the characters a row holds, from a probe of ten rows
// of 100 characters laid out with the rows' own style.
function measure() {
  const box = probe.getBoundingClientRect();
  const height = box.height / 10;
  const charWidth = box.width / 100;
  const columns = Math.max(8, Math.floor((spacer.clientWidth - 1) / charWidth));
  view.measured = true;
  if (charWidth > 0 && (charWidth !== view.charWidth || columns !== view.columns)) {
    // Rows exactly `columns` characters wide, with less than a character
    // to spare, so that the browser's wrapping agrees with the count.
    view.charWidth = charWidth;
    rows.style.right = "auto";
    rows.style.width = columns * charWidth + Math.min(0.5, charWidth / 2) + "px";
  }
  if (height > 0 && (height !== view.rowHeight || columns !== view.columns)) {
    view.droppedPx *= height / view.rowHeight;
    view.rowHeight = height;
    view.columns = columns;
    let total = 0;
    view.starts = report.lines.map((l) => { const s = total; total += rowsOf(l); return s; });
    view.total = total;
  }
}

// Our own scrolling is told apart from the reader's by its position.
/** @param {number} top */
function setTop(top) {
  panel.scrollTop = top;
  view.ownTop = panel.scrollTop;
}

// The reader's scrolling decides whether the panel follows: at the bottom
// of what was last laid out, it does; anywhere above, it stays there.
panel.addEventListener("scroll", function () {
  if (Math.abs(panel.scrollTop - view.ownTop) < 1) {
    return;
  }
  view.ownTop = NaN;
  view.follow = panel.scrollTop >= view.laidOut - view.height - view.rowHeight / 2;
  schedulePanel();
});
panel.addEventListener("wheel", function (e) {
  if (e.deltaY < 0) {
    view.follow = false;
  }
}, { passive: true });
panel.addEventListener("keydown", function (e) {
  if (e.key === "PageUp" || e.key === "ArrowUp" || e.key === "Home") {
    view.follow = false;
  }
});
new ResizeObserver(function () {
  view.height = panel.clientHeight;
  view.measured = false;
  schedulePanel();
}).observe(panel);
// Text zoomed alone (the browser's text zoom, a user style sheet) changes
// the probe's size but not the panel's.
new ResizeObserver(function () {
  view.measured = false;
  schedulePanel();
}).observe(probe);

function schedulePanel() {
  if (!view.pending) {
    view.pending = true;
    requestAnimationFrame(renderPanel);
  }
}

// The kept line that holds a row.
/** @param {number} row */
function lineAtRow(row) {
  const s = view.starts;
  let lo = 0;
  let hi = s.length - 1;
  while (lo < hi) {
    const mid = (lo + hi + 1) >> 1;
    if (s[mid] <= row) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  return lo;
}

// At most once per frame: the spacer takes the height of every kept row,
// and the lines in view (and a few around them) are drawn.
function renderPanel() {
  view.pending = false;
  if (!view.measured) {
    measure();
  }
  const h = view.rowHeight;
  const n = report.lines.length;
  view.laidOut = Math.ceil(view.total * h);  // whole pixels: the last row shows whole
  spacer.style.height = view.laidOut + "px";
  let top;
  if (view.follow) {
    top = Math.max(0, view.laidOut - view.height);
    setTop(top);
  } else {
    top = Math.max(0, panel.scrollTop - view.droppedPx);
    if (view.droppedPx > 0) {
      setTop(top);  // the lines being read stay where they are
    }
  }
  view.droppedPx = 0;
  if (n === 0) {
    rows.replaceChildren();
    return;
  }
  const first = Math.max(0, lineAtRow(Math.floor(top / h)) - OVERSCAN);
  const end = Math.min(n, lineAtRow(Math.ceil((top + view.height) / h)) + 1 + OVERSCAN);
  rows.style.transform = "translateY(" + view.starts[first] * h + "px)";
  while (rows.childElementCount < end - first) {
    rows.appendChild(document.createElement("div"));
  }
  while (rows.childElementCount > end - first) {
    rows.lastElementChild.remove();
  }
  for (let i = first; i < end; ++i) {
    const row = rows.children[i - first];
    const line = report.lines[i];
    const cls = "a" + line.a;
    if (row.className !== cls) {
      row.className = cls;
    }
    // An empty line holds a line break, so that it is a row of its own
    // when rows are selected and copied.
    if (line.t === "") {
      if (row.firstChild === null || row.firstChild.nodeName !== "BR") {
        row.replaceChildren(document.createElement("br"));
      }
    } else if (row.textContent !== line.t) {
      row.textContent = line.t;
    }
  }
}
