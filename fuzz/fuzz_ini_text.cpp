// libFuzzer target: the INI reader and writer on any file. The first bytes
// of the input choose a section, a key and a value; the rest is the file
// (any bytes: line ends of every kind, byte-order marks, UTF-16). Writing
// the key must leave it reading back as written, and every other key of
// the file reading as before.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "settings/ini_text.h"

namespace {

// Names a user could give: letters, digits, blanks inside, a few marks.
std::string NameFrom(std::string_view bytes) {
  static const char kAlphabet[] = "abcXYZ019 .-_/";
  std::string name;
  for (unsigned char c : bytes) name += kAlphabet[c % (sizeof kAlphabet - 1)];
  while (!name.empty() && name.front() == ' ') name.erase(0, 1);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name.empty() ? "k" : name;
}

// Any printable text.
std::string ValueFrom(std::string_view bytes) {
  std::string value;
  for (unsigned char c : bytes) value += static_cast<char>(' ' + c % 95);
  return value;
}

// What the profile rules read back for a written value: blanks around it
// dropped, one pair of matching quotes around it removed.
std::string ReadBackOf(std::string value) {
  while (!value.empty() && value.front() == ' ') value.erase(0, 1);
  while (!value.empty() && value.back() == ' ') value.pop_back();
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return value;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

[[noreturn]] void Fail(const char* what, const std::string& section, const std::string& key) {
  std::fprintf(stderr, "%s: [%s] %s\n", what, section.c_str(), key.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t sectionLength = 1 + data[0] % 12;
  const size_t keyLength = 1 + data[1] % 12;
  const size_t valueLength = data[2] % 24;
  if (size < 3 + sectionLength + keyLength + valueLength) return 0;
  size_t at = 3;
  const std::string section = NameFrom(input.substr(at, sectionLength));
  at += sectionLength;
  const std::string key = NameFrom(input.substr(at, keyLength));
  at += keyLength;
  const std::string value = ValueFrom(input.substr(at, valueLength));
  at += valueLength;
  const std::string_view file = input.substr(at);

  const korvana::IniText before(file);
  const std::string written = before.WithValue(section, key, value);
  const korvana::IniText after(written);
  if (after.encoding() != before.encoding()) Fail("encoding changed", section, key);

  const std::optional<std::string> readBack = after.Value(section, key);
  if (!readBack || *readBack != ReadBackOf(value)) Fail("written key does not read back", section, key);

  std::vector<std::string> sections = before.Sections();
  sections.insert(sections.begin(), "");  // the keys before the first section
  for (const std::string& s : sections) {
    for (const std::string& k : before.Keys(s)) {
      if (SameName(s, section) && SameName(k, key)) continue;
      if (after.Value(s, k) != before.Value(s, k)) Fail("another key changed", s, k);
    }
  }
  // Writing the same again changes nothing.
  if (after.WithValue(section, key, value) != written) Fail("second write differs", section, key);
  return 0;
}
