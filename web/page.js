// The page around the program: its window (the canvas in a frame the user
// can resize, drawn at the screen's pixel density and scaled down to fit a
// narrow screen), the one pointer that drives it, and the report panel with
// the saved copy of the whole report. The GLUT layer calls page.start once
// the program has registered its callbacks; the program's report arrives
// line by line through print.
"use strict";

var Module = (function () {
  const canvas = document.getElementById("canvas");
  const frame = document.getElementById("frame");
  const holder = document.getElementById("holder");
  const panel = document.getElementById("report");
  const rows = document.getElementById("report-rows");
  const spacer = document.getElementById("report-lines");

  // ---- The report: kept blocks for the panel, all text for saving ----

  const LINE_HEIGHT = 16;  // CSS px of one panel row (see the style sheet)
  const OVERSCAN = 8;      // rows drawn beyond the visible ones

  const report = {
    attribute: 7,          // the console attribute current in the program
    limit: 500,            // whole blocks the panel keeps
    lines: [],             // kept lines, oldest first: { a: attribute, t: text }
    blockSizes: [],        // line count of each kept block; the last may be open
    open: false,           // whether the last block is still being written
    empties: 0,            // empty lines at the end of the open block
    echo: false,           // whether each line also goes to the browser's console
    savedCap: 32 * 1024 * 1024,  // characters (bytes: the report is ASCII) kept for saving
    saved: [],             // the text of each closed block, for saving
    savedHead: 0,          // saved[savedHead] is the oldest block still kept
    savedChars: 0,
    savedDropped: 0,       // blocks dropped from the saved copy past its cap
    current: "",           // the text of the open block
  };

  // A block ends with its two empty lines, as on the console; a pick line
  // opens the block of the display pass that follows it.
  function print(line) {
    const r = report;
    if (!r.open) {
      r.blockSizes.push(0);
      r.open = true;
    }
    r.lines.push({ a: r.attribute, t: line });
    r.blockSizes[r.blockSizes.length - 1]++;
    r.current += line + "\n";
    if (line === "") {
      if (++r.empties === 2) {
        closeBlock();
      }
    } else {
      r.empties = 0;
    }
    if (r.echo) {
      console.log(line);
    }
    scheduleRender();
  }

  function closeBlock() {
    const r = report;
    r.open = false;
    r.empties = 0;
    r.saved.push(r.current);
    r.savedChars += r.current.length;
    r.current = "";
    while (r.savedChars > r.savedCap && r.savedHead < r.saved.length - 1) {
      r.savedChars -= r.saved[r.savedHead].length;
      r.saved[r.savedHead++] = "";
      r.savedDropped++;
    }
    if (r.savedHead > 4096 && r.savedHead * 2 > r.saved.length) {
      r.saved = r.saved.slice(r.savedHead);
      r.savedHead = 0;
    }
    let dropped = 0;
    while (r.blockSizes.length > r.limit) {
      dropped += r.blockSizes.shift();
    }
    if (dropped > 0) {
      r.lines.splice(0, dropped);
      view.droppedRows += dropped;
    }
  }

  // Every block and pick line since the page opened (less what the cap
  // dropped), with LF line ends: the bytes the desktop writes to a file.
  report.savedText = function () {
    return report.saved.slice(report.savedHead).join("") + report.current;
  };
  // The text of the lines the panel keeps.
  report.panelText = function () {
    return report.lines.map((l) => l.t + "\n").join("");
  };

  document.getElementById("save-report").addEventListener("click", function () {
    const blob = new Blob([report.savedText()], { type: "text/plain" });
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = "quorvel-report.txt";
    link.click();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
  });

  // ---- The panel: only the rows in view are in the document ----

  const view = {
    pending: false,
    follow: true,          // the reader is at the bottom: new lines scroll into view
    height: panel.clientHeight,
    droppedRows: 0,        // rows dropped from the top since the last render
    first: -1,
    count: -1,
  };

  // A reader who scrolls up stays there; scrolling back to the bottom
  // follows the report again.
  panel.addEventListener("scroll", function () {
    const bottom = report.lines.length * LINE_HEIGHT - view.height;
    view.follow = panel.scrollTop >= bottom - LINE_HEIGHT / 2;
    scheduleRender();
  });
  new ResizeObserver(function () {
    view.height = panel.clientHeight;
    scheduleRender();
  }).observe(panel);

  function scheduleRender() {
    if (!view.pending) {
      view.pending = true;
      requestAnimationFrame(render);
    }
  }

  // At most once per frame: the spacer takes the height of every kept
  // line, and the rows in view (and a few around them) are drawn.
  function render() {
    view.pending = false;
    const n = report.lines.length;
    spacer.style.height = n * LINE_HEIGHT + "px";
    let top;
    if (view.follow) {
      top = Math.max(0, n * LINE_HEIGHT - view.height);
      panel.scrollTop = top;
    } else {
      top = Math.max(0, panel.scrollTop - view.droppedRows * LINE_HEIGHT);
      if (view.droppedRows > 0) {
        panel.scrollTop = top;  // the lines being read stay where they are
      }
    }
    view.droppedRows = 0;
    const first = Math.max(0, Math.floor(top / LINE_HEIGHT) - OVERSCAN);
    const end = Math.min(n, Math.ceil((top + view.height) / LINE_HEIGHT) + OVERSCAN);
    rows.style.transform = "translateY(" + first * LINE_HEIGHT + "px)";
    while (rows.childElementCount < end - first) {
      rows.appendChild(document.createElement("div"));
    }
    while (rows.childElementCount > end - first) {
      rows.lastElementChild.remove();
    }
    for (let i = first; i < end; ++i) {
      const row = rows.children[i - first];
      const line = report.lines[i];
      const cls = "a" + line.a;
      if (row.className !== cls) {
        row.className = cls;
      }
      if (row.textContent !== line.t) {
        row.textContent = line.t;
      }
    }
  }

  // ---- The window: size, pixel density, fitting a narrow screen ----

  // The window's size lives with the GLUT layer (Module.glut.width and
  // height), which the canvas layer draws by.
  const glut = function () { return Module.glut; };
  let started = false;

  // The backing store holds the window at the screen's density; the canvas
  // layer draws in window pixels, scaled to it. Called before every frame
  // too, for browsers that change the density without telling the query
  // below (as headless ones do when told to emulate); nothing changes then
  // unless the density did.
  function setBackingStore() {
    const g = glut();
    const ratio = window.devicePixelRatio || 1;
    canvas.style.width = g.width + "px";
    canvas.style.height = g.height + "px";
    const w = Math.max(1, Math.round(g.width * ratio));
    const h = Math.max(1, Math.round(g.height * ratio));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
  }

  // A change of density (browser zoom, another screen) redraws the picture
  // at the new density; the window's size in CSS pixels stays.
  function watchDensity() {
    const query = matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)");
    query.addEventListener("change", function () {
      setBackingStore();
      glut().postRedisplay();
      watchDensity();
    }, { once: true });
  }

  // On a screen narrower than the window, the frame is shown scaled down to
  // fit; the program's window keeps its size.
  function fit() {
    const g = glut();
    const room = holder.parentElement.clientWidth;
    const scale = g.width > room && room > 0 ? room / g.width : 1;
    frame.style.transform = scale < 1 ? "scale(" + scale + ")" : "";
    holder.style.width = g.width * scale + "px";
    holder.style.height = g.height * scale + "px";
  }

  // The frame's size is the window's: the user resizing it resizes the
  // window, and the program hears of it as from a desktop window.
  function frameResized() {
    const g = glut();
    const w = Math.max(1, frame.clientWidth);
    const h = Math.max(1, frame.clientHeight);
    if (w !== g.width || h !== g.height) {
      g.width = w;
      g.height = h;
      setBackingStore();
      if (started) {
        g.call("reshape", w, h);
        g.postRedisplay();
      }
    }
    fit();
  }

  // ---- The pointer that drives the program ----

  const TOUCH_REACH = 22;  // CSS px within which a finger grabs a control point
  let active = null;       // { id, button, x, y } of the pointer driving the program

  // Window pixels, y from the top as GLUT counts, whatever the canvas's
  // shown size.
  function windowPosition(e) {
    const r = canvas.getBoundingClientRect();
    return [Math.floor((e.clientX - r.left) * glut().width / r.width),
            Math.floor((e.clientY - r.top) * glut().height / r.height)];
  }

  // The centre of the control point nearest a touch, within reach, in
  // window pixels (y from the top); null when none is.
  function touchTarget(e) {
    const r = canvas.getBoundingClientRect();
    const height = glut().height;
    const scale = r.width / glut().width;
    const x = e.clientX - r.left;
    const y = e.clientY - r.top;
    let best = null;
    let bestDistance = TOUCH_REACH * TOUCH_REACH;
    for (let i = 0; i < 4; ++i) {
      const p = glut().controlPoint(i);
      const dx = x - p[0] * scale;
      const dy = y - (height - p[1]) * scale;
      const d = dx * dx + dy * dy;
      if (d <= bestDistance && (best === null || d < bestDistance)) {
        best = [Math.round(p[0]), height - Math.round(p[1])];
        bestDistance = d;
      }
    }
    return best;
  }

  function release(e) {
    if (active === null || e.pointerId !== active.id) {
      return;
    }
    const button = active.button;
    // A cancelled or lost pointer is released where it last was.
    const p = e.type === "pointerup" ? windowPosition(e) : [active.x, active.y];
    active = null;
    glut().call("mouse", button, 1, p[0], p[1]);
  }

  function listen() {
    canvas.addEventListener("pointerdown", function (e) {
      e.preventDefault();
      if (active !== null || e.button < 0 || e.button > 2) {
        return;  // only the first pointer drives the program
      }
      canvas.setPointerCapture(e.pointerId);
      let p = windowPosition(e);
      if (e.pointerType === "touch") {
        p = touchTarget(e) || p;
      }
      active = { id: e.pointerId, button: e.button, x: p[0], y: p[1] };
      glut().call("mouse", e.button, 0, p[0], p[1]);
    });
    canvas.addEventListener("pointermove", function (e) {
      if (active === null || e.pointerId !== active.id || e.buttons === 0) {
        return;
      }
      const p = windowPosition(e);
      active.x = p[0];
      active.y = p[1];
      glut().call("motion", p[0], p[1]);
    });
    canvas.addEventListener("pointerup", release);
    canvas.addEventListener("pointercancel", release);
    canvas.addEventListener("lostpointercapture", release);
    canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });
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

  return {
    canvas: canvas,
    report: report,
    page: { start: start, beforeFrame: setBackingStore },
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
})();
