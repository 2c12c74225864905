#pragma once
// The calculation methods of the authorities, each as the angles, mode and
// margins that express it in Korvana's terms, with the public source of its
// values. A method is stored by its tag under "Method" in the "Calculation
// Parameters" section; a missing or unknown tag reads as "custom", the
// values as they stand.

#include <cstdint>
#include <string>
#include <string_view>

#include "settings/schema.h"

namespace korvana {

inline constexpr char kCustomMethodTag[] = "custom";

// How a method takes Asr, carried out through "Use Asr-II".
enum class AsrShadow {
  kAsItIs,  // the authority states no convention: the user's choice stays
  kFirst,   // shadow once the stick's length (ASR-I)
  kSecond,  // twice the stick's length, the Hanafi school (ASR-II)
};

struct CalcMethod {
  const char* tag;
  const char* (*name)();  // the authority's name in the user's language
  float fajrAngle;        // degrees, the sun below the horizon (negative)
  float ishaAngle;        // degrees (negative); unused in mode 5
  int calcMode;           // 0..5; mode 5: ISHA = SUNSET + the ISHA margin
  int16_t margins[10];    // minutes, FAJR .. ISHA
  AsrShadow asr;
  int hijriCalendar;      // a HijriCalendarKind, or -1 to leave the user's
  const char* source;     // where the values are published
};

// The methods in the order the dialog lists them; "custom" comes last and
// sets nothing.
int CalcMethodCount();
const CalcMethod& CalcMethodAt(int index);
// The index of the method with that tag; unknown or empty: that of "custom".
int CalcMethodIndex(std::string_view tag);
inline const CalcMethod& FindCalcMethod(std::string_view tag) {
  return CalcMethodAt(CalcMethodIndex(tag));
}
inline bool IsCustomMethod(std::string_view tag) {
  return FindCalcMethod(tag).tag == std::string_view(kCustomMethodTag);
}

// Sets the angles, the mode and the margins of the method, and its tag
// (custom: only the tag).
void ApplyCalcMethod(const CalcMethod& method, CalcParams& params);

// True when the angles, mode and margins are exactly the method's (the
// Isha angle is not looked at in mode 5, where it plays no part). Custom
// follows anything.
bool ParamsFollowMethod(const CalcMethod& method, const CalcParams& params);

// The method of the country's authority, nullptr where none is known. The
// name is compared without regard to case or accents ("Türkiye",
// "TURKIYE" and "Turkey" name one country).
const CalcMethod* CountryMethod(std::string_view country);

// Carries the method's Asr convention and Hijri calendar into the options,
// where the method states them. True when an option changed.
bool ApplyMethodOptions(const CalcMethod& method, Options& options);

}  // namespace korvana
