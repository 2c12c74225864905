/*
 * Translates texts through the active catalogue and lists printf conversions for checking
 * translations. The catalogue and language sit in atomics stored with release and loaded with
 * acquire; Tr returns its argument unchanged when there is no catalogue, no text or no entry.
 */
#include "text/translate.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "text/catalogue.h"
#include "text/language.h"

namespace korvana {

namespace {

std::atomic<const Catalogue*> g_catalogue{nullptr};
std::atomic<const Language*> g_language{nullptr};

bool IsFlag(char c) { return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

const char* LookUp(const Catalogue& catalogue, const char* english) {
  const CatalogueEntry* end = catalogue.entries + catalogue.count;
  const auto before = [](const CatalogueEntry& e, const char* key) {
    return std::strcmp(e.english, key) < 0;
  };
  // Binary search by strcmp, so entries must be sorted by their English bytes; lower_bound's
  // result counts only when it is equal to the key.
  const CatalogueEntry* found = std::lower_bound(catalogue.entries, end, english, before);
  if (found == end || std::strcmp(found->english, english) != 0) return nullptr;
  return found->translated;
}

const Catalogue* FindCatalogue(const std::string& tag) {
  for (const Catalogue& catalogue : BuiltInCatalogues()) {
    if (tag == catalogue.tag) return &catalogue;
  }
  return nullptr;
}

std::vector<std::string> PrintfPlaceholders(const std::string& text) {
  std::vector<std::string> found;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    size_t j = i + 1;
    while (j < text.size() && IsFlag(text[j])) ++j;
    while (j < text.size() && (IsDigit(text[j]) || text[j] == '*')) ++j;
    if (j < text.size() && text[j] == '.') {
      ++j;
      while (j < text.size() && (IsDigit(text[j]) || text[j] == '*')) ++j;
    }
    while (j < text.size() && std::strchr("hlLqjzt", text[j]) != nullptr) ++j;
    if (j >= text.size()) {
      // For "50%" the scan runs off the end after '%', so "%" is recorded and scanning stops.
      found.push_back(text.substr(i));  // a broken conversion still counts
      break;
    }
    // For "%5.2f", j stops at 'f' and the whole conversion is recorded; for "%%", j stops at the
    // second '%', nothing is recorded and i skips past it.
    if (text[j] != '%') found.push_back(text.substr(i, j - i + 1));
    i = j;
  }
  return found;
}

const char* Tr(const char* english) {
  const Catalogue* catalogue = g_catalogue.load(std::memory_order_acquire);
  if (catalogue == nullptr || english == nullptr) return english;
  const char* translated = LookUp(*catalogue, english);
  return translated != nullptr ? translated : english;
}

void UseCatalogue(const Catalogue* catalogue) {
  g_catalogue.store(catalogue, std::memory_order_release);
}

void UseLanguage(const Language& language) {
  g_language.store(&language, std::memory_order_release);
  // Tag matching is exact; a language without a built-in catalogue, English included, makes Tr
  // return its input.
  UseCatalogue(FindCatalogue(language.tag));
}

const Language& CurrentLanguage() {
  const Language* language = g_language.load(std::memory_order_acquire);
  return language != nullptr ? *language : English();
}

}  // namespace korvana
