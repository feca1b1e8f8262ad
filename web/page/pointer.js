// ---- The pointer that drives the program ----
// Only the first pointer to press drives the program until it is lifted.
// A click on a control point (released within CLICK_SLOP of where it was
// pressed) also selects it; the next press away from every point then
// moves the selected point there, as a drag from it would.

import { busy, heldByPointer, pointerLifted, pointerTakes, selected, whenFree } from "./holding.js";
import { letGo } from "./keyboard.js";
import { LEFT, glut, move, press, releaseAt, select } from "./program.js";
import { statusHeld, statusMoved, statusPlaced, statusReleased, statusSelected } from "./status.js";
import { canvas, markPointerFocus, pointCentre, windowPosition } from "./window.js";

const TOUCH_REACH = 22;  // CSS px within which a finger grabs a control point
const CLICK_SLOP = 3;    // CSS px a click may move and still select
/** @typedef {import("./holding.js").PointerHold} Active */
const active = heldByPointer;

// A pointer that pressed while the page was moving points itself: its
// events, kept in order and handled once the page has let go of its last
// point, so that it never drives the program at the same time.
/** @type {{ id: number, events: [(e: PointerEvent) => void, PointerEvent][] } | null} */
let waiting = null;

/**
 * Whether the event belongs to the waiting pointer, and is kept.
 * @param {PointerEvent} e
 * @param {(e: PointerEvent) => void} handler
 */
function kept(e, handler) {
  if (waiting === null || e.pointerId !== waiting.id) {
    return false;
  }
  waiting.events.push([handler, e]);
  return true;
}

function handleWaiting() {
  const w = waiting;
  waiting = null;
  w.events.forEach(([handler, e]) => handler(e));
}

// The centre of the control point nearest a touch, within reach, in
// window pixels (y from the top); null when none is.
/** @param {PointerEvent} e */
function touchTarget(e) {
  const r = canvas.getBoundingClientRect();
  const height = glut().height;
  const scale = r.width / glut().width;
  const x = e.clientX - r.left;
  const y = e.clientY - r.top;
  let best = null;
  let bestDistance = TOUCH_REACH * TOUCH_REACH;
  for (let i = 0; i < 4; ++i) {
    const p = glut().controlPoint(i);
    const dx = x - p[0] * scale;
    const dy = y - (height - p[1]) * scale;
    const d = dx * dx + dy * dy;
    if (d <= bestDistance && (best === null || d < bestDistance)) {
      best = pointCentre(i);
      bestDistance = d;
    }
  }
  return best;
}

// The selected point moved to p: a press at its centre, one motion and the
// release there.
/** @param {number[]} p */
function moveSelectedTo(p) {
  press(LEFT, pointCentre(selected()));
  const moved = glut().pickedPoint();
  select(-1);
  move(p);
  releaseAt(LEFT, p);
  statusPlaced(moved);
}

/** @param {PointerEvent} e */
function pointerPressed(e) {
  e.preventDefault();
  if (active() !== null || waiting !== null || e.button < 0 || e.button > 2) {
    return;  // only the first pointer drives the program
  }
  letGo();  // a point held from the keyboard
  markPointerFocus();
  canvas.focus({ preventScroll: true });
  canvas.setPointerCapture(e.pointerId);
  if (busy()) {
    waiting = { id: e.pointerId, events: [[takeHold, e]] };
    whenFree(handleWaiting);
    return;
  }
  takeHold(e);
}

/** @param {PointerEvent} e */
function takeHold(e) {
  letGo();  // one a key took while this pointer waited
  const touch = e.pointerType === "touch";
  const target = touch ? touchTarget(e) : null;
  let p = windowPosition(e);
  if (e.button === LEFT && selected() >= 0 &&
      (touch ? target === null : glut().pickAt(p[0], p[1]) < 0)) {
    pointerTakes({ id: e.pointerId, own: false });
    moveSelectedTo(p);
    return;
  }
  p = target || p;
  const a = { id: e.pointerId, own: true, held: 1 << e.button, x: p[0], y: p[1],
              clientX: e.clientX, clientY: e.clientY, picked: -1, selects: false };
  if (!pointerTakes(a)) {
    return;
  }
  press(e.button, p);
  if (e.button === LEFT) {
    a.picked = glut().pickedPoint();
    if (a.picked >= 0) {
      // A press on the selected point deselects it; on another, the
      // release may select that one.
      a.selects = a.picked !== selected();
      if (selected() >= 0) {
        select(-1);
      }
      statusHeld(a.picked);
    }
  }
}

// GLUT's left, middle and right buttons, as bits of a pointer event's
// buttons (its button numbers are GLUT's).
const BUTTON_BITS = [1, 4, 2];

/**
 * A button of the driving pointer pressed or let go while another is held
 * (a chord): the program gets that button's press or release where the
 * pointer is, as GLUT delivers each button change on the desktop.
 * @param {Active} a
 * @param {number} button
 * @param {boolean} down
 * @param {number[]} p
 */
function buttonChanged(a, button, down, p) {
  const bit = 1 << button;
  if (down === ((a.held & bit) !== 0)) {
    return;  // no change
  }
  a.held ^= bit;
  if (down) {
    press(button, p);
    if (button === LEFT) {
      a.picked = glut().pickedPoint();
      a.selects = false;
      if (a.picked >= 0) {
        if (selected() >= 0) {
          select(-1);
        }
        statusHeld(a.picked);
      }
    }
  } else {
    releaseAt(button, p);
    if (button === LEFT && a.picked >= 0) {
      const was = a.picked;
      a.picked = -1;
      statusReleased(was);
    }
  }
}

/** @param {PointerEvent} e */
function pointerMoved(e) {
  if (kept(e, pointerMoved)) {
    return;
  }
  const a = active();
  if (a === null || e.pointerId !== a.id || !a.own) {
    return;
  }
  const p = windowPosition(e);
  if (e.button !== -1) {
    // A button changed while another stays down: browsers report it as a
    // move. A pointer that also moved gets there first.
    if (e.button > 2) {
      return;
    }
    if (p[0] !== a.x || p[1] !== a.y) {
      a.x = p[0];
      a.y = p[1];
      move(p);
    }
    buttonChanged(a, e.button, (e.buttons & BUTTON_BITS[e.button]) !== 0, p);
    return;
  }
  if (e.buttons === 0) {
    return;
  }
  a.x = p[0];
  a.y = p[1];
  move(p);
  if (a.picked >= 0) {
    statusMoved(a.picked);
  }
}

/** @param {PointerEvent} e */
function pointerReleased(e) {
  if (kept(e, pointerReleased)) {
    return;
  }
  const a = active();
  if (a === null || e.pointerId !== a.id) {
    return;
  }
  pointerLifted();
  if (!a.own) {
    return;
  }
  // The last button up; a cancelled or lost pointer lets go of every
  // button where it last was.
  const up = e.type === "pointerup";
  const p = up ? windowPosition(e) : [a.x, a.y];
  const picked = a.picked;
  const leftHeld = (a.held & (1 << LEFT)) !== 0;
  for (let b = 0; b < 3; ++b) {
    if ((a.held & (1 << b)) !== 0) {
      releaseAt(b, p);
    }
  }
  if (picked < 0 || !leftHeld) {
    return;
  }
  if (a.selects && up &&
      Math.hypot(e.clientX - a.clientX, e.clientY - a.clientY) <= CLICK_SLOP) {
    select(picked);
    statusSelected(picked);
  } else {
    statusReleased(picked);
  }
}

export function listenToPointer() {
  canvas.addEventListener("pointerdown", pointerPressed);
  canvas.addEventListener("pointermove", pointerMoved);
  canvas.addEventListener("pointerup", pointerReleased);
  canvas.addEventListener("pointercancel", pointerReleased);
  canvas.addEventListener("lostpointercapture", pointerReleased);
  canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });
}
