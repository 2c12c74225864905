#include "graphics/graph_overlay.h"

#include <gtest/gtest.h>

#include "resources/resource_ids.h"

namespace korvana {
namespace {

// The ring's centre is the centre of the map's marked pixel on the window:
// column (lon + 180) * 799 / 360 and row (90 - lat) * 399 / 180 of the
// 800 x 400 map, each pixel (W / 800) x (H / 400) wide on the window.
TEST(GraphOverlay, RingAroundTheMapsMarkedPixel) {
  struct Case {
    const char* name;
    int latitude, longitude, width, height;
    int x, y, radius;
  };
  const Case cases[] = {
      // column 463 (463.80), row 108 (108.59): (927 * 1024 / 1600, 217 * 768 / 800)
      {"istanbul_1024x768", 4101, 2897, 1024, 768, 593, 208, 8},
      // column 399, row 199 of a map shown at twice its size
      {"null_island_1600x800", 0, 0, 1600, 800, 799, 399, 12},
      // the far corner: column 799, row 399; a small window keeps a 6-pixel ring
      {"south_east_corner_640x480", -9000, 18000, 640, 480, 639, 479, 6},
      // out-of-range settings are held to the earth, as the map holds them
      {"beyond_the_pole", 12000, -20000, 800, 400, 0, 0, 6},
  };
  for (const Case& c : cases) {
    const GraphOverlay o =
        BuildGraphOverlay(IDM_MAP_PRAYER, c.latitude, c.longitude, 800, 400, c.width, c.height);
    ASSERT_TRUE(o.marker) << c.name;
    EXPECT_EQ(o.markerX, c.x) << c.name;
    EXPECT_EQ(o.markerY, c.y) << c.name;
    EXPECT_EQ(o.markerRadius, c.radius) << c.name;
  }
}

TEST(GraphOverlay, TitleHintAndLegendByGraphic) {
  struct Case {
    const char* name;
    int command;
    const char* title;
    bool map;
  };
  const Case cases[] = {
      {"angles", IDM_GRAPH_ANGLES, "Angles", false},
      {"moon_view", IDM_GRAPH_MOON_VIEW, "Moon View", false},
      {"annual", IDM_GRAPH_ANNUAL, "Annual Prayer Graph", false},
      {"prayer_map", IDM_MAP_PRAYER, "Prayer Map", true},
      {"qibla_map", IDM_MAP_QIBLA, "Qibla Map", true},
      {"declination_map", IDM_MAP_DECLINATION, "Magnetic Declination Map", true},
  };
  for (const Case& c : cases) {
    const GraphOverlay o = BuildGraphOverlay(c.command, 4101, 2897, 800, 400, 1024, 768);
    EXPECT_EQ(o.title, c.title) << c.name;
    EXPECT_EQ(o.hint, "Press any key or click to close") << c.name;
    // Bands of 768 / 24 = 32 pixels at the top and the bottom.
    EXPECT_EQ(o.titleBand.bottom, 32) << c.name;
    EXPECT_EQ(o.hintBand.top, 768 - 32) << c.name;
    EXPECT_EQ(o.marker, c.map) << c.name;
    EXPECT_EQ(o.legend.empty(), !c.map) << c.name;
    if (!c.map) continue;
    EXPECT_EQ(o.legend.back().label, "Your place") << c.name;
    // The legend stands above the hint, inside the window.
    EXPECT_LE(o.legendBox.bottom, o.hintBand.top) << c.name;
    EXPECT_GE(o.legendBox.top, o.titleBand.bottom) << c.name;
  }
}

// The prayer map's legend names its lines in their colours.
TEST(GraphOverlay, PrayerMapLegendColours) {
  const GraphOverlay o = BuildGraphOverlay(IDM_MAP_PRAYER, 0, 0, 800, 400, 1024, 768);
  struct Row {
    const char* label;
    Rgb colour;
  };
  const Row rows[] = {{"Noon", {192, 192, 192}},
                      {"MID-DAY", {128, 0, 192}},
                      {"ASR-I", {0, 255, 0}},
                      {"ASR-II", {0, 192, 0}},
                      {"Night", {64, 64, 64}}};
  for (const Row& r : rows) {
    bool found = false;
    for (const LegendRow& row : o.legend) {
      if (row.label != r.label) continue;
      found = true;
      EXPECT_TRUE(row.colour == r.colour) << r.label;
    }
    EXPECT_TRUE(found) << r.label;
  }
}

}  // namespace
}  // namespace korvana
