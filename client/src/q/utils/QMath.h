#pragma once
#include <cstdint>
#include <random>

// A random number from min to max with `decimals` decimals; the ends are half as likely as
// each inner value, as with rounding a uniform draw.
double Qrandom(int32_t min, int32_t max, int32_t decimals = 0);
// number rounded to `precision` decimals, halves upwards.
double Qround(double number, int32_t precision);
// The linear map of value from [a, c] onto [b, d]; not clamped.
double Qsimple3(double a, double b, double c, double d, double value);

// The generator behind Qrandom; tests seed it.
std::mt19937& QrandomEngine();
