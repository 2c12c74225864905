#pragma once
// The tray program's windows in the chosen language: the one place where
// the Win32 side translates dialog and menu texts and mirrors the layout for
// right-to-left languages (Arabic, Urdu, Persian).

#include <windows.h>

#include <string>

namespace korvana::win {

// Makes the language of `choice` ("Auto" or a tag; "Auto" follows the user
// interface language) the current one, translates `menu` (every submenu
// with it) and sets the reading order of `stripWindow` (whose caption shows
// the tip) at once. Dialogs opened afterwards follow by themselves.
void ApplyLanguageChoice(const std::string& choice, HMENU menu, HWND stripWindow);

// Translates and, for a right-to-left language, mirrors every dialog and
// message box this thread opens, as it receives WM_INITDIALOG (before its
// own dialog procedure), so that every dialog template is covered without
// code of its own. Call once at start-up on the window thread.
void LocalizeDialogsOfThisThread();

// Translates the texts of `dialog`'s caption and its labels, buttons, check
// boxes and group boxes (never edit fields or lists) and mirrors it for a
// right-to-left language. Where a translation needs more room than the
// template gives, the dialog is laid out anew (translated_layout_win.h).
// A dialog is treated once.
void LocalizeDialog(HWND dialog);

// Translates the item texts of `menu` and its submenus from the English
// texts they had when first seen.
void LocalizeMenu(HMENU menu);

// TrackPopupMenu's layout flag for the current language: mirrored (items
// ordered and aligned from the right) for a right-to-left one.
UINT PopupMenuLayoutFlags();

// MessageBox's reading-order flags for the current language.
UINT MessageBoxReadingFlags();

// `text` with a right-to-left mark in front for a right-to-left language, for
// places that take no layout (the tray tip, balloons, window captions).
std::string InReadingOrder(const std::string& text);

// The exact wide-character texts of UTF-8 text, and back.
std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const std::wstring& text);

}  // namespace korvana::win
