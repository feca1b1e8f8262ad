#include "geometry/curvature.h"

#include <cmath>
#include <cstdint>

#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/tools/toms748_solve.hpp>

namespace {

double cross(Vec2d a, Vec2d b) { return a.x * b.y - a.y * b.x; }
double dot(Vec2d a, Vec2d b) { return a.x * b.x + a.y * b.y; }

// p(t) by Horner's rule.
double evaluate(const double c[], int n, double t) {
    double v = c[n];
    for (int k = n - 1; k >= 0; --k) {
        v = v * t + c[k];
    }
    return v;
}

// B'(t) = A t^2 + B t + C with A = 3(P3 - 3P2 + 3P1 - P0), B = 6(P2 - 2P1 + P0),
// C = 3(P1 - P0).
struct Derivative {
    Vec2d a;
    Vec2d b;
    Vec2d c;
};

Derivative derivativeOf(const Vec2d p[4]) {
    Derivative d;
    d.a = {3.0 * (p[3].x - 3.0 * p[2].x + 3.0 * p[1].x - p[0].x),
           3.0 * (p[3].y - 3.0 * p[2].y + 3.0 * p[1].y - p[0].y)};
    d.b = {6.0 * (p[2].x - 2.0 * p[1].x + p[0].x), 6.0 * (p[2].y - 2.0 * p[1].y + p[0].y)};
    d.c = {3.0 * (p[1].x - p[0].x), 3.0 * (p[1].y - p[0].y)};
    return d;
}

// B' x B'' with B'' = 2A t + B: the cubic terms cancel, leaving
// k(t) |B'|^3 = -(A x B) t^2 + 2 (C x A) t + (C x B).
void crossCoefficients(const Derivative& d, double k[3]) {
    k[0] = cross(d.c, d.b);
    k[1] = 2.0 * cross(d.c, d.a);
    k[2] = -cross(d.a, d.b);
}

// |B'|^2 = (A.A) t^4 + 2 (A.B) t^3 + (B.B + 2 A.C) t^2 + 2 (B.C) t + C.C.
void speedSquaredCoefficients(const Derivative& d, double q[5]) {
    q[0] = dot(d.c, d.c);
    q[1] = 2.0 * dot(d.b, d.c);
    q[2] = dot(d.b, d.b) + 2.0 * dot(d.a, d.c);
    q[3] = 2.0 * dot(d.a, d.b);
    q[4] = dot(d.a, d.a);
}

// Keeps the roots where the curve does not stop.
int withoutStops(const Vec2d p[4], const double* roots, int count, double at[]) {
    const double limit = kStopRatio * controlScale(p);
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const Vec2d d = bezierFirst(p, roots[i]);
        if (std::hypot(d.x, d.y) > limit) {
            at[kept++] = roots[i];
        }
    }
    return kept;
}

}  // namespace

// Roots of p where it changes sign: between two neighbouring extremes of p
// (the sign-changing roots of p', found the same way) p is monotone, so it
// has a root there exactly when its values at the two ends differ in sign;
// each is bracketed and solved by TOMS 748 to the last bits.
int signChangeRoots(const double c[], int n, double lo, double hi, double roots[]) {
    while (n > 0 && c[n] == 0.0) {
        --n;
    }
    if (n < 1) {
        return 0;
    }
    double ends[8];
    int count = 0;
    ends[count++] = lo;
    if (n > 1) {
        double derivative[7];
        for (int k = 1; k <= n; ++k) {
            derivative[k - 1] = k * c[k];
        }
        count += signChangeRoots(derivative, n - 1, lo, hi, ends + 1);
    }
    ends[count++] = hi;
    int found = 0;
    for (int i = 0; i + 1 < count; ++i) {
        const double u = ends[i];
        const double v = ends[i + 1];
        const double fu = evaluate(c, n, u);
        const double fv = evaluate(c, n, v);
        if (fu == 0.0 || fv == 0.0 || (fu < 0.0) == (fv < 0.0)) {
            continue;
        }
        std::uintmax_t iterations = 100;
        const auto f = [&](double t) { return evaluate(c, n, t); };
        const auto r = boost::math::tools::toms748_solve(
            f, u, v, fu, fv, boost::math::tools::eps_tolerance<double>(52), iterations);
        roots[found++] = (r.first + r.second) / 2.0;
    }
    return found;
}

// The inflections: sign changes of B' x B'' (a quadratic) where |B'| > 0.
int curvatureSignChanges(const Vec2d p[4], double at[2]) {
    double k[3];
    crossCoefficients(derivativeOf(p), k);
    double roots[2];
    return withoutStops(p, roots, signChangeRoots(k, 2, 0.0, 1.0, roots), at);
}

// k = X / Q^(3/2) with X = B' x B'' and Q = |B'|^2, so
// dk/dt = (X' Q - (3/2) X Q') / Q^(5/2): its sign is that of the quintic
// N = X' Q - (3/2) X Q', wherever the curve does not stop.
int curvatureTurns(const Vec2d p[4], double at[5]) {
    const Derivative d = derivativeOf(p);
    double x[3];
    double q[5];
    crossCoefficients(d, x);
    speedSquaredCoefficients(d, q);
    const double dx[2] = {x[1], 2.0 * x[2]};
    const double dq[4] = {q[1], 2.0 * q[2], 3.0 * q[3], 4.0 * q[4]};
    double n[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 5; ++j) {
            n[i + j] += dx[i] * q[j];
        }
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            n[i + j] -= 1.5 * x[i] * dq[j];
        }
    }
    double roots[5];
    return withoutStops(p, roots, signChangeRoots(n, 5, 0.0, 1.0, roots), at);
}

// Each sample's frame, and the arc length accumulated piece by piece: the
// speed integrated over [t(k-1), t(k)] by adaptive Gauss-Kronrod (7 and 15
// points) to a relative error of 1e-10, each piece split where the curve
// stops (where |B'| has a kink). A smooth piece is taken at the first
// try; one where the speed dips sharply near a stop is subdivided (a fixed
// rule there was 1.8e-9 of the length off, far outside the window).
void curvatureSamples(const Vec2d p[4], int n, CurvatureSample out[]) {
    double stops[2];
    const int stopCount = curveStops(p, stops);
    const auto speed = [p](double u) {
        const Vec2d d = bezierFirst(p, u);
        return std::hypot(d.x, d.y);
    };
    const auto piece = [&](double from, double to) {
        return boost::math::quadrature::gauss_kronrod<double, 15>::integrate(speed, from, to, 10,
                                                                            1e-10);
    };
    const double scale = controlScale(p);
    double length = 0.0;
    for (int k = 0; k <= n; ++k) {
        const double t = static_cast<double>(k) / n;
        if (k > 0) {
            double from = static_cast<double>(k - 1) / n;
            for (int s = 0; s < stopCount; ++s) {
                if (stops[s] > from && stops[s] < t) {
                    length += piece(from, stops[s]);
                    from = stops[s];
                }
            }
            length += piece(from, t);
        }
        CurvatureSample& sample = out[k];
        sample.t = t;
        sample.point = bezierPoint(p, t);
        sample.arcLength = length;
        const Vec2d d1 = bezierFirst(p, t);
        const Vec2d d2 = bezierSecond(p, t);
        const double v = std::hypot(d1.x, d1.y);
        sample.cusp = v <= kStopRatio * scale;
        if (sample.cusp) {
            sample.tangent = {0.0, 0.0};
            sample.curvature = 0.0;
            continue;
        }
        sample.tangent = {d1.x / v, d1.y / v};
        const double curvature = cross(d1, d2) / (v * v * v);
        sample.curvature = std::fabs(curvature) * scale <= kStraightRatio ? 0.0 : curvature;
    }
}
