// The row arithmetic of the editor's action list: where an inserted line goes, how selected rows
// move up and down as blocks, and which row is selected after a deletion. Rows are 0-based here;
// the list shows them 1-based. Pure functions over plain values; thread-safe.
#pragma once

#include <string>
#include <vector>

// Where InsertActionLine puts a new row and what it selects afterwards.
struct RowInsertion {
  int m_row = 0;           // position of the new row
  int m_selectedRow = -1;  // the formerly selected row, now one further down; -1 when none was
};

// With no row selected (`firstSelected` -1) the new row goes at the end and nothing is selected;
// otherwise it goes before the selected row, which stays selected, so that lines inserted one
// after another keep their order.
RowInsertion PlaceNewRow(int rowCount, int firstSelected);

// The `selected` rows that name one of `rowCount` rows, ascending and without repeats.
std::vector<int> ValidRows(int rowCount, std::vector<int> selected);

// Moves the texts of the `selected` rows one row up (down), exchanging each with its neighbour.
// A row at the edge, or pressed against a selected row that cannot move, stays. Returns the
// final positions of the selected rows, in ascending order. Positions outside `texts` are ignored.
std::vector<int> MoveRowsUp(std::vector<std::string>& texts, std::vector<int> selected);
std::vector<int> MoveRowsDown(std::vector<std::string>& texts, std::vector<int> selected);

// The row to select after the rows from `firstDeleted` on lost some and `rowsLeft` remain: the
// row that took the first deleted one's place, else the new last row; -1 for an empty list.
int RowAfterDeletion(int firstDeleted, int rowsLeft);
