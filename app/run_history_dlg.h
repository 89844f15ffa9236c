// CRunHistoryDlg: the modal Run History dialog. A report list of the recent robot runs, newest
// first (time, robot, started by, outcome, handled failures), the selected run's error and
// handled failures in full below it, a line saying where the history is and how many
// records could not be written, "Show Picture" (or a double-click) opening a failed run's
// screenshot with the shell, and "Open Folder" opening the runs folder.
//
// Lives on the caller's stack for one DoModal; borrows the history, which must outlive it.
// User-interface thread only.
#pragma once

#include <vector>

#include "ui/dialog_win32.h"
#include "runner/run_history.h"

class CRunHistoryDlg : public Dialog {
 public:
  explicit CRunHistoryDlg(RunHistory& history) : m_history(history) {}

 protected:
  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnInitDialog() override;
  bool OnCommand(int id) override;

 private:
  void FillList();
  void ShowStatus();
  void ShowDetails(int row);
  void OnShowPicture();
  void OnOpenFolder();

  RunHistory& m_history;
  std::vector<RunRecord> m_records;  // in the list's order: row i is m_records[i]
};
