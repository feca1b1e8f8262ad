// Picking and dragging control points with the mouse.
#pragma once

// The control point a left press at window position (x, y), y from the
// top, picks: the first within reach, or -1 when none is.
int pickAt(int x, int y);

void onMouse(int button, int state, int x, int y);
void onMotion(int x, int y);
