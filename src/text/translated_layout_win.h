#pragma once
// The Win32 side of translated_layout.h: measures a translated dialog's
// texts with its own font, lays its controls out anew so that they fit
// and remembers how it grew, for a dialog that sets its own size.

#include <windows.h>

#include <vector>

namespace korvana::win {

// Moves and grows the controls of `dialog` (and the dialog about its
// centre, on its screen) so that the texts of `translated`, its controls
// that now show a translation, fit with a tenth of their width to spare.
// Nothing moves when they fit already.
void LayOutForTranslatedTexts(HWND dialog, const std::vector<HWND>& translated);

// Lays a translated dialog out again, from its template, for texts its own
// code has set since it opened (the Timing window's calendar and moon
// lines), measuring `controls` as well; the dialog's own size is left to
// it (TranslatedGrowth). Nothing happens to a dialog with no translated
// text (in English).
void LayOutAgainForTexts(HWND dialog, const std::vector<HWND>& controls);

// How much the part of `dialog`'s template up to `right` and `bottom`
// (pixels of its client area) grew for the current language's texts: a
// dialog that sets its own size adds it. {0, 0} when nothing grew.
SIZE TranslatedGrowth(HWND dialog, int right, int bottom);

// Forgets what was kept of `dialog` when it is destroyed.
void ForgetTranslatedLayout(HWND dialog);

}  // namespace korvana::win
