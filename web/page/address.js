// ---- The address: the curve as a link ----
// The address's fragment holds the curve's four control points and the
// cursor's t; it is replaced (no entry in the browser's history) after
// every step, undo and redo and every change of t, so the address is
// always a link to the curve and the place shown.

import { cursorT } from "./cursor.js";
import { linkOf } from "./fields.js";
import { controlPoints } from "./program.js";

/** The fragment the address holds for the curve and t shown. */
export const currentLink = () => linkOf(controlPoints(), cursorT());

export function writeLink() {
  const hash = currentLink();
  if (location.hash !== hash) {
    window.history.replaceState(null, "", hash);
  }
}
