/*
 * Declares the plainest easing curves, which stay between start and end for t from 0 to d. A call
 * through a QEase pointer loses the default arguments, so both optional ones must then be passed.
 */
#pragma once
#include "q/tween/QEase.h"

// Linear in, quadratic out and in-out.
class Regular {
public:
    static double easeIn(double t, double b, double c, double d, std::optional<double> p1 = {},
                         std::optional<double> p2 = {});
    static double easeOut(double t, double b, double c, double d, std::optional<double> p1 = {},
                          std::optional<double> p2 = {});
    static double easeInOut(double t, double b, double c, double d, std::optional<double> p1 = {},
                            std::optional<double> p2 = {});
};
