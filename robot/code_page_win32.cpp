// The ANSI code page through the system's own conversion.
#include <windows.h>

#include "robot/code_page.h"

// The first call only measures the output. With WC_NO_BEST_FIT_CHARS and usedDefault, any
// character the code page cannot hold exactly yields nullopt instead of a substituted one.
std::optional<std::string> AnsiFromUtf16(const std::u16string& text) {
  // Handled before the calls, because they return 0 for an empty input, which would read as
  // failure.
  if (text.empty()) return std::string();
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  const int length = static_cast<int>(text.size());
  BOOL usedDefault = FALSE;
  const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, length, nullptr, 0, nullptr, &usedDefault);
  if (size <= 0 || usedDefault) return std::nullopt;
  std::string ansi(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, length, &ansi[0], size, nullptr, &usedDefault);
  if (usedDefault) return std::nullopt;
  return ansi;
}

std::u16string Utf16FromAnsi(const std::string& text) {
  if (text.empty()) return std::u16string();
  const int length = static_cast<int>(text.size());
  const int size = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
  // A failed conversion also gives empty text, just as empty input does.
  if (size <= 0) return std::u16string();
  std::u16string wide(static_cast<std::size_t>(size), u'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), length, reinterpret_cast<wchar_t*>(&wide[0]), size);
  return wide;
}
