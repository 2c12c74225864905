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

}  // namespace korvana
