/*
 * Builds 24-bit BMP files of the moon, the earth map and the globe from embedded 4-bit and 1-bit
 * source bitmaps, draws such a file into a view, and writes it out as the desktop wallpaper.
 * BuildPicture chooses the builder by kind. BuildMoon shades each palette colour by its distance
 * from the terminator. BuildEarthOrGlobe first moves the state's evaluation to its clock minute,
 * then darkens the night side. Both builders share WriteHeaders and pad every output row to 4
 * bytes. RenderPicture writes the file in one piece and, on a periodic refresh, passes it to the
 * desktop.
 */
#include "graphics/picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "data/embedded_bitmaps.h"
#include "graphics/bmp_file.h"
#include "engine/moon.h"
#include "engine/sun.h"
#include "engine/units.h"
#include "platform/desktop.h"
#include "platform/file_replace.h"

namespace korvana {

namespace {

constexpr int kDibHeaderBytes = 40;
constexpr int kFileHeaderBytes = 14;
// Sixteen 4-byte entries for the moon's 4-bit pixels, and two for the earth's 1-bit pixels.
constexpr int kMoonColourTableBytes = 64;
constexpr int kEarthColourTableBytes = 8;
constexpr double kTwilightBandHalfWidthRad = 0.3141592653589793;  // 18 degrees

// Little-endian, as the BMP fields are stored; PutInt32 writes them back the same way.
int32_t ReadInt32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 |
                              static_cast<uint32_t>(p[3]) << 24);
}

void PutInt32(uint8_t* p, int32_t value) {
  const uint32_t v = static_cast<uint32_t>(value);
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

// BMP rows are padded to 4 bytes: 101 pixels at 3 bytes make 303 bytes, stored as 304.
int RoundUpTo4(int bytes) { return (bytes + 3) / 4 * 4; }

// The 14-byte file header and the 40-byte header of a 24-bit picture, from
// the source bitmap's header: only the width, the bit count and the image
// size change.
void WriteHeaders(std::vector<uint8_t>& out, const uint8_t* sourceHeader, int32_t width) {
  uint8_t file[kFileHeaderBytes] = {'B', 'M'};  // file size and reserved words 0
  // With no colour table in a 24-bit file, the pixels start right after the two headers, at byte
  // 54.
  PutInt32(file + 10, kFileHeaderBytes + kDibHeaderBytes);
  out.insert(out.end(), file, file + kFileHeaderBytes);
  uint8_t header[kDibHeaderBytes];
  std::memcpy(header, sourceHeader, kDibHeaderBytes);
  PutInt32(header + 4, width);
  // The bit count is a 16-bit field at offset 14, so its high byte is cleared as well.
  header[14] = 24;
  header[15] = 0;
  // The source's image size described its 4-bit or 1-bit rows, so it is cleared rather than
  // carried over.
  PutInt32(header + 20, 0);
  out.insert(out.end(), header, header + kDibHeaderBytes);
}

// Truncates; every factor BuildMoon passes is at most 1, so the result stays within a byte.
uint8_t ScaledByte(uint8_t value, double factor) {
  return static_cast<uint8_t>(std::trunc(value * factor));
}

void BuildMoon(std::vector<uint8_t>& out, int phaseTenths, bool south, const uint8_t* moon) {
  const int32_t width = ReadInt32(moon + 4);
  const int32_t height = ReadInt32(moon + 8);
  const uint8_t* table = moon + kDibHeaderBytes;
  const uint8_t* pixels = table + kMoonColourTableBytes;
  // Two pixels per byte, high nibble first: width 101 needs 51 bytes, padded to 52.
  const int sourceRowBytes = RoundUpTo4(width / 2 + width % 2);

  double f = phaseTenths / 3600.0;  // 0 new moon, 0.5 full moon
  const double cosine = std::cos(f * kPi);
  // Scale for the unlit side: 1/8 at f = 0, falling to 0 at f = 0.5.
  const double earthshine = cosine * cosine / 8;
  const bool waning = f > 0.5;
  // Waning phases are folded onto 0..0.5 so that the same terminator formula serves both halves;
  // the lit side is swapped by negating d below. For example, 2700 gives f = 0.75, which becomes
  // 0.25 when waning.
  if (waning) f -= 0.5;

  WriteHeaders(out, moon, width);
  const int outputRowBytes = RoundUpTo4(width * 3);
  std::vector<uint8_t> indices(static_cast<size_t>(sourceRowBytes) * 2);
  for (int32_t r = 0; r < height; ++r) {
    // Reversing the row order here and the columns below together turn the picture by 180 degrees.
    const int32_t sourceRow = south ? height - 1 - r : r;
    const uint8_t* row = pixels + static_cast<size_t>(sourceRow) * sourceRowBytes;
    for (int i = 0; i < sourceRowBytes; ++i) {
      indices[2 * i] = row[i] >> 4;
      indices[2 * i + 1] = row[i] & 0x0F;
    }
    // The southern hemisphere sees the moon turned by 180 degrees.
    if (south) {
      for (int32_t j = 0; j < width / 2; ++j) std::swap(indices[j], indices[width - 1 - j]);
    }
    // y runs from -1 at the first row towards 1; halfChord is the disc's half-width on that row,
    // in radii.
    const double y = 2.0 * r / height - 1;
    const double halfChord = std::cos(std::asin(y));
    double t = std::cos(kTwoPi * f) * halfChord;
    if (south) t = -t;
    // For f = 0.25, t is 0 on every row, so at width 100 the terminator falls on column 49 and the
    // disc is half lit.
    const double terminator = (1 + t) * width * 0.5 - 1;
    for (int32_t x = 0; x < width; ++x) {
      // d counts columns before the terminator. Above 3 a pixel is dark, below -2 it is fully lit,
      // and the six whole values in between form a ramp. With earthshine 0, d = 0 gives k = 4/9
      // and d = -2 gives 6/7.
      double d = std::trunc(terminator - x);
      if (waning) d = -d;
      if (south) d = -d;
      double k;
      if (d > 3) {
        k = earthshine;
      } else if (d < -2) {
        k = 1;
      } else {
        k = (5 * earthshine + 4 - d) / (d + 9);
      }
      const uint8_t* entry = table + 4 * indices[x];  // blue, green, red, reserved
      out.push_back(ScaledByte(entry[0], k));
      out.push_back(ScaledByte(entry[1], k));
      out.push_back(ScaledByte(entry[2], k));
    }
    out.insert(out.end(), outputRowBytes - width * 3, 0);
  }
}

// k divides the colour: 1 gives full colour, 4 a quarter, and 0 marks a pixel off the disc, which
// is drawn black. Bytes go out blue, green, red, so land at k = 4 comes out as green 40 and red
// 63.
void PutEarthPixel(std::vector<uint8_t>& out, bool land, double k) {
  if (k == 0) {
    out.insert(out.end(), 3, 0);
  } else if (land) {
    out.push_back(0);
    out.push_back(static_cast<uint8_t>(std::trunc(160 / k)));
    out.push_back(static_cast<uint8_t>(std::trunc(255 / k)));
  } else {
    out.push_back(static_cast<uint8_t>(std::trunc(255 / k)));
    out.push_back(0);
    out.push_back(0);
  }
}

void BuildEarthOrGlobe(std::vector<uint8_t>& out, AstroState& state, bool globe,
                       const uint8_t* earth) {
  // The source has 1 bit per pixel, eight to a byte with the most significant bit first, and 1
  // means land.
  const int32_t sourceWidth = ReadInt32(earth + 4);
  const int32_t height = ReadInt32(earth + 8);
  const uint8_t* bits = earth + kDibHeaderBytes + kEarthColourTableBytes;
  const int sourceRowBytes = RoundUpTo4(sourceWidth / 8 + (sourceWidth % 8 != 0 ? 1 : 0));

  // The state is left evaluated at its clock minute afterwards.
  state.evalMinutes = state.clockMinutes;
  UpdateSunAtTime(state);
  // The sun's hour angle at longitude 0, minutes of time.
  const double g = std::trunc(state.clockMinutes - (static_cast<double>(state.timeZone) +
                                                     static_cast<double>(state.transit)));
  const double declination = state.declination;
  const bool afterTransit = state.workValue > 0;

  // The globe is roughly square: a height of 600 gives a width of 602.
  const int32_t width = globe ? height + height / 298 : sourceWidth;
  WriteHeaders(out, earth, width);
  const int outputRowBytes = RoundUpTo4(width * 3);

  // The globe is centred on the sunset line once the sun has passed the
  // observer's meridian, on the sunrise line before.
  const double q = afterTransit ? 1.75 : 1.25;
  // This can lie beyond the row; it is reduced into 0..sourceWidth-1 for each pixel.
  const int32_t centreColumn = static_cast<int32_t>(std::trunc((q - g / 1440) * sourceWidth));
  const double sinDeclination = std::sin(declination);
  const double cosDeclination = std::cos(declination);

  for (int32_t r = 0; r < height; ++r) {
    const double y = 2.0 * r / height - 1;
    int32_t sourceRow = r;
    double k1 = 0, k2 = 0, halfWidth = 0, bandStart = 0, bandWidth = 0;
    if (globe) {
      // Rows are taken through asin, so source rows near the poles crowd together as on a sphere:
      // y = 0 reads the middle row and y = -1 reads row 0.
      sourceRow = static_cast<int32_t>(std::trunc((std::asin(y) / kPi + 0.5) * height));
      halfWidth = std::cos(std::asin(y));
      bandStart = sinDeclination * 0.5 * y;
      bandWidth = std::sin(kTwilightBandHalfWidthRad) / cosDeclination * 0.5;
    } else {
      // Rows map linearly to latitudes from -90 to +90 degrees; k1 and k2 turn the cosine of the
      // hour angle into the sine of the sun's elevation.
      const double latitude = y * kPi / 2;
      k1 = sinDeclination * std::sin(latitude);
      k2 = cosDeclination * std::cos(latitude);
    }
    const uint8_t* row = bits + static_cast<size_t>(sourceRow) * sourceRowBytes;
    auto landAt = [&](int32_t column) { return (row[column >> 3] >> (7 - (column & 7))) & 1; };

    for (int32_t x = 0; x < width; ++x) {
      double e = static_cast<double>(x) / width - 0.5;
      double k;
      bool land;
      if (!globe) {
        land = landAt(x);
        // Across the map, e spans 1440 minutes of hour angle, at 0.25 degree per minute. A sine
        // above 0 is day. Between 0 and -0.3 the factor ramps from 1 to 4 (for example -0.15 gives
        // 2.5), and below -0.3 it stays at 4.
        const double sine = std::cos((g + 1440 * e) * 0.25 * kPi / 180) * k2 + k1;
        if (sine > 0) {
          k = 1;
        } else if (sine >= -0.3) {
          k = 1 - 10 * sine;
        } else {
          k = 4;
        }
      } else if (!(std::fabs(e / halfWidth) <= 0.5)) {
        land = false;
        k = 0;  // outside the disc
      } else {
        // NOTE: the column is reduced to 0..W-1 also for negative values, so
        // that no time-zone setting can point outside the row.
        int32_t column = static_cast<int32_t>(
            std::trunc(std::asin(2 * e / halfWidth) * sourceWidth / kPi * 0.5 + centreColumn));
        column %= sourceWidth;
        // The % operator keeps the sign of a negative column, hence the added width.
        if (column < 0) column += sourceWidth;
        land = landAt(column);
        // Mirroring e before the transit makes the shade run the other way with the same band
        // test.
        if (!afterTransit) e = -e;
        // Left of the band is lit, right of it dark, and within it k ramps from 1 to 4: halfway
        // gives 2.5.
        if (e < bandStart) {
          k = 1;
        } else if (e > bandStart + bandWidth) {
          k = 4;
        } else {
          k = 3 / bandWidth * (e - bandStart) + 1;
        }
      }
      PutEarthPixel(out, land, k);
    }
    out.insert(out.end(), outputRowBytes - width * 3, 0);
  }
}

}  // namespace

std::vector<uint8_t> BuildMoonPicture(int phaseTenths, bool south, const uint8_t* moonBitmap) {
  std::vector<uint8_t> out;
  // A null bitmap selects the embedded one.
  BuildMoon(out, phaseTenths, south, moonBitmap != nullptr ? moonBitmap : kMoonBitmap);
  return out;
}

// Only the sign of latitude is used: south turns the moon round. Any other kind gives an empty
// vector.
std::vector<uint8_t> BuildPicture(int kind, AstroState& state, int latitude,
                                  const uint8_t* moonBitmap, const uint8_t* earthBitmap) {
  std::vector<uint8_t> out;
  if (kind == kMoonPicture) {
    BuildMoon(out, GetMoonPhase(state), latitude < 0,
              moonBitmap != nullptr ? moonBitmap : kMoonBitmap);
  } else if (kind == kEarthPicture || kind == kGlobePicture) {
    BuildEarthOrGlobe(out, state, kind == kGlobePicture,
                      earthBitmap != nullptr ? earthBitmap : kEarthBitmap);
  }
  return out;
}

// Returns false when the bytes do not decode as a 24-bit BMP. The earth fills the canvas; the moon
// and the globe become a centred square of 2/3 of the shorter side, so 900x600 gives 400x400 at
// (250, 100).
bool DrawPictureView(Canvas& canvas, int kind, const std::vector<uint8_t>& pictureFile) {
  Image picture;
  if (!DecodeBmp24(pictureFile, &picture)) return false;
  const int w = canvas.Width();
  const int h = canvas.Height();
  int width = w;
  int height = h;
  if (kind != kEarthPicture) {
    width = height = 2 * std::min(w, h) / 3;
  }
  canvas.StretchImage(picture, 0, 0, picture.width, picture.height, (w - width) / 2,
                      (h - height) / 2, width, height);
  return true;
}

int RenderPicture(int kind, PictureJob& job) {
  // kNoPicture means the periodic refresh of the current wallpaper. It does nothing while the
  // graph window is shown, when there is no wallpaper state, or when the mode lies outside the
  // range kMoonPicture..kGlobePicture.
  const bool refresh = kind == kNoPicture;
  if (refresh) {
    if (job.graphWindowVisible || job.wallpaper == nullptr) return 0;
    kind = job.wallpaper->WallpaperMode;
    if (kind < kMoonPicture || kind > kGlobePicture) return 0;
  }
  if (job.desktop != nullptr) job.desktop->SetBackgroundColour(0, 0, 0);
  if (refresh) {
    // The next refresh is scheduled before the picture is built, so a failed write also waits a
    // full interval.
    job.wallpaper->NextWallpaperRefresh =
        job.wallpaper->UniversalMinuteCount +
        (kind == kMoonPicture ? kMoonRefreshMinutes : kEarthRefreshMinutes);
  }
  const std::vector<uint8_t> bytes =
      BuildPicture(kind, *job.state, job.latitude, job.moonBitmap, job.earthBitmap);
  const std::string path = job.folder + kPictureFileName;
  // Whole or not at all: a picture that could not be written leaves the
  // previous one in place and is not handed on.
  if (!ReplaceFileContents(path, std::string(bytes.begin(), bytes.end()))) return 0;
  // Only a refresh hands the file to the desktop; an explicit kind just leaves it in the folder.
  if (refresh && job.desktop != nullptr) job.desktop->ShowAsWallpaper(path);
  return 1;
}

}  // namespace korvana
