// The curve's double-precision geometry for the page's script: the readout
// of the current curve at any parameter (the cursor's point, frame,
// curvature and lengths), its point alone (for the sound), and its
// curvature along the whole curve (for the plot, table, file and comb).
// Each call hands its result to the page as a plain object on
// Module.geometry.
#include <emscripten.h>

#include <vector>

#include "app/state.h"
#include "geometry/curvature.h"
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
        // The curvature along the curve: n + 1 samples at t = k / n, eight
        // numbers each (t, x, y, tangent x, y, curvature, arc length, 1 at a
        // stop), and where it changes sign, turns or stops.
        curvatureAlong : function(n) {
            _webCurvature(n);
            return Module.geometry.along;
        },
    };
});

EM_JS(void, webGiveCurvature,
      (const double* samples, int count, const double* changes, int changeCount,
       const double* turns, int turnCount, const double* stops, int stopCount),
      {
          const list = function(at, n) {
              return Array.from(HEAPF64.subarray(at >> 3, (at >> 3) + n));
          };
          Module.geometry.along = {
              samples : HEAPF64.slice(samples >> 3, (samples >> 3) + 8 * count),
              signChanges : list(changes, changeCount),
              turns : list(turns, turnCount),
              stops : list(stops, stopCount),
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

EMSCRIPTEN_KEEPALIVE void webCurvature(int n) {
    Vec2d p[4];
    currentCurve(p);
    std::vector<CurvatureSample> samples(n + 1);
    curvatureSamples(p, n, samples.data());
    std::vector<double> flat;
    flat.reserve(8 * samples.size());
    for (const CurvatureSample& s : samples) {
        flat.insert(flat.end(), {s.t, s.point.x, s.point.y, s.tangent.x, s.tangent.y, s.curvature,
                                 s.arcLength, s.cusp ? 1.0 : 0.0});
    }
    double changes[2];
    double turns[5];
    double stops[2];
    const int changeCount = curvatureSignChanges(p, changes);
    const int turnCount = curvatureTurns(p, turns);
    const int stopCount = curveStops(p, stops);
    webGiveCurvature(flat.data(), n + 1, changes, changeCount, turns, turnCount, stops, stopCount);
}

EMSCRIPTEN_KEEPALIVE void webCurvePoint(double t) {
    Vec2d p[4];
    currentCurve(p);
    const Vec2d b = bezierPoint(p, t);
    webGivePoint(b.x, b.y);
}

}  // extern "C"
