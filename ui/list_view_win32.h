// Small helpers for the program's report-style list views: columns given as data, and the text
// of one cell. Plain functions on a list view of this process; user-interface thread only.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

struct ListColumn {
  const char* m_caption;
  int m_width;  // pixels at 96 DPI
};

// The columns with their widths scaled to the list's DPI.
void AddListColumns(HWND list, const ListColumn* columns, std::size_t count);
template <std::size_t Count>
void AddListColumns(HWND list, const ListColumn (&columns)[Count]) {
  AddListColumns(list, columns, Count);
}
// Sets the widths of columns added before again, for the list's DPI, once that has changed.
void ScaleListColumns(HWND list, const ListColumn* columns, std::size_t count);
template <std::size_t Count>
void ScaleListColumns(HWND list, const ListColumn (&columns)[Count]) {
  ScaleListColumns(list, columns, Count);
}

// Appends or inserts a row at `row` whose first column shows `text`; returns its position, -1
// when the list refused it.
int InsertListRow(HWND list, int row, const std::string& text);
std::string ListCellText(HWND list, int row, int column);
void SetListCellText(HWND list, int row, int column, const std::string& text);
