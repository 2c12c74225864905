#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/moon.h"
#include "engine/prayer_times.h"
#include "engine/sun.h"
#include "graphics/graphs.h"
#include "graphics/prayer_palette.h"
#include "graphics/raster_canvas.h"
#include "graphics/recording_canvas.h"

namespace korvana {
namespace {

constexpr Rgb kWhite = {255, 255, 255};
constexpr Rgb kRed = {255, 0, 0};
constexpr Rgb kMagenta = {255, 0, 255};
constexpr Rgb kYellow = {255, 255, 0};
constexpr Rgb kBlue = {0, 0, 255};
constexpr Rgb kCyan = {0, 255, 255};
constexpr Rgb kGrey = {128, 128, 128};

AstroState StateAt(int16_t lat, int16_t lon, int16_t tz, int16_t day, int16_t month,
                   int16_t year, int16_t hour, int16_t minute) {
  AstroState s;
  SetLocation(s, lat, lon, tz);
  SetDate(s, day, month, year);
  SetTime(s, hour, minute);
  return s;
}

std::vector<DrawCall> CallsOf(const RecordingCanvas& canvas, DrawKind kind) {
  std::vector<DrawCall> found;
  for (const DrawCall& call : canvas.Calls()) {
    if (call.kind == kind) found.push_back(call);
  }
  return found;
}

size_t IndexOfText(const RecordingCanvas& canvas, const std::string& text) {
  for (size_t i = 0; i < canvas.Calls().size(); ++i) {
    const DrawCall& call = canvas.Calls()[i];
    if (call.kind == DrawKind::kPutText && call.text == text) return i;
  }
  return canvas.Calls().size();
}

TEST(Angles, DialsAndTitlesAt1024By768) {
  AstroState s = StateAt(4101, 2897, 180, 21, 6, 2014, 15, 0);
  RecordingCanvas canvas(1024, 768);
  DrawAngles(canvas, s, 0);
  const std::vector<DrawCall> arcs = CallsOf(canvas, DrawKind::kAngleArc);
  ASSERT_EQ(arcs.size(), 2u);
  const struct {
    const char* name;
    int x, y, radius;
    float start, sweep;
  } dials[] = {{"azimuth_full_circle", 768, 422, 194, 0, 360},
               {"elevation_right_half", 256, 422, 194, 270, 180}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(dials[i].name);
    EXPECT_EQ(arcs[i].x, dials[i].x);
    EXPECT_EQ(arcs[i].y, dials[i].y);
    EXPECT_EQ(arcs[i].a, dials[i].radius);
    EXPECT_EQ(arcs[i].start, dials[i].start);
    EXPECT_EQ(arcs[i].sweep, dials[i].sweep);
    EXPECT_EQ(arcs[i].pen, (Pen{kWhite, 2, PenStyle::kSolid})) << "u = 2";
  }
  // Each arc starts where the pen was moved to: the arc's own start point.
  const std::vector<DrawCall> moves = CallsOf(canvas, DrawKind::kMoveTo);
  EXPECT_EQ(moves.front().x, 962);
  EXPECT_EQ(moves.front().y, 422);
  size_t secondArc = 0;
  for (size_t i = 0; i < canvas.Calls().size(); ++i) {
    if (canvas.Calls()[i].kind == DrawKind::kAngleArc) secondArc = i;
  }
  EXPECT_EQ(canvas.Calls()[secondArc - 1].kind, DrawKind::kMoveTo);
  EXPECT_EQ(canvas.Calls()[secondArc - 1].x, 256);
  EXPECT_EQ(canvas.Calls()[secondArc - 1].y, 616);

  const std::vector<DrawCall> texts = CallsOf(canvas, DrawKind::kPutText);
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[texts.size() - 2].text, "ELEVATION");
  EXPECT_EQ(texts[texts.size() - 2].x, 256);
  EXPECT_EQ(texts[texts.size() - 2].y, 167);
  EXPECT_EQ(texts.back().text, "AZIMUTH");
  EXPECT_EQ(texts.back().x, 718);
  EXPECT_EQ(texts.back().y, 167);
}

TEST(Angles, LegendInTableOrder) {
  AstroState s = StateAt(4101, 2897, 180, 21, 6, 2014, 15, 0);
  RecordingCanvas canvas(1024, 768);
  DrawAngles(canvas, s, 0);
  const struct {
    const char* label;
    Rgb colour;
    int lineY, textY;
  } rows[] = {{"HORIZON", kRed, 322, 315},      {"NORTH", {0, 255, 0}, 360, 353},
              {"COMPASS", kMagenta, 399, 392},  {"SUN", kYellow, 437, 430},
              {"MOON", kBlue, 476, 469},        {"QIBLA", kCyan, 514, 507}};
  size_t previous = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    const size_t i = IndexOfText(canvas, row.label);
    ASSERT_LT(i, canvas.Calls().size());
    EXPECT_GT(i, previous);
    previous = i;
    const DrawCall& text = canvas.Calls()[i];
    EXPECT_EQ(text.x, 122);
    EXPECT_EQ(text.y, row.textY);
    // The legend line just before it, in the needle's pen.
    const DrawCall& from = canvas.Calls()[i - 2];
    const DrawCall& to = canvas.Calls()[i - 1];
    EXPECT_EQ((std::vector<int>{from.x, from.y, to.x, to.y}),
              (std::vector<int>{51, row.lineY, 102, row.lineY}));
    EXPECT_EQ(to.pen.colour, row.colour);
  }
}

TEST(Angles, NeedleEnds) {
  AstroState s = StateAt(4101, 2897, 180, 21, 6, 2014, 15, 0);
  AstroState copy = s;
  RecordingCanvas canvas(1024, 768);
  DrawAngles(canvas, s, 0);
  // NORTH points straight up, 0.2 W long; QIBLA at the engine's bearing.
  const DrawCall& north = canvas.Calls()[IndexOfText(canvas, "NORTH") - 3];
  EXPECT_EQ(north.kind, DrawKind::kLineTo);
  EXPECT_EQ(north.x, 768);
  EXPECT_EQ(north.y, 217);
  const double qibla = GetQiblaAngle(copy) * 3.141592653589793 / 1800;
  const DrawCall& toQibla = canvas.Calls()[IndexOfText(canvas, "QIBLA") - 3];
  EXPECT_EQ(toQibla.x, static_cast<int>((0.75 + 0.2 * std::sin(qibla)) * 1024));
  EXPECT_EQ(toQibla.y, static_cast<int>(0.55 * 768 - 0.2 * 1024 * std::cos(qibla)));
  // Elevation needles after the half circle: horizon, sun, moon.
  std::vector<Rgb> elevationPens;
  bool afterHalfCircle = false;
  for (const DrawCall& call : canvas.Calls()) {
    if (call.kind == DrawKind::kAngleArc && call.sweep == 180) afterHalfCircle = true;
    if (afterHalfCircle && call.kind == DrawKind::kLineTo) elevationPens.push_back(call.pen.colour);
  }
  EXPECT_EQ(elevationPens, (std::vector<Rgb>{kRed, kYellow, kBlue}));
}

// The sun's azimuth (clockwise from north) and elevation by
// tools/solar_reference.py (`sun UT LAT LON`), on both sides of noon, in both
// hemispheres and at both solstices; the moon's azimuth by its `moon UT LAT
// LON` (geocentric, good to about 0.3 degree).
struct SunSight {
  const char* name;
  int16_t lat, lon, tz, day, month, hour;  // observer and local clock time
  double azimuthDeg, elevationDeg, moonAzimuthDeg;
};

const SunSight kSunSights[] = {
    {"istanbul_june_morning_east", 4101, 2897, 180, 21, 6, 9, 89.114, 36.282, 200.663},
    {"istanbul_june_afternoon_west", 4101, 2897, 180, 21, 6, 15, 242.421, 60.374, 282.407},
    {"sydney_june_morning_north_east", -3387, 15121, 600, 21, 6, 10, 29.966, 26.316, 303.379},
    {"sydney_june_afternoon_north_west", -3387, 15121, 600, 21, 6, 15, 316.246, 18.037,
     259.532},
    {"sydney_december_noon_high_north", -3387, 15121, 600, 21, 12, 12, 351.213, 79.451,
     314.434},
};

// Needle ends and disc centres may differ from the reference by this many
// pixels (0.1 degree is 0.4 pixel on a 205-pixel needle); the moon's
// reference is coarser (1.5 degrees are 5.4 pixels).
constexpr int kPixelTolerance = 2;
constexpr int kMoonPixelTolerance = 6;

TEST(Angles, NeedlesPointAtTheSunAndMoon) {
  constexpr double kRad = 3.141592653589793 / 180;
  for (const SunSight& c : kSunSights) {
    SCOPED_TRACE(c.name);
    AstroState s = StateAt(c.lat, c.lon, c.tz, c.day, c.month, 2014, c.hour, 0);
    RecordingCanvas canvas(1024, 768);
    DrawAngles(canvas, s, 0);
    // The azimuth dial: centre (768, 422), north up, east to the right.
    const DrawCall& sun = canvas.Calls()[IndexOfText(canvas, "SUN") - 3];
    ASSERT_EQ(sun.kind, DrawKind::kLineTo);
    EXPECT_NEAR(sun.x, 768 + 204.8 * std::sin(c.azimuthDeg * kRad), kPixelTolerance);
    EXPECT_NEAR(sun.y, 422.4 - 204.8 * std::cos(c.azimuthDeg * kRad), kPixelTolerance);
    const DrawCall& moon = canvas.Calls()[IndexOfText(canvas, "MOON") - 3];
    ASSERT_EQ(moon.kind, DrawKind::kLineTo);
    EXPECT_NEAR(moon.x, 768 + 204.8 * std::sin(c.moonAzimuthDeg * kRad), kMoonPixelTolerance);
    EXPECT_NEAR(moon.y, 422.4 - 204.8 * std::cos(c.moonAzimuthDeg * kRad), kMoonPixelTolerance);
    // The elevation half-dial: centre (256, 422), horizon to the right, up is up.
    std::vector<DrawCall> elevation;
    bool afterHalfCircle = false;
    for (const DrawCall& call : canvas.Calls()) {
      if (call.kind == DrawKind::kAngleArc && call.sweep == 180) afterHalfCircle = true;
      if (afterHalfCircle && call.kind == DrawKind::kLineTo) elevation.push_back(call);
    }
    ASSERT_EQ(elevation.size(), 3u);
    EXPECT_EQ(elevation[0].x, 460);  // the horizon
    EXPECT_EQ(elevation[0].y, 422);
    EXPECT_NEAR(elevation[1].x, 256 + 204.8 * std::cos(c.elevationDeg * kRad), kPixelTolerance);
    EXPECT_NEAR(elevation[1].y, 422.4 - 204.8 * std::sin(c.elevationDeg * kRad), kPixelTolerance);
  }
}

TEST(Trajectories, HorizonTraceIsTheTiltedCircle) {
  // Minute m draws the horizon point at azimuth m / 4 degrees: north (0) to
  // the right, east (360) towards the viewer, south (720) left, west (1080)
  // away; x = (cos(0.17 + t) + 1.4) W / 3, y = (sin 0.17 sin t 0.8 + 1) H / 2.
  AstroState s = StateAt(4101, 2897, 180, 21, 6, 2014, 15, 0);
  RecordingCanvas canvas(1024, 768);
  DrawTrajectories(canvas, s, nullptr);
  const std::vector<DrawCall> pixels = CallsOf(canvas, DrawKind::kSetPixel);
  ASSERT_EQ(pixels.size(), 3u * 1440);
  const struct {
    int minute, x, y;
  } points[] = {{0, 814, 384}, {360, 420, 435}, {720, 141, 384}, {1080, 535, 332}};
  for (const auto& p : points) {
    EXPECT_EQ(pixels[3 * p.minute].x, p.x) << p.minute;
    EXPECT_EQ(pixels[3 * p.minute].y, p.y) << p.minute;
  }
}

TEST(Trajectories, SunDiscWhereTheTiltedViewShowsIt) {
  // The view looks at the sky sphere from the south-west, tilted 0.17 rad:
  // x = (cos e cos(a + 0.17) + 1.4) W / 3,
  // y = ((sin a sin 0.17 cos e - cos 0.17 sin e) 0.8 + 1) H / 2.
  constexpr double kRad = 3.141592653589793 / 180;
  constexpr double kTilt = 0.17;
  for (const SunSight& c : kSunSights) {
    SCOPED_TRACE(c.name);
    AstroState s = StateAt(c.lat, c.lon, c.tz, c.day, c.month, 2014, c.hour, 0);
    RecordingCanvas canvas(1024, 768);
    DrawTrajectories(canvas, s, nullptr);
    const std::vector<DrawCall> discs = CallsOf(canvas, DrawKind::kEllipse);
    ASSERT_EQ(discs.size(), 2u);
    const double a = c.azimuthDeg * kRad, e = c.elevationDeg * kRad;
    const double x = (std::cos(e) * std::cos(a + kTilt) + 1.4) * 1024 / 3;
    const double y = ((std::sin(a) * std::sin(kTilt) * std::cos(e) - std::cos(kTilt) * std::sin(e)) * 0.8 + 1) * 384;
    EXPECT_NEAR(discs[1].x + 7, x, kPixelTolerance);
    EXPECT_NEAR(discs[1].y + 7, y, kPixelTolerance);
  }
}

TEST(Angles, CompassPenFollowsMagneticDataValid) {
  const struct {
    const char* name;
    int16_t year;
    Pen pen;
  } cases[] = {
      {"model_in_date_solid_u_wide", 2014, {kMagenta, 2, PenStyle::kSolid}},
      {"model_in_date_2025", 2025, {kMagenta, 2, PenStyle::kSolid}},
      {"model_expired_one_pixel_dash_dot", 2030, {kMagenta, 0, PenStyle::kDashDot}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AstroState s = StateAt(4101, 2897, 180, 21, 6, c.year, 15, 0);
    RecordingCanvas canvas(1024, 768);
    DrawAngles(canvas, s, 0);
    const size_t i = IndexOfText(canvas, "COMPASS");
    EXPECT_EQ(canvas.Calls()[i - 1].pen, c.pen) << "legend line";
    EXPECT_EQ(canvas.Calls()[i - 3].pen, c.pen) << "needle";
    EXPECT_EQ(canvas.Calls()[i - 5].kind, DrawKind::kSelectPen);
  }
}

TEST(Trajectories, NorthLineAndTickHold) {
  const struct {
    const char* name;
    int32_t before, after;
  } cases[] = {{"raised_from_zero", 0, 9}, {"raised_from_idle", -1, 9}, {"kept_when_higher", 30, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AstroState s = StateAt(4101, 2897, 180, 21, 6, 2014, 15, 0);
    RecordingCanvas canvas(1024, 768);
    int32_t countdown = c.before;
    DrawTrajectories(canvas, s, &countdown);
    EXPECT_EQ(countdown, c.after);
    EXPECT_EQ(s.clockMinutes, 900) << "the engine's minute is put back";
    const std::vector<DrawCall>& calls = canvas.Calls();
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0].pen, (Pen{{0, 255, 0}, 2, PenStyle::kSolid}));
    EXPECT_EQ((std::vector<int>{calls[1].x, calls[1].y, calls[2].x, calls[2].y}),
              (std::vector<int>{477, 384, 814, 384}));
    EXPECT_EQ(calls[3].text, "NORTH");
    EXPECT_EQ(calls[3].x, 853);
    EXPECT_EQ(calls[3].y, 377);
  }
}

TEST(Trajectories, DiscsDrawnOnceUnderLaterTracePixels) {
  AstroState s = StateAt(4101, 2897, 180, 21, 6, 2014, 15, 0);
  AstroState again = s;
  RecordingCanvas record(1024, 768);
  DrawTrajectories(record, s, nullptr);
  const std::vector<DrawCall>& calls = record.Calls();
  // Per minute: horizon, moon and sun pixels; the discs come with minute 900.
  EXPECT_EQ(CallsOf(record, DrawKind::kSetPixel).size(), 3u * 1440);
  const std::vector<DrawCall> discs = CallsOf(record, DrawKind::kEllipse);
  ASSERT_EQ(discs.size(), 2u);
  const Rgb discColours[2] = {kGrey, kYellow};  // moon first, then sun
  int disc = 0;
  int pixelsBefore = 0;
  for (size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].kind == DrawKind::kSetPixel) ++pixelsBefore;
    if (calls[i].kind != DrawKind::kEllipse) continue;
    SCOPED_TRACE(disc == 0 ? "moon" : "sun");
    EXPECT_EQ(pixelsBefore, 3 * 900 + 1 + disc);
    EXPECT_EQ(calls[i].pen, (Pen{discColours[disc], 0, PenStyle::kSolid}));
    EXPECT_EQ(calls[i - 1].kind, DrawKind::kSelectBrush);
    EXPECT_EQ(calls[i - 1].colour, discColours[disc]);
    EXPECT_EQ(calls[i].a - calls[i].x, 14);
    EXPECT_EQ(calls[i].b - calls[i].y, 14);
    ASSERT_EQ(calls[i + 1].kind, DrawKind::kSetPixel);
    EXPECT_EQ(calls[i + 1].x, calls[i].x + 7) << "the trace pixel of the minute at the centre";
    EXPECT_EQ(calls[i + 1].y, calls[i].y + 7);
    ++disc;
  }
  // Drawn for real, a later minute's trace pixel inside a disc stays visible.
  RasterCanvas raster(1024, 768);
  DrawTrajectories(raster, again, nullptr);
  int covered = 0;
  int minute = -1;
  for (const DrawCall& call : calls) {
    if (call.kind != DrawKind::kSetPixel) continue;
    ++minute;
    if (minute / 3 <= 900 || minute % 3 == 0) continue;
    for (const DrawCall& d : discs) {
      if (call.x >= d.x && call.x < d.a && call.y >= d.y && call.y < d.b) {
        EXPECT_EQ(raster.Picture().At(call.x, call.y), call.colour);
        ++covered;
      }
    }
  }
  EXPECT_GT(covered, 0);
}

TEST(Trajectories, BodiesBelowTheHorizonInTheirSecondColour) {
  AstroState s = StateAt(4101, 2897, 180, 21, 6, 2014, 15, 0);
  RecordingCanvas canvas(1024, 768);
  DrawTrajectories(canvas, s, nullptr);
  const std::vector<DrawCall> pixels = CallsOf(canvas, DrawKind::kSetPixel);
  AstroState probe = StateAt(4101, 2897, 180, 21, 6, 2014, 0, 0);
  int sunDown = 0;
  int moonDown = 0;
  for (int m = 0; m < 1440; ++m) {
    SetTime(probe, static_cast<int16_t>(m / 60), static_cast<int16_t>(m % 60));
    const bool moonUp = GetMoonElevation(probe) > 0;
    const bool sunUp = GetSunElevation(probe) > 0;
    EXPECT_EQ(pixels[3 * m].colour, kGrey) << "horizon, minute " << m;
    ASSERT_EQ(pixels[3 * m + 1].colour, moonUp ? kCyan : kBlue) << "moon, minute " << m;
    ASSERT_EQ(pixels[3 * m + 2].colour, sunUp ? kYellow : kMagenta) << "sun, minute " << m;
    sunDown += sunUp ? 0 : 1;
    moonDown += moonUp ? 0 : 1;
  }
  EXPECT_GT(sunDown, 0);
  EXPECT_GT(moonDown, 0);
}

// The annual graph of Istanbul (41.01 N, 28.97 E) at UTC+2 for `year`,
// on the engine `s`.
AnnualGraphJob IstanbulYear(AstroState& s, int year) {
  AnnualGraphJob job;
  job.state = &s;
  job.year = year;
  job.latitude = 4101;
  job.longitude = 2897;
  job.standardZone = 120;
  return job;
}

TEST(AnnualGraph, GridAt1024By768) {
  AstroState s = StateAt(4101, 2897, 180, 21, 6, 2014, 15, 0);
  AnnualGraphJob job = IstanbulYear(s, 2014);
  RecordingCanvas canvas(1024, 768);
  DrawAnnualPrayerGraph(canvas, job);
  const std::vector<DrawCall>& calls = canvas.Calls();
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0].kind, DrawKind::kSetTextColour);
  EXPECT_EQ(calls[0].colour, (Rgb{64, 64, 64}));
  EXPECT_EQ(calls[1].pen, (Pen{{64, 64, 64}, 1, PenStyle::kDot}));
  const struct {
    const char* name;
    DrawKind kind;
    std::string text;
    int x, y;
  } expected[] = {
      // Month 1: label level with mid-January, the line at the end of January.
      {"month_01_label", DrawKind::kPutText, "01", 61, 67},
      {"end_of_january_from", DrawKind::kMoveTo, "", 102, 100},
      {"end_of_january_to", DrawKind::kLineTo, "", 962, 100},
      {"hour_02_label", DrawKind::kPutText, "02", 165, 706},
      {"two_o_clock_from", DrawKind::kMoveTo, "", 174, 46},
      {"two_o_clock_to", DrawKind::kLineTo, "", 174, 691},
  };
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(expected[i].name);
    const DrawCall& call = calls[2 + i];
    EXPECT_EQ(call.kind, expected[i].kind);
    EXPECT_EQ(call.text, expected[i].text);
    EXPECT_EQ(call.x, expected[i].x);
    EXPECT_EQ(call.y, expected[i].y);
  }
  // The eleventh month and hour 22, then December's label.
  const size_t m11 = IndexOfText(canvas, "11");
  ASSERT_LT(m11, calls.size());
  EXPECT_EQ(calls[m11].y, 602);
  EXPECT_EQ(calls[m11 + 1].y, 636);
  EXPECT_EQ(calls[m11 + 3].text, "22");
  EXPECT_EQ(calls[m11 + 3].x, 881);
  EXPECT_EQ(calls[m11 + 4].x, 890);
  EXPECT_EQ(calls[m11 + 6].text, "12");
  EXPECT_EQ(calls[m11 + 6].x, 61);
  EXPECT_EQ(calls[m11 + 6].y, 657);
  // October (days 274..304) ends at 304 * 0.84 / 365 + 0.06 of the height.
  EXPECT_EQ(calls[m11 - 6].text, "10");
  EXPECT_EQ(calls[m11 - 6].y, 549);
  EXPECT_EQ(calls[m11 - 5].y, 583);
  EXPECT_EQ(CallsOf(canvas, DrawKind::kPutText).size(), 23u);
}

// The graph window's grid: solid, lighter than the console's dark dots, one
// pixel at 96 DPI and two from 144 DPI on (1.5 and 2 pixels of 96 DPI's
// one, rounded); the console's pictures keep theirs.
TEST(AnnualGraph, WindowGridIsSolidLighterAndWiderAtHigherDpi) {
  const struct {
    int dpi;
    int width;
  } cases[] = {{96, 1}, {120, 1}, {144, 2}, {192, 2}};
  const Rgb dark = PrayerPalette[1];
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dpi);
    const AnnualGridStyle style = WindowAnnualGridStyle(c.dpi);
    EXPECT_EQ(style.lines.width, c.width);
    EXPECT_EQ(style.lines.style, PenStyle::kSolid);
    EXPECT_GE(style.lines.colour.red, 2 * dark.red);
    EXPECT_GE(style.labels.red, 3 * dark.red);
    EXPECT_EQ(style.lines.colour.red, style.lines.colour.green);  // a grey, as before
    EXPECT_EQ(style.lines.colour.red, style.lines.colour.blue);
  }
  EXPECT_EQ(AnnualGraphJob{}.grid.lines, (Pen{dark, 1, PenStyle::kDot}));
  EXPECT_EQ(AnnualGraphJob{}.grid.labels, dark);
}

// Drawn: the window's line across the end of January has no gap of black
// between its ends (the dotted one has one every other pixel), and at
// 192 DPI it is two rows thick.
TEST(AnnualGraph, WindowGridLineIsUnbrokenWhereTheConsolesIsDotted) {
  constexpr int kEndOfJanuaryY = 100;  // as GridAt1024By768 has it
  constexpr int kFromX = 102, kToX = 962;
  const auto blackGaps = [&](const Image& picture, int y) {
    int gaps = 0;
    for (int x = kFromX; x < kToX; ++x) gaps += picture.At(x, y) == Rgb{} ? 1 : 0;
    return gaps;
  };
  const auto draw = [](const AnnualGridStyle& grid) {
    AstroState s = StateAt(4101, 2897, 180, 21, 6, 2014, 15, 0);
    AnnualGraphJob job = IstanbulYear(s, 2014);
    job.grid = grid;
    RasterCanvas canvas(1024, 768);
    DrawAnnualPrayerGraph(canvas, job);
    return canvas.Picture();
  };
  const Image console = draw(kPictureAnnualGrid);
  EXPECT_GT(blackGaps(console, kEndOfJanuaryY), (kToX - kFromX) / 3);
  const Image window96 = draw(WindowAnnualGridStyle(96));
  EXPECT_EQ(blackGaps(window96, kEndOfJanuaryY), 0);
  EXPECT_EQ(window96.At(500, kEndOfJanuaryY), WindowAnnualGridStyle(96).lines.colour);
  const Image window192 = draw(WindowAnnualGridStyle(192));
  int rows = 0;
  for (int y = kEndOfJanuaryY - 2; y <= kEndOfJanuaryY + 2; ++y) {
    rows += window192.At(500, y) == WindowAnnualGridStyle(192).lines.colour ? 1 : 0;
  }
  EXPECT_EQ(rows, 2);
}

// The window's dots are squares as wide as its grid lines: every MID-DAY
// point of the one-pixel picture (MID-DAY alone has its colour) is the top
// left corner of a 2 x 2 square of that colour, and the picture has four
// times as many such pixels.
TEST(AnnualGraph, WindowDotsAreSquaresAsWideAsItsGridLines) {
  const Rgb midDay = PrayerPalette[7];
  const auto draw = [](int dotSize) {
    AstroState s = StateAt(4101, 2897, 180, 21, 6, 2014, 15, 0);
    AnnualGraphJob job = IstanbulYear(s, 2014);
    job.dotSize = dotSize;
    RasterCanvas canvas(1024, 1536);  // 3.5 rows a day: the days' squares do not touch
    DrawAnnualPrayerGraph(canvas, job);
    return canvas.Picture();
  };
  const Image one = draw(1);
  const Image two = draw(2);
  int points = 0, squarePixels = 0;
  for (int y = 0; y + 1 < 1536; ++y) {
    for (int x = 0; x + 1 < 1024; ++x) {
      squarePixels += two.At(x, y) == midDay ? 1 : 0;
      if (one.At(x, y) != midDay) continue;
      ++points;
      EXPECT_EQ(two.At(x, y), midDay) << x << "," << y;
      EXPECT_EQ(two.At(x + 1, y), midDay) << x << "," << y;
      EXPECT_EQ(two.At(x, y + 1), midDay) << x << "," << y;
      EXPECT_EQ(two.At(x + 1, y + 1), midDay) << x << "," << y;
    }
  }
  EXPECT_EQ(points, 365);
  EXPECT_EQ(squarePixels, 4 * 365);
}

// A canvas that notes the scheduler's countdown when the first dot is set.
class CountdownWatch : public RecordingCanvas {
 public:
  CountdownWatch(int w, int h, const int32_t* countdown) : RecordingCanvas(w, h), countdown_(countdown) {}
  void SetPixel(int x, int y, Rgb colour) override {
    if (seen_ == kUnseen) seen_ = *countdown_;
    RecordingCanvas::SetPixel(x, y, colour);
  }
  static constexpr int32_t kUnseen = -1000;
  int32_t seen_ = kUnseen;

 private:
  const int32_t* countdown_;
};

TEST(AnnualGraph, LeapYearStopsAtDay365) {
  AstroState s = StateAt(4101, 2897, 180, 21, 6, 2016, 15, 0);
  int32_t countdown = 0;
  AnnualGraphJob job = IstanbulYear(s, 2016);
  job.tickCountdown = &countdown;
  CountdownWatch canvas(1024, 768, &countdown);
  DrawAnnualPrayerGraph(canvas, job);
  const std::vector<DrawCall> dots = CallsOf(canvas, DrawKind::kSetPixel);
  ASSERT_EQ(dots.size(), 3650u);
  EXPECT_EQ(dots.front().y, 46);
  EXPECT_EQ(dots.back().y, 689);
  EXPECT_EQ(s.day, 30) << "31 December is not plotted";
  EXPECT_EQ(s.month, 12);
  EXPECT_EQ(canvas.seen_, 9) << "the tick is held off while the graph drives the engine";
  EXPECT_EQ(countdown, 0) << "the next tick puts the engine back";
  // Colours of one day in timing order.
  const int palette[10] = {9, 2, 3, 7, 4, 11, 12, 3, 2, 9};
  for (int j = 0; j < 10; ++j) EXPECT_EQ(dots[j].colour, PrayerPalette[palette[j]]) << j;
}

TEST(AnnualGraph, DaylightSavingHourMovesTheDots) {
  AstroState s = StateAt(4101, 2897, 180, 1, 1, 2014, 12, 0);
  AnnualGraphJob job = IstanbulYear(s, 2014);
  job.daylightSaving = true;
  RecordingCanvas canvas(1024, 768);
  DrawAnnualPrayerGraph(canvas, job);
  const std::vector<DrawCall> dots = CallsOf(canvas, DrawKind::kSetPixel);
  AstroState probe = StateAt(4101, 2897, 180, 1, 1, 2014, 12, 0);
  for (int kind = kFajr; kind <= kIsha; ++kind) {
    const int t = GetPrayerTime(probe, kind);
    EXPECT_EQ(dots[kind - 1].x, static_cast<int>((t * 0.84 / 1440 + 0.1) * 1024)) << kind;
  }
  // Without daylight saving the dots stand at the standard zone's times.
  job.daylightSaving = false;
  RecordingCanvas standard(1024, 768);
  DrawAnnualPrayerGraph(standard, job);
  const std::vector<DrawCall> standardDots = CallsOf(standard, DrawKind::kSetPixel);
  AstroState atStandard = StateAt(4101, 2897, 120, 1, 1, 2014, 12, 0);
  for (int kind = kFajr; kind <= kIsha; ++kind) {
    const int t = GetPrayerTime(atStandard, kind);
    EXPECT_EQ(standardDots[kind - 1].x, static_cast<int>((t * 0.84 / 1440 + 0.1) * 1024)) << kind;
  }
}

TEST(AnnualGraph, DaylightSavingFlags) {
  // 2014: the last Sundays are 30 March and 26 October.
  const int kMar29 = 87, kMar30 = 88, kApr1 = 90, kOct25 = 297, kOct26 = 298, kNov1 = 304,
            kDec31 = 364;
  const struct {
    const char* name;
    int latitude;
    bool dls, windows;
    bool systemRule;
    std::vector<std::pair<int, bool>> expected;  // day index, flag
    bool placeRule = false;
  } cases[] = {
      {"european_rule_north", 4101, false, true, false,
       {{0, false}, {kMar29, false}, {kMar30, true}, {kApr1, true}, {kOct25, true},
        {kOct26, false}, {kNov1, false}, {kDec31, false}}},
      {"european_rule_south_from_january_to_the_last_sunday_of_march", -3387, false, true, false,
       {{0, true}, {kMar29, true}, {kMar30, false}, {kApr1, false}, {kOct25, false},
        {kOct26, true}, {kNov1, true}, {kDec31, true}}},
      {"dls_setting_all_year", 4101, true, false, false,
       {{0, true}, {kMar30, true}, {kOct26, true}, {kDec31, true}}},
      {"no_daylight_saving", -3387, false, false, false, {{0, false}, {kOct26, false}}},
      // The system's own rules: here daylight saving in June and July only.
      {"system_rules_for_each_date", 4101, false, true, true,
       {{0, false}, {kMar30, false}, {151, true}, {211, true}, {212, false}, {kOct26, false}}},
      // The place's own zone's rules (the same months) with DLS, or not at all without.
      {"place_rules_with_dls", 4101, true, false, false,
       {{0, false}, {kMar30, false}, {151, true}, {211, true}, {212, false}, {kOct26, false}},
       true},
      {"place_rules_without_dls", 4101, false, false, false, {{151, false}, {211, false}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AnnualGraphJob job;
    job.year = 2014;
    job.latitude = c.latitude;
    job.daylightSaving = c.dls;
    job.windowsDaylightSaving = c.windows;
    if (c.systemRule) {
      job.systemDaylightSaving = [](int year, int month, int) {
        return year == 2014 && (month == 6 || month == 7);
      };
    }
    if (c.placeRule) {
      job.placeDaylightSaving = [](int year, int month, int) {
        return year == 2014 && (month == 6 || month == 7);
      };
    }
    bool flags[365];
    AnnualDaylightSavingFlags(job, flags);
    for (const auto& [day, flag] : c.expected) EXPECT_EQ(flags[day], flag) << "day index " << day;
  }
  // 2018: the last Sunday of March is the 25th, the earliest it can be.
  AnnualGraphJob job;
  job.year = 2018;
  job.latitude = 4101;
  job.windowsDaylightSaving = true;
  bool flags[365];
  AnnualDaylightSavingFlags(job, flags);
  EXPECT_FALSE(flags[82]) << "24 March 2018";
  EXPECT_TRUE(flags[83]) << "25 March 2018";
}

}  // namespace
}  // namespace korvana
