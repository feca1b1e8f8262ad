// ---- Driving the program: presses, moves and releases as a mouse gives ----
// The pointer and the keyboard reach the program only through these, as
// GLUT's mouse and motion callbacks with window pixels (y from the top),
// so the program cannot tell a key from a mouse.

const LEFT = 0;
const ring = document.getElementById("ring");
let selected = -1;  // the point a click selected: the next click away moves it

function press(button, p) {
  glut().call("mouse", button, 0, p[0], p[1]);
  updateRing();
}

function move(p) {
  glut().call("motion", p[0], p[1]);
}

function releaseAt(button, p) {
  glut().call("mouse", button, 1, p[0], p[1]);
  updateRing();
}

function select(i) {
  selected = i;
  updateRing();
}

// The ring marks the point being moved (the one the program picked, which
// may be another lying within reach of the press), or else the selected
// one. It is the page's, over the canvas: the program's picture stays as
// the program drew it.
function updateRing() {
  const picked = glut().pickedPoint();
  const i = picked >= 0 ? picked : selected;
  if (i < 0) {
    ring.hidden = true;
    return;
  }
  const p = glut().controlPoint(i);
  ring.style.transform = "translate(" + p[0] + "px, " + (glut().height - p[1]) + "px)";
  ring.hidden = false;
}
