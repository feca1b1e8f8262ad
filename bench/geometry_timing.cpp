// Time of one readout of the curve at a parameter (point, derivatives,
// frame, curvature, both arc lengths), without a benchmark library, so
// that the same code is timed natively and compiled to WebAssembly under
// node. Prints the median of 7 batches of about 0.2 s, in ns per readout,
// with t stepping by 0.01 over [0, 1]; and of one full update of the
// curvature views (1,001 samples with their arc lengths, and where the
// curvature changes sign and turns), in µs. With --values, prints instead
// each curve's length and its curvature at t = 0.25, for comparisons.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include <vector>

#include "geometry/curvature.h"
#include "geometry/frame.h"

namespace {

struct Curve {
    const char* name;
    Vec2d p[4];
};

const Curve kCurves[] = {
    {"default", {{50, 100}, {200, 300}, {400, 300}, {550, 100}}},
    {"loop", {{50, 100}, {600, 400}, {0, 400}, {550, 100}}},
    {"cusp", {{50, 100}, {550, 400}, {50, 400}, {550, 100}}},
};

double batchNsPerReadout(const Curve& c, long count) {
    double t = 0.0;
    double sink = 0.0;
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < count; ++i) {
        sink += curveFrame(c.p, t).arcLength;
        t = t >= 1.0 ? 0.0 : t + 0.01;
    }
    const std::chrono::duration<double, std::nano> d = std::chrono::steady_clock::now() - start;
    if (sink < 0.0) {
        std::puts("");  // keeps the loop's work
    }
    return d.count() / static_cast<double>(count);
}

double batchUsPerUpdate(const Curve& c, long count) {
    std::vector<CurvatureSample> samples(1001);
    double sink = 0.0;
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < count; ++i) {
        curvatureSamples(c.p, 1000, samples.data());
        double changes[2];
        double turns[5];
        sink += samples[1000].arcLength + curvatureSignChanges(c.p, changes) +
                curvatureTurns(c.p, turns);
    }
    const std::chrono::duration<double, std::micro> d = std::chrono::steady_clock::now() - start;
    if (sink < 0.0) {
        std::puts("");  // keeps the loop's work
    }
    return d.count() / static_cast<double>(count);
}

// The median of 7 batches of one timing, each batch of as many runs as
// take about 0.2 s (time per run times runs past `total`, in its unit).
double medianBatch(double (*batch)(const Curve&, long), const Curve& c, double total) {
    long count = 10;
    while (batch(c, count) * static_cast<double>(count) < total) {
        count *= 2;
    }
    double batches[7];
    for (double& b : batches) {
        b = batch(c, count);
    }
    std::sort(batches, batches + 7);
    return batches[3];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--values") == 0) {
        for (const Curve& c : kCurves) {
            std::printf("%s %.12f %.12f\n", c.name, curveFrame(c.p, 1.0).length,
                        curveFrame(c.p, 0.25).curvature);
        }
        return 0;
    }
    for (const Curve& c : kCurves) {
        std::printf("readout, %-8s %8.0f ns\n", c.name, medianBatch(batchNsPerReadout, c, 2e8));
    }
    for (const Curve& c : kCurves) {
        std::printf("curvature update, %-8s %8.1f us\n", c.name, medianBatch(batchUsPerUpdate, c, 2e5));
    }
    return 0;
}
