// ---- The cursor on the picture: point, tangent, normal, osculating circle ----
// The page's own layer over the program's canvas (whose bytes stay the
// program's), hidden from assistive technology: the readout says the same
// in words. Drawn in window pixels, y down as the layer's SVG counts, so
// it scales with the picture; sizes meant on screen (the disc, the
// segments' reach, the strokes) are divided by the scale the window is
// shown at.

import { glut } from "./program.js";
import { printsStraight } from "./readout.js";
import { currentScale } from "./window.js";

const layer = document.getElementById("cursor-layer");
const parts = {
  circle: document.getElementById("cursor-circle"),
  tangent: document.getElementById("cursor-tangent"),
  normal: document.getElementById("cursor-normal"),
  centre: document.getElementById("cursor-centre"),
  point: document.getElementById("cursor-point"),
};
const shown = /** @type {HTMLInputElement} */ (document.getElementById("show-t"));

// On screen, in CSS pixels.
const DISC_RADIUS = 5;
const CENTRE_RADIUS = 3;
const REACH = 30;  // of the tangent each side, and of the normal

// Attributes are written only when they change: the drawing is redone
// after every display pass, most of them with the same window and scale.
/** @param {Element} e @param {string} name @param {string} value */
function setAttr(e, name, value) {
  if (e.getAttribute(name) !== value) {
    e.setAttribute(name, value);
  }
}

/** @param {Element} e @param {Record<string, number>} values */
function set(e, values) {
  for (const [name, v] of Object.entries(values)) {
    setAttr(e, name, String(v));
  }
}

/** @param {Element} e @param {boolean} hide */
const hideIf = (e, hide) => setAttr(e, "display", hide ? "none" : "inline");

/**
 * Draws the cursor for the core's readout at t.
 * @param {import("./readout.js").Frame} f
 */
export function drawCursor(f) {
  const g = glut();
  hideIf(layer, !shown.checked);
  set(layer, { width: g.width, height: g.height });
  setAttr(layer, "viewBox", "0 0 " + g.width + " " + g.height);
  const s = 1 / currentScale();
  const x = f.point[0];
  const y = g.height - f.point[1];
  set(parts.point, { cx: x, cy: y, r: DISC_RADIUS * s });
  hideIf(parts.tangent, f.cusp);
  hideIf(parts.normal, f.cusp);
  // Where the readout says the curve is straight, it has no circle.
  const straight = printsStraight(f);
  hideIf(parts.circle, f.cusp || straight);
  hideIf(parts.centre, f.cusp || straight);
  if (f.cusp) {
    return;
  }
  const reach = REACH * s;
  const [tx, ty] = [f.tangent[0], -f.tangent[1]];
  const [nx, ny] = [f.normal[0], -f.normal[1]];
  set(parts.tangent, { x1: x - reach * tx, y1: y - reach * ty, x2: x + reach * tx, y2: y + reach * ty });
  set(parts.normal, { x1: x, y1: y, x2: x + reach * nx, y2: y + reach * ny });
  if (!straight) {
    const cx = f.centre[0];
    const cy = g.height - f.centre[1];
    set(parts.circle, { cx: cx, cy: cy, r: f.radius });
    set(parts.centre, { cx: cx, cy: cy, r: CENTRE_RADIUS * s });
  }
}
