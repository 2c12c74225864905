#pragma once
// The texts a person reads, in the language the user chose. Every text the
// tray program shows passes through Tr: the English text is the key, exactly
// as the program shows it in English, and a language without an entry for it
// shows the English text. The console front end never chooses a language,
// so Tr leaves its texts in English.

namespace korvana {

// `english` in the current language. The result lives as long as the
// program; a text with printf placeholders keeps them, in the same order.
#if defined(__GNUC__)
__attribute__((format_arg(1)))
#endif
const char* Tr(const char* english);

// Marks a text for the catalogues where it is defined, for a Tr() where it
// is shown (tools/extract_texts.py collects both).
constexpr const char* TrMark(const char* english) { return english; }

}  // namespace korvana
