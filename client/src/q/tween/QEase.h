#pragma once
#include <optional>

// An easing function: the value at tick t of a change c from b over d ticks. The optional
// fifth and sixth arguments are the overshoot or amplitude, and the period.
using QEase = double (*)(double t, double b, double c, double d, std::optional<double> p1, std::optional<double> p2);
