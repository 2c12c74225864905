#pragma once
// What the graph window shows over a graphic, and the console's pictures
// never hold: the graphic's title and how to close the window, both gone
// after a few seconds; on the maps a legend of their colours and lines and
// a ring around the user's place. Positions in the window's pixels.

#include <string>
#include <vector>

#include "graphics/canvas.h"

namespace korvana {

// How long the title and the hint stay, milliseconds.
inline constexpr int kOverlayTextMs = 4000;

struct OverlayBox {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
};

enum class LegendMark { kArea, kLine, kRing };

struct LegendRow {
  Rgb colour;
  LegendMark mark = LegendMark::kArea;
  std::string label;
};

struct GraphOverlay {
  std::string title;  // the menu item's name
  std::string hint;   // "Press any key or click to close"
  OverlayBox titleBand;  // across the top
  OverlayBox hintBand;   // across the bottom
  int textHeight = 0;    // pixels, of the title and the hint
  std::vector<LegendRow> legend;  // maps only
  OverlayBox legendBox;           // bottom left, above the hint
  int legendRowHeight = 0;        // pixels
  bool marker = false;            // maps only: the user's place
  int markerX = 0, markerY = 0;   // the ring's centre
  int markerRadius = 0;           // pixels
};

// The overlay of the graphic of menu command `command` (1031..1039) on a
// window of width x height. The maps are `mapWidth` x `mapHeight` pictures
// stretched over the window; the place is in hundredths of a degree (north
// and east positive), marked where the map marks its pixel.
GraphOverlay BuildGraphOverlay(int command, int latitude, int longitude, int mapWidth,
                               int mapHeight, int width, int height);

}  // namespace korvana
