// ---- Moves in window pixels (pure) ----

/**
 * A key step from p (window pixels, y from the top) by (dx, dy), kept
 * inside a window of the given size: a point outside it comes to its edge.
 * @param {number[]} p
 * @param {number} dx
 * @param {number} dy
 * @param {number} width
 * @param {number} height
 */
export function stepWithin(p, dx, dy, width, height) {
  return [Math.min(Math.max(p[0] + dx, 0), width - 1),
          Math.min(Math.max(p[1] + dy, 0), height - 1)];
}
