// Time of one readout of the curve at a parameter in double precision:
// point, derivatives, tangent and normal, curvature, radius and centre,
// the arc length to t and the whole curve's length.
#include <benchmark/benchmark.h>

#include <vector>

#include "geometry/curvature.h"
#include "geometry/frame.h"

namespace {

const Vec2d kDefault[4] = {{50, 100}, {200, 300}, {400, 300}, {550, 100}};
const Vec2d kLoop[4] = {{50, 100}, {600, 400}, {0, 400}, {550, 100}};
const Vec2d kCusp[4] = {{50, 100}, {550, 400}, {50, 400}, {550, 100}};

void BM_Readout(benchmark::State& state, const Vec2d* curve) {
    double t = 0.0;
    for (auto _ : state) {
        // A new parameter each time, as a slider moves: 0.0, 0.01, ... 1.0.
        CurveFrame f = curveFrame(curve, t);
        benchmark::DoNotOptimize(f);
        t = t >= 1.0 ? 0.0 : t + 0.01;
    }
}
BENCHMARK_CAPTURE(BM_Readout, default_curve, kDefault);
BENCHMARK_CAPTURE(BM_Readout, loop, kLoop);
BENCHMARK_CAPTURE(BM_Readout, cusp, kCusp);

// One full update of the curvature views: 1,001 samples with their arc
// lengths, and where the curvature changes sign and turns.
void BM_CurvatureUpdate(benchmark::State& state, const Vec2d* curve) {
    std::vector<CurvatureSample> samples(1001);
    for (auto _ : state) {
        curvatureSamples(curve, 1000, samples.data());
        double changes[2];
        double turns[5];
        benchmark::DoNotOptimize(curvatureSignChanges(curve, changes));
        benchmark::DoNotOptimize(curvatureTurns(curve, turns));
        benchmark::DoNotOptimize(samples.data());
    }
}
BENCHMARK_CAPTURE(BM_CurvatureUpdate, default_curve, kDefault);
BENCHMARK_CAPTURE(BM_CurvatureUpdate, loop, kLoop);
BENCHMARK_CAPTURE(BM_CurvatureUpdate, cusp, kCusp);

}  // namespace

BENCHMARK_MAIN();
