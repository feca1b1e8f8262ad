// ---- The page around the program: where the page and the program meet ----
// Builds the module object the program's JavaScript runs in and hands it
// to the page's modules. The GLUT layer calls page.start once the program
// has registered its callbacks, and page.beforeFrame and page.afterFrame
// around each display pass; the program's report arrives line by line
// through print.

import { writeLink } from "./address.js";
import { showPointPositions } from "./controls.js";
import { onCursorMoved } from "./cursor.js";
import { saveResults, updateLabels, updateResults } from "./explain.js";
import { listenToKeyboard } from "./keyboard.js";
import { saveFile } from "./files.js";
import { showFollow } from "./follow.js";
import { followLink, listenToLinks } from "./link.js";
import { panelLineAdded, panelLinesDropped } from "./panel.js";
import { listenToPlot, moveCursorLine, showCurvature } from "./plot.js";
import { listenToPointer } from "./pointer.js";
import { attachProgram, displayDone, glut, updateRing } from "./program.js";
import { listenToPanelFocus, onRest } from "./quiet.js";
import { print, report, setReportListener } from "./report.js";
import { listenToSlider } from "./slider.js";
import { playCurve, saveCurveSound } from "./sound.js";
import { say, statusFrameDone } from "./status.js";
import { listenToSteps } from "./steps.js";
import { listenToFields, showFields } from "./typed.js";
import { canvas, fit, openWindow, setBackingStore, watchDensity, watchFrame } from "./window.js";

function listen() {
  listenToPointer();
  listenToKeyboard();
  listenToFields();
  listenToSteps();
  listenToLinks();
  listenToPanelFocus();
  listenToSlider();
  listenToPlot();
  onCursorMoved(function () {
    showFollow();
    moveCursorLine();
    writeLink();
  });
  onRest(function () {
    showFollow();
    showCurvature();
  });
  watchFrame();
  window.addEventListener("resize", function () {
    fit();
    updateLabels();
    showFollow();
    showCurvature();
  });
  watchDensity();
}

// The window appears at the size the program asked for: its size first,
// then its first picture.
function start() {
  openWindow();
  listen();
  glut().call("reshape", glut().width, glut().height);
  glut().postRedisplay();
}

// After every display pass: the views of the moved curve and its block's
// rows, then the work that waited for the pass, in the order asked.
let firstFrame = true;
function afterFrame() {
  updateRing();
  updateResults();
  updateLabels();
  showFields();
  showFollow();
  showCurvature();
  if (firstFrame) {
    firstFrame = false;
    showPointPositions();
    followLink();  // a link opened with its curve
  }
  displayDone();
  statusFrameDone();
}

setReportListener(panelLineAdded, panelLinesDropped);
document.getElementById("save-report").addEventListener("click", function () {
  saveFile(new Blob([report.savedText()], { type: "text/plain" }), "quorvel-report.txt");
  say("Saved quorvel-report.txt.");
});
document.getElementById("save-results").addEventListener("click", saveResults);
document.getElementById("play-sound").addEventListener("click", playCurve);
document.getElementById("save-sound").addEventListener("click", saveCurveSound);

const program = {
  canvas: canvas,
  report: report,
  page: { start: start, beforeFrame: setBackingStore, afterFrame: afterFrame },
  print: print,
  /** @param {string} line */
  printErr: function (line) { console.warn(line); },
  // The WebAssembly is embedded in the page: compiled from its bytes,
  // never fetched, so the page needs no network access at all.
  /**
   * @param {WebAssembly.Imports} imports
   * @param {(instance: WebAssembly.Instance, module: WebAssembly.Module) => void} receive
   */
  instantiateWasm: function (imports, receive) {
    WebAssembly.instantiate(tryParseAsDataURI(wasmBinaryFile), imports)
      .then(function (result) { receive(result.instance, result.module); });
    return {};
  },
  glut: null,
  geometry: null,
};
attachProgram(program);
// The program's JavaScript, in the next script element, takes its module
// object from this global and fills in glut.
/** @type {any} */ (globalThis).Module = program;
