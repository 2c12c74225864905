#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "graphics/bmp_file.h"
#include "graphics/raster_canvas.h"

namespace korvana {
namespace {

constexpr Rgb kBlack = {0, 0, 0};
constexpr Rgb kWhite = {255, 255, 255};
constexpr Rgb kRed = {255, 0, 0};
constexpr Rgb kBlue = {0, 0, 255};

std::string RowPattern(const RasterCanvas& canvas, int y, int from, int to) {
  std::string pattern;
  for (int x = from; x <= to; ++x) pattern += canvas.Picture().At(x, y) == kBlack ? '.' : '#';
  return pattern;
}

TEST(RasterCanvas, LinesAndPenStyles) {
  const struct {
    const char* name;
    Pen pen;
    int y;
    const char* pattern;  // columns 0..24 of row y after a line from 0 to 20
  } cases[] = {
      {"one_pixel_solid_leaves_the_end", {kWhite, 1, PenStyle::kSolid}, 5, "####################....."},
      {"width_0_is_one_pixel", {kWhite, 0, PenStyle::kSolid}, 5, "####################....."},
      {"dotted_three_on_three_off", {kWhite, 1, PenStyle::kDot}, 5, "###...###...###...##....."},
      {"dash_dot", {kWhite, 0, PenStyle::kDashDot}, 5, "#########......###......."},
      {"wide_pen_covers_the_end", {kWhite, 2, PenStyle::kSolid}, 5, "#####################...."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RasterCanvas canvas(30, 12);
    canvas.SelectPen(c.pen);
    canvas.MoveTo(0, c.y);
    canvas.LineTo(20, c.y);
    EXPECT_EQ(RowPattern(canvas, c.y, 0, 24), c.pattern);
    const bool wide = c.pen.width > 1;
    EXPECT_EQ(RowPattern(canvas, c.y - 1, 0, 24) != std::string(25, '.'), wide) << "row above";
  }
}

TEST(RasterCanvas, LineToMovesTheCurrentPosition) {
  RasterCanvas canvas(10, 10);
  canvas.SelectPen({kWhite, 1, PenStyle::kSolid});
  canvas.MoveTo(1, 1);
  canvas.LineTo(5, 1);
  canvas.LineTo(5, 5);
  EXPECT_EQ(canvas.Picture().At(5, 1), kWhite) << "start of the second line";
  EXPECT_EQ(canvas.Picture().At(5, 4), kWhite);
  EXPECT_EQ(canvas.Picture().At(5, 5), kBlack);
}

TEST(RasterCanvas, AngleArcs) {
  const struct {
    const char* name;
    float start, sweep;
    bool right, top, left, bottom;
  } cases[] = {
      {"full_circle", 0, 360, true, true, true, true},
      {"right_half_from_the_bottom", 270, 180, true, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RasterCanvas canvas(100, 100);
    canvas.SelectPen({kWhite, 1, PenStyle::kSolid});
    const int startX = c.start == 0 ? 90 : 50;
    const int startY = c.start == 0 ? 50 : 90;
    canvas.MoveTo(startX, startY);
    canvas.AngleArc(50, 50, 40, c.start, c.sweep);
    const Image& p = canvas.Picture();
    EXPECT_EQ(p.At(90, 50) == kWhite, c.right);
    EXPECT_EQ(p.At(50, 10) == kWhite, c.top);
    EXPECT_EQ(p.At(10, 50) == kWhite, c.left);
    EXPECT_EQ(p.At(50, 90) == kWhite, c.bottom);
    EXPECT_EQ(p.At(50, 50), kBlack) << "the centre";
  }
}

TEST(RasterCanvas, EllipseFilledInsideItsBox) {
  RasterCanvas canvas(40, 40);
  canvas.SelectPen({kRed, 0, PenStyle::kSolid});
  canvas.SelectBrush(kBlue);
  canvas.Ellipse(10, 10, 24, 24);
  const Image& p = canvas.Picture();
  EXPECT_EQ(p.At(17, 17), kBlue) << "inside";
  EXPECT_EQ(p.At(10, 17), kRed) << "left edge";
  EXPECT_EQ(p.At(23, 16), kRed) << "right edge, the last column of the box";
  EXPECT_EQ(p.At(24, 17), kBlack) << "right of the box";
  EXPECT_EQ(p.At(10, 10), kBlack) << "corner of the box";
  EXPECT_EQ(p.At(17, 10), kRed) << "top edge";
  EXPECT_EQ(p.At(16, 23), kRed) << "bottom edge";

  // A flat ellipse reaches the first and the last column of its box in its
  // middle row.
  RasterCanvas flat(50, 10);
  flat.SelectPen({kRed, 0, PenStyle::kSolid});
  flat.SelectBrush(kBlue);
  flat.Ellipse(0, 0, 41, 3);
  EXPECT_EQ(flat.Picture().At(0, 1), kRed) << "first column";
  EXPECT_EQ(flat.Picture().At(40, 1), kRed) << "last column";
  EXPECT_EQ(flat.Picture().At(20, 1), kBlue) << "middle";

  // One hanging over the canvas's left edge (box -6..3, centre -1.5) is
  // drawn where it shows.
  RasterCanvas cut(10, 10);
  cut.SelectPen({kRed, 0, PenStyle::kSolid});
  cut.SelectBrush(kBlue);
  cut.Ellipse(-6, 0, 4, 10);
  EXPECT_EQ(cut.Picture().At(0, 4), kBlue) << "inside";
  EXPECT_EQ(cut.Picture().At(3, 4), kRed) << "right edge";
  EXPECT_EQ(cut.Picture().At(4, 4), kBlack) << "right of the box";
  cut.Ellipse(0, -6, 10, 4);  // the same hanging over the top edge
  EXPECT_EQ(cut.Picture().At(4, 0), kBlue) << "inside, top";
  EXPECT_EQ(cut.Picture().At(4, 3), kRed) << "bottom edge";

  // Boxes of one column or one row still show their pixels.
  RasterCanvas thin(10, 10);
  thin.SelectPen({kRed, 0, PenStyle::kSolid});
  thin.Ellipse(2, 2, 3, 6);
  thin.Ellipse(5, 8, 9, 9);
  EXPECT_EQ(thin.Picture().At(2, 3), kRed) << "one column";
  EXPECT_EQ(thin.Picture().At(6, 8), kRed) << "one row";
}

TEST(RasterCanvas, GraphTextSpacedByAPixelPer410OfTheWidth) {
  // Screens 1024 and 820 wide leave 2 pixels between letters, 819 wide one;
  // the text is white.
  for (const auto& [width, extra] : {std::pair{1024, 2}, std::pair{820, 2}, std::pair{819, 1}}) {
    SCOPED_TRACE(width);
    RasterCanvas canvas(width, 20);
    PrepareGraphCanvas(canvas);
    canvas.PutText(0, 0, "HH");
    const Image& p = canvas.Picture();
    const int step = 8 + extra;
    int lit = 0;
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < step; ++x) {
        EXPECT_EQ(p.At(x, y) == kWhite, p.At(x + step, y) == kWhite) << "the second glyph";
        lit += p.At(x, y) == kWhite ? 1 : 0;
      }
    }
    EXPECT_GT(lit, 10);
  }
}

TEST(RasterCanvas, TextIsTransparentAndSpacedByTheCharacterExtra) {
  RasterCanvas canvas(60, 20);
  canvas.SetPixel(0, 0, kBlue);
  canvas.SetTextColour(kWhite);
  canvas.SetTextCharacterExtra(3);
  canvas.PutText(0, 0, "HH");
  const Image& p = canvas.Picture();
  EXPECT_EQ(p.At(0, 0), kBlue) << "background kept";
  int lit = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 11; ++x) {
      EXPECT_EQ(p.At(x, y) == kWhite, p.At(x + 11, y) == kWhite) << "the second glyph 8 + 3 pixels on";
      lit += p.At(x, y) == kWhite ? 1 : 0;
    }
  }
  EXPECT_GT(lit, 10);

  // Characters the font lacks (below the blank, above the tilde) leave their
  // cells empty and still take their room.
  RasterCanvas lacking(60, 20);
  lacking.SetTextColour(kWhite);
  lacking.PutText(0, 0, "\x1F\xB0\xFFH");
  RasterCanvas alone(60, 20);
  alone.SetTextColour(kWhite);
  alone.PutText(24, 0, "H");
  EXPECT_EQ(lacking.Picture().pixels, alone.Picture().pixels);
  // The last character the font holds, the tilde, is drawn.
  lacking.PutText(0, 0, "~");
  EXPECT_NE(lacking.Picture().pixels, alone.Picture().pixels);
}

TEST(RasterCanvas, CopyAndStretchPictures) {
  Image two(2, 1);
  two.At(0, 0) = kRed;
  two.At(1, 0) = kBlue;
  RasterCanvas canvas(8, 4);
  canvas.StretchImage(two, 0, 0, 2, 1, 0, 0, 4, 2);
  EXPECT_EQ(RowPattern(canvas, 0, 0, 4), "####.");
  EXPECT_EQ(canvas.Picture().At(1, 1), kRed);
  EXPECT_EQ(canvas.Picture().At(2, 1), kBlue);
  canvas.CopyImage(two, 7, 3);  // clipped at the edge
  EXPECT_EQ(canvas.Picture().At(7, 3), kRed);

  // Only the source rectangle is drawn, and only into the destination's:
  // the top left 2 x 1 of a 3 x 2 picture, doubled, leaves the canvas's
  // third row and fifth column alone.
  Image square(3, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) square.At(x, y) = kWhite;
  }
  // A copy covers its own size and nothing more.
  RasterCanvas copy(5, 5);
  copy.CopyImage(square, 1, 1);
  EXPECT_EQ(RowPattern(copy, 0, 0, 4), ".....");
  EXPECT_EQ(RowPattern(copy, 1, 0, 4), ".###.");
  EXPECT_EQ(RowPattern(copy, 2, 0, 4), ".###.");
  EXPECT_EQ(RowPattern(copy, 3, 0, 4), ".....");

  RasterCanvas part(8, 4);
  part.StretchImage(square, 0, 0, 2, 1, 0, 0, 4, 2);
  EXPECT_EQ(RowPattern(part, 1, 0, 7), "####....");
  EXPECT_EQ(RowPattern(part, 2, 0, 7), "........");
}

TEST(BmpFile, RowsBottomUpAndPadded) {
  Image picture(3, 2);
  picture.At(0, 0) = {1, 2, 3};
  picture.At(0, 1) = {7, 8, 9};
  picture.At(2, 1) = {4, 5, 6};
  const std::vector<uint8_t> file = EncodeBmp24(picture);
  ASSERT_EQ(file.size(), 54u + 2 * 12);
  // The headers, little-endian: file size 78, reserved 0, pixels at 54;
  // a 40-byte header of 3 x 2 pixels, one plane, 24 bits, no compression,
  // 24 bytes of pixels, 3937 pixels per metre (100 per inch) both ways, no
  // colour table.
  const std::vector<uint8_t> headers = {
      'B', 'M', 78, 0, 0, 0, 0,  0,  0, 0, 54, 0, 0, 0,  //
      40,  0,   0,  0, 3, 0, 0,  0,  2, 0, 0,  0, 1, 0, 24, 0, 0, 0, 0, 0, 24, 0, 0, 0,
      0x61, 0x0F, 0, 0, 0x61, 0x0F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 54), headers);
  // The bottom row comes first: its last pixel is (4, 5, 6) as blue, green, red.
  EXPECT_EQ((std::vector<uint8_t>(file.begin() + 54 + 6, file.begin() + 54 + 12)),
            (std::vector<uint8_t>{6, 5, 4, 0, 0, 0}));
  EXPECT_EQ((std::vector<uint8_t>(file.begin() + 66, file.begin() + 69)),
            (std::vector<uint8_t>{3, 2, 1}));
  Image back;
  ASSERT_TRUE(DecodeBmp24(file, &back));
  EXPECT_EQ(back.pixels, picture.pixels);

  // The smallest picture, one pixel, reads back too.
  Image dot(1, 1);
  dot.At(0, 0) = {7, 8, 9};
  ASSERT_TRUE(DecodeBmp24(EncodeBmp24(dot), &back));
  EXPECT_EQ(back.pixels, dot.pixels);
}

TEST(BmpFile, RefusesWhatItCannotRead) {
  Image picture(3, 2);
  const std::vector<uint8_t> good = EncodeBmp24(picture);
  const struct {
    const char* name;
    size_t offset;
    uint8_t value;
    size_t size;
  } cases[] = {{"eight_bits", 28, 8, good.size()},
               {"compressed", 30, 1, good.size()},
               {"no_width", 18, 0, good.size()},
               {"not_bm", 0, 'X', good.size()},
               {"cut_short", 0, 'B', good.size() - 1}};
  for (const auto& c : cases) {
    std::vector<uint8_t> bad = good;
    bad[c.offset] = c.value;
    bad.resize(c.size);
    Image out;
    EXPECT_FALSE(DecodeBmp24(bad, &out)) << c.name;
  }
}

}  // namespace
}  // namespace korvana
