// ---- The moves that can be undone and redone (pure) ----
// A step is the control points one completed move changed, each with
// where it was and where it went, in the order they moved.

/** @typedef {{ i: number, from: number[], to: number[] }} PointMove */
/** @typedef {PointMove[]} Step */

export function createHistory(limit = 1000) {
  /** @type {Step[]} */
  const done = [];
  /** @type {Step[]} */
  const undone = [];
  return {
    /** A new step; what could be redone is gone. @param {Step} step */
    push(step) {
      done.push(step);
      if (done.length > limit) {
        done.shift();
      }
      undone.length = 0;
    },
    canUndo: () => done.length > 0,
    canRedo: () => undone.length > 0,
    /** The step to undo, without taking it off. */
    nextUndo: () => done[done.length - 1],
    nextRedo: () => undone[undone.length - 1],
    /** The last step was undone. */
    undid() {
      undone.push(done.pop());
    },
    /** The last undone step was redone. */
    redid() {
      done.push(undone.pop());
    },
    size: () => done.length,
  };
}

/**
 * The step from one set of control points to another: the points that
 * differ, in order.
 * @param {number[][]} before
 * @param {number[][]} after
 * @returns {Step}
 */
export function stepBetween(before, after) {
  const step = [];
  for (let i = 0; i < before.length; ++i) {
    if (before[i][0] !== after[i][0] || before[i][1] !== after[i][1]) {
      step.push({ i, from: before[i].slice(), to: after[i].slice() });
    }
  }
  return step;
}
