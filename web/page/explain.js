// ---- What the page shows beside the picture: the last result and the points' names ----
// The results table lists the last display pass's points (each once, with
// how often the report lists it), and the labels name the control points
// on the picture. Both are the page's own elements, never drawn into the
// program's canvas; they are updated after every display pass.

import { saveFile } from "./files.js";
import { controlPoints, glut } from "./program.js";
import { lastBlockText, lastRows } from "./report.js";
import { listedText, resultsCsv } from "./results.js";
import { say } from "./status.js";
import { currentScale } from "./window.js";
import { KIND_NAMES, countsText } from "./words.js";

const caption = document.getElementById("results-caption");
const body = document.getElementById("results-rows");
const labels = [0, 1, 2, 3].map((i) => document.getElementById("label-" + i));
let shownText = null;  // the block the table shows

// The table for the last block, rebuilt only when the block's text changed.
export function updateResults() {
  const text = lastBlockText();
  if (text === shownText) {
    return;
  }
  shownText = text;
  const rows = lastRows();
  caption.textContent = "Last result: " + countsText(rows);
  body.replaceChildren(...rows.map((r) => {
    const tr = document.createElement("tr");
    const kind = document.createElement("td");
    const swatch = document.createElement("span");
    swatch.className = "swatch " + r.kind;
    swatch.setAttribute("aria-hidden", "true");
    kind.append(swatch, KIND_NAMES[r.kind]);
    tr.append(kind);
    for (const value of [r.t, r.x, r.y, listedText(r.listed)]) {
      const td = document.createElement("td");
      td.textContent = value;
      tr.append(td);
    }
    return tr;
  }));
}

// Each label beside its point, up and to the right of its square, at
// 12 CSS pixels on screen whatever the window's scale (the size in the
// scaled frame rounded up to a hundredth, so that it never falls short);
// hidden while the point lies outside the window.
export function updateLabels() {
  const g = glut();
  const scale = currentScale();
  controlPoints().forEach((p, i) => {
    const label = labels[i];
    const inside = p[0] >= 0 && p[0] <= g.width && p[1] >= 0 && p[1] <= g.height;
    label.hidden = !inside;
    if (inside) {
      label.style.fontSize = Math.ceil(1200 / scale) / 100 + "px";
      label.style.transform = "translate(" + (p[0] + 8) + "px, " + (g.height - p[1] - 6) + "px) " +
                              "translateY(-100%)";
    }
  });
}

export function saveResults() {
  const csv = resultsCsv(controlPoints(), lastRows());
  saveFile(new Blob([csv], { type: "text/csv" }), "quorvel-results.csv");
  say("Saved quorvel-results.csv.");
}
