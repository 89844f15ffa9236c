// Colour texts and the colour list's starting entries.
#include "editor/color_text.h"

#include <cstdio>

namespace {

// Example: RgbColor(255, 0, 0) is 0xFF, so Red gives 255 and Green and Blue give 0.
unsigned Red(ColorValue color) { return color & 0xFF; }
unsigned Green(ColorValue color) { return (color >> 8) & 0xFF; }
unsigned Blue(ColorValue color) { return (color >> 16) & 0xFF; }

template <typename... Components>
std::string Formatted(const char* format, Components... components) {
  // 16 characters suffice because the components are masked to 0..255. The longest text,
  // "255,255,255", takes 11 plus the terminator.
  char text[16];
  std::snprintf(text, sizeof text, format, components...);
  return text;
}

}  // namespace

std::string ColorHexText(ColorValue color) {
  // Red comes first, which reverses the byte order: blue 0xFF0000 reads "0000FF".
  return Formatted("%02X%02X%02X", Red(color), Green(color), Blue(color));
}

std::string ColorDecimalText(ColorValue color) {
  return Formatted("%u,%u,%u", Red(color), Green(color), Blue(color));
}

ColorEntry ColorEntryOf(ColorValue color) { return {ColorHexText(color), color}; }

std::vector<ColorEntry> StartingColorEntries() {
  return {ColorEntryOf(RgbColor(0, 0, 0)), ColorEntryOf(RgbColor(255, 0, 0)),
          ColorEntryOf(RgbColor(0, 255, 0)), ColorEntryOf(RgbColor(0, 0, 255)),
          ColorEntryOf(RgbColor(255, 255, 255))};
}
