// ---- Who holds which point, and by what ----
// One owner for the question every input asks before it moves a point.
// The holder is one of:
//   none     nothing holds a point (a point may still be selected)
//   pointer  a mouse, pen or finger drives the program, from its press
//            until its last button is up (or it is cancelled)
//   key      the keyboard holds a point, from the picture or from a
//            point's control, from its take-hold key until it lets go
//   edit     the page moves points itself (a typed field, undo, redo,
//            reset, a link), from its first press until its last point
//            is let go
// Transitions (any other is refused and changes nothing):
//   none    -> pointer   pointerTakes      pointer -> none   pointerLifted
//   none    -> key       keyTakes          key     -> none   keyLets
//   none    -> edit      editStarts        edit    -> none   editEnds
// A hold asked for while an edit runs waits (whenFree) and is taken, in
// the order asked, once the edit has let go of its last point, so two
// inputs never drive the program's one mouse at once. The selection (the
// point a click chose, which the next click away moves) is kept beside the
// holder: select sets it, any holder may clear it.

/**
 * The pointer driving the program: its GLUT buttons held (a bit each),
 * where it is in window pixels, where it was pressed (CSS px), the point
 * it picked, whether its release selects that point, and whether its
 * events are its own (a two-click move is delivered whole at the press).
 * @typedef {object} PointerHold
 * @property {number} id
 * @property {boolean} own
 * @property {number} [held]
 * @property {number} [x]
 * @property {number} [y]
 * @property {number} [clientX]
 * @property {number} [clientY]
 * @property {number} [picked]
 * @property {boolean} [selects]
 */

/**
 * The point the keyboard holds: x from the left and y from the bottom, as
 * the program keeps a point, so that a resize (which keeps the point's
 * place from the lower left corner) moves it with the window; the point
 * the press picked; the point control it was taken from, or -1 for the
 * picture.
 * @typedef {{ x: number, up: number, picked: number, control: number }} KeyHold
 */

/** @typedef {"none" | "pointer" | "key" | "edit"} Holder */

const state = {
  /** @type {Holder} */
  holder: "none",
  /** @type {PointerHold | null} */
  pointer: null,
  /** @type {KeyHold | null} */
  key: null,
  selected: -1,
  /** @type {(() => void)[]} */
  waiting: [],
};

/** @returns {Holder} */
export const holder = () => state.holder;
/** The pointer driving the program, or null. */
export const heldByPointer = () => state.pointer;
/** The keyboard's hold, or null. */
export const heldByKey = () => state.key;
/** Whether the page itself is moving points. */
export const editing = () => state.holder === "edit";
/** The selected point, or -1. */
export const selected = () => state.selected;

/** @param {Holder} from @param {Holder} to */
function change(from, to) {
  if (state.holder !== from) {
    return false;
  }
  state.holder = to;
  return true;
}

/** A pointer pressed and drives the program. @param {PointerHold} p */
export function pointerTakes(p) {
  if (!change("none", "pointer")) {
    return false;
  }
  state.pointer = p;
  return true;
}

/** The driving pointer's last button is up, or it was cancelled. */
export function pointerLifted() {
  if (change("pointer", "none")) {
    state.pointer = null;
  }
}

/** The keyboard takes hold of a point. @param {KeyHold} k */
export function keyTakes(k) {
  if (!change("none", "key")) {
    return false;
  }
  state.key = k;
  return true;
}

/** The keyboard lets go; its hold, or null when it held nothing. */
export function keyLets() {
  const k = state.key;
  if (change("key", "none")) {
    state.key = null;
    return k;
  }
  return null;
}

/** The page starts moving points; false while anything holds one. */
export function editStarts() {
  return change("none", "edit");
}

/** The page has let go of its last point: the holds asked for meanwhile are taken. */
export function editEnds() {
  if (change("edit", "none")) {
    runWaiting();
  }
}

function runWaiting() {
  while (state.waiting.length > 0 && state.holder !== "edit") {
    state.waiting.shift()();
  }
}

/**
 * Runs `work` now, or, while the page moves points itself, once it has let
 * go of its last point (after what was asked for before it).
 * @param {() => void} work
 */
export function whenFree(work) {
  if (state.holder === "edit" || state.waiting.length > 0) {
    state.waiting.push(work);
    runWaiting();
  } else {
    work();
  }
}

/** @param {number} i  a control point, or -1 for none */
export function select(i) {
  state.selected = i;
}
