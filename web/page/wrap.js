// ---- How many of the panel's rows a report line takes (pure) ----
// The browser wraps a row's text at any character, spaces included, in a
// row exactly `columns` characters wide (the panel's font is monospace),
// so a line of n characters takes n / columns rows, rounded up; an empty
// line takes one.

/**
 * @param {string} text
 * @param {number} columns
 */
export function rowCount(text, columns) {
  return Math.max(1, Math.ceil(text.length / columns));
}
