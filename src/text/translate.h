#pragma once
// The texts a person reads, in the language the user chose. Every text the
// tray program shows passes through Tr: the English text is the key, exactly
// as the program shows it in English, and a language without an entry for it
// shows the English text.

namespace korvana {

// `english` in the current language. The result lives as long as the
// program; a text with printf placeholders keeps them, in the same order.
const char* Tr(const char* english);

}  // namespace korvana
