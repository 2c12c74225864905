/*
 * Colours a world map pixel by pixel from the embedded 1-bit earth bitmap, showing one of three
 * things: the sun's elevation bands and lines across the day, qibla bearing sectors, or magnetic
 * declination bands. Each of these has a sea shade and a land shade, chosen by the pixel's bit.
 * BuildWorldMap evaluates the sun once at the clock minute and reads the land bits row by row. For
 * the declination map it prepares the per-date, per-column and per-row parts of the field
 * beforehand. PrayerMapWalk carries values from pixel to pixel and from row to row, so
 * PrayerMapColour must be called with x rising from 0 in every row, starting at n = 0. The
 * observer is then marked, and DrawWorldMap stretches the result to the canvas.
 */
#include "graphics/world_map.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "data/embedded_bitmaps.h"
#include "engine/geomagnetic.h"
#include "engine/sun.h"
#include "engine/units.h"
#include "graphics/prayer_palette.h"

namespace korvana {

namespace {

constexpr int kDibHeaderBytes = 40;
// The two-entry colour table of a 1-bit bitmap.
constexpr int kColourTableBytes = 8;
constexpr Rgb kObserverMarker = {255, 0, 0};
// Elevation limits of the bands: above 5 degrees, and above -1 degree.
const double kSin5Deg = std::sin(5 * kPi / 180);
const double kSinMinus1Deg = std::sin(-1 * kPi / 180);

// Sea and land colour of each 5-degree band of declination size.
constexpr Rgb kDeclinationBands[14][2] = {
    {{255, 255, 255}, {128, 128, 128}}, {{255, 0, 0}, {128, 0, 0}},
    {{255, 128, 0}, {128, 64, 0}},      {{255, 255, 0}, {128, 128, 0}},
    {{128, 255, 0}, {64, 128, 0}},      {{0, 255, 0}, {0, 128, 0}},
    {{0, 255, 128}, {0, 128, 64}},      {{0, 255, 255}, {0, 128, 128}},
    {{0, 128, 255}, {0, 64, 128}},      {{0, 0, 255}, {0, 0, 128}},
    {{128, 0, 255}, {64, 0, 128}},      {{255, 0, 255}, {128, 0, 128}},
    {{255, 0, 128}, {128, 0, 64}},      {{64, 64, 64}, {0, 0, 0}},
};

int32_t ReadInt32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 |
                              static_cast<uint32_t>(p[3]) << 24);
}

int ReadUint16(const uint8_t* p) { return p[0] | p[1] << 8; }

// Latitude of image row n and longitude of column x in degrees, as the
// field model takes them.
float MapLatitude(int height, int n) {
  // Row 0 is -90 and column 0 is -180; the rows rise northward because BuildWorldMap flips them.
  return static_cast<float>((static_cast<double>(n) / height - 0.5) * 180);
}
float MapLongitude(int width, int x) {
  return static_cast<float>((static_cast<double>(x) / width - 0.5) * 360);
}

}  // namespace

PrayerMapWalk StartPrayerMap(int width, int height, int32_t hourAngleMinutes, double declination,
                             float fajrAngle, float ishaAngle) {
  PrayerMapWalk walk;
  walk.width = width;
  walk.height = height;
  walk.hourAngle = hourAngleMinutes;
  walk.declination = declination;
  // The sine of the mean of the two angles: 18 and 16 give sin 17 degrees.
  walk.twilightSine = std::sin(((static_cast<double>(fajrAngle) + ishaAngle) / 2) * kPi / 180);
  return walk;
}

Rgb PrayerMapColour(PrayerMapWalk& w, int x, int n, int bit) {
  if (x == 0) {
    if (n == 0) {
      // Set on the first pixel only, and wrapped into the row. With width 1000, an hour angle of 0
      // gives 499, while -900 gives 1124, which wraps to 124.
      w.noonColumn = static_cast<int>(
          std::trunc((0.5 - static_cast<double>(w.hourAngle) / 1440) * w.width - 1));
    }
    // NOTE: the noon column is brought into the image from either side: east
    // of Greenwich the sun's hour angle there is below -12 hours for much of
    // the local morning, which would put the column past the right edge.
    if (w.noonColumn < 0) w.noonColumn += w.width;
    if (w.noonColumn >= w.width) w.noonColumn -= w.width;
    const double latitude = (static_cast<double>(n) / w.height - 0.5) * kPi;
    // The asr sines are 1/sqrt(1+(1+t)^2) and 1/sqrt(1+(2+t)^2): the elevations whose cotangent is
    // 1 + t and 2 + t.
    const double t = std::fabs(std::tan(latitude - w.declination));
    w.asr1Sine = std::sin(std::atan2(1.0, -1 - t));
    w.asr2Sine = std::sin(std::atan2(1.0, -2 - t));
    w.k1 = std::sin(w.declination) * std::sin(latitude);
    w.k2 = std::cos(w.declination) * std::cos(latitude);
    // This uses the previous row's twilight count, so the reset on the next line has to come after
    // it.
    w.midDayColumn = w.noonColumn - w.twilightCount / 4;
    if (w.midDayColumn < 0) w.midDayColumn += w.width;
    w.twilightCount = 0;
    w.previous = 0;
  }
  const double tau = ((x + 2.0) / w.width - 0.5) * 1440 + w.hourAngle;
  // The sine of the sun's elevation at this column.
  const double e = std::cos(tau * 0.25 * kPi / 180) * w.k2 + w.k1;
  // Drawn only where the sun is above 5 degrees, and only when the previous row had twilight
  // pixels.
  if (w.midDayColumn != w.noonColumn && x == w.midDayColumn && e > kSin5Deg) {
    return PrayerPalette[9];
  }
  if (x == w.noonColumn + 1) return PrayerPalette[10];
  // Only the pixel where e first drops below a threshold is marked, because previous is updated at
  // once; a rise through the threshold is not marked.
  if (w.previous > w.asr1Sine && e < w.asr1Sine) {
    w.previous = e;
    return PrayerPalette[11];
  }
  if (w.previous > w.asr2Sine && e < w.asr2Sine) {
    w.previous = e;
    return PrayerPalette[12];
  }
  w.previous = e;
  // Sea takes palette entries 1..4 and land 5..8, from darkest band to brightest.
  const int k = 4 * bit;
  if (e > kSin5Deg) return PrayerPalette[k + 4];
  if (e > kSinMinus1Deg) return PrayerPalette[k + 3];
  if (e > w.twilightSine) {
    // The count feeds the next row's midDayColumn.
    ++w.twilightCount;
    return PrayerPalette[k + 2];
  }
  return PrayerPalette[k + 1];
}

double QiblaMapBearing(int width, int height, int x, int n) {
  const double delta = (static_cast<double>(x) / width - 0.5) * kTwoPi - kKaabaLongitudeRad;
  const double latitude = (static_cast<double>(n) / height - 0.5) * kPi;
  const double kaabaLatitude = kKaabaLatitudeRad;
  // atan2(sin Δ, tan φk cos φ − sin φ cos Δ), with Δ the point's longitude less the Kaaba's.
  // Turned into degrees, negated and shifted by 180, it lies in 0..360.
  const double q = std::atan2(std::sin(delta), std::tan(kaabaLatitude) * std::cos(latitude) -
                                                   std::sin(latitude) * std::cos(delta)) *
                       -kDegPerRad +
                   180;
  return q;
}

Rgb QiblaMapColour(int width, int height, int x, int n, int bit) {
  // Sectors are 15 degrees wide and alternate: a bearing of 47 falls in sector 3, which is white
  // on land and black on sea.
  const int sector = static_cast<int>(std::trunc(QiblaMapBearing(width, height, x, n))) / 15;
  if (sector % 2 != 0) return bit ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
  return bit ? Rgb{192, 192, 192} : Rgb{64, 64, 64};
}

Rgb DeclinationMapColour(AstroState& state, int width, int height, float altitudeKm, int x, int n,
                         int bit) {
  // Evaluates everything for one point and overwrites state.magDeclination.
  ComputeGeomagneticField(state, DayNumber(state), MapLatitude(height, n), MapLongitude(width, x),
                          altitudeKm);
  return DeclinationBandColour(state.magDeclination, bit);
}

Rgb DeclinationBandColour(float declinationDeg, int bit) {
  // Truncated towards zero before the sign is dropped, so both -4.9 and 4.9 fall in band 0.
  int band = static_cast<int>(std::trunc(static_cast<double>(declinationDeg)));
  if (band < 0) band = -band;
  band /= 5;
  if (band > 13) band = 13;
  return kDeclinationBands[band][bit];
}

bool BuildWorldMap(int kind, WorldMapJob& job, Image* map) {
  const uint8_t* earth = job.earthBitmap != nullptr ? job.earthBitmap : kEarthBitmap;
  const int width = ReadInt32(earth + 4);
  const int height = ReadInt32(earth + 8);
  // Only an uncompressed source with 1 bit per pixel is read; anything else returns false.
  if (ReadInt32(earth + 16) != 0 || ReadUint16(earth + 14) != 1) return false;
  const uint8_t* stream = earth + kDibHeaderBytes + kColourTableBytes;

  AstroState& state = *job.state;
  state.evalMinutes = state.clockMinutes;
  UpdateSunAtTime(state);
  const int32_t hourAngle = static_cast<int32_t>(
      std::trunc(HourAngleMinutes(state) - static_cast<double>(state.longitudeMinutes)));

  PrayerMapWalk walk = StartPrayerMap(width, height, hourAngle, state.declination, job.fajrAngle,
                                      job.ishaAngle);
  // Metres to kilometres.
  const float altitudeKm = static_cast<float>(job.sightAltitude * 0.001);

  // The declination map evaluates the field at every pixel; what a row (the
  // latitude) and a column (the longitude) share is prepared once, with the
  // same arithmetic as DeclinationMapColour's point-by-point evaluation.
  GeomagneticDate date;
  GeomagneticLatitude rowField;
  std::vector<GeomagneticLongitude> columnFields;
  if (kind == kDeclinationMap) {
    PrepareGeomagneticDate(DayNumber(state), &date);
    columnFields.resize(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) {
      PrepareGeomagneticLongitude(date, MapLongitude(width, x), &columnFields[x]);
    }
  }

  *map = Image(width, height);
  uint8_t byte = 0;
  for (int n = 0; n < height; ++n) {
    if (kind == kDeclinationMap) {
      PrepareGeomagneticLatitude(date, MapLatitude(height, n), altitudeKm, &rowField);
    }
    for (int x = 0; x < width; ++x) {
      // A new byte every eight columns; its top bit is the land flag, and the byte is then shifted
      // left.
      if (x % 8 == 0) byte = *stream++;
      const int bit = byte >> 7;
      byte = static_cast<uint8_t>(byte << 1);
      Rgb colour;
      if (kind == kPrayerMap) {
        colour = PrayerMapColour(walk, x, n, bit);
      } else if (kind == kQiblaMap) {
        colour = QiblaMapColour(width, height, x, n, bit);
      } else {
        SumGeomagneticField(state, rowField, columnFields[x]);
        colour = DeclinationBandColour(state.magDeclination, bit);
      }
      // Row n goes to height-1-n, so the southernmost row ends up at the bottom.
      map->At(x, height - 1 - n) = colour;
    }
  }
  // The observer's place, held to the earth: the settings file may hold any number.
  const int64_t longitude = std::clamp(job.longitude, -18000, 18000);
  const int64_t latitude = std::clamp(job.latitude, -9000, 9000);
  // Longitude 5000 on a width of 1000 gives column 638; latitude 2500 on a height of 500 gives row
  // 180.
  const int markerX = static_cast<int>((longitude + 18000) * (width - 1) / 36000);
  const int markerY = static_cast<int>((9000 - latitude) * (height - 1) / 18000);
  if (map->Contains(markerX, markerY)) map->At(markerX, markerY) = kObserverMarker;
  // The field left in the state is the last pixel's, not the observer's, so the flag is cleared.
  if (kind == kDeclinationMap) state.MagneticValid = 0;
  return true;
}

// Returns false when the source bitmap is refused; otherwise the whole map is stretched over the
// whole canvas.
bool DrawWorldMap(int kind, Canvas& canvas, WorldMapJob& job) {
  Image map;
  if (!BuildWorldMap(kind, job, &map)) return false;
  canvas.StretchImage(map, 0, 0, map.width, map.height, 0, 0, canvas.Width(), canvas.Height());
  return true;
}

}  // namespace korvana
