// The curve at any parameter, in double precision: its point, derivatives,
// frame, curvature and arc length, for the page's cursor and curvature
// views. Apart from the float analysis the display pass runs (which keeps
// its own arithmetic and its own results).
#pragma once

struct Vec2d {
    double x;
    double y;
};

// What the curve does at one parameter, in window pixels with y up.
struct CurveFrame {
    double t;
    Vec2d point;       // B(t)
    Vec2d d1;          // B'(t)
    Vec2d d2;          // B''(t)
    double speed;      // |B'(t)|
    bool cusp;         // the speed is zero here: no tangent, normal or curvature
    Vec2d tangent;     // B'(t) / |B'(t)|
    Vec2d normal;      // the tangent turned 90 degrees counterclockwise
    double curvature;  // signed: positive where the curve turns counterclockwise
    bool straight;     // curvature zero: no radius or centre
    double radius;     // 1 / |curvature|
    Vec2d centre;      // point + normal / curvature
    double arcLength;  // from P0 to t
    double length;     // the whole curve's
};

// |B'(t)| at or below this times the curve's scale is a stop of the curve
// (a cusp, or all points equal).
constexpr double kStopRatio = 1e-9;
// |curvature| times the curve's scale at or below this is a straight stretch.
constexpr double kStraightRatio = 1e-12;

double controlScale(const Vec2d p[4]);
Vec2d bezierPoint(const Vec2d p[4], double t);
Vec2d bezierFirst(const Vec2d p[4], double t);
Vec2d bezierSecond(const Vec2d p[4], double t);
double signedCurvature(const Vec2d p[4], double t);
int curveStops(const Vec2d p[4], double at[2]);
double arcLengthTo(const Vec2d p[4], double t);
CurveFrame curveFrame(const Vec2d p[4], double t);
