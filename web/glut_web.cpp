// The GLUT calls the program makes, on a web page: the window is the page's
// canvas (the page's script in web/page/ sizes it and routes the pointer to the
// callbacks), and a requested redisplay runs on the next animation frame.
#include <emscripten.h>

#include "app/gl.h"
#include "app/state.h"
#include "input/mouse.h"
#include "web/web.h"

// The registered callbacks, kept on the JS side as function-table entries,
// with the calls the page makes: a callback by name, a redisplay request,
// a control point's position (for touch targets, the ring and the status),
// the point a left press would pick, and the point being dragged.
EM_JS(void, glutWebInit, (), {
    Module.glut = {
        reshape : 0,
        display : 0,
        mouse : 0,
        motion : 0,
        pending : false,
        width : 640,
        height : 480,
        call : function(name, a, b, c, d) {
            const fn = Module.glut[name];
            if (fn) {
                wasmTable.get(fn)(a, b, c, d);
            }
        },
        postRedisplay : function() { _glutPostRedisplay(); },
        controlPoint : function(i) {
            const p = (_webControlPoints() >> 2) + 2 * i;
            return [ HEAPF32[p], HEAPF32[p + 1] ];
        },
        pickAt : function(x, y) { return _webPickAt(x, y); },
        pickedPoint : function() { return _webPickedPoint(); },
    };
});

EM_JS(void, glutWebSet, (int which, void* fn), {
    const names = [ "reshape", "display", "mouse", "motion" ];
    Module.glut[names[which]] = fn;
});

EM_JS(void, glutWebPostRedisplay, (), {
    const g = Module.glut;
    if (g.pending) {
        return;
    }
    g.pending = true;
    requestAnimationFrame(function() {
        g.pending = false;
        Module.page.beforeFrame();
        g.call("display");
        Module.page.afterFrame();
    });
});

EM_JS(void, glutWebRun, (), { Module.page.start(); });

static const int kReshape = 0;
static const int kDisplay = 1;
static const int kMouse = 2;
static const int kMotion = 3;

extern "C" {

// The control points as x0, y0, .. x3, y3 in window pixels (y up).
EMSCRIPTEN_KEEPALIVE const float* webControlPoints() {
    return &ctrlPoints[0].x;
}

// The control point a left press at window position (x, y), y from the top,
// would pick, or -1; nothing changes.
EMSCRIPTEN_KEEPALIVE int webPickAt(int x, int y) {
    return pickAt(x, y);
}

// The control point being dragged, or -1.
EMSCRIPTEN_KEEPALIVE int webPickedPoint() {
    return pickedPoint;
}

void glutInit(int*, char**) {
    glutWebInit();
    webGeometryStart();
}

void glutInitDisplayMode(unsigned int) {}
void glutInitWindowPosition(int, int) {}  // the page places the canvas

// The window's first size; the page makes the canvas this size when the
// loop starts.
void glutInitWindowSize(int width, int height) {
    EM_ASM({ Module.glut.width = $0; Module.glut.height = $1; }, width, height);
}

int glutCreateWindow(const char*) {
    webCanvasInit();
    return 1;
}

void glutReshapeFunc(void (*fn)(int, int)) {
    glutWebSet(kReshape, reinterpret_cast<void*>(fn));
}

void glutDisplayFunc(void (*fn)(void)) {
    glutWebSet(kDisplay, reinterpret_cast<void*>(fn));
}

void glutMouseFunc(void (*fn)(int, int, int, int)) {
    glutWebSet(kMouse, reinterpret_cast<void*>(fn));
}

void glutMotionFunc(void (*fn)(int, int)) {
    glutWebSet(kMotion, reinterpret_cast<void*>(fn));
}

// Returns: the browser's event loop takes over, and the program's state
// lives on with the page.
void glutMainLoop() {
    glutWebRun();
}

EMSCRIPTEN_KEEPALIVE void glutPostRedisplay() {
    glutWebPostRedisplay();
}

void glutSwapBuffers() {}  // the canvas shows what was drawn when the frame ends

}  // extern "C"
