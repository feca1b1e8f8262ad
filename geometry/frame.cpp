#include "geometry/frame.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <boost/math/quadrature/gauss_kronrod.hpp>

namespace {

Vec2d sum(Vec2d a, Vec2d b) { return {a.x + b.x, a.y + b.y}; }
Vec2d diff(Vec2d a, Vec2d b) { return {a.x - b.x, a.y - b.y}; }
Vec2d scaled(Vec2d a, double s) { return {a.x * s, a.y * s}; }

}  // namespace

// The largest distance between two control points, or 1 for a point: the
// curve's own scale, against which a speed counts as zero.
double controlScale(const Vec2d p[4]) {
    double scale = 0.0;
    for (int i = 0; i < 4; ++i) {
        for (int j = i + 1; j < 4; ++j) {
            scale = std::max(scale, std::hypot(p[j].x - p[i].x, p[j].y - p[i].y));
        }
    }
    return scale > 0.0 ? scale : 1.0;
}

// B(t) = (1-t)^3 P0 + 3(1-t)^2 t P1 + 3(1-t) t^2 P2 + t^3 P3
Vec2d bezierPoint(const Vec2d p[4], double t) {
    const double u = 1.0 - t;
    const double a = u * u * u;
    const double b = 3.0 * u * u * t;
    const double c = 3.0 * u * t * t;
    const double d = t * t * t;
    return {a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x,
            a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y};
}

// B'(t) = 3[(1-t)^2 (P1-P0) + 2(1-t)t (P2-P1) + t^2 (P3-P2)]
Vec2d bezierFirst(const Vec2d p[4], double t) {
    const double u = 1.0 - t;
    const Vec2d a = diff(p[1], p[0]);
    const Vec2d b = diff(p[2], p[1]);
    const Vec2d c = diff(p[3], p[2]);
    return scaled(sum(sum(scaled(a, u * u), scaled(b, 2.0 * u * t)), scaled(c, t * t)), 3.0);
}

// B''(t) = 6[(1-t) (P2 - 2 P1 + P0) + t (P3 - 2 P2 + P1)]
Vec2d bezierSecond(const Vec2d p[4], double t) {
    const Vec2d a = sum(diff(p[2], scaled(p[1], 2.0)), p[0]);
    const Vec2d b = sum(diff(p[3], scaled(p[2], 2.0)), p[1]);
    return scaled(sum(scaled(a, 1.0 - t), scaled(b, t)), 6.0);
}

// k(t) = (x'y'' - y'x'') / (x'^2 + y'^2)^(3/2); 0 where the speed is zero.
double signedCurvature(const Vec2d p[4], double t) {
    const Vec2d d1 = bezierFirst(p, t);
    const Vec2d d2 = bezierSecond(p, t);
    const double speed = std::hypot(d1.x, d1.y);
    if (speed <= kStopRatio * controlScale(p)) {
        return 0.0;
    }
    return (d1.x * d2.y - d1.y * d2.x) / (speed * speed * speed);
}

// The parameters in (0, 1) where the curve stops (B' = 0, a cusp): common
// roots of x'(t) and y'(t), each a quadratic a t^2 + b t + c with
// a = 3(P3 - 3P2 + 3P1 - P0), b = 6(P2 - 2P1 + P0), c = 3(P1 - P0).
// Returns how many, sorted, in `at` (at most 2).
int curveStops(const Vec2d p[4], double at[2]) {
    const double limit = kStopRatio * controlScale(p);
    const auto coefficients = [&](double Vec2d::*axis, double k[3]) {
        k[0] = 3.0 * (p[3].*axis - 3.0 * p[2].*axis + 3.0 * p[1].*axis - p[0].*axis);
        k[1] = 6.0 * (p[2].*axis - 2.0 * p[1].*axis + p[0].*axis);
        k[2] = 3.0 * (p[1].*axis - p[0].*axis);
    };
    double kx[3];
    double ky[3];
    coefficients(&Vec2d::x, kx);
    coefficients(&Vec2d::y, ky);
    double candidates[4];
    int n = 0;
    for (const double* k : {kx, ky}) {
        if (k[0] != 0.0) {
            const double d = k[1] * k[1] - 4.0 * k[0] * k[2];
            if (d >= 0.0) {
                const double r = std::sqrt(d);
                candidates[n++] = (-k[1] - r) / (2.0 * k[0]);
                candidates[n++] = (-k[1] + r) / (2.0 * k[0]);
            }
        } else if (k[1] != 0.0) {
            candidates[n++] = -k[2] / k[1];
        }
    }
    int count = 0;
    for (int i = 0; i < n; ++i) {
        const double t = candidates[i];
        if (t > 0.0 && t < 1.0 && count < 2) {
            const Vec2d d = bezierFirst(p, t);
            bool known = false;
            for (int j = 0; j < count; ++j) {
                known = known || std::fabs(at[j] - t) < 1e-12;
            }
            if (!known && std::hypot(d.x, d.y) <= limit) {
                at[count++] = t;
            }
        }
    }
    if (count == 2 && at[1] < at[0]) {
        std::swap(at[0], at[1]);
    }
    return count;
}

// s(t) = integral from 0 to t of |B'(u)| du, by adaptive Gauss-Kronrod
// (15-point rule, 30-point Kronrod extension) to a relative error of 1e-10,
// in pieces split where the curve stops, so that each piece's integrand is
// smooth (|B'| has a kink at a cusp).
double arcLengthTo(const Vec2d p[4], double t) {
    if (!(t > 0.0)) {
        return 0.0;
    }
    const double end = std::min(t, 1.0);
    const auto speed = [p](double u) {
        const Vec2d d = bezierFirst(p, u);
        return std::hypot(d.x, d.y);
    };
    double stops[2];
    const int count = curveStops(p, stops);
    double length = 0.0;
    double from = 0.0;
    for (int i = 0; i <= count; ++i) {
        const double to = i < count ? std::min(stops[i], end) : end;
        if (to - from > 1e-9) {
            double error = 0.0;
            length += boost::math::quadrature::gauss_kronrod<double, 31>::integrate(
                speed, from, to, 20, 1e-10, &error);
        } else if (to > from) {
            // A sliver beside a stop, where the speed is nearly zero and a
            // relative tolerance cannot be met in rounding: the midpoint
            // rule is exact to far below a pixel's billionth.
            length += speed((from + to) / 2.0) * (to - from);
        }
        from = std::max(from, to);
    }
    return length;
}

CurveFrame curveFrame(const Vec2d p[4], double t) {
    CurveFrame f{};
    f.t = t;
    f.point = bezierPoint(p, t);
    f.d1 = bezierFirst(p, t);
    f.d2 = bezierSecond(p, t);
    f.speed = std::hypot(f.d1.x, f.d1.y);
    f.arcLength = arcLengthTo(p, t);
    f.length = t >= 1.0 ? f.arcLength : arcLengthTo(p, 1.0);
    const double scale = controlScale(p);
    f.cusp = f.speed <= kStopRatio * scale;
    if (f.cusp) {
        f.straight = true;
        return f;
    }
    f.tangent = scaled(f.d1, 1.0 / f.speed);
    f.normal = {-f.tangent.y, f.tangent.x};
    f.curvature = (f.d1.x * f.d2.y - f.d1.y * f.d2.x) / (f.speed * f.speed * f.speed);
    f.straight = std::fabs(f.curvature) * scale <= kStraightRatio;
    if (f.straight) {
        f.curvature = 0.0;
        return f;
    }
    f.radius = 1.0 / std::fabs(f.curvature);
    f.centre = sum(f.point, scaled(f.normal, 1.0 / f.curvature));
    return f;
}
