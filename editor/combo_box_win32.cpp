// Reading the insert pages' drop-down lists.
#include "editor/combo_box_win32.h"

std::string ComboBoxEntryText(HWND combo, int index) {
  const LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  // A negative index returns "" before any text is read. CB_GETLBTEXTLEN excludes the terminating
  // null, hence the +1 below.
  if (index < 0 || length == CB_ERR) return std::string();
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const LRESULT copied = SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(index),
                                      reinterpret_cast<LPARAM>(&text[0]));
  // Shrinking to the copied count drops the trailing null, and CB_ERR leaves "".
  text.resize(copied == CB_ERR ? 0 : static_cast<std::size_t>(copied));
  return text;
}

std::string ComboBoxText(HWND combo) {
  // CB_GETCURSEL gives CB_ERR (-1) with no selection, which ComboBoxEntryText turns into "".
  return ComboBoxEntryText(combo, static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0)));
}
