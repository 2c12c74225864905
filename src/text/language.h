#pragma once
// The languages of Korvana's texts and the user's choice among them: the
// INI key "Language" of [Options] holds "Auto" or a language's tag.

#include <string>
#include <vector>

namespace korvana {

struct Language {
  const char* tag;       // "en", "tr", ...: the INI value and the catalogue's name
  const char* ownName;   // the language named in itself, as the Options list shows it
  bool rightToLeft;      // Arabic script: mirrored windows, right-to-left reading
};

inline constexpr char kAutomaticLanguage[] = "Auto";

// Every language Korvana has, in the order the Options list shows them
// (after "Automatic"), English last.
const std::vector<Language>& Languages();

// English: the source texts, and the language when no other fits.
const Language& English();

// The Options list: "Automatic" at 0, then Languages() in order. The choice
// an entry stands for ("Auto" for 0 or an index out of range), and the
// entry of a choice (0 for "Auto" or an unknown one).
std::string LanguageChoiceAt(int index);
int LanguageChoiceIndex(const std::string& choice);

// The language of `tag` (case-insensitive), or nullptr when Korvana has none.
const Language* FindLanguage(const std::string& tag);

// The INI value as read: a known tag in its canonical spelling, or "Auto"
// for an absent, empty or unknown value.
std::string NormalizeLanguageChoice(const std::string& iniValue);

// The language a choice stands for: the chosen one, or for "Auto" the user
// interface language `uiLocale` names ("tr-TR", "ar_SA", "fa", ...) when
// Korvana has it, English otherwise.
const Language& ResolveLanguage(const std::string& choice, const std::string& uiLocale);

// Makes `language` the one Tr translates into (English: none), at once.
void UseLanguage(const Language& language);

// The language Tr translates into (English until UseLanguage).
const Language& CurrentLanguage();

// The label of "Automatic" in the Options list, in the current language.
const char* AutomaticLanguageLabel();

}  // namespace korvana
