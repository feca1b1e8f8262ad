// ---- The pointer that drives the program ----
// Only the first pointer to press drives the program until it is lifted.
// A click on a control point (released within CLICK_SLOP of where it was
// pressed) also selects it; the next press away from every point then
// moves the selected point there, as a drag from it would.

const TOUCH_REACH = 22;  // CSS px within which a finger grabs a control point
const CLICK_SLOP = 3;    // CSS px a click may move and still select
// The pointer driving the program: { id, button, x, y } in window pixels,
// where it was pressed (CSS px), the point it picked, whether its release
// selects that point, and whether its events are its own (a two-click
// move is delivered whole at the press).
let active = null;

// The centre of the control point nearest a touch, within reach, in
// window pixels (y from the top); null when none is.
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
function moveSelectedTo(p) {
  press(LEFT, pointCentre(selected));
  const moved = glut().pickedPoint();
  selected = -1;
  move(p);
  releaseAt(LEFT, p);
  statusReleased(moved);
}

function pointerPressed(e) {
  e.preventDefault();
  if (active !== null || e.button < 0 || e.button > 2) {
    return;  // only the first pointer drives the program
  }
  letGo();  // a point held from the keyboard
  canvas.focus({ preventScroll: true });
  canvas.setPointerCapture(e.pointerId);
  const touch = e.pointerType === "touch";
  const target = touch ? touchTarget(e) : null;
  let p = windowPosition(e);
  if (e.button === LEFT && selected >= 0 &&
      (touch ? target === null : glut().pickAt(p[0], p[1]) < 0)) {
    active = { id: e.pointerId, own: false };
    moveSelectedTo(p);
    return;
  }
  p = target || p;
  active = { id: e.pointerId, own: true, button: e.button, x: p[0], y: p[1],
             clientX: e.clientX, clientY: e.clientY, picked: -1, selects: false };
  press(e.button, p);
  if (e.button === LEFT) {
    active.picked = glut().pickedPoint();
    if (active.picked >= 0) {
      // A press on the selected point deselects it; on another, the
      // release may select that one.
      active.selects = active.picked !== selected;
      if (selected >= 0) {
        select(-1);
      }
      statusHeld(active.picked);
    }
  }
}

function pointerMoved(e) {
  if (active === null || e.pointerId !== active.id || !active.own || e.buttons === 0) {
    return;
  }
  const p = windowPosition(e);
  active.x = p[0];
  active.y = p[1];
  move(p);
  if (active.picked >= 0) {
    statusMoved(active.picked);
  }
}

function pointerReleased(e) {
  if (active === null || e.pointerId !== active.id) {
    return;
  }
  const a = active;
  active = null;
  if (!a.own) {
    return;
  }
  // A cancelled or lost pointer is released where it last was.
  const p = e.type === "pointerup" ? windowPosition(e) : [a.x, a.y];
  releaseAt(a.button, p);
  if (a.picked < 0) {
    return;
  }
  if (a.selects && e.type === "pointerup" &&
      Math.hypot(e.clientX - a.clientX, e.clientY - a.clientY) <= CLICK_SLOP) {
    select(a.picked);
    statusSelected(a.picked);
  } else {
    statusReleased(a.picked);
  }
}

function listenToPointer() {
  canvas.addEventListener("pointerdown", pointerPressed);
  canvas.addEventListener("pointermove", pointerMoved);
  canvas.addEventListener("pointerup", pointerReleased);
  canvas.addEventListener("pointercancel", pointerReleased);
  canvas.addEventListener("lostpointercapture", pointerReleased);
  canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });
}
