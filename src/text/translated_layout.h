#pragma once
// How a dialog laid out for its English texts makes room for a
// translation's longer ones. Pure geometry: rectangles in, rectangles out,
// in pixels of the dialog's client area (x to the right, y down).
//
// A control grows by what its text needs, and only what lies beyond it
// moves: the controls after it on its rows (and those aligned with them in
// their column), the group boxes around it, which grow with it, and the
// dialog's edge, which grows by the largest such shift. A label whose text
// would push its row out instead breaks onto more lines where the room
// below it allows; a label shown on several lines already grows downwards,
// moving what lies below it. Nothing is ever made smaller than its
// template, so a dialog whose texts fit keeps its English layout.

#include <functional>
#include <vector>

namespace korvana {

struct LayoutRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// A control of a dialog's template and what its translated text needs.
struct LayoutControl {
  LayoutRect rect;        // its place in the template
  bool groupBox = false;  // a frame: what lies inside it moves with it
  // Pixels its text needs on one line, with the spare room, a check box's
  // glyph or a button's edges; 0 for a control whose text is not new.
  int lineWidth = 0;
  // For a label that breaks its text into lines: the height in pixels its
  // text takes in the label `width` pixels wide (with the spare room), or
  // -1 when a word does not fit that width. Empty for a control that keeps
  // its text on one line (buttons, check boxes, group boxes).
  std::function<int(int width)> heightAt;
  // The template shows the text on several lines (a paragraph): it grows
  // downwards rather than across.
  bool severalLines = false;
};

// The least room between two controls side by side (a label and its field)
// or one above the other, in pixels. The room between group boxes, inside
// them and at the dialog's edges is the template's own.
struct LayoutSpacing {
  int across = 0;
  int down = 0;
};

struct DialogLayout {
  std::vector<LayoutRect> rects;  // one per control, in their order
  int width = 0;                  // the dialog's client area
  int height = 0;
};

// Lays out the dialog of `controls` (client area `width` x `height`) so that
// every text fits.
DialogLayout LayOutForTranslation(const std::vector<LayoutControl>& controls, int width,
                                  int height, const LayoutSpacing& spacing);

// How much the part of a dialog's template up to `right` and `bottom`
// (pixels) grew across and down: the largest growth of the right and bottom
// edges of the controls inside it. For a dialog that shows only a part of
// its template at times.
struct LayoutGrowth {
  int across = 0;
  int down = 0;
};
LayoutGrowth GrowthWithin(const std::vector<LayoutRect>& before,
                          const std::vector<LayoutRect>& after, int right, int bottom);

// The room a text `textPixels` wide needs: a tenth of it to spare (Windows'
// fonts are not those the layout was measured with) and two pixels for
// rounding.
int RoomWithSpare(int textPixels);

// The widest text that room of `roomPixels` holds with a tenth to spare.
int TextWidthWithSpare(int roomPixels);

}  // namespace korvana
