// ---- The keyboard on the focused canvas and on the point controls ----
// 1-4 take hold of P0-P3 (a press at the point's centre), the arrow keys
// move the held point a window pixel at a time (ten with Shift), each step
// a motion within the window, and Escape, Enter or Space let it go (a
// release where it is). Escape also drops a selection, and h plays the
// curve's sound. On a point's own control, Enter or Space takes hold of
// that point, an arrow key takes hold of it and moves it, and 1-4 go to
// the control of the point they take hold of. Other keys keep their
// meaning.

import { LEFT, drive, glut, move, press, releaseAt, select } from "./program.js";
import { pointControls } from "./controls.js";
import { stepWithin } from "./moves.js";
import { playCurve } from "./sound.js";
import { statusDeselected, statusHeld, statusMoved, statusReleased } from "./status.js";
import { canvas, pointCentre } from "./window.js";

const STEPS = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
// The point the keyboard holds, where it is: x from the left and y from
// the bottom, as the program keeps a point, so that a resize (which keeps
// the point's place from the lower left corner) moves it with the window.
/** @type {{ x: number, up: number, picked: number } | null} */
let keyHold = null;

/** Whether the keyboard holds a point. */
export const keyHolding = () => keyHold !== null;

// Lets go of the point the keyboard holds, where it is.
export function letGo() {
  if (keyHold !== null) {
    const h = keyHold;
    keyHold = null;
    releaseAt(LEFT, [h.x, glut().height - h.up]);
    statusReleased(h.picked);
  }
}

/** @param {number} i */
function takeHold(i) {
  letGo();
  select(-1);
  const p = pointCentre(i);
  press(LEFT, p);
  keyHold = { x: p[0], up: glut().height - p[1], picked: glut().pickedPoint() };
  statusHeld(keyHold.picked);
}

/** @param {number} dx @param {number} dy */
function step(dx, dy) {
  const g = glut();
  const h = keyHold;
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
  const steps = STEPS[e.key];
  if (own >= 0 && keyHold === null && drive.pointer === null &&
      (steps || e.key === "Enter" || e.key === " ")) {
    e.preventDefault();
    takeHold(own);
    if (!steps) {
      return;
    }
  }
  if (steps) {
    e.preventDefault();  // the page never scrolls under a held point
    if (keyHold !== null) {
      const n = e.shiftKey ? 10 : 1;
      step(steps[0] * n, steps[1] * n);
    }
  } else if (e.key >= "1" && e.key <= "4" && e.key.length === 1) {
    if (drive.pointer === null) {
      e.preventDefault();
      const i = e.key.charCodeAt(0) - 49;
      if (own >= 0 && i !== own) {
        pointControls[i].focus();  // leaving this control lets go of what it held
      }
      takeHold(i);
    }
  } else if (e.key === "h") {
    e.preventDefault();
    playCurve();
  } else if (e.key === "Escape" || e.key === "Enter" || e.key === " ") {
    if (keyHold !== null) {
      e.preventDefault();
      letGo();
    } else {
      if (drive.pointer !== null) {
        e.preventDefault();  // the page never scrolls under a point being dragged
      }
      if (e.key === "Escape" && drive.selected >= 0) {
        const i = drive.selected;
        select(-1);
        statusDeselected(i);
      }
    }
  }
}

export function listenToKeyboard() {
  canvas.addEventListener("keydown", (e) => keyPressed(e, -1));
  canvas.addEventListener("blur", letGo);
  pointControls.forEach((control, i) => {
    control.addEventListener("keydown", (e) => keyPressed(e, i));
    control.addEventListener("blur", letGo);
  });
}
