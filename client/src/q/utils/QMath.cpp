/*
 * Supplies random numbers from one shared engine, decimal rounding and a linear map.
 */
#include "q/utils/QMath.h"

#include <cmath>

std::mt19937& QrandomEngine() {
    // Seeded once, on first use; later calls continue the same sequence.
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

namespace {
// Halves go up for negative numbers too: -2.5 gives -2, where std::round gives -3.
double roundHalfUp(double x) { return std::floor(x + 0.5); }
}  // namespace

double Qrandom(int32_t min, int32_t max, int32_t decimals) {
    const double f = static_cast<int32_t>(std::pow(10.0, decimals));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double r = unit(QrandomEngine());
    const double lo = min * f;
    const double hi = max * f;
    return roundHalfUp(lo + (hi - lo) * r) / f;
}

double Qround(double number, int32_t precision) {
    const double f = std::pow(10.0, precision);
    return roundHalfUp(f * number) / f;
}

// a and c must differ. Mapping 5 from 0..10 onto 100..200 gives 100 + 100 * 5 / 10 = 150.
double Qsimple3(double a, double b, double c, double d, double value) { return b + (d - b) * (value - a) / (c - a); }
