// The curve at any parameter in double precision, against closed forms.
#include <cmath>
#include <cstdio>

#include <gtest/gtest.h>

#include "geometry/frame.h"

namespace {

struct Curve {
    Vec2d p[4];
};

const Curve kDefault{{{50, 100}, {200, 300}, {400, 300}, {550, 100}}};
const Curve kCusp{{{50, 100}, {550, 400}, {50, 400}, {550, 100}}};
// Evenly spaced on a line: constant speed, no curvature.
const Curve kLine{{{0, 0}, {100, 50}, {200, 100}, {300, 150}}};
// The parabola through the quadratic (0, 0), (100, 200), (200, 0), raised
// to a cubic: P1 = Q0 + 2/3 (Q1 - Q0), P2 = Q2 + 2/3 (Q1 - Q2).
const Curve kParabola{{{0, 0}, {200.0 / 3.0, 400.0 / 3.0}, {400.0 / 3.0, 400.0 / 3.0}, {200, 0}}};

// The same curve scaled by k about the origin and moved by (dx, dy).
Curve moved(const Curve& c, double k, double dx, double dy) {
    Curve m = c;
    for (Vec2d& v : m.p) {
        v = {v.x * k + dx, v.y * k + dy};
    }
    return m;
}

// Composite Simpson's rule over n intervals of |B'| from a to b: an
// independent length, for curves with no closed form.
double simpsonLength(const Curve& c, double a, double b, int n) {
    const auto speed = [&](double t) {
        const Vec2d d = bezierFirst(c.p, t);
        return std::hypot(d.x, d.y);
    };
    const double h = (b - a) / n;
    double s = speed(a) + speed(b);
    for (int i = 1; i < n; ++i) {
        s += speed(a + i * h) * (i % 2 ? 4.0 : 2.0);
    }
    return s * h / 3.0;
}

bool finite(const CurveFrame& f) {
    const double all[] = {f.point.x, f.point.y, f.d1.x, f.d1.y, f.d2.x, f.d2.y, f.speed,
                          f.tangent.x, f.tangent.y, f.normal.x, f.normal.y, f.curvature,
                          f.radius, f.centre.x, f.centre.y, f.arcLength, f.length};
    for (double v : all) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The default arch at t = 0.5: B = (300, 250), B' = (525, 0), B'' = (0, -1200),
// so the curvature is -1200 / 525^2 and the centre lies 229.6875 below.
TEST(CurveFrame, DefaultArchAtItsMiddle) {
    const CurveFrame f = curveFrame(kDefault.p, 0.5);
    EXPECT_DOUBLE_EQ(f.point.x, 300.0);
    EXPECT_DOUBLE_EQ(f.point.y, 250.0);
    EXPECT_DOUBLE_EQ(f.d1.x, 525.0);
    EXPECT_DOUBLE_EQ(f.d1.y, 0.0);
    EXPECT_DOUBLE_EQ(f.d2.x, 0.0);
    EXPECT_DOUBLE_EQ(f.d2.y, -1200.0);
    EXPECT_DOUBLE_EQ(f.tangent.x, 1.0);
    EXPECT_DOUBLE_EQ(f.normal.y, 1.0);
    EXPECT_DOUBLE_EQ(f.curvature, -1200.0 / (525.0 * 525.0));
    EXPECT_DOUBLE_EQ(f.radius, 229.6875);
    EXPECT_DOUBLE_EQ(f.centre.x, 300.0);
    EXPECT_DOUBLE_EQ(f.centre.y, 250.0 - 229.6875);
    EXPECT_FALSE(f.cusp);
    EXPECT_FALSE(f.straight);
    // Symmetric about x = 300: half the length to the middle.
    EXPECT_NEAR(f.arcLength, f.length / 2.0, 1e-9 * f.length);
    EXPECT_NEAR(f.length, simpsonLength(kDefault, 0.0, 1.0, 200000), 1e-9 * f.length);
}

// Known lengths and curvatures from closed forms, at several parameters.
TEST(CurveFrame, ClosedForms) {
    const double chord = std::hypot(300.0, 150.0);
    // The parabola's speed is sqrt(a^2 + v^2) with a = 200, v = 400 - 800t,
    // so s(t) = (1/800) [F(400) - F(v)], F(v) = v/2 sqrt(a^2 + v^2) + a^2/2 asinh(v/a).
    const auto F = [](double v) {
        return v / 2.0 * std::hypot(200.0, v) + 200.0 * 200.0 / 2.0 * std::asinh(v / 200.0);
    };
    const double parabola = (F(400.0) - F(-400.0)) / 800.0;
    for (double t : {0.0, 0.1, 0.25, 0.5, 0.8125, 1.0}) {
        const CurveFrame line = curveFrame(kLine.p, t);
        EXPECT_TRUE(line.straight) << t;
        EXPECT_EQ(line.curvature, 0.0) << t;
        EXPECT_NEAR(line.length, chord, 1e-9 * chord) << t;
        EXPECT_NEAR(line.arcLength, t * chord, 1e-9 * chord) << t;
        EXPECT_NEAR(line.tangent.x, 300.0 / chord, 1e-15) << t;

        const CurveFrame p = curveFrame(kParabola.p, t);
        const double u = 400.0 - 800.0 * t;
        const double speed = std::hypot(200.0, u);
        // k = x'y'' - y'x'' over speed^3, with B' = (200, u), B'' = (0, -800).
        EXPECT_NEAR(p.curvature, -160000.0 / (speed * speed * speed), 1e-15) << t;
        EXPECT_NEAR(p.arcLength, (F(400.0) - F(u)) / 800.0, 1e-9 * parabola) << t;
        EXPECT_NEAR(p.length, parabola, 1e-9 * parabola) << t;
    }
    // The parabola's vertex: radius 1/0.02 = 50, centre 50 below.
    const CurveFrame vertex = curveFrame(kParabola.p, 0.5);
    EXPECT_DOUBLE_EQ(vertex.radius, 50.0);
    EXPECT_DOUBLE_EQ(vertex.centre.y, 100.0 - 50.0);
}

// The cusp stops at t = 0.5: no tangent, normal or curvature there, a
// finite length either side, and nothing infinite anywhere.
TEST(CurveFrame, CuspAndPoint) {
    const CurveFrame stop = curveFrame(kCusp.p, 0.5);
    EXPECT_TRUE(stop.cusp);
    EXPECT_EQ(stop.speed, 0.0);
    EXPECT_TRUE(finite(stop));
    const double half = simpsonLength(kCusp, 0.0, 0.5, 200000);
    EXPECT_NEAR(stop.arcLength, half, 1e-9 * 2.0 * half);
    EXPECT_NEAR(stop.length, 2.0 * half, 1e-9 * 2.0 * half);
    for (double t : {0.0, 0.25, 0.4999, 0.5001, 0.75, 1.0}) {
        const CurveFrame f = curveFrame(kCusp.p, t);
        EXPECT_FALSE(f.cusp) << t;
        EXPECT_TRUE(finite(f)) << t;
    }
    const Curve dot{{{320, 240}, {320, 240}, {320, 240}, {320, 240}}};
    for (double t : {0.0, 0.5, 1.0}) {
        const CurveFrame f = curveFrame(dot.p, t);
        EXPECT_TRUE(f.cusp) << t;
        EXPECT_EQ(f.length, 0.0) << t;
        EXPECT_EQ(f.arcLength, 0.0) << t;
        EXPECT_TRUE(finite(f)) << t;
    }
}

// The loop crosses itself; it is symmetric about x = 300 (a mirror image
// run backwards), so the curvature at t and 1 - t is the same and half the
// length lies on either side of t = 0.5.
TEST(CurveFrame, Loop) {
    const Curve loop{{{50, 100}, {600, 400}, {0, 400}, {550, 100}}};
    const double length = simpsonLength(loop, 0.0, 1.0, 200000);
    for (double t : {0.05, 0.2, 0.35, 0.45}) {
        const CurveFrame a = curveFrame(loop.p, t);
        const CurveFrame b = curveFrame(loop.p, 1.0 - t);
        EXPECT_NEAR(a.curvature, b.curvature, 1e-12 * std::fabs(a.curvature)) << t;
        EXPECT_NEAR(a.arcLength + b.arcLength, length, 1e-9 * length) << t;
        EXPECT_NEAR(a.arcLength, simpsonLength(loop, 0.0, t, 200000), 1e-9 * length) << t;
        EXPECT_TRUE(finite(a)) << t;
    }
    EXPECT_NEAR(curveFrame(loop.p, 0.5).arcLength, length / 2.0, 1e-9 * length);
}

// Far outside the window: scaling the curve by k scales lengths by k and
// curvature by 1/k; moving it changes neither.
TEST(CurveFrame, FarOutsideTheWindow) {
    const Curve far = moved(kDefault, 50.0, -20000.0, 30000.0);
    for (double t : {0.0, 0.3125, 0.5, 0.9}) {
        const CurveFrame a = curveFrame(kDefault.p, t);
        const CurveFrame b = curveFrame(far.p, t);
        EXPECT_NEAR(b.length, 50.0 * a.length, 1e-9 * b.length) << t;
        EXPECT_NEAR(b.arcLength, 50.0 * a.arcLength, 1e-9 * b.length) << t;
        EXPECT_NEAR(b.curvature * 50.0, a.curvature, 1e-12 * std::fabs(a.curvature)) << t;
        EXPECT_NEAR(b.tangent.x, a.tangent.x, 1e-12) << t;
        EXPECT_TRUE(finite(b)) << t;
    }
}

// The signed curvature on its own agrees with the frame's, and is 0 at a
// stop.
TEST(CurveFrame, SignedCurvature) {
    for (double t : {0.0, 0.2, 0.5, 0.7, 1.0}) {
        EXPECT_EQ(signedCurvature(kDefault.p, t), curveFrame(kDefault.p, t).curvature) << t;
    }
    EXPECT_EQ(signedCurvature(kCusp.p, 0.5), 0.0);
    // An S-curve bends right (clockwise, y up), then left.
    const Curve s{{{100, 100}, {300, 400}, {300, 0}, {500, 300}}};
    EXPECT_LT(signedCurvature(s.p, 0.1), 0.0);
    EXPECT_GT(signedCurvature(s.p, 0.9), 0.0);
}
