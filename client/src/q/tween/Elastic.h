/*
 * Declares springy easing curves in the form QEase asks for. p1 is the amplitude, replaced by the
 * change when missing or smaller than it, and p2 the period in ticks, by default a share of the
 * duration.
 */
#pragma once
#include "q/tween/QEase.h"

// Springy curves with amplitude a and period p.
class Elastic {
public:
    static double easeIn(double t, double b, double c, double d, std::optional<double> p1 = {},
                         std::optional<double> p2 = {});
    static double easeOut(double t, double b, double c, double d, std::optional<double> p1 = {},
                          std::optional<double> p2 = {});
    static double easeInOut(double t, double b, double c, double d, std::optional<double> p1 = {},
                            std::optional<double> p2 = {});
};
