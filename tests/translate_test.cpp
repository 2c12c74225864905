/*
 * Checks the translation layer. Tr looks a text up in the current catalogue and otherwise returns
 * the English pointer it was given. The language comes from an ini choice, normalised, and falls
 * back to the user-interface locale when set to Auto. The built-in catalogues must stay sorted,
 * keep every printf conversion and cover every text the program shows. The current language is
 * global state, so tests that change it restore English through EnglishAfterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "settings/schema.h"
#include "temp_folder.h"
#include "text/catalogue.h"
#include "text/language.h"
#include "text/translate.h"

namespace korvana {
namespace {

using testing::TempFolder;

// Every text the tray program shows, as tools/extract_texts.py finds them
// in the sources at build time.
const char* const kProgramTexts[] = {
#include "program_texts.inc"
};

// Puts English back whatever a test chose.
struct EnglishAfterwards {
  // The destructor also runs when an ASSERT ends a test early, so English is restored on every
  // exit.
  ~EnglishAfterwards() { UseLanguage(English()); }
};

TEST(PrintfPlaceholders, FindsEachConversionInOrder) {
  const struct {
    const char* name;
    const char* text;
    std::vector<std::string> expected;
  } cases[] = {
      {"none", "Calculation Parameters", {}},
      {"two", "%u minutes left for the %s prayer!", {"%u", "%s"}},
      {"width_and_zero_pad", "Time remained to %s =  %d:%02d", {"%s", "%d", "%02d"}},
      {"sign_width_precision", "(%+5.2f)", {"%+5.2f"}},
      {"length_modifier", "has  %lld seconds", {"%lld"}},
      {"escaped_percent_is_none", "100%% of %i", {"%i"}},
      {"broken_at_the_end", "50 %", {"%"}},
  };
  // "%%" yields no conversion, while a lone trailing "%" still counts as one. Flags, width,
  // precision and length modifiers stay part of the conversion.
  for (const auto& c : cases) {
    EXPECT_EQ(PrintfPlaceholders(c.text), c.expected) << c.name;
  }
}

TEST(Translate, LooksUpTheCurrentCatalogueAndFallsBackToEnglish) {
  EnglishAfterwards restore;
  // Sorted by the English text's bytes, as the build writes them.
  const CatalogueEntry entries[] = {
      {"Exit", "\xC3\x87\xC4\xB1k\xC4\xB1\xC5\x9F"},
      {"Options", "Se\xC3\xA7" "enekler"},
      {"Tomorrow is  %s !", "Yar\xC4\xB1n  %s !"},
  };
  // The fields are tag, entries and count. The fixture lives on the stack, so English must be in
  // use again before the test returns.
  const Catalogue fixture = {"xx", entries, 3};
  UseCatalogue(&fixture);
  const struct {
    const char* english;
    const char* expected;
  } cases[] = {
      {"Exit", "\xC3\x87\xC4\xB1k\xC4\xB1\xC5\x9F"},
      {"Options", "Se\xC3\xA7" "enekler"},
      {"Tomorrow is  %s !", "Yar\xC4\xB1n  %s !"},
      {"Option", "Option"},      // a prefix of an entry is not the entry
      {"Optionsx", "Optionsx"},  // nor is a longer text
      {"", ""},
      {"Zzz", "Zzz"},            // past the last entry
  };
  // The last four cases probe lookup edges: a prefix, a longer text, the empty text and a text
  // past the last entry. All of them must miss and come back unchanged.
  for (const auto& c : cases) EXPECT_STREQ(Tr(c.english), c.expected) << c.english;
  const char* missing = "Not in any catalogue";
  // EXPECT_EQ compares pointers here: a miss returns the caller's own pointer, not a copy.
  EXPECT_EQ(Tr(missing), missing) << "an untranslated text is the caller's own";
  EXPECT_EQ(Tr(nullptr), nullptr);
  UseLanguage(English());
  EXPECT_STREQ(Tr("Exit"), "Exit");
}

TEST(Language, ChoiceReadsAsAutoUnlessItNamesALanguage) {
  const struct {
    const char* ini;
    const char* expected;
  } cases[] = {
      {"", "Auto"}, {"Auto", "Auto"}, {"auto", "Auto"}, {"tr", "tr"}, {"TR", "tr"},
      {"Fa", "fa"}, {"en", "en"},     {"xx", "Auto"},   {"tr-TR", "Auto"}, {"t", "Auto"},
  };
  // Matching ignores case and returns the lower-case tag. An unknown tag, a tag with a region and
  // a one-letter text all read as "Auto", and so does empty.
  for (const auto& c : cases) EXPECT_EQ(NormalizeLanguageChoice(c.ini), c.expected) << c.ini;
}

TEST(Language, AutomaticFollowsTheUserInterfaceLanguageWhenKorvanaHasIt) {
  const struct {
    const char* choice;
    const char* uiLocale;
    const char* expected;
  } cases[] = {
      {"Auto", "tr-TR", "tr"},       {"Auto", "ar_SA.UTF-8", "ar"}, {"Auto", "fa", "fa"},
      {"Auto", "ur-PK", "ur"},       {"Auto", "ms_MY", "ms"},       {"Auto", "id-ID", "id"},
      {"Auto", "fr_CA", "fr"},       {"Auto", "de_AT@euro", "de"},  {"Auto", "ja-JP", "en"},
      {"Auto", "", "en"},            {"Auto", "C", "en"},           {"de", "fa-IR", "de"},
      {"en", "tr-TR", "en"},         {"unknown", "ar-EG", "ar"},
  };
  // Auto takes the language part of the locale, before '-', '_', '.' or '@'. Unsupported or empty
  // locales and "C" give English. An explicit known choice wins over the locale, and an unknown
  // choice acts as Auto.
  for (const auto& c : cases) {
    EXPECT_STREQ(ResolveLanguage(c.choice, c.uiLocale).tag, c.expected)
        << c.choice << " with " << c.uiLocale;
  }
}

TEST(Language, EachLanguageIsNamedInItselfAndArabicScriptReadsRightToLeft) {
  // The names as the Options list shows them, in the Options list's order.
  const struct {
    const char* tag;
    const char* ownName;
    bool rightToLeft;
  } expected[] = {
      {"tr", "Türkçe", false},          {"ar", "العربية", true},
      {"ur", "اردو", true},             {"fa", "فارسی", true},
      {"id", "Bahasa Indonesia", false}, {"ms", "Bahasa Melayu", false},
      {"fr", "Français", false},        {"de", "Deutsch", false},
      {"en", "English", false},
  };
  ASSERT_EQ(Languages().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const Language& language = Languages()[i];
    EXPECT_STREQ(language.tag, expected[i].tag);
    EXPECT_STREQ(language.ownName, expected[i].ownName) << expected[i].tag;
    EXPECT_EQ(language.rightToLeft, expected[i].rightToLeft) << expected[i].tag;
    // A language's place in the Options list is its table index plus one, with 0 for Auto.
    // Out-of-range positions and unknown tags both map to Auto.
    EXPECT_EQ(LanguageChoiceAt(static_cast<int>(i) + 1), expected[i].tag);
    EXPECT_EQ(LanguageChoiceIndex(expected[i].tag), static_cast<int>(i) + 1);
  }
  EXPECT_EQ(LanguageChoiceAt(0), "Auto");
  EXPECT_EQ(LanguageChoiceAt(-1), "Auto");
  EXPECT_EQ(LanguageChoiceAt(10), "Auto");
  EXPECT_EQ(LanguageChoiceIndex("Auto"), 0);
  EXPECT_EQ(LanguageChoiceIndex("xx"), 0);
}

TEST(Language, OptionsReadTheChoiceFromTheIniFile) {
  TempFolder folder;
  const struct {
    const char* name;
    const char* ini;
    const char* expected;
  } cases[] = {
      {"absent", "[Options]\r\nRemind=Yes\r\n", "Auto"},
      {"a_tag", "[Options]\r\nLanguage=ar\r\n", "ar"},
      {"unknown", "[Options]\r\nLanguage=Klingon\r\n", "Auto"},
  };
  for (const auto& c : cases) {
    const std::string ini = folder.Write(std::string(c.name) + ".ini", c.ini);
    Options options;
    // Presetting "de" shows that a missing or unknown Language key resets the choice to Auto
    // rather than leaving it unchanged.
    options.language = "de";
    AstroState engine;
    LoadOptions(ini, options, engine, nullptr, SchedulerRequest{});
    EXPECT_EQ(options.language, c.expected) << c.name;
  }
}

TEST(Catalogues, EveryLanguageButEnglishHasOneSortedForLookUp) {
  for (const Language& language : Languages()) {
    const Catalogue* catalogue = FindCatalogue(language.tag);
    if (std::strcmp(language.tag, "en") == 0) {
      EXPECT_EQ(catalogue, nullptr) << "English is the source text";
      continue;
    }
    ASSERT_NE(catalogue, nullptr) << "po/" << language.tag << ".po";
    // Strictly increasing strcmp order also rules out duplicate English texts.
    for (size_t i = 1; i < catalogue->count; ++i) {
      EXPECT_LT(std::strcmp(catalogue->entries[i - 1].english, catalogue->entries[i].english), 0)
          << language.tag << " entry " << i;
    }
  }
}

TEST(Catalogues, EveryTranslationKeepsTheEnglishPlaceholders) {
  for (const Catalogue& catalogue : BuiltInCatalogues()) {
    for (size_t i = 0; i < catalogue.count; ++i) {
      const CatalogueEntry& entry = catalogue.entries[i];
      // A translation must keep the same conversions in the same order, since the caller passes
      // printf arguments in the English order.
      EXPECT_EQ(PrintfPlaceholders(entry.translated), PrintfPlaceholders(entry.english))
          << catalogue.tag << ": \"" << entry.english << "\" -> \"" << entry.translated << "\"";
    }
  }
}

// Every text the program can show has a translation in every catalogue; a
// failure names what is missing.
TEST(Catalogues, EveryTextTheProgramShowsIsTranslated) {
  std::string report;
  for (const Catalogue& catalogue : BuiltInCatalogues()) {
    size_t missing = 0;
    std::string first;
    for (const char* text : kProgramTexts) {
      if (LookUp(catalogue, text) != nullptr) continue;
      // Only the first three missing texts per catalogue are quoted, but the full count is kept.
      // One report covers every catalogue, so a single failure lists them all.
      if (++missing <= 3) first += std::string("\n    \"") + text + "\"";
    }
    if (missing > 0) {
      report += std::string("\n  ") + catalogue.tag + ".po: " + std::to_string(missing) + " of " +
                std::to_string(std::size(kProgramTexts)) + " untranslated, e.g." + first;
    }
  }
  EXPECT_TRUE(report.empty()) << "untranslated texts:" << report;
}

}  // namespace
}  // namespace korvana
