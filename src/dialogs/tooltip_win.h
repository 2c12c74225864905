#pragma once
// Balloon tooltips for dialog controls.

#include <windows.h>

namespace korvana::win {

// Gives `control` a balloon tooltip owned by `dialog`: a topmost tip window
// that shows while the mouse rests on the control, even when the dialog is
// not active, at most 333 pixels wide ("\n" in `text` breaks the line). The
// text must outlive the dialog (a string literal). Returns the tip window,
// which the dialog destroys along with itself.
HWND AttachTooltip(HWND control, HWND dialog, const char* text);

// A balloon pointing at the control `controlId` of the dialog with `text`
// (copied), shown at once and for a few seconds, whatever the mouse does:
// what a refused field accepts, or why a choice was proposed. One balloon per
// dialog; a new one replaces it. The balloon window's title holds the text
// too, so that tests can read it.
void ShowFieldBalloon(HWND dialog, int controlId, const char* text);

// Attaches a table of tooltips by control id; ids without a control are
// skipped.
struct TooltipText {
  int controlId;
  const char* text;
};
template <size_t N>
void AttachTooltips(HWND dialog, const TooltipText (&table)[N]) {
  for (const TooltipText& tip : table) {
    HWND control = GetDlgItem(dialog, tip.controlId);
    if (control != nullptr) AttachTooltip(control, dialog, tip.text);
  }
}

}  // namespace korvana::win
