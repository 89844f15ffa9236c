// The drop-down lists of the insert pages: filled from a table with the first entry selected, and
// the selected entry's text. User-interface thread only.
#pragma once

#include <windows.h>

#include <string>

// Puts the texts into the list in order and selects the first.
template <std::size_t N>
void FillComboBox(HWND combo, const char* const (&texts)[N]) {
  for (const char* text : texts)
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
}

// The text of the entry at `index`; "" for none.
std::string ComboBoxEntryText(HWND combo, int index);
// The selected entry's text; "" when nothing is selected.
std::string ComboBoxText(HWND combo);
