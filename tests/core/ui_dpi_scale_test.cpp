// Pixel layouts scaled from 96 DPI: the usual scaling steps, rounding, and boxes that must not
// come to overlap or part when their edges are rounded.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "ui/dpi_scale.h"

namespace {

TEST(DpiScaleTest, LengthsScaleByTheRatioToStandardDpiRoundedToTheNearest) {
  struct Case {
    int m_pixels, m_dpi, m_expected;
  };
  const Case cases[] = {
      {683, 96, 683},
      {683, 0, 683},
      {683, -5, 683},  // standard or unknown DPI: unchanged
      {90, 120, 113},
      {90, 144, 135},
      {90, 192, 180},  // 125 %, 150 %, 200 %
      {6, 120, 8},
      {3, 144, 5},
      {1, 144, 2},  // halves round away from zero
      {-3, 144, -5},
      {-7, 120, -9},
      {0, 144, 0},                // negative offsets mirror the positive
      {20000000, 192, 40000000},  // no overflow on the way
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.m_pixels) + " at " + std::to_string(c.m_dpi));
    EXPECT_EQ(ScaleToDpi(c.m_pixels, c.m_dpi), c.m_expected);
  }
}

TEST(DpiScaleTest, BoxesThatTouchAt96DpiStillTouchAndNeverOverlap) {
  // A row of boxes, each starting where the one before ends, and a gap of one pixel.
  const PixelBox row[] = {{1, 3, 1, 7}, {2, 3, 5, 7}, {7, 3, 33, 7}, {41, 3, 90, 7}};
  for (int dpi : {96, 120, 144, 168, 192, 240}) {
    SCOPED_TRACE(dpi);
    PixelBox previous = ScaleToDpi(row[0], dpi);
    for (std::size_t i = 1; i < std::size(row); ++i) {
      const PixelBox box = ScaleToDpi(row[i], dpi);
      const int gapAt96 = row[i].m_x - (row[i - 1].m_x + row[i - 1].m_width);
      if (gapAt96 == 0)
        EXPECT_EQ(box.m_x, previous.m_x + previous.m_width);
      else
        EXPECT_GT(box.m_x, previous.m_x + previous.m_width);
      EXPECT_EQ(box.m_y, previous.m_y);
      EXPECT_EQ(box.m_height, previous.m_height);
      previous = box;
    }
  }
  // One pixel at 1 at 150 %: its edges round to 2 and 3, so it is one pixel wide, not two.
  const PixelBox scaled = ScaleToDpi(PixelBox{1, 1, 1, 1}, 144);
  EXPECT_EQ(scaled.m_x, 2);
  EXPECT_EQ(scaled.m_width, 1);
  const PixelBox same = ScaleToDpi(PixelBox{250, 46, 90, 26}, 96);
  EXPECT_EQ(std::vector<int>({same.m_x, same.m_y, same.m_width, same.m_height}),
            std::vector<int>({250, 46, 90, 26}));
}

}  // namespace
