// Prints the double-precision readout of many curves at many parameters,
// one line each: what the page's WebAssembly must give as the native build
// does (compared within rounding by tests/tools/compare_frames.mjs).
#include <cstdint>
#include <cstdio>

#include "geometry/frame.h"

namespace {

std::uint32_t nextRandom(std::uint32_t& s) {
    s = s * 1664525u + 1013904223u;
    return s >> 8;
}

void dump(const Vec2d p[4]) {
    const double ts[] = {0.0, 0.1, 0.25, 0.3125, 0.5, 0.5000000000000002, 0.7, 0.9, 1.0};
    for (double t : ts) {
        const CurveFrame f = curveFrame(p, t);
        std::printf("%.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g t=%.17g cusp=%d straight=%d "
                    "%.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g "
                    "%.17g %.17g %.17g %.17g %.17g\n",
                    p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y, t,
                    f.cusp ? 1 : 0, f.straight ? 1 : 0, f.point.x, f.point.y, f.d1.x, f.d1.y,
                    f.d2.x, f.d2.y, f.speed, f.tangent.x, f.tangent.y, f.normal.x, f.normal.y,
                    f.curvature, f.radius, f.centre.x, f.centre.y, f.arcLength, f.length);
    }
}

}  // namespace

int main() {
    const Vec2d known[][4] = {
        {{50, 100}, {200, 300}, {400, 300}, {550, 100}},    // the default arch
        {{100, 100}, {300, 400}, {300, 0}, {500, 300}},     // an S-curve
        {{50, 100}, {600, 400}, {0, 400}, {550, 100}},      // the loop
        {{50, 100}, {550, 400}, {50, 400}, {550, 100}},     // the cusp
        {{0, 0}, {100, 50}, {200, 100}, {300, 150}},        // a straight line
        {{320, 240}, {320, 240}, {320, 240}, {320, 240}},   // a point
        {{-30000, 30000}, {32767, -32768}, {0, 12}, {5, 5}}, // far outside the window
    };
    for (const auto& p : known) {
        dump(p);
    }
    std::uint32_t s = 12345u;
    for (int n = 0; n < 300; ++n) {
        Vec2d p[4];
        for (Vec2d& v : p) {
            v.x = static_cast<double>(nextRandom(s) % 1400) - 380.0;
            v.y = static_cast<double>(nextRandom(s) % 1100) - 310.0;
        }
        dump(p);
    }
    return 0;
}
