/*
 * Converts text in the system locale's ANSI code page to UTF-8 by way of UTF-16. Each conversion
 * runs twice, first to learn the size and then to convert. Any step that yields no characters
 * returns the text unchanged.
 */
#include "platform/legacy_text_win.h"

#include <windows.h>

#include <vector>

namespace korvana::win {

namespace {

// The system locale's ANSI code page; GetACP() is UTF-8 in a program whose
// manifest asks for it.
UINT SystemAnsiCodePage() {
  DWORD codePage = 0;
  // LOCALE_RETURN_NUMBER writes a DWORD into the buffer, whose size is counted in WCHARs, hence
  // sizeof codePage / 2.
  const int read = GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT,
                                  LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                                  reinterpret_cast<LPWSTR>(&codePage), sizeof codePage / 2);
  // 1252 is used when the query fails or reports 0.
  return read != 0 && codePage != 0 ? codePage : 1252;
}

}  // namespace

std::string Utf8FromSystemAnsi(const std::string& text) {
  if (text.empty()) return text;
  const UINT codePage = SystemAnsiCodePage();
  const int size = static_cast<int>(text.size());
  const int wide = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
  if (wide <= 0) return text;
  std::vector<wchar_t> buffer(static_cast<size_t>(wide));
  MultiByteToWideChar(codePage, 0, text.data(), size, buffer.data(), wide);
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, buffer.data(), wide, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return text;
  std::string utf8(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, buffer.data(), wide, &utf8[0], bytes, nullptr, nullptr);
  return utf8;
}

}  // namespace korvana::win
