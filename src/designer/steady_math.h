// Trigonometry that gives the same bits on every machine. The C library's
// sin, atan and hypot may differ in the last bit from one system to another,
// and a course shared as a seed must come out byte for byte the same
// wherever it is designed, so the designer works these out itself with
// nothing but additions, multiplications, divisions and square roots, which
// every IEEE machine rounds alike (the library is built without contracting
// them into fused multiply-adds).
#pragma once

namespace designer {

double SteadySin(double x);
double SteadyCos(double x);
double SteadyAtan(double x);
double SteadyAtan2(double y, double x);

inline float Sin(float x) { return float(SteadySin(x)); }
inline float Cos(float x) { return float(SteadyCos(x)); }
inline float Tan(float x) { return float(SteadySin(x) / SteadyCos(x)); }
inline float Atan(float x) { return float(SteadyAtan(x)); }
inline float Atan2(float y, float x) { return float(SteadyAtan2(y, x)); }
float Hypot(float x, float y);

}  // namespace designer
