// ---- The address: the curve as a link ----
// The address's fragment holds the curve's four control points; it is
// replaced (no entry in the browser's history) after every step, undo and
// redo, so the address is always a link to the curve shown.

import { fragmentOf } from "./fields.js";
import { controlPoints } from "./program.js";

export function writeLink() {
  const hash = fragmentOf(controlPoints());
  if (location.hash !== hash) {
    window.history.replaceState(null, "", hash);
  }
}
