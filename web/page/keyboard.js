// ---- The keyboard on the focused canvas and on the point controls ----
// 1-4 take hold of P0-P3 (a press at the point's centre), the arrow keys
// move the held point a window pixel at a time (ten with Shift), each step
// a motion within the window, and Escape, Enter or Space let it go (a
// release where it is). Escape also drops a selection, and h plays the
// curve's sound. On a point's own control, Enter or Space takes hold of
// that point, an arrow key takes hold of it and moves it, and 1-4 go to
// the control of the point they take hold of. Other keys keep their
// meaning.

import { busy, heldByKey, heldByPointer, keyLets, keyTakes, selected,
         whenFree } from "./holding.js";
import { LEFT, glut, move, press, releaseAt, select } from "./program.js";
import { pointControls } from "./controls.js";
import { stepWithin } from "./moves.js";
import { playCurve } from "./sound.js";
import { statusDeselected, statusHeld, statusMoved, statusReleased } from "./status.js";
import { canvas, pointCentre } from "./window.js";

const STEPS = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };

// Lets go of the point the keyboard holds, where it is.
export function letGo() {
  const h = keyLets();
  if (h !== null) {
    releaseAt(LEFT, [h.x, glut().height - h.up]);
    statusReleased(h.picked);
  }
}

/** @param {number} i @param {number} control */
function takeHold(i, control) {
  letGo();
  const p = pointCentre(i);
  const h = { x: p[0], up: glut().height - p[1], picked: -1, control };
  if (!keyTakes(h)) {
    return;
  }
  select(-1);
  press(LEFT, p);
  h.picked = glut().pickedPoint();
  statusHeld(h.picked);
}

/** @param {number} dx @param {number} dy */
function step(dx, dy) {
  const g = glut();
  const h = heldByKey();
  const p = stepWithin([h.x, g.height - h.up], dx, dy, g.width, g.height);
  h.x = p[0];
  h.up = g.height - p[1];
  move(p);
  statusMoved(h.picked);
}

/**
 * @param {KeyboardEvent} e
 * @param {number} own  the point whose control has the focus; -1 on the canvas
 */
function keyPressed(e, own) {
  if (e.ctrlKey || e.altKey || e.metaKey) {
    return;  // the browser's and the system's shortcuts
  }
  if (busy() && KEYS.has(e.key)) {
    // The page is moving points itself: the key acts once it has let go
    // of its last point.
    e.preventDefault();
    whenFree(() => keyActs(e, own));
    return;
  }
  keyActs(e, own);
}

/** @param {KeyboardEvent} e @param {number} own */
function keyActs(e, own) {
  const steps = STEPS[e.key];
  if (own >= 0 && heldByKey() === null && heldByPointer() === null &&
      (steps || e.key === "Enter" || e.key === " ")) {
    e.preventDefault();
    takeHold(own, own);
    if (!steps) {
      return;
    }
  }
  if (steps) {
    e.preventDefault();  // the page never scrolls under a held point
    if (heldByKey() !== null) {
      const n = e.shiftKey ? 10 : 1;
      step(steps[0] * n, steps[1] * n);
    }
  } else if (e.key >= "1" && e.key <= "4" && e.key.length === 1) {
    if (heldByPointer() === null) {
      e.preventDefault();
      const i = e.key.charCodeAt(0) - 49;
      if (own >= 0 && i !== own) {
        pointControls[i].focus();  // leaving this control lets go of what it held
      }
      takeHold(i, own >= 0 ? i : -1);
    }
  } else if (e.key === "h") {
    e.preventDefault();
    playCurve();
  } else if (e.key === "Escape" || e.key === "Enter" || e.key === " ") {
    if (heldByKey() !== null) {
      e.preventDefault();
      letGo();
    } else {
      if (heldByPointer() !== null) {
        e.preventDefault();  // the page never scrolls under a point being dragged
      }
      if (e.key === "Escape" && selected() >= 0) {
        const i = selected();
        select(-1);
        statusDeselected(i);
      }
    }
  }
}

// The keys this module acts on; while the page moves points itself they
// wait for it, in order.
const KEYS = new Set([...Object.keys(STEPS), "1", "2", "3", "4", "h", "Escape", "Enter", " "]);

// Leaving the picture or a control lets go, after any key that waits.
const left = () => whenFree(letGo);

export function listenToKeyboard() {
  canvas.addEventListener("keydown", (e) => keyPressed(e, -1));
  canvas.addEventListener("blur", left);
  pointControls.forEach((control, i) => {
    control.addEventListener("keydown", (e) => keyPressed(e, i));
    control.addEventListener("blur", left);
  });
}
