// The image matcher over pictures in memory (exact, tolerant, transparent, at the edges, too large,
// damaged; the first place and the nearest) and the portable BMP reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "builtins/bmp_reader.h"
#include "builtins/image_matcher.h"
#include "tests/core/image_test_support.h"

namespace {

constexpr uint32_t kGrey = 0xFF808080u, kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu,
                   kGreen = 0xFF00FF00u;

// A 40 x 30 grey area with a red square of 4 at (10, 8) holding a blue pixel at its centre-right,
// and the same square, without its blue pixel, at (30, 20).
PixelImage Area() {
  PixelImage area = Canvas(40, 30, kGrey);
  Paint(area, 10, 8, 4, 4, kRed);
  Paint(area, 12, 9, 1, 1, kBlue);
  Paint(area, 30, 20, 4, 4, kRed);
  return area;
}

std::string Place(bool found, int x, int y) {
  return found ? std::to_string(x) + "," + std::to_string(y) : "none";
}

std::string Found(const ImageMatcher& matcher, const PixelImage& area) {
  int x = -1, y = -1;
  const bool found = matcher.Find(area, x, y);
  return Place(found, x, y);
}

std::string FoundNearest(const ImageMatcher& matcher, const PixelImage& area, int nearX,
                         int nearY) {
  int x = -1, y = -1;
  const bool found = matcher.FindNearest(area, nearX, nearY, x, y);
  return Place(found, x, y);
}

TEST(ImageMatcherTest, FindsTheFirstPlaceRowByRow) {
  const PixelImage area = Area();
  PixelImage square = Cut(area, 10, 8, 4, 4);
  PixelImage plain = Cut(area, 30, 20, 4, 4);
  PixelImage dimmer = square;
  for (uint32_t& pixel : dimmer.m_pixels)
    pixel -= 0x000A0A0Au & pixel;  // each channel at most 10 lower
  PixelImage withHole = plain;
  withHole.m_pixels[5] = kGreen;  // (1, 1): green stands for "anything"
  PixelImage clearCorner = plain;
  clearCorner.m_pixels[0] = 0x00123456u;  // alpha 0: matches anything
  PixelImage noAlpha = plain;
  for (uint32_t& pixel : noAlpha.m_pixels) pixel &= 0xFFFFFFu;  // a picture without alpha is opaque

  struct Case {
    const char* name;
    const PixelImage& image;
    int tolerance;
    int64_t transparent;
    const char* found;
  };
  const Case cases[] = {
      {"exact", square, 0, ImageMatcher::kNoTransparentColour, "10,8"},
      {"exact, second copy", plain, 0, ImageMatcher::kNoTransparentColour, "30,20"},
      {"too dim for exact", dimmer, 0, ImageMatcher::kNoTransparentColour, "none"},
      {"within tolerance", dimmer, 10, ImageMatcher::kNoTransparentColour, "10,8"},
      {"just outside tolerance", dimmer, 9, ImageMatcher::kNoTransparentColour, "none"},
      {"tolerance over 255 is 255", dimmer, 1000, ImageMatcher::kNoTransparentColour, "0,0"},
      {"transparent colour", withHole, 0, 0x00FF00, "30,20"},
      {"green is no longer anything", withHole, 0, ImageMatcher::kNoTransparentColour, "none"},
      {"alpha 0 matches anything", clearCorner, 0, ImageMatcher::kNoTransparentColour, "30,20"},
      {"no alpha at all is opaque", noAlpha, 0, ImageMatcher::kNoTransparentColour, "30,20"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Found(ImageMatcher(c.image, c.tolerance, c.transparent), area), c.found) << c.name;

  // Rows first: of two copies, the upper one wins even when it lies further right.
  PixelImage two = Canvas(20, 20, kGrey);
  Paint(two, 15, 2, 2, 2, kBlue);
  Paint(two, 1, 10, 2, 2, kBlue);
  EXPECT_EQ(Found(ImageMatcher(Canvas(2, 2, kBlue), 0, -1), two), "15,2");
}

TEST(ImageMatcherTest, EdgesSizesAndDamagedData) {
  PixelImage area = Canvas(16, 12, kGrey);
  Paint(area, 0, 0, 3, 3, kRed);
  Paint(area, 13, 9, 3, 3, kBlue);
  const PixelImage corner = Canvas(3, 3, kBlue);
  PixelImage damaged = corner;
  damaged.m_pixels.pop_back();
  PixelImage negative = corner;
  negative.m_width = -3;
  PixelImage damagedArea = area;
  damagedArea.m_height = 13;

  struct Case {
    const char* name;
    PixelImage image;
    const PixelImage& area;
    const char* found;
  };
  const Case cases[] = {
      {"top-left corner", Canvas(3, 3, kRed), area, "0,0"},
      {"bottom-right corner", corner, area, "13,9"},
      {"hanging over the edge", Canvas(4, 3, kBlue), area, "none"},
      {"the whole area", area, area, "0,0"},
      {"larger than the area", Canvas(17, 12, kGrey), area, "none"},
      {"empty picture", PixelImage(), area, "none"},
      {"alpha 0 throughout: opaque black", Canvas(2, 2, 0), area, "none"},
      {"pixel data shorter than the size", damaged, area, "none"},
      {"negative size", negative, area, "none"},
      {"damaged area", corner, damagedArea, "none"},
  };
  for (const Case& c : cases) {
    const ImageMatcher matcher(c.image, 0, -1);
    EXPECT_EQ(Found(matcher, c.area), c.found) << c.name;
    EXPECT_EQ(FoundNearest(matcher, c.area, -40, -30), c.found) << c.name << ", nearest";
  }
  const ImageMatcher transparent(Canvas(2, 2, kGreen), 0, 0x00FF00);
  EXPECT_EQ(Found(transparent, area), "0,0") << "wholly transparent";
  EXPECT_EQ(FoundNearest(transparent, area, 7, 30), "7,10") << "wholly transparent, nearest";
}

// Copies of a 3 x 3 picture over a grey area, at its corners, side by side and far apart; every
// point in and around the area must get the place its definition gives: the least squared
// distance from the point to the top-left corner, then the upper, then the left one.
TEST(ImageMatcherTest, FindNearestTakesThePlaceClosestToThePoint) {
  PixelImage picture = Canvas(3, 3, kRed);
  Paint(picture, 1, 1, 1, 1, kBlue);
  PixelImage area = Canvas(60, 40, kGrey);
  const std::pair<int, int> copies[] = {{0, 0},   {57, 37}, {4, 5},   {40, 5}, {20, 30},
                                        {24, 30}, {30, 17}, {10, 24}, {37, 24}};
  for (const auto& [left, top] : copies) {
    Paint(area, left, top, 3, 3, kRed);
    Paint(area, left + 1, top + 1, 1, 1, kBlue);
  }
  std::vector<std::pair<int, int>> matches;  // every place, found one by one
  const ImageMatcher matcher(picture, 0, ImageMatcher::kNoTransparentColour);
  for (int y = 0; y + 3 <= area.m_height; ++y) {
    for (int x = 0; x + 3 <= area.m_width; ++x) {
      int foundX = 0, foundY = 0;
      if (matcher.Find(Cut(area, x, y, 3, 3), foundX, foundY)) matches.push_back({x, y});
    }
  }
  ASSERT_EQ(matches.size(), std::size(copies));
  for (int nearY = -6; nearY < 46; ++nearY) {
    for (int nearX = -6; nearX < 66; ++nearX) {
      const auto distance = [&](const std::pair<int, int>& place) {
        return (place.first - nearX) * (place.first - nearX) +
               (place.second - nearY) * (place.second - nearY);
      };
      const auto nearest =
          std::min_element(  // matches are in row-by-row order: ties keep the first
              matches.begin(), matches.end(),
              [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
      ASSERT_EQ(FoundNearest(matcher, area, nearX, nearY),
                Place(true, nearest->first, nearest->second))
          << "near " << nearX << "," << nearY;
    }
  }
  // Ties, spelt out: left of two in one row, the upper of two even further right, the upper of one
  // straight above and one in the point's row.
  EXPECT_EQ(FoundNearest(matcher, area, 22, 30), "20,30");
  EXPECT_EQ(FoundNearest(matcher, area, 35, 11), "40,5");
  EXPECT_EQ(FoundNearest(matcher, area, 30, 24), "30,17");

  // The matcher's own rules hold: a tolerant matcher takes a dimmed copy, an exact one does not.
  PixelImage dimmed = area;
  for (uint32_t& pixel : dimmed.m_pixels) pixel -= 0x00080808u & pixel;
  EXPECT_EQ(FoundNearest(ImageMatcher(picture, 8, -1), dimmed, 39, 6), "40,5");
  EXPECT_EQ(FoundNearest(matcher, dimmed, 39, 6), "none");
}

TEST(BmpReaderTest, ReadsWhatItWasGivenAndRefusesDamage) {
  PixelImage picture = Canvas(5, 3, kGrey);  // 15 bytes a row: padded to 16
  Paint(picture, 0, 0, 1, 1, kRed);
  Paint(picture, 4, 2, 1, 1, kBlue);
  const std::string bytes = BmpBytes(picture);
  PixelImage read;
  ASSERT_TRUE(DecodeBmp(bytes, read));
  EXPECT_EQ(read.m_width, 5);
  EXPECT_EQ(read.m_height, 3);
  EXPECT_EQ(read.m_pixels, picture.m_pixels);

  std::string topDown = bytes;  // a negative height: the first row stored is the top one
  topDown[25] = topDown[24] = topDown[23] = '\xFF';
  topDown[22] = static_cast<char>(-3);
  ASSERT_TRUE(DecodeBmp(topDown, read));
  EXPECT_EQ(read.At(0, 2), kRed);

  const std::string damaged[] = {
      "",
      "BM",
      bytes.substr(0, bytes.size() - 1),
      "XY" + bytes.substr(2),
      bytes.substr(0, 18) + std::string("\xFF\xFF\x00\x00", 4) +
          bytes.substr(22),  // 65535 wide: more than the data
      bytes.substr(0, 28) + std::string("\x08\x00", 2) + bytes.substr(30),  // 8 bits a pixel
  };
  for (const std::string& data : damaged) {
    EXPECT_FALSE(DecodeBmp(data, read)) << data.size();
    EXPECT_TRUE(read.m_pixels.empty());
  }
}

}  // namespace
