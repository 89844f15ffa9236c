// CActionListCtrl: the robot editor's action list, a report-style list view whose rows are the
// robot's action lines: column 0 the 1-based step number, column 1 the action line. Rows can be
// deleted (after a confirmation the user may turn off in dcm.ini) and moved up or down, singly or
// as a selection of several; step numbers always equal the row positions.
//
// Attached to the list view of the editor's dialog, which owns the control; the editor owns this
// object. User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "ui/subclassed_control_win32.h"

class CActionListCtrl : public SubclassedControl {
 public:
  // Full-row selection, grid lines and the two columns.
  void SetUp();

  int RowCount() const;
  std::vector<std::string> ActionLines() const;
  // Inserts the action line at `row` (the end for RowCount()) with its step number.
  void InsertRow(int row, const std::string& actionLine);
  // Renumbers column 0 from `row` to the end.
  void Renumber(int row);
  void Clear();
  // The first selected row, -1 when none is.
  int FirstSelected() const;
  std::vector<int> SelectedRows() const;

  // With `focus`: moves the keyboard focus to the list and gives the row the focus mark too.
  void SelectRow(int row, bool focus);
  // Selects `row` alone, with the focus, and scrolls it into view.
  void SelectOnly(int row);
  void DeleteSelected();
  void MoveUp();
  void MoveDown();

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  using RowMove = std::vector<int> (*)(std::vector<std::string>& texts, std::vector<int> selected);

  void MoveSelected(RowMove move);
  bool ConfirmDelete() const;
  int ShowMessage(const char* text) const;
  // Writes back the moved texts and selects the rows where the selection ended up.
  void ShowMove(const std::vector<int>& before, const std::vector<std::string>& texts,
                const std::vector<int>& after);
};
