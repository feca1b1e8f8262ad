// The curve's double-precision geometry for the page's script: the readout
// of the current curve at any parameter (the cursor's point, frame,
// curvature and lengths), and its point alone (for the sound). Each call
// hands its result to the page as a plain object on Module.geometry.
#include <emscripten.h>

#include "app/state.h"
#include "geometry/frame.h"
#include "web/web.h"

EM_JS(void, webGeometryInit, (), {
    Module.geometry = {
        frame : null,
        point : null,
        // The readout at t, in window pixels with y up.
        frameAt : function(t) {
            _webCurveFrame(t);
            return Module.geometry.frame;
        },
        // The curve's point at t, as [x, y].
        pointAt : function(t) {
            _webCurvePoint(t);
            return Module.geometry.point;
        },
    };
});

EM_JS(void, webGiveFrame,
      (double t, int cusp, int straight, double px, double py, double tx, double ty, double nx,
       double ny, double curvature, double radius, double cx, double cy, double arcLength,
       double length, double speed),
      {
          Module.geometry.frame = {
              t : t,
              cusp : cusp !== 0,
              straight : straight !== 0,
              point : [ px, py ],
              tangent : [ tx, ty ],
              normal : [ nx, ny ],
              curvature : curvature,
              radius : radius,
              centre : [ cx, cy ],
              arcLength : arcLength,
              length : length,
              speed : speed,
          };
      });

EM_JS(void, webGivePoint, (double x, double y), { Module.geometry.point = [ x, y ]; });

namespace {

void currentCurve(Vec2d p[4]) {
    for (int i = 0; i < 4; ++i) {
        p[i] = {static_cast<double>(ctrlPoints[i].x), static_cast<double>(ctrlPoints[i].y)};
    }
}

}  // namespace

extern "C" {

void webGeometryStart() {
    webGeometryInit();
}

EMSCRIPTEN_KEEPALIVE void webCurveFrame(double t) {
    Vec2d p[4];
    currentCurve(p);
    const CurveFrame f = curveFrame(p, t);
    webGiveFrame(f.t, f.cusp ? 1 : 0, f.straight ? 1 : 0, f.point.x, f.point.y, f.tangent.x,
                 f.tangent.y, f.normal.x, f.normal.y, f.curvature, f.radius, f.centre.x,
                 f.centre.y, f.arcLength, f.length, f.speed);
}

EMSCRIPTEN_KEEPALIVE void webCurvePoint(double t) {
    Vec2d p[4];
    currentCurve(p);
    const Vec2d b = bezierPoint(p, t);
    webGivePoint(b.x, b.y);
}

}  // extern "C"
