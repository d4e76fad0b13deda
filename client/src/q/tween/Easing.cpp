/*
 * Computes the Regular, Strong, Back and Elastic curves as pure functions of tick t, start b,
 * change c and duration d. Each gives b at t = 0 and b + c at t = d, up to rounding. The in-out
 * curves rescale time to v, from 0 to 2, and switch formula at half time. d must not be zero;
 * QTween skips the curve for such a duration.
 */
#include <cmath>

#include "q/tween/Back.h"
#include "q/tween/Elastic.h"
#include "q/tween/Regular.h"
#include "q/tween/Strong.h"

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kBackS = 1.70158;
double pow5(double x) { return x * x * x * x * x; }
}  // namespace

double Regular::easeIn(double t, double b, double c, double d, std::optional<double>, std::optional<double>) {
    return c * t / d + b;
}
double Regular::easeOut(double t, double b, double c, double d, std::optional<double>, std::optional<double>) {
    const double u = t / d;
    // With b = 0 and c = 100, half time gives -100 * 0.5 * -1.5 = 75: three quarters of the change
    // come in the first half.
    return -c * u * (u - 2) + b;
}
double Regular::easeInOut(double t, double b, double c, double d, std::optional<double>, std::optional<double>) {
    const double v = t / (d / 2);
    if (v < 1) return c / 2 * v * v + b;
    // At v = 1 this gives b + c / 2, the same as the branch above, so the curve has no jump.
    return -c / 2 * ((v - 1) * (v - 3) - 1) + b;
}

double Strong::easeIn(double t, double b, double c, double d, std::optional<double>, std::optional<double>) {
    return c * pow5(t / d) + b;
}
double Strong::easeOut(double t, double b, double c, double d, std::optional<double>, std::optional<double>) {
    // t / d - 1 runs from -1 to 0 and the odd power keeps its sign, so adding 1 gives 0 to 1; half
    // time gives 1 - 0.03125 = 0.96875.
    return c * (pow5(t / d - 1) + 1) + b;
}
double Strong::easeInOut(double t, double b, double c, double d, std::optional<double>, std::optional<double>) {
    const double v = t / (d / 2);
    if (v < 1) return c / 2 * pow5(v) + b;
    return c / 2 * (pow5(v - 2) + 2) + b;
}

double Back::easeIn(double t, double b, double c, double d, std::optional<double> s, std::optional<double>) {
    const double k = s.value_or(kBackS);
    const double u = t / d;
    // The bracket is negative while u is below k / (k + 1), about 0.63 by default, so the value
    // first moves away from its goal.
    return c * u * u * ((k + 1) * u - k) + b;
}
double Back::easeOut(double t, double b, double c, double d, std::optional<double> s, std::optional<double>) {
    const double k = s.value_or(kBackS);
    // w runs from -1 to 0, which mirrors easeIn: by default the value passes b + c at about 0.37
    // of the time and then settles back.
    const double w = t / d - 1;
    return c * (w * w * ((k + 1) * w + k) + 1) + b;
}
double Back::easeInOut(double t, double b, double c, double d, std::optional<double> s, std::optional<double>) {
    // The factor applies to a given s too; the default becomes about 2.595.
    const double k = s.value_or(kBackS) * 1.525;
    const double v = t / (d / 2);
    if (v < 1) return c / 2 * (v * v * ((k + 1) * v - k)) + b;
    const double w = v - 2;
    return c / 2 * (w * w * ((k + 1) * w + k) + 2) + b;
}

namespace {
// Amplitude and phase shift shared by the three elastic curves.
void elasticShape(double c, double p, std::optional<double>& a, double& s) {
    // asin below needs an argument within -1 to 1, so an amplitude smaller than the change is
    // replaced by c itself. asin(1) is a quarter turn, hence p / 4.
    if (!a || *a < std::fabs(c)) {
        a = c;
        s = p / 4;
    } else {
        // Chosen so that *a * sin(2 * kPi * s / p) equals c, which makes the wave meet b or b + c
        // exactly. With c = 50 and an amplitude of 100, asin(0.5) is a twelfth of a turn and s is
        // p / 12.
        s = p / (2 * kPi) * std::asin(c / *a);
    }
}
}  // namespace

double Elastic::easeIn(double t, double b, double c, double d, std::optional<double> a, std::optional<double> p) {
    // At t = 0 the power is still 2^-10, about 0.001, so the start is returned directly instead of
    // a value slightly off it.
    if (t == 0) return b;
    const double u = t / d;
    if (u == 1) return b + c;
    const double period = p.value_or(0.3 * d);
    double s;
    elasticShape(c, period, a, s);
    return -(*a * std::pow(2, 10 * (u - 1)) * std::sin(((u - 1) * d - s) * 2 * kPi / period)) + b;
}
double Elastic::easeOut(double t, double b, double c, double d, std::optional<double> a, std::optional<double> p) {
    if (t == 0) return b;
    const double u = t / d;
    // Here the small remainder of the wave would be left at the end, so the final value is
    // returned exactly.
    if (u == 1) return b + c;
    const double period = p.value_or(0.3 * d);
    double s;
    elasticShape(c, period, a, s);
    return *a * std::pow(2, -10 * u) * std::sin((u * d - s) * 2 * kPi / period) + c + b;
}
double Elastic::easeInOut(double t, double b, double c, double d, std::optional<double> a, std::optional<double> p) {
    if (t == 0) return b;
    const double v = t / (d / 2);
    if (v == 2) return b + c;
    // The default period is 0.45 of the duration, against 0.3 in the other two curves.
    const double period = p.value_or(0.3 * 1.5 * d);
    double s;
    elasticShape(c, period, a, s);
    const double x = v - 1;
    // The wave grows while x is negative and fades after it; at x = 0 both formulas give b + c /
    // 2.
    if (v < 1) return -0.5 * (*a * std::pow(2, 10 * x) * std::sin((x * d - s) * 2 * kPi / period)) + b;
    return *a * std::pow(2, -10 * x) * std::sin((x * d - s) * 2 * kPi / period) * 0.5 + c + b;
}
