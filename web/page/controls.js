// ---- The four point controls: one focusable slider per control point ----
// Screen readers pass the keys of a slider to the page (Orca, NVDA and
// JAWS switch to their focus mode on it), so a reader's user can take hold
// of a point and move it without a command of the reader's own first. Each
// slider is named P0 to P3 and tells its point's position as its value;
// the value follows the status, so a reader hears a new position when the
// status tells it, never once for every step.

import { glut } from "./program.js";
import { positionText } from "./words.js";

export const pointControls = [0, 1, 2, 3].map((i) => /** @type {HTMLElement} */ (
  document.getElementById("point-" + i)));

export function showPointPositions() {
  const g = glut();
  pointControls.forEach((control, i) => {
    const p = g.controlPoint(i);
    const text = positionText(p);
    if (control.getAttribute("aria-valuetext") !== text) {
      control.setAttribute("aria-valuetext", text);
      control.setAttribute("aria-valuenow", String(p[0]));
      control.setAttribute("aria-valuemax", String(Math.max(g.width, p[0])));
      control.setAttribute("aria-valuemin", String(Math.min(0, p[0])));
    }
  });
}
