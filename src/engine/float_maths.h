#pragma once
// Two ways of doing the engine's arithmetic between stores into float
// fields, for code written once as a template over them:
//
// ExactMaths: the standard library's functions; a store is a plain rounding
// to float. What the engine has always computed.
//
// QuickMaths: polynomial sines, cosines and arctangents, several times
// cheaper than the library's. Each comes within a few units in the last
// place (ulp) of double precision of the true value, and so within a few
// ulp of any standard library's result. A store rounds the quick value to
// float only when every value within kStoreMargin of it, scaled by the size
// of the terms the stored value was made from, rounds to the same float;
// the margin is about 2^11 times larger than the quick and the library's
// errors together, so that float is the one ExactMaths stores. Otherwise the
// store notes it (sure becomes false) and the caller computes again with
// ExactMaths. Over the places and dates of the solver's tests about one
// store in two thousand is unsure.
//
// Rounding to float is monotonic: when both ends of the interval round to
// one float, every value between does, the exact computation's among them.
// NOTE: where doubles carry extended precision (x87) a cast need not round;
// the two ends then differ, every store is unsure and such a build computes
// as ExactMaths does.

#include <cmath>
#include <cstdint>

namespace korvana {

struct ExactMaths {
  static constexpr bool kQuick = false;
  static double Sin(double x) { return std::sin(x); }
  static void SinCos(double x, double* sine, double* cosine) {
    *sine = std::sin(x);
    *cosine = std::cos(x);
  }
  static double Tan(double x) { return std::tan(x); }
  static double Atan2(double y, double x) { return std::atan2(y, x); }
  static double Asin(double x) { return std::asin(x); }
  static double Acos(double x) { return std::acos(x); }
  static float Store(double value, double /*scale*/) { return static_cast<float>(value); }
  bool sure = true;
};

namespace quick_trig {

// sin(r) and cos(r) for |r| <= pi/4 (and a little beyond): the minimax
// polynomials of the freely distributed fdlibm (k_sin.c, k_cos.c), whose
// approximation error is below 2^-58 relative; with the rounding of Horner's
// scheme the result is within 2 ulp.
inline double SinKernel(double r) {
  constexpr double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
                   S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
                   S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
  const double z = r * r;
  const double p = S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)));
  return r + z * r * (S1 + z * p);
}

inline double CosKernel(double r) {
  constexpr double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03,
                   C3 = 2.48015872894767294178e-05, C4 = -2.75573143513906633035e-07,
                   C5 = 2.08757232129817482790e-09, C6 = -1.13596475577881948265e-11;
  const double z = r * r;
  const double p = z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6)))));
  return 1.0 - (0.5 * z - z * p);
}

// Arguments below this size are reduced by quarter turns with pi/2 split in
// two (33 significant bits, then the rest): k * kReductionHalfPiHigh is exact for
// |k| < 2^20, and the reduced argument is off by at most half its ulp plus
// |k| * 2^-86. Larger ones are left to the library.
constexpr double kLargestReduced = 1e5;
constexpr double kReductionHalfPiHigh = 1.57079632673412561417e+00;
constexpr double kReductionHalfPiLow = 6.07710050650619224932e-11;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;

// sin x and cos x together, each within 3 ulp of 1 (absolute 2^-51).
inline void SinCos(double x, double* sine, double* cosine) {
  if (std::fabs(x) <= 0.785) {  // within pi/4: no reduction
    *sine = SinKernel(x);
    *cosine = CosKernel(x);
    return;
  }
  if (!(std::fabs(x) < kLargestReduced)) {
    *sine = std::sin(x);
    *cosine = std::cos(x);
    return;
  }
  // The nearest whole number of quarter turns (by a conversion, which holds
  // also where doubles are computed in extended precision).
  const int32_t quarterTurns = static_cast<int32_t>(x * kTwoOverPi + (x < 0 ? -0.5 : 0.5));
  const double k = quarterTurns;
  const double r = (x - k * kReductionHalfPiHigh) - k * kReductionHalfPiLow;
  const double s = SinKernel(r);
  const double c = CosKernel(r);
  switch (quarterTurns & 3) {
    case 0: *sine = s; *cosine = c; break;
    case 1: *sine = c; *cosine = -s; break;
    case 2: *sine = -s; *cosine = -c; break;
    default: *sine = -c; *cosine = s; break;
  }
}

// atan t for t >= 0, within 2 ulp: fdlibm's s_atan.c, a reduction to four
// intervals around atan 0.5, 1 and 1.5 (each held as two doubles) and an
// odd polynomial of degree 23.
inline double AtanOfPositive(double t) {
  constexpr double kAtanHigh[4] = {4.63647609000806093515e-01, 7.85398163397448278999e-01,
                                   9.82793723247329054082e-01, 1.57079632679489655800e+00};
  constexpr double kAtanLow[4] = {2.26987774529616870924e-17, 3.06161699786838301793e-17,
                                  1.39033110312309984516e-17, 6.12323399573676603587e-17};
  constexpr double T0 = 3.33333333333329318027e-01, T1 = -1.99999999998764832476e-01,
                   T2 = 1.42857142725034663711e-01, T3 = -1.11111104054623557880e-01,
                   T4 = 9.09088713343650656196e-02, T5 = -7.69187620504482999495e-02,
                   T6 = 6.66107313738753120669e-02, T7 = -5.83357013379057348645e-02,
                   T8 = 4.97687799461593236017e-02, T9 = -3.65315727442169155270e-02,
                   T10 = 1.62858201153657823623e-02;
  int id;
  if (t < 0.4375) {
    id = -1;
  } else if (t < 0.6875) {
    id = 0;
    t = (2.0 * t - 1.0) / (2.0 + t);
  } else if (t < 1.1875) {
    id = 1;
    t = (t - 1.0) / (t + 1.0);
  } else if (t < 2.4375) {
    id = 2;
    t = (t - 1.5) / (1.0 + 1.5 * t);
  } else {
    id = 3;
    t = -1.0 / t;
  }
  const double z = t * t;
  const double w = z * z;
  const double odd = z * (T0 + w * (T2 + w * (T4 + w * (T6 + w * (T8 + w * T10)))));
  const double even = w * (T1 + w * (T3 + w * (T5 + w * (T7 + w * T9))));
  if (id < 0) return t - t * (odd + even);
  return kAtanHigh[id] - ((t * (odd + even) - kAtanLow[id]) - t);
}

constexpr double kPiHigh = 3.14159265358979311600e+00;
constexpr double kPiLow = 1.22464679914735317723e-16;
constexpr double kHalfPiHigh = 1.57079632679489655800e+00;
constexpr double kHalfPiLow = 6.12323399573676603587e-17;

// atan2(y, x) within 4 ulp of its result: below pi/4 the quotient's rounding
// adds at most half an ulp; from pi/2 on the subtraction from pi adds one.
inline double Atan2(double y, double x) {
  if (x == 0) return std::copysign(kHalfPiHigh, y);
  const double a = AtanOfPositive(std::fabs(y / x));
  return std::copysign(x > 0 ? a : kPiHigh - (a - kPiLow), y);
}

// (asin z - z) / z^3 as a function of t = z^2 for t <= 1/4: fdlibm's
// (e_asin.c) rational minimax, error below 2^-58.
inline double AsinRemainder(double t) {
  constexpr double P0 = 1.66666666666666657415e-01, P1 = -3.25565818622400915405e-01,
                   P2 = 2.01212532134862925881e-01, P3 = -4.00555345006794114027e-02,
                   P4 = 7.91534994289814532176e-04, P5 = 3.47933107596021167570e-05,
                   Q1 = -2.40339491173441421878e+00, Q2 = 2.02094576023350569471e+00,
                   Q3 = -6.88283971605453293030e-01, Q4 = 7.70381505559019352791e-02;
  // Estrin's scheme: shorter chains of dependent operations than Horner's.
  const double t2 = t * t;
  const double p = t * ((P0 + t * P1) + t2 * ((P2 + t * P3) + t2 * (P4 + t * P5)));
  const double q = 1.0 + t * ((Q1 + t * Q2) + t2 * (Q3 + t * Q4));
  return p / q;
}

// asin z for |z| <= 1/2, within 2 ulp.
inline double AsinOfSmall(double z) { return z + z * AsinRemainder(z * z); }

// acos z for |z| <= 1, within 4 ulp of its result: near +-1 through
// acos z = 2 asin sqrt((1 - |z|) / 2), whose argument is exact but for the
// square root's rounding.
inline double Acos(double z) {
  if (std::fabs(z) <= 0.5) return kHalfPiHigh - (AsinOfSmall(z) - kHalfPiLow);
  const double s = std::sqrt((1.0 - std::fabs(z)) * 0.5);
  const double half = s + s * AsinRemainder((1.0 - std::fabs(z)) * 0.5);
  return z > 0 ? 2 * half : kPiHigh - (2 * half - kPiLow);
}

}  // namespace quick_trig

struct QuickMaths {
  static constexpr bool kQuick = true;
  // 2^-40: the stored value's distance from the nearest point where float
  // rounding turns, relative to its scale, below which a store is unsure.
  static constexpr double kStoreMargin = 9.094947017729282e-13;

  static void SinCos(double x, double* sine, double* cosine) {
    quick_trig::SinCos(x, sine, cosine);
  }
  static double Sin(double x) {
    double sine, cosine;
    quick_trig::SinCos(x, &sine, &cosine);
    return sine;
  }
  // Within a few ulp of the tangent itself: the sine and cosine are, and
  // near a zero of the cosine the reduced argument keeps its relative
  // precision.
  static double Tan(double x) {
    double sine, cosine;
    quick_trig::SinCos(x, &sine, &cosine);
    return sine / cosine;
  }
  static double Atan2(double y, double x) { return quick_trig::Atan2(y, x); }
  // |x| <= 1/2: the declinations of the sun.
  static double Asin(double x) {
    return std::fabs(x) <= 0.5 ? quick_trig::AsinOfSmall(x) : std::asin(x);
  }
  static double Acos(double x) { return quick_trig::Acos(x); }

  // `value` rounded to float when that rounding is sure, given that it and
  // the exact computation's value are both within a few ulp of `scale` (a
  // bound on the size of the terms it was made from, never 0 unless the
  // value is exact) of the true value.
  float Store(double value, double scale) {
    const double margin = kStoreMargin * scale;
    const float low = static_cast<float>(value - margin);
    const float high = static_cast<float>(value + margin);
    if (!(low == high)) sure = false;  // (also when not finite)
    return static_cast<float>(value);
  }
  bool sure = true;
};

}  // namespace korvana
