// The curvature along the whole curve in double precision: where it
// changes sign and where it turns, found by root finding, against closed
// forms and symmetry; and the samples' arc lengths against the adaptive
// quadrature and a closed form.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/curvature.h"

namespace {

struct Case {
    const char* name;
    Vec2d p[4];
    std::vector<double> signChanges;  // exact where known, else NAN: checked by symmetry
    std::vector<double> turns;
};

// The parabola y = 2x - x^2/100 from the quadratic (0, 0), (100, 200),
// (200, 0) raised to a cubic: its curvature is largest at its vertex, t 0.5.
const Case kCases[] = {
    {"default arch", {{50, 100}, {200, 300}, {400, 300}, {550, 100}}, {}, {0.5}},
    {"parabola", {{0, 0}, {200.0 / 3.0, 400.0 / 3.0}, {400.0 / 3.0, 400.0 / 3.0}, {200, 0}}, {}, {0.5}},
    // Symmetric about its midpoint (300, 200): an inflection at 0.5, turns in pairs t, 1 - t.
    {"S-curve", {{100, 100}, {300, 400}, {300, 0}, {500, 300}}, {0.5}, {NAN, NAN}},
    // Symmetric about x = 300: inflections and turns in pairs t, 1 - t, and a turn at 0.5.
    {"arch with two inflections", {{50, 100}, {500, 400}, {100, 400}, {550, 100}}, {NAN, NAN},
     {NAN, 0.5, NAN}},
    // The loop: symmetric about x = 300, bending one way all along, most
    // sharply at its middle.
    {"loop", {{50, 100}, {600, 400}, {0, 400}, {550, 100}}, {}, {0.5}},
    // k runs to infinity at the cusp (t 0.5), monotone on each side: the
    // cusp is no turn, since the curve stops there.
    {"cusp", {{50, 100}, {550, 400}, {50, 400}, {550, 100}}, {}, {}},
    {"straight line", {{0, 0}, {100, 50}, {200, 100}, {300, 150}}, {}, {}},
};

// Whether k(t) has a local extreme at t: both neighbours lower, or both higher.
bool extremeAt(const Vec2d p[4], double t) {
    const double h = 1e-5;
    const double k = signedCurvature(p, t);
    const double before = signedCurvature(p, t - h) - k;
    const double after = signedCurvature(p, t + h) - k;
    return (before < 0.0) == (after < 0.0);
}

void expectFound(const Case& c, const std::vector<double>& want, const double* got, int count,
                 const char* what) {
    ASSERT_EQ(count, static_cast<int>(want.size())) << c.name << ": " << what;
    for (int i = 0; i < count; ++i) {
        EXPECT_GT(got[i], 0.0) << c.name;
        EXPECT_LT(got[i], 1.0) << c.name;
        if (i > 0) {
            EXPECT_LT(got[i - 1], got[i]) << c.name << ": " << what << " ascending";
        }
        if (!std::isnan(want[i])) {
            EXPECT_NEAR(got[i], want[i], 1e-12) << c.name << ": " << what << " " << i;
        } else {
            // Symmetric curves: each root's mirror is a root too.
            EXPECT_NEAR(got[i] + got[count - 1 - i], 1.0, 1e-12) << c.name << ": " << what;
        }
    }
}

TEST(CurvatureAlong, SignChangesAndTurnsOfKnownCurves) {
    for (const Case& c : kCases) {
        double changes[2];
        double turns[5];
        const int changeCount = curvatureSignChanges(c.p, changes);
        const int turnCount = curvatureTurns(c.p, turns);
        expectFound(c, c.signChanges, changes, changeCount, "sign changes");
        expectFound(c, c.turns, turns, turnCount, "turns");
        for (int i = 0; i < changeCount; ++i) {
            const double t = changes[i];
            EXPECT_NE(signedCurvature(c.p, t - 1e-6) < 0.0, signedCurvature(c.p, t + 1e-6) < 0.0)
                << c.name << " at " << t;
        }
        for (int i = 0; i < turnCount; ++i) {
            EXPECT_TRUE(extremeAt(c.p, turns[i])) << c.name << ": no extreme at " << turns[i];
        }
    }
}

// A curve the program's sampled search lists no curvature extreme for
// (two of them 0.004 apart, inside one step of its 101 samples of [0, 1]):
// the root finding finds both, a maximum and a minimum of k.
TEST(CurvatureAlong, FindsTheCloseTurnsASampledSearchMisses) {
    const Vec2d p[4] = {{26, 110}, {139, 317}, {424, 353}, {441, 357}};
    double turns[5];
    ASSERT_EQ(curvatureTurns(p, turns), 2);
    EXPECT_NEAR(turns[0], 0.768062, 1e-6);
    EXPECT_NEAR(turns[1], 0.771868, 1e-6);
    EXPECT_TRUE(extremeAt(p, turns[0]));
    EXPECT_TRUE(extremeAt(p, turns[1]));
    // One a maximum of |k|, the other a minimum: k between them is below
    // the one and above the other.
    const double mid = signedCurvature(p, (turns[0] + turns[1]) / 2.0);
    const double a = signedCurvature(p, turns[0]);
    const double b = signedCurvature(p, turns[1]);
    EXPECT_TRUE((mid - a) * (mid - b) < 0.0);
}

// Points far outside the window (coordinates a pointer can report): what
// is found is still a sign change or an extreme of k, and every sample is
// finite and agrees with the readout.
TEST(CurvatureAlong, PointsFarOutsideTheWindow) {
    const Vec2d p[4] = {{-30000, 30000}, {32767, -32768}, {0, 12}, {5, 5}};
    double changes[2];
    double turns[5];
    const int changeCount = curvatureSignChanges(p, changes);
    const int turnCount = curvatureTurns(p, turns);
    EXPECT_GE(changeCount + turnCount, 1);
    for (int i = 0; i < changeCount; ++i) {
        EXPECT_NE(signedCurvature(p, changes[i] - 1e-6) < 0.0, signedCurvature(p, changes[i] + 1e-6) < 0.0);
    }
    for (int i = 0; i < turnCount; ++i) {
        EXPECT_TRUE(extremeAt(p, turns[i])) << turns[i];
    }
    std::vector<CurvatureSample> s(1001);
    curvatureSamples(p, 1000, s.data());
    const double length = arcLengthTo(p, 1.0);
    for (int k = 0; k <= 1000; k += 100) {
        EXPECT_TRUE(std::isfinite(s[k].curvature) && std::isfinite(s[k].arcLength));
        EXPECT_NEAR(s[k].arcLength, curveFrame(p, s[k].t).arcLength, 1e-9 * length);
    }
}

TEST(CurvatureAlong, SignChangeRootsOfPolynomials) {
    struct Poly {
        std::vector<double> c;  // ascending powers
        std::vector<double> roots;
        double within;
    };
    const Poly polys[] = {
        // (t - 0.2)(t - 0.5)(t - 0.9) = t^3 - 1.6 t^2 + 0.73 t - 0.09
        {{-0.09, 0.73, -1.6, 1.0}, {0.2, 0.5, 0.9}, 1e-12},
        {{0.25, -1.0, 1.0}, {}, 0.0},  // (t - 0.5)^2 touches zero: no sign change
        // (t - 0.3)^3 changes sign once; so flat there that rounding in its
        // coefficients moves the root by about the cube root of 1e-16
        {{-0.027, 0.27, -0.9, 1.0}, {0.3}, 1e-5},
        {{-0.5, 1.0}, {0.5}, 1e-15},
        {{1.0, 0.0, 0.0}, {}, 0.0},   // a constant
        {{0.0, 1.0, -1.0}, {}, 0.0},  // t (1 - t): roots only at the ends
    };
    for (const Poly& p : polys) {
        double roots[8];
        const int n = signChangeRoots(p.c.data(), static_cast<int>(p.c.size()) - 1, 0.0, 1.0, roots);
        ASSERT_EQ(n, static_cast<int>(p.roots.size()));
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(roots[i], p.roots[i], p.within);
        }
    }
}

TEST(CurvatureAlong, SamplesAgreeWithTheReadoutAndTheParabolasLength) {
    for (const Case& c : kCases) {
        const int n = 1000;
        std::vector<CurvatureSample> s(n + 1);
        curvatureSamples(c.p, n, s.data());
        const double length = arcLengthTo(c.p, 1.0);
        for (int k = 0; k <= n; k += 50) {
            const CurveFrame f = curveFrame(c.p, s[k].t);
            EXPECT_EQ(s[k].t, k / 1000.0);
            EXPECT_NEAR(s[k].arcLength, f.arcLength, 1e-9 * length) << c.name << " at " << s[k].t;
            EXPECT_EQ(s[k].cusp, f.cusp) << c.name;
            EXPECT_NEAR(s[k].curvature, f.curvature, 1e-12) << c.name;
            EXPECT_NEAR(s[k].point.x, f.point.x, 1e-9) << c.name;
            if (!f.cusp) {
                EXPECT_NEAR(s[k].tangent.x, f.tangent.x, 1e-12) << c.name;
            }
        }
        for (int k = 1; k <= n; ++k) {
            EXPECT_GE(s[k].arcLength, s[k - 1].arcLength) << c.name;
        }
    }
    // The parabola y = 2x - x^2/100 over x in [0, 200]: with u = 2 - x/50,
    // L = 50 (u sqrt(1 + u^2) + asinh u) from u = 0 to 2, twice over.
    const Case& parabola = kCases[1];
    std::vector<CurvatureSample> s(1001);
    curvatureSamples(parabola.p, 1000, s.data());
    EXPECT_NEAR(s[1000].arcLength, 50.0 * (2.0 * std::sqrt(5.0) + std::asinh(2.0)), 1e-9);
    EXPECT_NEAR(s[500].curvature, -0.02, 1e-15);
    // At the cusp the sample says so, and its arc length is finite.
    std::vector<CurvatureSample> cusp(1001);
    curvatureSamples(kCases[5].p, 1000, cusp.data());
    EXPECT_TRUE(cusp[500].cusp);
    EXPECT_TRUE(std::isfinite(cusp[1000].arcLength));
    // With 999 pieces the cusp (t 0.5) falls inside one, where |B'| has a
    // kink: that piece is split there, and the length stays exact.
    std::vector<CurvatureSample> odd(1000);
    curvatureSamples(kCases[5].p, 999, odd.data());
    const double whole = arcLengthTo(kCases[5].p, 1.0);
    EXPECT_NEAR(odd[999].arcLength, whole, 1e-10 * whole);
    EXPECT_NEAR(odd[499].arcLength, arcLengthTo(kCases[5].p, 499.0 / 999.0), 1e-10 * whole);
}

}  // namespace
