#pragma once
// The catalogues compiled into the program: one table per language of the
// translated entries, sorted by the English text's bytes (the build makes
// them from po/*.po with tools/make_catalogues.py).

#include <cstddef>
#include <string>
#include <vector>

namespace korvana {

struct CatalogueEntry {
  const char* english;     // UTF-8, the key
  const char* translated;  // UTF-8, never empty
};

struct Catalogue {
  const char* tag;  // "tr", "ar", ...
  const CatalogueEntry* entries;
  size_t count;
};

// Every catalogue the build found (English has none: it is the source).
const std::vector<Catalogue>& BuiltInCatalogues();

// The translation of `english` in `catalogue`, or nullptr without one.
const char* LookUp(const Catalogue& catalogue, const char* english);

// The catalogue of `tag`, or nullptr.
const Catalogue* FindCatalogue(const std::string& tag);

// The table Tr looks in from now on (nullptr: none, English); UseLanguage
// sets it to the language's catalogue.
void UseCatalogue(const Catalogue* catalogue);

// The printf conversions of `text` in order ("%s", "%02d", ...; "%%" is
// none), for comparing a translation with its English text.
std::vector<std::string> PrintfPlaceholders(const std::string& text);

}  // namespace korvana
