// ---- Wrapping a report line into the panel's rows ----

/**
 * The rows a line's text takes at the given width in characters: each cut
 * falls after a space or a comma where one lies in the second half of the
 * row, and anywhere otherwise.
 * @param {string} text
 * @param {number} columns
 * @returns {string[]}
 */
export function wrap(text, columns) {
  const out = [];
  let rest = text;
  while (rest.length > columns) {
    let cut = columns;
    for (let k = columns; k > columns / 2; --k) {
      const c = rest.charCodeAt(k - 1);
      if (c === 32 || c === 44) {  // after a space or a comma
        cut = k;
        break;
      }
    }
    out.push(rest.slice(0, cut));
    rest = rest.slice(cut);
  }
  out.push(rest);
  return out;
}
