#pragma once
// Text files as people save them: plain bytes, UTF-8 with a byte-order mark,
// or UTF-16 with a byte-order mark (what Notepad saves as "Unicode"). The
// program works on the text as UTF-8 and writes it back as it came.

#include <string>
#include <string_view>

namespace korvana {

enum class TextEncoding { kBytes, kUtf8Bom, kUtf16Le, kUtf16Be };

// The file's encoding, told by its byte-order mark, and its text without the
// mark: UTF-16 decoded to UTF-8 (a surrogate without its partner becomes
// U+FFFD, an odd last byte is dropped), anything else as it stands.
TextEncoding DecodeText(std::string_view bytes, std::string* text);

// The bytes of a file holding `text` in `encoding`, byte-order mark
// included. For UTF-16, bytes of `text` that are not UTF-8 become U+FFFD.
std::string EncodeText(TextEncoding encoding, std::string_view text);

// Names the user typed reach the program in one of two forms: UTF-8 (the
// Windows program runs with the UTF-8 code page, and the city list is ASCII
// or UTF-8) or single-byte Windows-1252 (settings files of earlier versions,
// lists saved by older editors). Text that is valid UTF-8 is taken as UTF-8,
// anything else as Windows-1252.
bool IsUtf8(std::string_view text);

// Single-byte Windows-1252 text as UTF-8; the five bytes the code page leaves
// undefined keep their own value, as Windows converts them.
std::string Windows1252ToUtf8(std::string_view text);

// The text as UTF-8, whichever of the two forms it came in.
std::string TextAsUtf8(std::string_view text);

// The text as single-byte Windows-1252, whichever of the two forms it came
// in; a character the code page lacks becomes '?', as Windows converts it.
std::string TextAsWindows1252(std::string_view text);

// The first `characters` characters of the text, in the form it came in: of
// UTF-8 text whole letters (never part of one), of Windows-1252 text bytes.
std::string CutToCharacters(std::string_view text, size_t characters);

}  // namespace korvana
