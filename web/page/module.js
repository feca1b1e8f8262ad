// ---- The program's module: where the page and the program meet ----
// The GLUT layer calls page.start once the program has registered its
// callbacks, and page.beforeFrame and page.afterFrame around each display
// pass; the program's report arrives line by line through print.

function listen() {
  listenToPointer();
  listenToKeyboard();
  new ResizeObserver(frameResized).observe(frame);
  window.addEventListener("resize", fit);
  watchDensity();
}

// The window appears at the size the program asked for: its size first,
// then its first picture.
function start() {
  const g = glut();
  frame.style.width = g.width + "px";
  frame.style.height = g.height + "px";
  setBackingStore();
  fit();
  listen();
  started = true;
  g.call("reshape", g.width, g.height);
  g.postRedisplay();
}

let firstFrame = true;
function afterFrame() {
  updateRing();
  if (firstFrame) {
    firstFrame = false;
    describeCanvas();
  }
  statusFrameDone();
}

return {
  canvas: canvas,
  report: report,
  page: { start: start, beforeFrame: setBackingStore, afterFrame: afterFrame },
  print: print,
  printErr: function (line) { console.warn(line); },
  // The WebAssembly is embedded in the page: compiled from its bytes,
  // never fetched, so the page needs no network access at all.
  instantiateWasm: function (imports, receive) {
    /* global wasmBinaryFile, tryParseAsDataURI */
    WebAssembly.instantiate(tryParseAsDataURI(wasmBinaryFile), imports)
      .then(function (result) { receive(result.instance, result.module); });
    return {};
  },
};
