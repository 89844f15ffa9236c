// ANSI text in the system's code page as UTF-16, for the system calls that take wide text only
// (shell links, logon). Windows builds only; any thread.
#pragma once

#include <windows.h>

#include <string>

inline std::wstring WideText(const std::string& text) {
  int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
  if (length <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], length);
  wide.resize(static_cast<size_t>(length - 1));
  return wide;
}
