/*
 * Keeps the fixed table of languages and maps between their tags, INI values, Options-list indices
 * and the language to use. Lookups return pointers into one static vector, valid for the whole
 * program.
 */
#include "text/language.h"

#include <cctype>

#include "text/translate.h"

namespace korvana {

namespace {

bool SameTag(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    // Only `a` is folded to lower case, so a tag matches only the table's lower-case spelling;
    // lengths must also agree, so "t" or "tre" never match "tr".
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  }
  return i == a.size() && b[i] == '\0';
}

}  // namespace

const std::vector<Language>& Languages() {
  static const std::vector<Language> languages = {
      {"tr", "T\xC3\xBCrk\xC3\xA7" "e", false},
      {"ar", "\xD8\xA7\xD9\x84\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A\xD8\xA9", true},
      {"ur", "\xD8\xA7\xD8\xB1\xD8\xAF\xD9\x88", true},
      {"fa", "\xD9\x81\xD8\xA7\xD8\xB1\xD8\xB3\xDB\x8C", true},
      {"id", "Bahasa Indonesia", false},
      {"ms", "Bahasa Melayu", false},
      {"fr", "Fran\xC3\xA7" "ais", false},
      {"de", "Deutsch", false},
      {"en", "English", false},
  };
  return languages;
}

const Language* FindLanguage(const std::string& tag) {
  for (const Language& language : Languages()) {
    if (SameTag(tag, language.tag)) return &language;
  }
  return nullptr;
}

std::string NormalizeLanguageChoice(const std::string& iniValue) {
  const Language* language = FindLanguage(iniValue);
  return language != nullptr ? language->tag : kAutomaticLanguage;
}

const Language& ResolveLanguage(const std::string& choice, const std::string& uiLocale) {
  if (const Language* chosen = FindLanguage(choice)) return *chosen;
  // "tr-TR", "ar_SA.UTF-8": the primary subtag names the language.
  const size_t end = uiLocale.find_first_of("-_.@");
  // Without a separator find_first_of gives npos and substr keeps the whole string, so "fa" is
  // looked up as is.
  if (const Language* ui = FindLanguage(uiLocale.substr(0, end))) return *ui;
  return English();
}

// Depends on English being the table's final entry.
const Language& English() { return Languages().back(); }

std::string LanguageChoiceAt(int index) {
  const std::vector<Language>& languages = Languages();
  if (index <= 0 || index > static_cast<int>(languages.size())) return kAutomaticLanguage;
  // Index 1 is the first table entry ("tr") and index 9 is "en"; 0 and 10 return "Auto".
  return languages[static_cast<size_t>(index - 1)].tag;
}

int LanguageChoiceIndex(const std::string& choice) {
  const std::vector<Language>& languages = Languages();
  for (size_t i = 0; i < languages.size(); ++i) {
    if (SameTag(choice, languages[i].tag)) return static_cast<int>(i) + 1;
  }
  return 0;
}

const char* AutomaticLanguageLabel() { return Tr("Automatic"); }

}  // namespace korvana
