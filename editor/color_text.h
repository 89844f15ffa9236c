// Colours as the colour-compare page and the pick colour dialog show them: six hexadecimal
// digits for red, green and blue, or the three decimal components. A colour is a Windows colour
// value: red in the low byte, green in the second, blue in the third. Pure; thread-safe.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using ColorValue = std::uint32_t;

constexpr ColorValue RgbColor(unsigned red, unsigned green, unsigned blue) {
  return (red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16;
}

// "FF0000" for red.
std::string ColorHexText(ColorValue color);
// "255,0,0" for red.
std::string ColorDecimalText(ColorValue color);

// One entry of the colour-compare page's colour list.
struct ColorEntry {
  std::string m_text;  // ColorHexText of the colour
  ColorValue m_color = 0;
};

ColorEntry ColorEntryOf(ColorValue color);
// The list's entries when the page opens: black, red, green, blue, white.
std::vector<ColorEntry> StartingColorEntries();
