// The ANSI code page through the system's own conversion: the one place text crosses between the
// ANSI code page and UTF-16.
#include <windows.h>

#include <cstring>
#include <cwchar>

#include "base/code_page.h"
#include "base/wide_text_win32.h"

namespace {

// `length` bytes of `text` as UTF-16 in `wide` (a std::wstring or a std::u16string).
template <class WideString>
void ConvertToWide(const char* text, std::size_t length, WideString& wide) {
  wide.clear();
  if (length == 0) return;
  const int size = MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(length), nullptr, 0);
  if (size <= 0) return;
  wide.assign(static_cast<std::size_t>(size), 0);
  MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(length),
                      reinterpret_cast<wchar_t*>(&wide[0]), size);
}

// `length` characters of `text` in the ANSI code page with the system's `flags`; `usedDefault`,
// when given, tells whether a character had no counterpart.
std::string ConvertToAnsi(const wchar_t* text, std::size_t length, DWORD flags, BOOL* usedDefault) {
  if (length == 0) return std::string();
  const int wideLength = static_cast<int>(length);
  const int size =
      WideCharToMultiByte(CP_ACP, flags, text, wideLength, nullptr, 0, nullptr, usedDefault);
  if (size <= 0) return std::string();
  std::string ansi(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, flags, text, wideLength, &ansi[0], size, nullptr, usedDefault);
  return ansi;
}

}  // namespace

std::optional<std::string> AnsiFromUtf16(const std::u16string& text) {
  BOOL usedDefault = FALSE;
  std::string ansi = ConvertToAnsi(reinterpret_cast<const wchar_t*>(text.data()), text.size(),
                                   WC_NO_BEST_FIT_CHARS, &usedDefault);
  if (usedDefault || (ansi.empty() && !text.empty())) return std::nullopt;
  return ansi;
}

std::u16string Utf16FromAnsi(const std::string& text) {
  std::u16string wide;
  ConvertToWide(text.data(), text.size(), wide);
  return wide;
}

void AssignWideFromAnsi(const std::string& text, std::wstring& wide) {
  ConvertToWide(text.c_str(), std::strlen(text.c_str()), wide);
}

std::wstring WideFromAnsi(const std::string& text) {
  std::wstring wide;
  AssignWideFromAnsi(text, wide);
  return wide;
}

std::string AnsiFromWide(const wchar_t* text, std::size_t length) {
  return ConvertToAnsi(text, length, 0, nullptr);
}

std::string AnsiFromWide(const wchar_t* text) { return AnsiFromWide(text, std::wcslen(text)); }
