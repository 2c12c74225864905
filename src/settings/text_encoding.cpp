/*
 * Turns a settings file's bytes into UTF-8 text and back. DecodeText looks for a byte-order mark
 * and converts UTF-16 to UTF-8, strips a UTF-8 mark, or keeps unmarked bytes; EncodeText restores
 * the same mark and encoding. NextUtf8 is the one UTF-8 decoder: it backs validation, cutting to
 * characters and conversion to UTF-16 and Windows-1252. Text that fails IsUtf8 is taken as
 * Windows-1252 bytes.
 */
#include "settings/text_encoding.h"

#include <cstdint>

namespace korvana {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";
constexpr char32_t kReplacementCharacter = 0xFFFD;

// Windows-1252 bytes 0x80..0x9F; the five the code page leaves undefined keep
// their own value, as Windows converts them.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Picks one to four bytes by range; for example U+00E9 gives 0xC3 0xA9.
void AppendUtf8(char32_t c, std::string* out) {
  if (c < 0x80) {
    *out += static_cast<char>(c);
  } else if (c < 0x800) {
    *out += static_cast<char>(0xC0 | (c >> 6));
    *out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *out += static_cast<char>(0xE0 | (c >> 12));
    *out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *out += static_cast<char>(0xF0 | (c >> 18));
    *out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// UTF-16 code units to UTF-8; a surrogate without its partner becomes
// U+FFFD and an odd last byte is dropped.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  // Combines two bytes into one code unit; in little-endian order the second byte is the high one.
  const auto unitAt = [&](size_t i) {
    const auto b0 = static_cast<uint8_t>(bytes[i]);
    const auto b1 = static_cast<uint8_t>(bytes[i + 1]);
    return static_cast<char32_t>(bigEndian ? (b0 << 8) | b1 : (b1 << 8) | b0);
  };
  std::string out;
  out.reserve(bytes.size());
  // i + 1 < size stops before an odd last byte, which is thus dropped.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t c = unitAt(i);
    // A high surrogate pairs only when a whole unit follows it.
    if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
      const char32_t low = unitAt(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; i skips the low
        // unit as well.
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    if (c >= 0xD800 && c <= 0xDFFF) c = kReplacementCharacter;
    AppendUtf8(c, &out);
  }
  return out;
}

// The next character of UTF-8 text at `*at`; a byte that starts no valid
// sequence is U+FFFD.
char32_t NextUtf8(std::string_view text, size_t* at) {
  // Needs *at < text.size(); each result advances *at by the bytes used, or by one on an error, so
  // the next byte is read again as a lead.
  const auto lead = static_cast<uint8_t>(text[*at]);
  size_t length = 0;
  char32_t c = 0;
  if (lead < 0x80) {
    ++*at;
    return lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07;
  }
  if (length == 0 || *at + length > text.size()) {
    ++*at;
    return kReplacementCharacter;
  }
  for (size_t k = 1; k < length; ++k) {
    const auto b = static_cast<uint8_t>(text[*at + k]);
    if ((b & 0xC0) != 0x80) {
      ++*at;
      return kReplacementCharacter;
    }
    c = (c << 6) | (b & 0x3F);
  }
  // Rejects overlong forms: E0 80 80 decodes to 0, below 0x800, and gives U+FFFD.
  const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++*at;
    return kReplacementCharacter;
  }
  *at += length;
  return c;
}

std::string Utf8ToUtf16(std::string_view text, bool bigEndian) {
  std::string out;
  out.reserve(text.size() * 2);
  const auto put = [&](char32_t unit) {
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
  };
  for (size_t at = 0; at < text.size();) {
    const char32_t c = NextUtf8(text, &at);
    // 0x1F600 splits into D800 + 0x3D = D83D and DC00 + 0x200 = DE00; invalid input arrives here
    // already as U+FFFD.
    if (c >= 0x10000) {
      put(0xD800 + ((c - 0x10000) >> 10));
      put(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      put(c);
    }
  }
  return out;
}

// The Windows-1252 byte of `c`, or '?' where the code page has none.
char Windows1252Byte(char32_t c) {
  // ASCII and Latin-1 code points keep their own byte value.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (int i = 0; i < 32; ++i) {
    if (kCp1252High[i] == c) return static_cast<char>(0x80 + i);
  }
  return '?';
}

}  // namespace

bool IsUtf8(std::string_view text) {
  // Empty text counts as UTF-8.
  for (size_t at = 0; at < text.size();) {
    const size_t from = at;
    const char32_t c = NextUtf8(text, &at);
    // U+FFFD spelled out is three bytes; one byte read means a bad sequence.
    if (c == kReplacementCharacter && at - from != 3) return false;
  }
  return true;
}

std::string Windows1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto byte = static_cast<uint8_t>(ch);
    AppendUtf8(byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : byte, &out);
  }
  return out;
}

std::string TextAsUtf8(std::string_view text) {
  return IsUtf8(text) ? std::string(text) : Windows1252ToUtf8(text);
}

// "Zürich" cut to 3 characters gives "Zür", four bytes; text that is not UTF-8 is cut by bytes,
// one per character.
std::string CutToCharacters(std::string_view text, size_t characters) {
  if (!IsUtf8(text)) return std::string(text.substr(0, characters));
  size_t at = 0;
  for (size_t n = 0; n < characters && at < text.size(); ++n) NextUtf8(text, &at);
  return std::string(text.substr(0, at));
}

std::string TextAsWindows1252(std::string_view text) {
  // Text that is not UTF-8 is taken to be Windows-1252 already and returned unchanged.
  if (!IsUtf8(text)) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) out += Windows1252Byte(NextUtf8(text, &at));
  return out;
}

// Empty input, or input with no mark, comes back as kBytes with the bytes unchanged.
TextEncoding DecodeText(std::string_view bytes, std::string* text) {
  if (bytes.substr(0, 2) == kUtf16LeBom) {
    *text = Utf16ToUtf8(bytes.substr(2), /*bigEndian=*/false);
    return TextEncoding::kUtf16Le;
  }
  if (bytes.substr(0, 2) == kUtf16BeBom) {
    *text = Utf16ToUtf8(bytes.substr(2), /*bigEndian=*/true);
    return TextEncoding::kUtf16Be;
  }
  if (bytes.substr(0, 3) == kUtf8Bom) {
    *text = std::string(bytes.substr(3));
    return TextEncoding::kUtf8Bom;
  }
  *text = std::string(bytes);
  return TextEncoding::kBytes;
}

std::string EncodeText(TextEncoding encoding, std::string_view text) {
  switch (encoding) {
    case TextEncoding::kBytes: return std::string(text);
    case TextEncoding::kUtf8Bom: return std::string(kUtf8Bom) + std::string(text);
    case TextEncoding::kUtf16Le: return std::string(kUtf16LeBom) + Utf8ToUtf16(text, false);
    case TextEncoding::kUtf16Be: return std::string(kUtf16BeBom) + Utf8ToUtf16(text, true);
  }
  // Reached only for a value outside the four enumerators.
  return std::string(text);
}

}  // namespace korvana
