// ---- Typed coordinates and the link's fragment (pure) ----
// A coordinate is a whole number a pointer can report: -32768 to 32767,
// with an optional sign and surrounding spaces. A link's fragment holds
// the four control points as eight such numbers: P0 x, P0 y, ... P3 y,
// then the cursor's t as "&t=" and t as the readout prints it (older links
// have none).

import { parseT, tText } from "./readout.js";

export const MIN_COORDINATE = -32768;
export const MAX_COORDINATE = 32767;

/**
 * A typed coordinate: its value, or why it is refused.
 * @param {string} text
 * @returns {{ value: number } | { error: string }}
 */
export function parseCoordinate(text) {
  const t = text.trim();
  if (t === "") {
    return { error: "Type a whole number." };
  }
  if (!/^[+-]?[0-9]+$/.test(t)) {
    return { error: "Type a whole number, without a fraction, exponent or letters." };
  }
  const value = Number(t);
  if (value < MIN_COORDINATE || value > MAX_COORDINATE) {
    return { error: `Type a number from ${MIN_COORDINATE} to ${MAX_COORDINATE}.` };
  }
  return { value: value === 0 ? 0 : value };  // "-0" is 0
}

/**
 * The fragment that holds four control points (window pixels, y up).
 * @param {number[][]} points
 */
export function fragmentOf(points) {
  return "#" + points.map((p) => p[0] + "," + p[1]).join(",");
}

/**
 * The fragment of the curve's link: its points and the cursor's t.
 * @param {number[][]} points
 * @param {number} t
 */
export function linkOf(points, t) {
  return fragmentOf(points) + "&t=" + tText(t);
}

// A part of the fragment with its escapes undone; as it stands where an
// escape is malformed ("10%"), which no number reads then.
/** @param {string} part */
function decoded(part) {
  try {
    return decodeURIComponent(part);
  } catch (e) {
    return part;
  }
}

/**
 * The four control points a link's fragment holds, or why it holds none;
 * and its t when it has one: t's value, or why it is refused (the curve
 * holds all the same). Other parts after "&" are passed over.
 * @param {string} hash  the address's fragment, with or without its "#"
 * @returns {{ points: number[][], t?: { value: number } | { error: string } } | { error: string }}
 */
export function parseFragment(hash) {
  const [curve, ...rest] = hash.replace(/^#/, "").split("&");
  const parts = curve.split(",");
  if (parts.length !== 8) {
    return { error: "The link's curve needs eight numbers separated by commas: P0 x, P0 y, ... P3 y." };
  }
  const values = [];
  for (const part of parts) {
    const c = parseCoordinate(decoded(part));
    if ("error" in c) {
      return { error: `The link's curve has "${part}": ${c.error}` };
    }
    values.push(c.value);
  }
  const points = [0, 2, 4, 6].map((k) => [values[k], values[k + 1]]);
  const tPart = rest.find((part) => part.startsWith("t="));
  return tPart === undefined ? { points } : { points, t: parseT(decoded(tPart.slice(2))) };
}
