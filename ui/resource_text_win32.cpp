// Texts from the string table, and message boxes captioned with the application title.
#include "ui/resource_text_win32.h"

#include <vector>

#include "resource_ids.h"
#include "base/code_page.h"

std::string LoadResourceText(UINT id) {
  std::vector<char> buffer(256);
  for (;;) {
    int length =
        LoadStringA(GetModuleHandleA(nullptr), id, buffer.data(), static_cast<int>(buffer.size()));
    if (length <= 0) return {};
    // A text that fills the buffer may have been cut: try again with more room.
    if (static_cast<size_t>(length) + 1 < buffer.size())
      return std::string(buffer.data(), static_cast<size_t>(length));
    buffer.resize(buffer.size() * 2);
  }
}

int ShowAppMessage(HWND owner, const std::string& text, UINT flags) {
  return MessageBoxA(owner, text.c_str(), LoadResourceText(IDS_APP_TITLE).c_str(), flags);
}

int ShowAppMessage(HWND owner, const std::u16string& text, UINT flags) {
  const std::u16string title = Utf16FromAnsi(LoadResourceText(IDS_APP_TITLE));
  return MessageBoxW(owner, reinterpret_cast<const wchar_t*>(text.c_str()),
                     reinterpret_cast<const wchar_t*>(title.c_str()), flags);
}
