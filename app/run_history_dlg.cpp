// The Run History dialog.
#include "app/run_history_dlg.h"

#include <commctrl.h>

#include <algorithm>

#include "ui/list_view_win32.h"
#include "ui/shell_open_win32.h"
#include "base/files.h"
#include "run_history_dlg_ids.h"

namespace {

// Column order matters: the index constants below and FillList's cells address these columns by
// position, and column 0 holds each row's item text, the start time.
constexpr ListColumn kColumns[] = {
    {"Time", 125}, {"Robot", 150}, {"Started by", 85}, {"Outcome", 320}, {"Handled failures", 260}};
constexpr int kRobotColumn = 1, kTriggerColumn = 2, kOutcomeColumn = 3, kHandledColumn = 4;

// ISO 8601 with a blank for the "T", which is easier on the eye.
std::string ShownTime(std::string time) {
  // Every 'T' becomes a blank; an ISO 8601 time has only the one, between the date and the time.
  std::replace(time.begin(), time.end(), 'T', ' ');
  return time;
}

}  // namespace

INT_PTR CRunHistoryDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY) {
    const NMHDR& header = *reinterpret_cast<const NMHDR*>(lParam);
    // A double-click acts as Show Picture, on whichever row is selected.
    if (header.idFrom == IDC_HISTORY_LIST && header.code == NM_DBLCLK) {
      OnShowPicture();
      return TRUE;
    }
    if (header.idFrom == IDC_HISTORY_LIST && header.code == LVN_ITEMCHANGED) {
      const auto& change = *reinterpret_cast<const NMLISTVIEW*>(lParam);
      // Only a change that gains the selected state shows details, so the notification for the row
      // losing the selection does not overwrite them.
      if ((change.uChanged & LVIF_STATE) != 0 && (change.uNewState & LVIS_SELECTED) != 0)
        ShowDetails(change.iItem);
      return TRUE;
    }
  }
  return Dialog::HandleMessage(message, wParam, lParam);
}

bool CRunHistoryDlg::OnInitDialog() {
  HWND list = Item(IDC_HISTORY_LIST);
  ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  // Columns go in before FillList adds rows to them.
  AddListColumns(list, kColumns);
  // FillList selects the newest row, and that selection's notification fills the details pane
  // through ShowDetails.
  FillList();
  ShowStatus();
  return true;
}

void CRunHistoryDlg::FillList() {
  HWND list = Item(IDC_HISTORY_LIST);
  // m_records is replaced before any row is added and rows are appended at the end, which keeps
  // row i matching m_records[i] as OnShowPicture and ShowDetails expect.
  m_records = m_history.ReadNewestFirst();
  for (const RunRecord& record : m_records) {
    const int row = InsertListRow(list, ListView_GetItemCount(list), ShownTime(record.m_start));
    SetListCellText(list, row, kRobotColumn, record.m_robot);
    SetListCellText(list, row, kTriggerColumn, RunTriggerText(record.m_trigger));
    SetListCellText(list, row, kOutcomeColumn, RunOutcomeSummary(record));
    SetListCellText(list, row, kHandledColumn, HandledFailuresSummary(record));
  }
  if (!m_records.empty())
    ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CRunHistoryDlg::ShowDetails(int row) {
  // A row outside the records, such as -1, leaves the details as they are.
  if (row < 0 || static_cast<std::size_t>(row) >= m_records.size()) return;
  SetItemText(IDC_HISTORY_DETAILS, RunRecordDetails(m_records[static_cast<std::size_t>(row)]));
}

void CRunHistoryDlg::ShowStatus() {
  std::string status = "The history is kept in " + m_history.FilePath() + ".";
  if (m_history.WriteFailures() > 0) {
    status += " " + std::to_string(m_history.WriteFailures()) +
              " run(s) since Morvanta started could not be written to it.";
  }
  SetItemText(IDC_HISTORY_STATUS, status);
}

bool CRunHistoryDlg::OnCommand(int id) {
  switch (id) {
    case IDC_HISTORY_SHOW_PICTURE:
      OnShowPicture();
      return true;
    case IDC_HISTORY_OPEN_FOLDER:
      OnOpenFolder();
      return true;
    default:
      return Dialog::OnCommand(id);
  }
}

void CRunHistoryDlg::OnShowPicture() {
  // Searching from -1 finds the first selected row; with none it returns -1, which the check below
  // turns into a prompt.
  const int row = static_cast<int>(SendMessageA(Item(IDC_HISTORY_LIST), LVM_GETNEXTITEM,
                                                static_cast<WPARAM>(-1), LVNI_SELECTED));
  if (row < 0 || static_cast<std::size_t>(row) >= m_records.size()) {
    ShowMessage("Select a run in the list first.", MB_OK);
    return;
  }
  const std::string& picture = m_records[static_cast<std::size_t>(row)].m_picture;
  if (picture.empty()) {
    ShowMessage("This run left no picture: pictures are taken when a run ends with an error.",
                MB_OK);
    return;
  }
  // The record holds the picture's name relative to the history folder.
  const std::string path = JoinPath(m_history.Folder(), picture);
  if (!PathExists(path) || !ShellOpen(path))
    ShowMessage("Could not open " + path + ".", MB_OK | MB_ICONWARNING);
}

void CRunHistoryDlg::OnOpenFolder() {
  // The folder is created first, so it opens even before any run has written to it.
  if (!CreateFolderPath(m_history.Folder()) || !ShellOpen(m_history.Folder())) {
    ShowMessage("Could not open " + m_history.Folder() + ".", MB_OK | MB_ICONWARNING);
  }
}
