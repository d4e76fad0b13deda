/*
 * Declares easing curves that pull back before the start or run past the end. Their signatures
 * match QEase, so they can serve as a tween's ease; p1 is the overshoot and p2 is ignored.
 */
#pragma once
#include "q/tween/QEase.h"

// Curves that overshoot by s (1.70158 unless given).
class Back {
public:
    static double easeIn(double t, double b, double c, double d, std::optional<double> p1 = {},
                         std::optional<double> p2 = {});
    static double easeOut(double t, double b, double c, double d, std::optional<double> p1 = {},
                          std::optional<double> p2 = {});
    static double easeInOut(double t, double b, double c, double d, std::optional<double> p1 = {},
                            std::optional<double> p2 = {});
};
