// ---- Where to press to take hold of a point (pure) ----
// A left press picks the first control point within reach, so the centre
// of a point that lies within reach of a lower-numbered one picks that one
// instead. The press then goes to the integer position nearest the centre
// that picks this point, if there is one.

const REACH = 6;  // beyond every position the pick rule reaches (under sqrt(30))

/**
 * The window position (y from the top) at which a left press picks point
 * i, nearest its rounded centre; null when none does (the point lies on a
 * lower-numbered one).
 * @param {number[]} centre  the point's rounded centre, y from the top
 * @param {number} i
 * @param {(x: number, y: number) => number} pickAt  the point a press picks, or -1
 * @returns {number[] | null}
 */
export function pressPosition(centre, i, pickAt) {
  if (pickAt(centre[0], centre[1]) === i) {
    return centre;
  }
  let best = null;
  let bestDistance = Infinity;
  for (let dy = -REACH; dy <= REACH; ++dy) {
    for (let dx = -REACH; dx <= REACH; ++dx) {
      const d = dx * dx + dy * dy;
      if (d < bestDistance && pickAt(centre[0] + dx, centre[1] + dy) === i) {
        best = [centre[0] + dx, centre[1] + dy];
        bestDistance = d;
      }
    }
  }
  return best;
}
