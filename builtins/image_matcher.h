// ImageMatcher: finds where a picture appears in a larger rectangle of pixels (a screen capture),
// exactly or within a tolerance per colour channel, with a colour that matches anything: the first
// place for the image built-ins, or the place nearest a given point for a recorded click that looks
// for its target again. Built once per picture and search; a value, single-threaded use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "builtins/pixel_image.h"

class ImageMatcher {
 public:
  static constexpr int64_t kNoTransparentColour = -1;

  // `tolerance` is clamped to 0-255; `transparent` is a 0xRRGGBB colour of the picture that
  // matches any pixel, or kNoTransparentColour. Pixels whose alpha is 0 match anything as well,
  // unless every pixel's is (a picture without alpha).
  ImageMatcher(const PixelImage& image, int tolerance, int64_t transparent);

  // The first place where the whole picture lies inside `area` and matches, rows from the top and
  // each row from the left; (x, y) is its top-left corner in `area`. False when there is none, and
  // for a picture or area whose pixel data does not fit its size.
  bool Find(const PixelImage& area, int& x, int& y) const;
  // The place nearest (nearX, nearY), a point of `area` or beyond it: the least squared Euclidean
  // distance between the place's top-left corner and that point; of places equally near, the
  // first row by row, as Find orders them. The same matches and failures as Find.
  bool FindNearest(const PixelImage& area, int nearX, int nearY, int& x, int& y) const;
  int Width() const { return m_width; }
  int Height() const { return m_height; }

 private:
  struct Probe {
    int m_x, m_y;
    uint32_t m_colour;  // 0xRRGGBB
  };

  // The two probes tried first at each place, and where the second lies from the first.
  struct Leaders {
    Probe m_first, m_second;
    std::ptrdiff_t m_secondOffset;
  };

  // False when the picture cannot lie inside `area` or either holds damaged data.
  bool Fits(const PixelImage& area) const;
  Leaders LeadersFor(const PixelImage& area) const;
  template <bool kExact>
  bool ScanRows(const PixelImage& area, const Leaders& leaders, int& x, int& y) const;
  template <bool kExact>
  bool ScanOutward(const PixelImage& area, const Leaders& leaders, int nearX, int nearY, int& x,
                   int& y) const;
  // The first matching place in row `top` from column `from` by `step` up to, not including,
  // `end`; -1 when there is none.
  template <bool kExact>
  int FirstInRow(const PixelImage& area, const Leaders& leaders, int top, int from, int end,
                 int step) const;
  template <bool kExact>
  bool MatchesAt(const uint32_t* pixels, int stride, int x, int y) const;

  bool m_valid = false;
  int m_width = 0;
  int m_height = 0;
  int m_tolerance = 0;
  std::vector<Probe> m_probes;  // the pixels that must match, row by row
};
