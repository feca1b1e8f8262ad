// The curvature along the whole curve, in double precision, for the page's
// curvature plot, table, file and comb: evenly spaced samples with their
// arc lengths, and the parameters where the curvature changes sign or
// turns, found by root finding.
#pragma once

#include "geometry/frame.h"

// The curve at one sample.
struct CurvatureSample {
    double t;
    Vec2d point;
    bool cusp;         // the speed is zero: no tangent or curvature
    Vec2d tangent;     // unit
    double curvature;  // signed, 0 where straight or at a cusp
    double arcLength;  // from P0 to t
};

// Samples at t = k / n for k = 0 .. n (n >= 1) into out[0 .. n].
void curvatureSamples(const Vec2d p[4], int n, CurvatureSample out[]);

// The parameters in (0, 1), ascending, where the speed is not zero and the
// curvature changes sign (inflections). Returns how many (at most 2).
int curvatureSignChanges(const Vec2d p[4], double at[2]);

// The parameters in (0, 1), ascending, where the speed is not zero and the
// curvature's derivative dk/dt changes sign (the curvature's extremes).
// Returns how many (at most 5).
int curvatureTurns(const Vec2d p[4], double at[5]);

// Real roots in (lo, hi) where the polynomial c[0] + c[1] t + ... + c[n] t^n
// changes sign, ascending, into roots (room for n). Returns how many.
int signChangeRoots(const double c[], int n, double lo, double hi, double roots[]);
