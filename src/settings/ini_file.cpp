// The portable INI reader and writer: the file's bytes through IniText.

#include <cstdint>
#include <map>
#include <optional>
#include <memory>

#include "platform/file_replace.h"
#include "settings/ini_file.h"
#include "settings/ini_text.h"

namespace korvana {
namespace {

// A file as read for a look-up: nothing when it is missing or unreadable.
using ParsedFile = std::shared_ptr<const IniText>;

// The files parsed during the innermost IniReadBatch of this thread.
thread_local std::map<std::string, ParsedFile>* batchFiles = nullptr;

ParsedFile ParseFile(const std::string& path) {
  if (batchFiles != nullptr) {
    const auto found = batchFiles->find(path);
    if (found != batchFiles->end()) return found->second;
  }
  std::string bytes;
  ParsedFile parsed;
  if (ReadWholeFile(path, &bytes) == FileReadResult::kRead)
    parsed = std::make_shared<const IniText>(bytes);
  if (batchFiles != nullptr) batchFiles->emplace(path, parsed);
  return parsed;
}

// The key's value, or nothing when the file, section or key is missing or
// the key line holds no "=".
std::optional<std::string> LookUp(const std::string& path, const std::string& section,
                                  const std::string& key) {
  const ParsedFile file = ParseFile(path);
  if (file == nullptr) return std::nullopt;
  return file->Value(section, key);
}

}  // namespace

IniReadBatch::IniReadBatch() {
  if (batchFiles == nullptr) {
    files_ = std::make_unique<std::map<std::string, std::shared_ptr<const IniText>>>();
    batchFiles = files_.get();
  }
}

IniReadBatch::~IniReadBatch() {
  if (files_ != nullptr) batchFiles = nullptr;
}

std::string PortableReadIniString(const std::string& path, const std::string& section,
                                  const std::string& key, const std::string& fallback,
                                  size_t bufferSize) {
  if (bufferSize == 0) return std::string();
  std::string value;
  if (const std::optional<std::string> found = LookUp(path, section, key)) {
    value = *found;
  } else {
    // The profile functions drop trailing spaces of the default.
    value = fallback;
    while (!value.empty() && value.back() == ' ') value.pop_back();
  }
  if (value.size() > bufferSize - 1) value.resize(bufferSize - 1);
  return value;
}
int PortableReadIniInt(const std::string& path, const std::string& section,
                       const std::string& key, int fallback) {
  // The profile functions read the value through a 30-character buffer, then
  // take an optional sign and the leading digits, wrapping like a 32-bit
  // unsigned count. Like Windows they also honour the prefixes "0x", "0o"
  // and "0b" (lower case only) for hexadecimal, octal and binary digits.
  const std::string text = PortableReadIniString(path, section, key, "", 30);
  if (text.empty()) return fallback;
  size_t i = 0;
  while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  uint32_t base = 10;
  if (i + 1 < text.size() && text[i] == '0') {
    switch (text[i + 1]) {
      case 'x': base = 16; break;
      case 'o': base = 8; break;
      case 'b': base = 2; break;
      default: break;
    }
    if (base != 10) i += 2;
  }
  uint32_t total = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    uint32_t digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<uint32_t>(c - '0');
    } else if (c >= 'a' && c <= 'z') {
      digit = static_cast<uint32_t>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'Z') {
      digit = static_cast<uint32_t>(c - 'A' + 10);
    } else {
      break;
    }
    if (digit >= base) break;
    total = total * base + digit;
  }
  if (negative) total = 0u - total;
  return static_cast<int>(total);
}

std::vector<std::string> PortableReadIniKeys(const std::string& path,
                                             const std::string& section) {
  const ParsedFile file = ParseFile(path);
  if (file == nullptr) return {};
  return file->Keys(section);
}

bool PortableWriteIniString(const std::string& path, const std::string& section,
                            const std::string& key, const std::string& value) {
  if (key.find_first_not_of(" \t\n\v\f\r\x1a") == std::string::npos) return false;
  std::string bytes;
  switch (ReadWholeFile(path, &bytes)) {
    case FileReadResult::kRead:
      break;
    case FileReadResult::kMissing:
      bytes.clear();
      break;
    case FileReadResult::kUnreadable:
      return false;  // never overwrite what could not be read
  }
  if (batchFiles != nullptr) batchFiles->erase(path);
  return ReplaceFileContents(path, IniText(bytes).WithValue(section, key, value));
}

}  // namespace korvana
