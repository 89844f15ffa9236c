// The action list's row arithmetic.
#include "editor/action_rows.h"

#include <algorithm>
#include <utility>

// A firstSelected outside the rows counts as none. Example: 5 rows with row 2 selected gives {2,
// 3}, so the new row takes position 2 and the old row 2, now at 3, stays selected.
RowInsertion PlaceNewRow(int rowCount, int firstSelected) {
  if (firstSelected < 0 || firstSelected >= rowCount) return {rowCount, -1};
  return {firstSelected, firstSelected + 1};
}

// Walks the selected rows in ascending order. A row moves only when the position above it is not
// the final position of the row handled just before it, so blocked rows stack up against the top.
std::vector<int> MoveRowsUp(std::vector<std::string>& texts, std::vector<int> selected) {
  std::vector<int> rows = ValidRows(static_cast<int>(texts.size()), std::move(selected));
  int previous = -1;  // final position of the row handled last
  for (int& row : rows) {
    // Example: rows {0, 1, 3}. Row 0 stays because 0 is not below 0, and row 1 stays because
    // previous is 0. Row 3 moves to 2, giving {0, 1, 2}.
    if (previous + 1 < row) {
      std::swap(texts[static_cast<std::size_t>(row)], texts[static_cast<std::size_t>(row - 1)]);
      --row;
    }
    previous = row;
  }
  return rows;
}

std::vector<int> MoveRowsDown(std::vector<std::string>& texts, std::vector<int> selected) {
  std::vector<int> rows = ValidRows(static_cast<int>(texts.size()), std::move(selected));
  int limit = static_cast<int>(texts.size());
  // Walks from the bottom. `limit` is the position of the lowest row that stayed, which the rows
  // above it cannot pass. Example with 5 texts and rows {3, 4}: row 4 stays and sets limit to 4,
  // then row 3 stays too.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    if (*row < limit - 1) {
      std::swap(texts[static_cast<std::size_t>(*row)], texts[static_cast<std::size_t>(*row + 1)]);
      ++*row;
    } else {
      limit = *row;
    }
  }
  return rows;
}

// Example: deleting the last two of 7 rows leaves 5, and firstDeleted 5 becomes row 4.
int RowAfterDeletion(int firstDeleted, int rowsLeft) {
  if (rowsLeft <= 0) return -1;
  return std::min(firstDeleted, rowsLeft - 1);
}

std::vector<int> ValidRows(int rowCount, std::vector<int> selected) {
  selected.erase(std::remove_if(selected.begin(), selected.end(),
                                [rowCount](int row) { return row < 0 || row >= rowCount; }),
                 selected.end());
  // Sorting has to come before std::unique, which removes only adjacent repeats.
  std::sort(selected.begin(), selected.end());
  selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
  return selected;
}
