// Lengths laid out in pixels at the standard 96 DPI, turned into pixels at a window's DPI.
// Plain arithmetic, no state; any thread.
#pragma once

constexpr int kStandardDpi = 96;

// A rectangle of a layout: its top-left corner and its size, in pixels.
struct PixelBox {
  int m_x = 0;
  int m_y = 0;
  int m_width = 0;
  int m_height = 0;
};

// `pixels` at 96 DPI as pixels at `dpi`, rounded to the nearest (halves away from zero). A `dpi`
// of 0 or less (not known) leaves them as they are.
int ScaleToDpi(int pixels, int dpi);
// The box scaled by its edges, not by its size, so that boxes which touch or keep apart at 96 DPI
// still do at every DPI.
PixelBox ScaleToDpi(const PixelBox& box, int dpi);
