// Columns and cell texts of report-style list views.
#include "ui/list_view_win32.h"

#include <commctrl.h>

#include "ui/dpi_scale_win32.h"

void AddListColumns(HWND list, const ListColumn* columns, std::size_t count) {
  // The DPI is read once and used for every column.
  const int dpi = WindowDpi(list);
  for (std::size_t i = 0; i < count; ++i) {
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<char*>(columns[i].m_caption);
    column.cx = ScaleToDpi(columns[i].m_width, dpi);
    // The column is inserted at index `i`, so the array's order is the order of the columns.
    SendMessageA(list, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
  }
}

// `columns` must be the same array, in the same order, that AddListColumns was given, since widths
// are set by index.
void ScaleListColumns(HWND list, const ListColumn* columns, std::size_t count) {
  const int dpi = WindowDpi(list);
  for (std::size_t i = 0; i < count; ++i) {
    // The width goes in the low word of lParam.
    SendMessageA(list, LVM_SETCOLUMNWIDTH, i, MAKELPARAM(ScaleToDpi(columns[i].m_width, dpi), 0));
  }
}

int InsertListRow(HWND list, int row, const std::string& text) {
  LVITEMA item = {};
  item.mask = LVIF_TEXT;
  item.iItem = row;
  item.pszText = const_cast<char*>(text.c_str());
  // The list may place the row elsewhere than `row` (for example when it sorts), so callers use
  // the returned position.
  return static_cast<int>(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

std::string ListCellText(HWND list, int row, int column) {
  // The list answers with the length it copied; a full buffer may mean a longer text.
  std::string text(256, '\0');
  for (;;) {
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = &text[0];
    item.cchTextMax = static_cast<int>(text.size());
    const auto length = static_cast<std::size_t>(SendMessageA(
        list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
    // The returned length leaves out the terminator. Example: with 256 bytes, a 10-character text
    // gives 10 and returns; a copy of 255 characters fills the buffer, so the loop tries again
    // with 512.
    if (length + 1 < text.size()) {
      text.resize(length);
      return text;
    }
    text.resize(text.size() * 2);
  }
}

void SetListCellText(HWND list, int row, int column, const std::string& text) {
  LVITEMA item = {};
  item.iSubItem = column;
  item.pszText = const_cast<char*>(text.c_str());
  // The row goes in wParam and the column in iSubItem; column 0 is the row's first column.
  SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}
