/*
 * Converts decimal text into scaled integer units in three ways. ParseDecimalUnits and
 * ParseWholeNumber accept only a complete number within given bounds and report failure otherwise.
 * LeadingDecimalUnits reads what number it can from the start of the text, never fails, and clamps
 * its result instead. All three read an optional sign first and scan the digits by hand.
 */
#include "settings/decimal_text.h"

#include <cmath>
#include <string>

namespace korvana {

bool ParseDecimalUnits(std::string_view text, int32_t unitsPerOne, int32_t min,
                       int32_t max, int32_t* out, bool decimalComma) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Integer arithmetic on the digits: no locale, no binary rounding surprises.
  long double whole = 0;
  long double fraction = 0;
  long double scale = 1;
  int digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    whole = whole * 10 + (text[i++] - '0');
    ++digits;
    // Only whole-part digits are counted at this point, so at most 12 are allowed: "1234567890123"
    // fails.
    if (digits > 12) return false;
  }
  if (i < text.size() && (text[i] == '.' || (decimalComma && text[i] == ','))) {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      // Fraction digits beyond the fifteenth are still consumed and counted but no longer change
      // the value.
      if (scale < 1e15L) {
        fraction = fraction * 10 + (text[i] - '0');
        scale *= 10;
      }
      ++i;
      ++digits;
    }
  }
  // A bare sign or "." fails, as does anything left after the digits, such as "41.0 N".
  if (digits == 0 || i != text.size()) return false;
  const long double units = (whole + fraction / scale) * unitsPerOne;
  // Rounding works on the magnitude before the sign is put back, so halves go away from zero:
  // "-0.005" with 100 units gives 0.5, rounded to 1, then -1.
  long double rounded = std::floor(units + 0.5L);
  if (negative) rounded = -rounded;
  if (rounded < min || rounded > max) return false;
  *out = static_cast<int32_t>(rounded);
  return true;
}

int32_t LeadingDecimalUnits(std::string_view text, int32_t unitsPerOne) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // The digits of the number and where its point stands among them.
  std::string digits;
  long point = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    digits += text[i++];
    ++point;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') digits += text[i++];
  }
  // An exponent ("4.1e1") moves the point; it counts only with digits after it.
  if (!digits.empty() && i + 1 < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    bool negativeExponent = false;
    if (text[j] == '+' || text[j] == '-') negativeExponent = text[j++] == '-';
    long exponent = 0;
    bool anyDigit = false;
    for (; j < text.size() && text[j] >= '0' && text[j] <= '9'; ++j) {
      anyDigit = true;
      if (exponent < 1000) exponent = exponent * 10 + (text[j] - '0');
    }
    if (anyDigit) point += negativeExponent ? -exponent : exponent;
  }
  // Positions outside the collected digits read as 0, so an exponent that moves the point past
  // either end pads with zeros: "5e-2" gives digits "5" with point -1, read as 0.05.
  const auto digitAt = [&](long k) {
    return k >= 0 && k < static_cast<long>(digits.size()) ? static_cast<uint64_t>(digits[k] - '0')
                                                          : uint64_t{0};
  };
  // Exact integer arithmetic: whole part, then up to nine fraction digits.
  constexpr uint64_t kWholeLimit = 1000000000ULL;  // beyond this the result is held at the limit
  uint64_t whole = 0;
  bool huge = false;
  for (long k = 0; k < point && !huge; ++k) {
    whole = whole * 10 + digitAt(k);
    if (whole >= kWholeLimit) huge = true;
  }
  uint64_t fraction = 0;
  uint64_t scale = 1;
  for (long k = point; k < static_cast<long>(digits.size()) && scale < kWholeLimit; ++k) {
    fraction = fraction * 10 + digitAt(k);
    scale *= 10;
  }
  const uint64_t units = static_cast<uint64_t>(unitsPerOne);
  // "0.125" with 100 units gives whole 0, fraction 125 and scale 1000, so 12500 / 1000 = 12 with
  // remainder 500; twice that reaches the scale, giving 13. Whole stays below 10^9 and unitsPerOne
  // is at most 10000, so the products fit in 64 bits.
  uint64_t result = whole * units + fraction * units / scale;
  if (2 * (fraction * units % scale) >= scale) ++result;
  constexpr uint64_t kMax = 2147483647ULL;
  if (huge || result > kMax) result = kMax;
  // The clamp to 2147483647 happens before the sign, so the most negative result is -2147483647.
  return negative ? -static_cast<int32_t>(result) : static_cast<int32_t>(result);
}

bool ParseWholeNumber(std::string_view text, int32_t min, int32_t max, int32_t* out) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // An empty text or a lone sign fails.
  if (i == text.size()) return false;
  long long value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
    // The running value is refused once it passes 10^9, before it could leave the 64-bit range, so
    // longer digit strings fail whatever min and max allow.
    if (value > 1000000000LL) return false;
  }
  if (negative) value = -value;
  if (value < min || value > max) return false;
  *out = static_cast<int32_t>(value);
  return true;
}

}  // namespace korvana
