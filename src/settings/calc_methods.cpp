/*
 * Holds the authorities' calculation methods in one constant table whose last entry, custom, is
 * where every lookup falls back: an index out of range or a tag not in the table resolves to it.
 * ApplyCalcMethod copies a method's tag, angles, mode and ten margins into CalcParams, and
 * ParamsFollowMethod checks those same fields back. CountryMethod maps a country name, folded as
 * the city search folds it, to a tag through a second table and then to a method.
 * ApplyMethodOptions stands apart because the Asr convention and the Hijri calendar are kept in
 * Options rather than in CalcParams.
 */
#include "settings/calc_methods.h"

#include <algorithm>

#include "settings/city_search.h"
#include "text/translate.h"

namespace korvana {
namespace {

// Mode 2 for the methods of two angles: margins added (all zero where the
// authority publishes none) and the shortest day or night held at three
// hours where the sun never reaches an angle; no latest Isha, which no
// authority here publishes. Mode 5 for Isha a fixed time after Maghrib.
constexpr int kAngleMode = 2;
// In mode 5 Isha is sunset plus the ISHA margin, so these methods carry the minutes in their
// margins and their Isha angle is never compared.
constexpr int kAfterMaghribMode = 5;
constexpr int16_t kIshaAfterMaghribMinutes = 90;
// Stored in hijriCalendar; a negative value makes ApplyMethodOptions keep the user's calendar.
constexpr int kLeaveHijri = -1;

// The traditional safety margins (temkin) of the Turkish timetables, which
// are also the program's default margins.
#define KORVANA_TEMKIN {-2, -7, 10, 0, 5, 5, 5, 0, 7, 2}
#define KORVANA_NO_MARGINS {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}
// Isha 90 minutes after Maghrib: the ISHA margin of mode 5.
#define KORVANA_ISHA_90 {0, 0, 0, 0, 0, 0, 0, 0, 0, kIshaAfterMaghribMinutes}
// Kemenag's ihtiyati of 2 minutes: later for every timing, earlier for
// sunrise. FAJR margins can only move Fajr earlier, so Fajr keeps none.
#define KORVANA_IHTIYATI {0, -2, 0, 0, 2, 2, 2, 0, 2, 2}

// The order is the dialog's order and the index space of CalcMethodAt; custom must stay last,
// since kCustomIndex is taken as the last slot. Custom's mode of -1 is what makes ApplyCalcMethod
// set only its tag and ParamsFollowMethod accept anything.
const CalcMethod kMethods[] = {
    {"mwl", [] { return Tr("Muslim World League"); }, -18.0f, -17.0f, kAngleMode,
     KORVANA_NO_MARGINS, AsrShadow::kAsItIs, kLeaveHijri,
     "Muslim World League: Fajr 18, Isha 17 degrees, as the authorities' angles are commonly "
     "tabulated"},
    {"isna", [] { return Tr("Islamic Society of North America"); }, -15.0f, -15.0f, kAngleMode,
     KORVANA_NO_MARGINS, AsrShadow::kAsItIs, kLeaveHijri,
     "Islamic Society of North America: Fajr 15, Isha 15 degrees, same tables"},
    {"egypt", [] { return Tr("Egyptian General Authority of Survey"); }, -19.5f, -17.5f,
     kAngleMode, KORVANA_NO_MARGINS, AsrShadow::kAsItIs, kLeaveHijri,
     "Egyptian General Authority of Survey: Fajr 19.5, Isha 17.5 degrees, same tables"},
    {"umm-al-qura", [] { return Tr("Umm al-Qura University, Makkah"); }, -18.5f, -18.0f,
     kAfterMaghribMode, KORVANA_ISHA_90, AsrShadow::kAsItIs, kHijriUmmAlQura,
     "Umm al-Qura University, Makkah: Fajr 18.5 degrees (19 before Muharram 1430), Isha 90 "
     "minutes after Maghrib (120 in Ramadan), same tables; the Umm al-Qura calendar"},
    {"karachi", [] { return Tr("University of Islamic Sciences, Karachi"); }, -18.0f, -18.0f,
     kAngleMode, KORVANA_NO_MARGINS, AsrShadow::kSecond, kLeaveHijri,
     "University of Islamic Sciences, Karachi: Fajr 18, Isha 18 degrees, same tables; Asr by "
     "the Hanafi (second) shadow, as in South Asia"},
    {"diyanet", [] { return Tr("Presidency of Religious Affairs, Turkiye"); }, -18.0f, -17.0f,
     kAngleMode, KORVANA_TEMKIN, AsrShadow::kAsItIs, kLeaveHijri,
     "Presidency of Religious Affairs (Diyanet), Turkiye: Fajr 18, Isha 17 degrees with the "
     "traditional safety margins (temkin) -2, -7, +10, 0, +5, +5, +5, 0, +7, +2"},
    {"jakim", [] { return Tr("JAKIM, Malaysia"); }, -18.0f, -18.0f, kAngleMode,
     KORVANA_NO_MARGINS, AsrShadow::kAsItIs, kLeaveHijri,
     "JAKIM's statement on the 116th MKI Muzakarah (20-21 November 2019): Subuh at 18 degrees "
     "(20 before), Isyak at 18 degrees"},
    {"kemenag", [] { return Tr("Kemenag, Indonesia"); }, -20.0f, -18.0f, kAngleMode,
     KORVANA_IHTIYATI, AsrShadow::kAsItIs, kLeaveHijri,
     "Kemenag's published criteria, confirmed in its statement of May 2019: Subuh 20, Isya 18 "
     "degrees, ihtiyati of about 2 minutes (sunrise -2)"},
    {"muis", [] { return Tr("MUIS, Singapore"); }, -20.0f, -18.0f, kAngleMode,
     KORVANA_NO_MARGINS, AsrShadow::kAsItIs, kLeaveHijri,
     "Majlis Ugama Islam Singapura: Fajr 20, Isha 18 degrees, same tables"},
    {"kuwait", [] { return Tr("Kuwait"); }, -18.0f, -17.5f, kAngleMode, KORVANA_NO_MARGINS,
     AsrShadow::kAsItIs, kLeaveHijri, "Kuwait: Fajr 18, Isha 17.5 degrees, same tables"},
    {"qatar", [] { return Tr("Qatar"); }, -18.0f, -18.0f, kAfterMaghribMode, KORVANA_ISHA_90,
     AsrShadow::kAsItIs, kLeaveHijri,
     "Qatar: Fajr 18 degrees, Isha 90 minutes after Maghrib, same tables"},
    {"gulf", [] { return Tr("Gulf region"); }, -19.5f, -18.0f, kAfterMaghribMode,
     KORVANA_ISHA_90, AsrShadow::kAsItIs, kLeaveHijri,
     "Gulf region: Fajr 19.5 degrees, Isha 90 minutes after Maghrib, same tables"},
    {kCustomMethodTag, [] { return Tr("Custom"); }, 0.0f, 0.0f, -1, KORVANA_NO_MARGINS,
     AsrShadow::kAsItIs, kLeaveHijri, "the values as typed"},
};

#undef KORVANA_TEMKIN
#undef KORVANA_NO_MARGINS
#undef KORVANA_ISHA_90
#undef KORVANA_IHTIYATI

constexpr int kCustomIndex = static_cast<int>(std::size(kMethods)) - 1;

// Countries whose authority has a method here, by the names the city list
// and people use.
struct CountryAuthority {
  // Compared with ==, so each entry must already be written in the form FoldForSearch produces; an
  // entry in any other form never matches.
  const char* country;  // folded as the search folds it
  const char* tag;
};
// Two spellings may share a tag, as turkiye and turkey both give diyanet; a tag missing from
// kMethods would resolve to custom instead of failing.
constexpr CountryAuthority kCountryAuthorities[] = {
    {"saudi arabia", "umm-al-qura"}, {"egypt", "egypt"},      {"pakistan", "karachi"},
    {"turkiye", "diyanet"},          {"turkey", "diyanet"},   {"malaysia", "jakim"},
    {"indonesia", "kemenag"},        {"singapore", "muis"},   {"kuwait", "kuwait"},
    {"qatar", "qatar"},              {"united states", "isna"}, {"canada", "isna"},
};

}  // namespace

int CalcMethodCount() { return static_cast<int>(std::size(kMethods)); }

const CalcMethod& CalcMethodAt(int index) {
  // With the 13 entries here, index 13 or -1 both give custom at index 12.
  return kMethods[index >= 0 && index < CalcMethodCount() ? index : kCustomIndex];
}

int CalcMethodIndex(std::string_view tag) {
  // An exact, case-sensitive comparison, and the first match wins; an empty or unknown tag runs
  // off the end.
  for (int i = 0; i < CalcMethodCount(); ++i)
    if (tag == kMethods[i].tag) return i;
  return kCustomIndex;
}

void ApplyCalcMethod(const CalcMethod& method, CalcParams& params) {
  params.method = method.tag;
  // Custom stops after setting the tag, so choosing it keeps the user's angles, mode and margins
  // as they are.
  if (method.calcMode < 0) return;
  params.fajrAngle = method.fajrAngle;
  params.ishaAngle = method.ishaAngle;
  params.calcMode = method.calcMode;
  // All ten margins, FAJR to ISHA, are replaced; none of the old values survive.
  std::copy(method.margins, method.margins + 10, params.margins);
}

bool ParamsFollowMethod(const CalcMethod& method, const CalcParams& params) {
  if (method.calcMode < 0) return true;
  // Angles are compared through AngleHundredths rather than as raw floats, and the margins must
  // match element by element, so changing any one minute makes the parameters stop following the
  // method.
  return params.calcMode == method.calcMode &&
         AngleHundredths(params.fajrAngle) == AngleHundredths(method.fajrAngle) &&
         (method.calcMode == kAfterMaghribMode ||
          AngleHundredths(params.ishaAngle) == AngleHundredths(method.ishaAngle)) &&
         std::equal(method.margins, method.margins + 10, params.margins);
}

const CalcMethod* CountryMethod(std::string_view country) {
  const std::string folded = FoldForSearch(country);
  for (const CountryAuthority& authority : kCountryAuthorities)
    if (folded == authority.country) return &FindCalcMethod(authority.tag);
  return nullptr;
}

bool ApplyMethodOptions(const CalcMethod& method, Options& options) {
  const Options before = options;
  // kFirst sets useAsr2 false and kSecond sets it true; for example karachi turns it on, while
  // kAsItIs leaves the user's choice.
  if (method.asr != AsrShadow::kAsItIs) options.useAsr2 = method.asr == AsrShadow::kSecond;
  if (method.hijriCalendar >= 0) options.hijriCalendar = method.hijriCalendar;
  // Compares against a copy taken before the changes, so a method that sets a value already held
  // reports no change, for example umm-al-qura when the Umm al-Qura calendar is already chosen.
  return options.useAsr2 != before.useAsr2 || options.hijriCalendar != before.hijriCalendar;
}

}  // namespace korvana
