/*
 * Parses INI text into lines and sections and builds edited copies of it. The constructor decodes
 * the file's bytes into text_, remembering the encoding, and Split records every non-blank line as
 * byte offsets into text_ together with its kind, trimmed name and value. Sections are spans of
 * those line indices, the first being the lines before any header, and sectionIndex_ maps
 * lower-cased names to them. Look-ups go through FindSection and then FindKey. WithValue builds a
 * whole new text from the offsets and encodes it back in the original encoding, leaving the object
 * unchanged.
 */
#include "settings/ini_text.h"


namespace korvana {
namespace {

// Blanks as the profile functions see them, Ctrl-Z (an old end-of-file mark)
// included.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == 0x1a;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Only ASCII letters are folded; bytes of other characters must match exactly.
char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  return true;
}

std::string Folded(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = FoldCase(c);
  return folded;
}

// The stored text of a key as the profile functions hand it out: one pair of
// matching quotes around the whole value is removed.
std::string_view Unquote(std::string_view value) {
  // "\"x\"" gives x and "''" an empty value; a value with different quotes at its two ends, or a
  // lone quote, is kept as it is.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

std::string_view FirstLine(std::string_view text) {
  const size_t stop = text.find_first_of("\r\n");
  return stop == std::string_view::npos ? text : text.substr(0, stop);
}

}  // namespace

IniText::IniText(std::string_view bytes) {
  encoding_ = DecodeText(bytes, &text_);
  Split();
}

void IniText::Split() {
  const std::string_view all(text_);
  // sections_[0] stands for the lines before the first header and exists even for an empty text.
  sections_.push_back({});
  size_t start = 0;
  while (start < all.size()) {
    Line line;
    line.begin = start;
    size_t stop = start;
    while (stop < all.size() && all[stop] != '\n' && all[stop] != '\r') ++stop;
    line.end = stop;
    // `end` stops before the line break and `next` starts after it; on a last line without a break
    // the two are equal, which WithValue uses to tell that a break must be added.
    line.next = stop;
    if (stop < all.size()) {
      line.next = stop + 1;
      // CR followed by LF is one break; a lone CR or LF also ends a line, so "a\rb" holds two
      // lines.
      if (all[stop] == '\r' && stop + 1 < all.size() && all[stop + 1] == '\n') ++line.next;
      // Only the first break is remembered: existing lines keep their own breaks, while lines that
      // WithValue adds take this one.
      if (lineBreak_.empty()) lineBreak_ = std::string(all.substr(stop, line.next - stop));
    }
    const std::string_view text = Trim(all.substr(line.begin, line.end - line.begin));
    if (text.empty()) {
      line.kind = LineKind::kBlank;
    } else if (text.front() == '[' && text.find(']', 1) != std::string_view::npos) {
      line.kind = LineKind::kSection;
      line.name = Trim(text.substr(1, text.rfind(']') - 1));
    } else {
      line.kind = LineKind::kKey;
      const size_t equals = text.find('=');
      // A key line without '=' keeps its whole text as its name and has no value, so FindKey can
      // match it while Value reports it missing.
      if (equals == std::string_view::npos) {
        line.name = text;
      } else {
        line.name = Trim(text.substr(0, equals));
        line.value = Trim(text.substr(equals + 1));
        line.hasValue = true;
      }
    }
    start = line.next;
    // Blank lines matter to no look-up and no edit: only the others are kept.
    if (line.kind == LineKind::kBlank) continue;
    const size_t index = lines_.size();
    if (line.kind == LineKind::kSection) {
      // A header closes the previous span at its own index and opens a new one just after itself,
      // which stays empty until later lines arrive.
      sections_.back().last = index;
      sections_.push_back({index, index + 1, index + 1});
      // Names are indexed folded, so "[Main]" and "[MAIN]" share one entry; empty header names are
      // not indexed and can never be found by name.
      if (!line.name.empty()) sectionIndex_.emplace(Folded(line.name), sections_.size() - 1);
    }
    lines_.push_back(line);
  }
  // The last span runs to the end of the kept lines.
  sections_.back().last = lines_.size();
  // A text with no break at all gets CR LF for any lines that WithValue adds.
  if (lineBreak_.empty()) lineBreak_ = "\r\n";
}

const IniText::Section* IniText::FindSection(std::string_view name) const {
  name = Trim(name);
  if (name.empty()) return &sections_.front();  // the lines before the first header
  const auto found = sectionIndex_.find(Folded(name));
  // The first matching section wins, even when it lacks the key.
  return found == sectionIndex_.end() ? nullptr : &sections_[found->second];
}

const IniText::Line* IniText::FindKey(const Section& section, std::string_view name) const {
  name = Trim(name);
  // Keys are compared trimmed and case-folded, and the first key line within the span wins, so a
  // later duplicate is never read or changed.
  for (size_t i = section.first; i < section.last; ++i)
    if (lines_[i].kind == LineKind::kKey && SameName(lines_[i].name, name)) return &lines_[i];
  return nullptr;
}

std::optional<std::string> IniText::Value(std::string_view section, std::string_view key) const {
  const Section* span = FindSection(section);
  const Line* line = span == nullptr ? nullptr : FindKey(*span, key);
  if (line == nullptr || !line->hasValue) return std::nullopt;
  return std::string(Unquote(line->value));
}

std::vector<std::string> IniText::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  const Section* span = FindSection(section);
  if (span == nullptr) return keys;
  for (size_t i = span->first; i < span->last; ++i) {
    const Line& line = lines_[i];
    // Comments and lines without "=" are not keys.
    if (line.kind != LineKind::kKey || !line.hasValue || line.name.empty() ||
        line.name.front() == ';')
      continue;
    // A duplicated key is listed each time it appears, in file order.
    keys.emplace_back(line.name);
  }
  return keys;
}

std::vector<std::string> IniText::Sections() const {
  std::vector<std::string> names;
  // Starts at 1 to skip the lines before the first header, and lists a name only for the section
  // the index points to, so a repeated name appears once and empty names never.
  for (size_t i = 1; i < sections_.size(); ++i) {
    const std::string_view name = lines_[sections_[i].header].name;
    const auto first = sectionIndex_.find(Folded(name));
    if (first != sectionIndex_.end() && first->second == i) names.emplace_back(name);
  }
  return names;
}

std::string IniText::WithValue(std::string_view section, std::string_view key,
                               std::string_view value) const {
  const std::string_view wantedSection = Trim(section);
  // The stored key is trimmed and the value cut at its first CR or LF, so a value "a\r\nb" writes
  // only "a".
  const std::string entry = std::string(Trim(key)) + "=" + std::string(FirstLine(value));
  const Section* span = FindSection(wantedSection);
  std::string updated;
  if (const Line* line = span == nullptr ? nullptr : FindKey(*span, key)) {
    // Only the key line's own text is replaced, from its first byte up to its break, so the old
    // line's leading blanks go too and its line break stays.
    updated = text_.substr(0, line->begin) + entry + text_.substr(line->end);
  } else if (span != nullptr) {
    // After the section's last line (or its header); blank lines are not kept.
    const size_t at = span->last;  // line index to insert before
    // When at is 0, no kept line comes before the span (a file that starts with a header, or an
    // empty one, written in the unnamed section), and the entry goes at the very start of the
    // text.
    size_t offset = 0;
    std::string before;
    if (at > 0) {
      const Line& previous = lines_[at - 1];
      // The offset is the start of whatever follows the previous kept line, so the entry lands
      // before any blank lines ahead of the next header: in "[A]\r\nx=1\r\n\r\n[B]", y goes right
      // after "x=1\r\n".
      offset = previous.next;
      if (previous.next == previous.end) before = lineBreak_;  // the file ended without a break
    }
    updated = text_.substr(0, offset) + before + entry + lineBreak_ + text_.substr(offset);
  } else {
    updated = text_;
    // A missing section is appended at the end, after a break when the text lacks a final one; an
    // empty text becomes "[S]" and the entry, each followed by the remembered or default break.
    if (!updated.empty() && updated.back() != '\n' && updated.back() != '\r') updated += lineBreak_;
    updated += "[" + std::string(wantedSection) + "]" + lineBreak_ + entry + lineBreak_;
  }
  return EncodeText(encoding_, updated);
}

}  // namespace korvana
