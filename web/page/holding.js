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
// Edits take their turns one after another (inTurn), in the order asked
// for; a hold asked for while an edit runs or waits for its turn takes its
// turn after them (whenFree), so two inputs never drive the program's one
// mouse at once. The selection (the point a click chose, which the next
// click away moves) is kept beside the holder: select sets it, any holder
// may clear it.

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
  /** @type {Promise<void>} */
  turns: Promise.resolve(),  // the edits and holds waiting, in order
  waiting: 0,                // how many of them have not yet run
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

/** The page has let go of its last point. */
export function editEnds() {
  change("edit", "none");
}

/** Whether an edit runs or waits for its turn. */
export const busy = () => state.holder === "edit" || state.waiting > 0;

/**
 * Runs `task` once everything asked for before it has run (an edit's task
 * holds the points with editStarts and editEnds while it runs).
 * @param {() => Promise<void> | void} task
 * @returns {Promise<void>}
 */
export function inTurn(task) {
  state.waiting++;
  const run = () => {
    state.waiting--;
    return task();
  };
  state.turns = state.turns.then(run, run);
  return state.turns;
}

/**
 * Runs `work` now, or, while an edit runs or waits for its turn, after
 * them, in the order asked.
 * @param {() => void} work
 */
export function whenFree(work) {
  if (busy()) {
    inTurn(work);
  } else {
    work();
  }
}

/** @param {number} i  a control point, or -1 for none */
export function select(i) {
  state.selected = i;
}
