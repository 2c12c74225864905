/*
 * Draws three graphics onto a Canvas from the shared AstroState, placing everything as fractions
 * of the canvas's width and height, with angles in tenths of a degree. The Angles view has two
 * dials. One shows an azimuth needle for each reference; the other shows the horizon, the sun and
 * the moon on an elevation half-dial. The Trajectories view steps the state's clock through every
 * minute of the day to plot the sun's and moon's paths, then sets the clock back. The Annual
 * Prayer Graph first works out a daylight-saving flag for each day. It then sets the state's date
 * and location day by day and puts a dot for each prayer time. Both long drawings raise the tick
 * countdown before they start.
 */
#include "graphics/graphs.h"

#include <cmath>
#include <cstdio>

#include "engine/geomagnetic.h"
#include "engine/moon.h"
#include "engine/prayer_times.h"
#include "engine/sun.h"
#include "engine/units.h"
#include "graphics/prayer_palette.h"
#include "platform/dpi_scale.h"

namespace korvana {

namespace {

constexpr Rgb kWhite = {255, 255, 255};
constexpr Rgb kRed = {255, 0, 0};
constexpr Rgb kGreen = {0, 255, 0};
constexpr Rgb kMagenta = {255, 0, 255};
constexpr Rgb kYellow = {255, 255, 0};
constexpr Rgb kBlue = {0, 0, 255};
constexpr Rgb kCyan = {0, 255, 255};
constexpr Rgb kGrey = {128, 128, 128};

// Tilt of the Trajectories view, radians.
constexpr double kViewTilt = 0.17;
// Half the side of the sun's and moon's discs, pixels.
constexpr int kDiscHalfSide = 7;
// Half a glyph's height: labels stand this much above their line.
constexpr int kLabelRaise = 7;

// Truncation goes toward zero, so -2.7 becomes -2, not -3.
int Trunc(double v) { return static_cast<int>(std::trunc(v)); }

// Tenths of a degree to radians.
double TenthsToRad(int tenths) { return tenths * kRadPerDeg * 0.1; }

// The countdown is only ever raised, never lowered, and a null pointer is skipped.
void RaiseTickCountdown(int32_t* tickCountdown) {
  if (tickCountdown != nullptr && *tickCountdown < kGraphTickHold) {
    *tickCountdown = kGraphTickHold;
  }
}

// legendHeight sets the row of this needle's sample line and label in the legend.
struct Needle {
  const char* label;
  Rgb colour;
  double legendHeight;  // fraction of H
};

}  // namespace

void DrawAngles(Canvas& canvas, AstroState& state, int16_t sightAltitude) {
  const int w = canvas.Width();
  const int h = canvas.Height();
  // This is the pen width. For canvases under 500 pixels wide it is 0.
  const int u = w / 500;
  // Needles reach 0.2w, just past this circle of 0.19w. On a 1920-wide canvas that is 384 against
  // 364.
  const double radius = 0.19 * w;
  const int centreY = Trunc(0.55 * h);

  const int azimuthCentreX = Trunc(0.75 * w);
  canvas.SelectPen({kWhite, u, PenStyle::kSolid});
  // 0.75w + 0.19w is the circle's right edge, where the arc starts at angle 0.
  canvas.MoveTo(Trunc(0.94 * w), centreY);
  canvas.AngleArc(azimuthCentreX, centreY, Trunc(radius), 0, 360);

  const int16_t declination = GetMagneticDeclination(state, sightAltitude);
  const bool magneticValid = state.MagneticDataValid != 0;
  // The horizon and north needles both point at 0, so north, drawn second, covers the horizon.
  const int16_t angles[6] = {0,
                             0,
                             declination,
                             GetSunAzimuth(state),
                             GetMoonAzimuth(state),
                             GetQiblaAngle(state)};
  const Needle needles[6] = {
      {"HORIZON", kRed, 0.42},    {"NORTH", kGreen, 0.47}, {"COMPASS", kMagenta, 0.52},
      {"SUN", kYellow, 0.57},     {"MOON", kBlue, 0.62},   {"QIBLA", kCyan, 0.67},
  };
  for (int i = 0; i < 6; ++i) {
    const Needle& needle = needles[i];
    Pen pen{needle.colour, u, PenStyle::kSolid};
    // An expired or unusable field model shows a thin broken compass needle.
    if (i == 2 && !magneticValid) pen = {needle.colour, 0, PenStyle::kDashDot};
    canvas.SelectPen(pen);
    const double a = TenthsToRad(angles[i]);
    canvas.MoveTo(azimuthCentreX, centreY);
    // Azimuth runs clockwise from straight up. For example, 900 tenths gives the point (0.95w,
    // 0.55h), to the right of the centre.
    canvas.LineTo(Trunc((0.75 + 0.2 * std::sin(a)) * w), Trunc(0.55 * h - 0.2 * w * std::cos(a)));
    const int legendY = Trunc(needle.legendHeight * h);
    canvas.MoveTo(Trunc(0.05 * w), legendY);
    canvas.LineTo(Trunc(0.1 * w), legendY);
    // kLabelRaise lifts the label by half a glyph, so it sits level with its sample line.
    canvas.PutText(Trunc(0.12 * w), Trunc(needle.legendHeight * h - kLabelRaise), needle.label);
  }

  const int elevationCentreX = Trunc(0.25 * w);
  canvas.SelectPen({kWhite, u, PenStyle::kSolid});
  canvas.MoveTo(elevationCentreX, Trunc(0.55 * h + radius));
  // The half-dial starts at the bottom point set by MoveTo and sweeps 180 degrees.
  canvas.AngleArc(elevationCentreX, centreY, Trunc(radius), 270, 180);

  const struct {
    int elevation;
    Rgb colour;
  } elevations[3] = {{0, kRed}, {GetSunElevation(state), kYellow}, {GetMoonElevation(state), kBlue}};
  for (const auto& needle : elevations) {
    canvas.SelectPen({needle.colour, u, PenStyle::kSolid});
    const double e = TenthsToRad(needle.elevation);
    canvas.MoveTo(elevationCentreX, centreY);
    // An elevation of 0 points right, positive values point up and negative ones point down.
    canvas.LineTo(Trunc((0.25 + 0.2 * std::cos(e)) * w), Trunc(0.55 * h - 0.2 * w * std::sin(e)));
  }

  // The titles stand 50 pixels above the highest point any needle can reach.
  const int titleY = Trunc(0.55 * h - 0.2 * w - 50);
  canvas.PutText(elevationCentreX, titleY, "ELEVATION");
  canvas.PutText(Trunc(0.75 * w - 50), titleY, "AZIMUTH");
}

void DrawTrajectories(Canvas& canvas, AstroState& state, int32_t* tickCountdown) {
  const int w = canvas.Width();
  const int h = canvas.Height();
  const int u = w / 500;
  RaiseTickCountdown(tickCountdown);

  canvas.SelectPen({kGreen, u, PenStyle::kSolid});
  canvas.MoveTo(Trunc(1.4 * w / 3), h / 2);
  canvas.LineTo(Trunc((std::cos(kViewTilt) + 1.4) * w / 3), h / 2);
  canvas.PutText(Trunc(2.5 * w / 3), h / 2 - kLabelRaise, "NORTH");

  // This holds the state's current minute. The disc marks it, and the clock is set back to it
  // afterwards.
  const int remembered = state.clockMinutes;
  const double sinTilt = std::sin(kViewTilt);
  const double cosTilt = std::cos(kViewTilt);
  // An elevation of 0 maps onto the grey ring drawn below, and higher elevations move up. x spans
  // about 0.13w to 0.8w, and y spans 0.1h to 0.9h.
  auto project = [&](int azimuthTenths, int elevationTenths, int* x, int* y) {
    const double a = TenthsToRad(azimuthTenths);
    const double e = TenthsToRad(elevationTenths);
    *x = Trunc((std::cos(e) * std::cos(a + kViewTilt) + 1.4) * w / 3);
    *y = Trunc(((std::sin(a) * sinTilt * std::cos(e) - cosTilt * std::sin(e)) * 0.8 + 1) * h / 2);
  };
  auto drawDisc = [&](int x, int y, Rgb colour) {
    canvas.SelectPen({colour, 0, PenStyle::kSolid});
    canvas.SelectBrush(colour);
    canvas.Ellipse(x - kDiscHalfSide, y - kDiscHalfSide, x + kDiscHalfSide, y + kDiscHalfSide);
  };

  for (int m = 0; m < kMinutesPerDay; ++m) {
    SetTime(state, static_cast<int16_t>(m / 60), static_cast<int16_t>(m % 60));
    // A quarter degree per minute makes 1440 minutes a full circle. That traces the elevation-0
    // ring dot by dot, using the same formula as project.
    const double t = m * 0.25 * kRadPerDeg;
    canvas.SetPixel(Trunc((std::cos(kViewTilt + t) + 1.4) * w / 3),
                    Trunc((sinTilt * std::sin(t) * 0.8 + 1) * h / 2), kGrey);
    int x = 0;
    int y = 0;
    const int16_t moonAzimuth = GetMoonAzimuth(state);
    const int16_t moonElevation = GetMoonElevation(state);
    project(moonAzimuth, moonElevation, &x, &y);
    // The disc is drawn before its dot, so the path's pixel stays visible on top.
    if (m == remembered) drawDisc(x, y, kGrey);
    // The moon's dot is cyan above the horizon and blue below it. The sun's dot is yellow above
    // and magenta below.
    canvas.SetPixel(x, y, moonElevation > 0 ? kCyan : kBlue);
    const int16_t sunAzimuth = GetSunAzimuth(state);
    const int16_t sunElevation = GetSunElevation(state);
    project(sunAzimuth, sunElevation, &x, &y);
    if (m == remembered) drawDisc(x, y, kYellow);
    canvas.SetPixel(x, y, sunElevation > 0 ? kYellow : kMagenta);
  }
  // The loop leaves the clock at the day's last minute, so the remembered minute is restored here.
  SetTime(state, static_cast<int16_t>(remembered / 60), static_cast<int16_t>(remembered % 60));
}

AnnualGridStyle WindowAnnualGridStyle(int dpi) {
  // Between the dark sea of the palette and the dots' own colours: seen,
  // and still behind the timings.
  constexpr Rgb kLineGrey = {128, 128, 128};
  constexpr Rgb kLabelGrey = {200, 200, 200};
  // The grid lines' width grows with the DPI.
  return {{kLineGrey, ScaleToDpi(1, dpi), PenStyle::kSolid}, kLabelGrey};
}

// Fills one flag per day number from 1 to 365. Without the Windows rule, a flag is on when
// daylightSaving is set and the place's rule is either absent or agrees. With a system rule, that
// rule decides alone. Otherwise a fallback applies. It sets the flag on the 1st of each month for
// April through October, inverted south of the equator. It then toggles the flag on a weekday-7
// day after the 24th of March and October.
void AnnualDaylightSavingFlags(const AnnualGraphJob& job, bool flags[365]) {
  AstroState scratch;
  // A scratch state keeps job.state's date untouched.
  scratch.year = static_cast<int16_t>(job.year);
  bool flag = job.daylightSaving;
  for (int d = 0; d < 365; ++d) {
    int16_t month = 0;
    int16_t day = 0;
    MonthFromDayOfYear(scratch, static_cast<int16_t>(d + 1), &month, &day);
    if (!job.windowsDaylightSaving) {
      flag = job.daylightSaving &&
             (!job.placeDaylightSaving || job.placeDaylightSaving(job.year, month, day));
    } else if (job.systemDaylightSaving) {
      flag = job.systemDaylightSaving(job.year, month, day);
    } else {
      if (day == 1) flag = (month >= 4 && month <= 10) != (job.latitude < 0);
      SetDate(scratch, day, month, static_cast<int16_t>(job.year));
      // For example, in the north the flag is off on March 1 and turns on at March's late weekday
      // 7. The April 1 reset agrees with that, and October's late toggle turns it off again.
      if ((month == 3 || month == 10) && day > 24 && GetWeekday(scratch) == 7) flag = !flag;
    }
    flags[d] = flag;
  }
}

void DrawAnnualPrayerGraph(Canvas& canvas, AnnualGraphJob& job) {
  const int w = canvas.Width();
  const int h = canvas.Height();
  AstroState& state = *job.state;
  RaiseTickCountdown(job.tickCountdown);

  canvas.SetTextColour(job.grid.labels);
  canvas.SelectPen(job.grid.lines);
  static const int kMonthStarts[13] = {0,   31,  59,  90,  120, 151, 181,
                                       212, 243, 273, 304, 334, 365};
  char label[16];
  for (int i = 1; i <= 11; ++i) {
    // Grid positions as fractions of the screen, in single precision.
    const float f = static_cast<float>(kMonthStarts[i]) * 0.84f / 365.0f + 0.06f;
    const float g = static_cast<float>(i) * 0.84f / 12.0f + 0.1f;
    std::snprintf(label, sizeof label, "%02i", i);
    // 0.034520547945205475 = 15 * 0.84 / 365: half a month up, level with its middle.
    canvas.PutText(Trunc(0.06 * w), Trunc(h * (static_cast<double>(f) - 0.034520547945205475) - 7),
                   label);
    const int y = Trunc(static_cast<double>(f) * h);
    canvas.MoveTo(Trunc(0.1 * w), y);
    canvas.LineTo(Trunc(0.94 * w), y);
    std::snprintf(label, sizeof label, "%02i", 2 * i);
    canvas.PutText(Trunc(static_cast<double>(g) * w - 9), Trunc(0.92 * h), label);
    const int x = Trunc(static_cast<double>(g) * w);
    canvas.MoveTo(x, Trunc(0.06 * h));
    canvas.LineTo(x, Trunc(0.9 * h));
  }
  // December's label has no line after it. Its height is day 365 - 15 = 350, scaled as 350 * 0.84
  // / 365 + 0.06, which is the same half month above the year's end that the loop uses.
  canvas.PutText(Trunc(0.06 * w), Trunc(0.8654794520547945 * h - 7), "12");

  static const int kTimingColour[10] = {9, 2, 3, 7, 4, 11, 12, 3, 2, 9};
  bool flags[365];
  // The flags are computed up front because the fallback carries a flag from one day to the next
  // and works on its own scratch state.
  AnnualDaylightSavingFlags(job, flags);
  for (int d = 0; d < 365; ++d) {
    int16_t month = 0;
    int16_t day = 0;
    MonthFromDayOfYear(state, static_cast<int16_t>(d + 1), &month, &day);
    // The shared state keeps the year's last date and this location after the graph is drawn.
    SetDate(state, day, month, static_cast<int16_t>(job.year));
    SetLocation(state, static_cast<int16_t>(job.latitude), static_cast<int16_t>(job.longitude),
                static_cast<int16_t>(job.standardZone + 60 * (flags[d] ? 1 : 0)));
    // Day rows run from 0.06h to 0.9h, matching the month lines.
    const int y = Trunc((d * 0.84 / 365 + 0.06) * h);
    for (int kind = kFajr; kind <= kIsha; ++kind) {
      const int t = GetPrayerTime(state, kind);
      // A time of 720 minutes, noon, lands at 0.52w, on the grid's hour-12 line.
      const int x = Trunc((t * 0.84 / 1440 + 0.1) * w);
      const Rgb colour = PrayerPalette[kTimingColour[kind - 1]];
      // Each dot is a square of dotSize pixels. A dotSize of 0 draws nothing.
      for (int dy = 0; dy < job.dotSize; ++dy) {
        for (int dx = 0; dx < job.dotSize; ++dx) canvas.SetPixel(x + dx, y + dy, colour);
      }
    }
  }
  // The countdown that was raised at the start is cleared once the year is drawn.
  if (job.tickCountdown != nullptr) *job.tickCountdown = 0;
}

}  // namespace korvana
