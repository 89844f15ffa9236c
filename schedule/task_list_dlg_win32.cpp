// The task list: one row for the robot's job, Modify and Delete.
#include "schedule/task_list_dlg_win32.h"

#include <commctrl.h>

#include <iterator>

namespace {

struct ListColumn {
  const char* m_caption;
  int m_width;
};
constexpr char kNoPropertySheet[] =
    "This system's Task Scheduler cannot show the settings of a scheduled robot. To change the "
    "schedule, delete it "
    "and schedule the robot again.";

constexpr ListColumn kColumns[] = {
    {"Task Description", 230}, {"Next Run Time", 150}, {"Last Run Time", 150}};

}  // namespace

bool CTaskListDlg::OnInitDialog() {
  HWND list = Item(IDC_TASK_LIST);
  ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  for (std::size_t i = 0; i < std::size(kColumns); ++i) {
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<char*>(kColumns[i].m_caption);
    column.cx = kColumns[i].m_width;
    SendMessageA(list, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
  }
  AddRow();
  return true;
}

void CTaskListDlg::AddRow() {
  HWND list = Item(IDC_TASK_LIST);
  const std::string* texts[] = {&m_row.m_description, &m_row.m_nextRun, &m_row.m_lastRun};
  LVITEMA item = {};
  item.mask = LVIF_TEXT;
  item.pszText = const_cast<char*>(texts[0]->c_str());
  SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  for (std::size_t i = 1; i < std::size(texts); ++i) {
    item.iSubItem = static_cast<int>(i);
    item.pszText = const_cast<char*>(texts[i]->c_str());
    SendMessageA(list, LVM_SETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&item));
  }
}

bool CTaskListDlg::OnCommand(int id) {
  switch (id) {
    case IDC_TASK_MODIFY:
      OnModify();
      return true;
    case IDC_TASK_DELETE:
      OnDelete();
      return true;
    default:
      return Dialog::OnCommand(id);
  }
}

void CTaskListDlg::OnModify() {
  // Other failures are the job's (it may be gone) and show nothing; a missing property sheet is the
  // system's, and Modify must not look broken.
  if (EditSchedulerJob(m_scheduler, m_row.m_jobName, Handle()) == kNotImplemented) {
    ShowMessage(kNoPropertySheet, MB_OK | MB_ICONINFORMATION);
  }
}

void CTaskListDlg::OnDelete() {
  if (DeleteSchedulerJob(m_scheduler, m_row.m_jobName) != kSucceeded) return;
  ListView_DeleteItem(Item(IDC_TASK_LIST), 0);
  // Nothing is left to change or delete.
  EnableWindow(Item(IDC_TASK_MODIFY), FALSE);
  EnableWindow(Item(IDC_TASK_DELETE), FALSE);
}
