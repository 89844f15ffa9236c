// ImageMatcher: finds where a picture appears in a larger rectangle of pixels (a screen capture),
// exactly or within a tolerance per colour channel, with a colour that matches anything. Built once
// per picture and search; a value, single-threaded use.
#pragma once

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
  int Width() const { return m_width; }
  int Height() const { return m_height; }

 private:
  struct Probe {
    int m_x, m_y;
    uint32_t m_colour;  // 0xRRGGBB
  };

  template <bool kExact>
  bool Scan(const PixelImage& area, const Probe& first, const Probe& second, int& x, int& y) const;
  template <bool kExact>
  bool MatchesAt(const uint32_t* pixels, int stride, int x, int y) const;
  // The two probes to try at each place first: the colours that are rarest in `area`.
  void ChooseLeaders(const PixelImage& area, Probe& first, Probe& second) const;

  bool m_valid = false;
  int m_width = 0;
  int m_height = 0;
  int m_tolerance = 0;
  std::vector<Probe> m_probes;  // the pixels that must match, row by row
};
