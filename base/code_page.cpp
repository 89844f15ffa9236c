// The ANSI code page away from Windows: Windows-1252.
#include "base/code_page.h"

#ifndef _WIN32

#include <iterator>

namespace {

// Windows-1252's bytes 0x80 to 0x9F; 0 where the code page leaves a byte undefined.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Code points below 0x80 and from 0xA0 to 0xFF are the same as their byte values. Others are
// searched for in the table, and a match at index i gives byte 0x80 + i. Zero slots are skipped,
// so an undefined byte is never produced.
std::optional<char> AnsiOf(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (std::size_t i = 0; i < std::size(kHighControls); ++i) {
    if (kHighControls[i] != 0 && kHighControls[i] == c) return static_cast<char>(0x80 + i);
  }
  return std::nullopt;
}

}  // namespace

std::u16string Utf16FromAnsi(const std::string& text) {
  std::u16string wide;
  wide.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // A byte whose table slot is 0 keeps its own value as its code unit, so each input byte yields
    // exactly one char16_t.
    const bool high = byte >= 0x80 && byte < 0xA0 && kHighControls[byte - 0x80] != 0;
    wide += high ? kHighControls[byte - 0x80] : static_cast<char16_t>(byte);
  }
  return wide;
}

// Stops at the first character with no byte, and gives no partial text.
std::optional<std::string> AnsiFromUtf16(const std::u16string& text) {
  std::string ansi;
  ansi.reserve(text.size());
  for (char16_t c : text) {
    const std::optional<char> byte = AnsiOf(c);
    if (!byte) return std::nullopt;
    ansi += *byte;
  }
  return ansi;
}

#endif
