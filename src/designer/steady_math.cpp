#include "steady_math.h"

#include <cmath>
#include <numbers>

namespace designer {
namespace {

// pi/2 in two parts: the first has few enough bits that k times it is exact
// for any k the designer's angles reach.
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
constexpr double kHalfPiLow = 6.07710050650619224932e-11;
constexpr double kTwoOverPi = 2 / std::numbers::pi;
constexpr double kSqrt3 = 1.73205080756887729353;
constexpr double kTanPiOver12 = 2.67949192431122706473e-01;

// Taylor series on |r| <= pi/4: the first term left out is below 1e-16 of the result.
double SinNear(double r) {
    double r2 = r * r;
    double p = 1.0 / 1307674368000;  // 1/15!
    p = 1.0 / 6227020800 - r2 * p;   // 1/13!
    p = 1.0 / 39916800 - r2 * p;     // 1/11!
    p = 1.0 / 362880 - r2 * p;
    p = 1.0 / 5040 - r2 * p;
    p = 1.0 / 120 - r2 * p;
    p = 1.0 / 6 - r2 * p;
    return r - r * r2 * p;
}

double CosNear(double r) {
    double r2 = r * r;
    double p = 1.0 / 20922789888000;  // 1/16!
    p = 1.0 / 87178291200 - r2 * p;   // 1/14!
    p = 1.0 / 479001600 - r2 * p;     // 1/12!
    p = 1.0 / 3628800 - r2 * p;
    p = 1.0 / 40320 - r2 * p;
    p = 1.0 / 720 - r2 * p;
    p = 1.0 / 24 - r2 * p;
    p = 0.5 - r2 * p;
    return 1 - r2 * p;
}

// x = k pi/2 + r with |r| <= pi/4; `quarter` is k mod 4.
double Reduce(double x, int* quarter) {
    double k = std::floor(x * kTwoOverPi + 0.5);
    *quarter = int(k - 4 * std::floor(k / 4));
    return (x - k * kHalfPiHigh) - k * kHalfPiLow;
}

// The series of atan on |t| <= tan(pi/12), to t^29.
double AtanNear(double t) {
    double t2 = t * t;
    double p = 1.0 / 29;
    for (int n = 27; n >= 1; n -= 2) p = 1.0 / n - t2 * p;
    return t * p;
}

}  // namespace

double SteadySin(double x) {
    if (!std::isfinite(x)) return x - x;
    int q;
    double r = Reduce(x, &q);
    switch (q) {
        case 0: return SinNear(r);
        case 1: return CosNear(r);
        case 2: return -SinNear(r);
        default: return -CosNear(r);
    }
}

double SteadyCos(double x) {
    if (!std::isfinite(x)) return x - x;
    int q;
    double r = Reduce(x, &q);
    switch (q) {
        case 0: return CosNear(r);
        case 1: return -SinNear(r);
        case 2: return -CosNear(r);
        default: return SinNear(r);
    }
}

double SteadyAtan(double x) {
    if (std::isnan(x)) return x;
    bool negative = x < 0;
    double a = std::fabs(x);
    bool inverted = a > 1;
    if (inverted) a = 1 / a;
    double base = 0;
    // atan(a) = pi/6 + atan((a sqrt3 - 1) / (a + sqrt3)) brings a into the series' reach.
    if (a > kTanPiOver12) {
        a = (a * kSqrt3 - 1) / (a + kSqrt3);
        base = std::numbers::pi / 6;
    }
    double r = base + AtanNear(a);
    if (inverted) r = std::numbers::pi / 2 - r;
    return negative ? -r : r;
}

double SteadyAtan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    if (x > 0) return SteadyAtan(y / x);
    if (x < 0) return y >= 0 ? SteadyAtan(y / x) + std::numbers::pi : SteadyAtan(y / x) - std::numbers::pi;
    if (y > 0) return std::numbers::pi / 2;
    if (y < 0) return -std::numbers::pi / 2;
    return 0;
}

float Hypot(float x, float y) {
    double dx = x, dy = y;
    return float(std::sqrt(dx * dx + dy * dy));
}

}  // namespace designer
