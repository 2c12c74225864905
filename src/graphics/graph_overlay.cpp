/*
 * Builds what the graph window lays over a graphic for a menu command and a window size. Every
 * command gets a title and a close hint, set in bands across the top and bottom whose size comes
 * from the window's height. Commands from IDM_MAP_PRAYER to IDM_MAP_DECLINATION also get three
 * more things. The first is a legend for their kind of map, ending in a ring row. The second is a
 * legend box placed above the hint band. The third is a marker whose centre follows the place's
 * hundredths of a degree onto the map's own pixel grid and then onto the stretched window.
 */
#include "graphics/graph_overlay.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "graphics/prayer_palette.h"
#include "graphics/world_map.h"
#include "resources/resource_ids.h"
#include "text/translate.h"

namespace korvana {

namespace {

constexpr Rgb kRingColour = {255, 0, 0};

// Any other command, including the 0 passed when no graphic is recorded, gets an empty title.
const char* GraphTitle(int command) {
  switch (command) {
    case IDM_GRAPH_ANGLES: return Tr("Angles");
    case IDM_GRAPH_TRAJECTORIES: return Tr("Trajectories");
    case IDM_GRAPH_MOON_VIEW: return Tr("Moon View");
    case IDM_GRAPH_EARTH_VIEW: return Tr("Earth View");
    case IDM_GRAPH_GLOBE_VIEW: return Tr("Globe View");
    case IDM_MAP_PRAYER: return Tr("Prayer Map");
    case IDM_MAP_QIBLA: return Tr("Qibla Map");
    case IDM_MAP_DECLINATION: return Tr("Magnetic Declination Map");
    case IDM_GRAPH_ANNUAL: return Tr("Annual Prayer Graph");
    default: return "";
  }
}

// The sea's colour of each kind of area, then the lines, as the prayer map
// draws them.
std::vector<LegendRow> PrayerMapLegend() {
  return {
      {PrayerPalette[4], LegendMark::kArea, Tr("Day (land darker)")},
      {PrayerPalette[3], LegendMark::kArea, Tr("Sun 1\xC2\xB0 below to 5\xC2\xB0 above the horizon")},
      {PrayerPalette[2], LegendMark::kArea, Tr("Twilight (Fajr, Isha)")},
      {PrayerPalette[1], LegendMark::kArea, Tr("Night")},
      {PrayerPalette[10], LegendMark::kLine, Tr("Noon")},
      {PrayerPalette[9], LegendMark::kLine, Tr("MID-DAY")},
      {PrayerPalette[11], LegendMark::kLine, Tr("ASR-I")},
      {PrayerPalette[12], LegendMark::kLine, Tr("ASR-II")},
  };
}

std::vector<LegendRow> QiblaMapLegend() {
  return {
      {{255, 255, 255}, LegendMark::kArea, Tr("Land: each shade is 15\xC2\xB0 of qibla direction")},
      {{192, 192, 192}, LegendMark::kArea, Tr("Land: the next 15\xC2\xB0")},
      {{64, 64, 64}, LegendMark::kArea, Tr("Sea: alike, darker")},
  };
}

// The 5-degree bands of the declination's size, in the sea's colours.
std::vector<LegendRow> DeclinationMapLegend() {
  // There are 14 rows: 13 closed bands covering 0 to 65 and an open last one. Each band's colour
  // is sampled at its middle, so band 2 uses 12.5.
  std::vector<LegendRow> rows;
  for (int band = 0; band < 14; ++band) {
    char label[48];
    if (band < 13) {
      std::snprintf(label, sizeof label, "%d\xC2\xB0 - %d\xC2\xB0", 5 * band, 5 * band + 5);
    } else {
      // Only the open band's label goes through Tr; the closed ranges are numbers alone.
      std::snprintf(label, sizeof label, Tr("%d\xC2\xB0 and more"), 5 * band);
    }
    rows.push_back({DeclinationBandColour(5.0f * band + 2.5f, 0), LegendMark::kArea, label});
  }
  return rows;
}

}  // namespace

GraphOverlay BuildGraphOverlay(int command, int latitude, int longitude, int mapWidth,
                               int mapHeight, int width, int height) {
  GraphOverlay overlay;
  overlay.title = GraphTitle(command);
  overlay.hint = Tr("Press any key or click to close");
  // Bands of a 24th of the height (at least 24 pixels) hold the texts.
  const int band = std::max(24, height / 24);
  overlay.textHeight = band * 2 / 3;
  overlay.titleBand = {0, 0, width, band};
  overlay.hintBand = {0, height - band, width, height};
  const bool map = command >= IDM_MAP_PRAYER && command <= IDM_MAP_DECLINATION;
  if (!map) return overlay;

  if (command == IDM_MAP_PRAYER) overlay.legend = PrayerMapLegend();
  if (command == IDM_MAP_QIBLA) overlay.legend = QiblaMapLegend();
  if (command == IDM_MAP_DECLINATION) overlay.legend = DeclinationMapLegend();
  // The ring row comes last on each of the three maps' legends.
  overlay.legend.push_back({kRingColour, LegendMark::kRing, Tr("Your place")});
  // With a band of 45, each legend row is 27 pixels tall.
  overlay.legendRowHeight = std::max(14, band * 3 / 5);
  const int rows = static_cast<int>(overlay.legend.size());
  const int legendWidth = std::max(200, width / 4);
  // The box is rows times the row height plus half a band tall, and its bottom sits half a band
  // above the hint band. For example, with a height of 1080, a band of 45 and 9 rows of 27, the
  // box spans from 748 to 1013, and from 22 to 502 on a 1920-wide window.
  overlay.legendBox = {band / 2, height - band - band / 2 - rows * overlay.legendRowHeight - band / 2,
                       band / 2 + legendWidth, height - band - band / 2};

  // The map marks the pixel (markerX, markerY) of its own size; its centre
  // on the window, as the stretch puts it.
  const int64_t lon = std::clamp(longitude, -18000, 18000);
  // The place is clamped to the map's range. The products below are computed in 64 bits.
  const int64_t lat = std::clamp(latitude, -9000, 9000);
  // For example, a longitude of 0 on an 800-wide map gives 18000 * 799 / 36000, which truncates to
  // 399. A latitude of 0 on a 400-high map gives 199.
  const int mapX = static_cast<int>((lon + 18000) * (mapWidth - 1) / 36000);
  const int mapY = static_cast<int>((9000 - lat) * (mapHeight - 1) / 18000);
  overlay.marker = true;
  // This finds the middle of the stretched span of that pixel. For pixel 399, 799 * 1920 / 1600
  // gives 958; for row 199, 399 * 1080 / 800 gives 538.
  overlay.markerX = static_cast<int>((2 * int64_t{mapX} + 1) * width / (2 * int64_t{mapWidth}));
  overlay.markerY = static_cast<int>((2 * int64_t{mapY} + 1) * height / (2 * int64_t{mapHeight}));
  // The radius is 15 on a 1920-wide window and never less than 6.
  overlay.markerRadius = std::max(6, width / 128);
  return overlay;
}

}  // namespace korvana
