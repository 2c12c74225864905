#pragma once
// The text of an INI file, parsed once: its keys looked up and one key set,
// with the reading rules of the Windows profile functions (see ini_file.h).
// The file may be plain bytes, UTF-8 with a byte-order mark, or UTF-16 with a
// byte-order mark (what Notepad saves as "Unicode"); UTF-16 text is read as
// UTF-8 and written back as UTF-16. A line ends at CR LF, LF or a lone CR;
// an edit keeps the file's own line ends and encoding.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "settings/text_encoding.h"

namespace korvana {

class IniText {
 public:
  // Decodes and splits the whole file; linear in its size.
  explicit IniText(std::string_view fileBytes);
  // The lines point into the text: an IniText stays where it was made.
  IniText(const IniText&) = delete;
  IniText& operator=(const IniText&) = delete;

  // The key's value as the profile functions hand it out (trimmed, one pair
  // of matching quotes removed); nothing when the section or key is missing
  // or the key's line holds no "=". The first matching section and key win.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;
  // The names of the section's keys in file order (comments and lines
  // without "=" left out).
  std::vector<std::string> Keys(std::string_view section) const;
  // The names of the sections in file order, each once.
  std::vector<std::string> Sections() const;
  // The file's bytes with `key` set to `value` (cut at its first line break):
  // replaced in place, else appended to the section, else in a new section
  // at the end. Same encoding and line ends as the file.
  std::string WithValue(std::string_view section, std::string_view key,
                        std::string_view value) const;

  TextEncoding encoding() const { return encoding_; }

 private:
  enum class LineKind { kBlank, kSection, kKey };
  struct Line {
    size_t begin = 0;  // first byte of the line in text_
    size_t end = 0;    // one past its last byte, line break excluded
    size_t next = 0;   // first byte of the following line
    LineKind kind = LineKind::kBlank;
    std::string_view name;   // section or key name, trimmed
    std::string_view value;  // key value, trimmed
    bool hasValue = false;   // the key line holds an "="
  };
  // The lines after a section's header up to the next header; section 0 is
  // the nameless one before the first header.
  struct Section {
    size_t header = 0;  // index of the header line (unused for section 0)
    size_t first = 0;
    size_t last = 0;
  };

  const Section* FindSection(std::string_view name) const;
  const Line* FindKey(const Section& section, std::string_view name) const;
  void Split();

  TextEncoding encoding_ = TextEncoding::kBytes;
  std::string text_;        // the file's text (UTF-8 for UTF-16 files), no byte-order mark
  std::string lineBreak_;   // the file's first line break, CR LF when it has none
  std::vector<Line> lines_;  // the lines that are not blank
  std::vector<Section> sections_;
  std::unordered_map<std::string, size_t> sectionIndex_;  // folded name -> first such section
};

}  // namespace korvana
