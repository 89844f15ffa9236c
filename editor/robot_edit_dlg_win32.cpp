// CRobotEditDlg: set-up, the input pane and the action list.
#include "editor/robot_edit_dlg_win32.h"

#include <commctrl.h>

#include <iterator>

#include "robot_edit_dlg_ids.h"

namespace {

struct ListColumn {
  const char* m_caption;
  int m_width;
};
constexpr ListColumn kActionColumns[] = {{"Steps", 40}, {"Robot Actions Description", 400}};

}  // namespace

CRobotEditDlg::CRobotEditDlg()
    : m_keyPage(*this), m_mousePage(*this), m_otherPage(*this), m_colorPage(*this), m_recordPage(*this) {}

void CRobotEditDlg::SetRobotToEdit(const Robot& robot) {
  m_robot = robot;
  m_editMode = true;
}

void CRobotEditDlg::SetNotifyMain(std::function<void()> saved, std::function<void()> cancelled) {
  m_saved = std::move(saved);
  m_cancelled = std::move(cancelled);
}

INT_PTR CRobotEditDlg::Run(HINSTANCE instance, HWND owner) {
  m_instance = instance;
  return DoModal(instance, IDD_ROBOT_EDIT, owner);
}

bool CRobotEditDlg::OnInitDialog() {
  CreateInputPane();
  SetUpActionList();
  return true;
}

void CRobotEditDlg::CreateInputPane() {
  if (!m_pane.Create(m_instance, Handle())) return;
  struct PageSection {
    InputPage* m_page;
    const char* m_title;
    bool m_expanded;
  };
  const PageSection sections[] = {{&m_keyPage, "Keyboard Input", true},
                                  {&m_mousePage, "Mouse Input", false},
                                  {&m_otherPage, "Other Input", false},
                                  {&m_colorPage, "Advanced Input", false},
                                  {&m_recordPage, "Record to Input", true}};
  for (const PageSection& section : sections) {
    if (section.m_page->Create(m_instance, m_pane.Handle()))
      m_pane.AddSection(section.m_title, section.m_page->Handle(), section.m_expanded);
  }
}

void CRobotEditDlg::SetUpActionList() {
  HWND list = Item(IDC_EDITOR_ACTION_LIST);
  ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  for (std::size_t i = 0; i < std::size(kActionColumns); ++i) {
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<char*>(kActionColumns[i].m_caption);
    column.cx = kActionColumns[i].m_width;
    SendMessageA(list, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
  }
}

void CRobotEditDlg::StartHiddenRecording() {
  if (m_recordPage.Handle() != nullptr) m_recordPage.StartHidden();
}

void CRobotEditDlg::StopHiddenRecording() {
  if (m_recordPage.Handle() == nullptr) return;
  m_recordPage.StopHidden();
  SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
}

void CRobotEditDlg::InsertActionLine(const std::string& actionText) {
  const int selected = FirstSelectedRow();
  if (selected < 0) {
    InsertRow(RowCount(), actionText);
    return;
  }
  InsertRow(selected, actionText);
  for (int row = selected + 1; row < RowCount(); ++row) SetStepText(row);
  HWND list = Item(IDC_EDITOR_ACTION_LIST);
  ListView_SetItemState(list, selected + 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  SetFocus(list);
}

int CRobotEditDlg::InsertRow(int row, const std::string& actionText) {
  HWND list = Item(IDC_EDITOR_ACTION_LIST);
  const std::string step = std::to_string(row + 1);
  LVITEMA item = {};
  item.mask = LVIF_TEXT;
  item.iItem = row;
  item.pszText = const_cast<char*>(step.c_str());
  const int inserted = static_cast<int>(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
  LVITEMA action = {};
  action.iSubItem = 1;
  action.pszText = const_cast<char*>(actionText.c_str());
  SendMessageA(list, LVM_SETITEMTEXTA, inserted, reinterpret_cast<LPARAM>(&action));
  return inserted;
}

void CRobotEditDlg::SetStepText(int row) {
  const std::string step = std::to_string(row + 1);
  LVITEMA item = {};
  item.iSubItem = 0;
  item.pszText = const_cast<char*>(step.c_str());
  SendMessageA(Item(IDC_EDITOR_ACTION_LIST), LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
}

int CRobotEditDlg::RowCount() const { return ListView_GetItemCount(Item(IDC_EDITOR_ACTION_LIST)); }

int CRobotEditDlg::FirstSelectedRow() const {
  return static_cast<int>(
      SendMessageA(Item(IDC_EDITOR_ACTION_LIST), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void CRobotEditDlg::SetRecWin(bool on) {
  m_robot.m_useRecWin = on ? 1 : 0;
  CheckDlgButton(Handle(), IDC_EDITOR_USE_RECWIN, on ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(Item(IDC_EDITOR_USE_SIMILAR_WIN), on);
}

void CRobotEditDlg::ClearActions() {
  ListView_DeleteAllItems(Item(IDC_EDITOR_ACTION_LIST));
  m_robot.m_scriptLines.clear();
}

void CRobotEditDlg::ClearRecWinEntries() { m_robot.m_recWinEntries.clear(); }

void CRobotEditDlg::AddRecWinEntry(const RecWinEntry& entry) { m_robot.m_recWinEntries.push_back(entry); }

std::vector<std::string> CRobotEditDlg::ActionLines() const {
  HWND list = Item(IDC_EDITOR_ACTION_LIST);
  std::vector<std::string> lines;
  for (int row = 0; row < RowCount(); ++row) {
    // The list answers with as much as fits: a full buffer may have cut the text, so grow it.
    std::string text(256, '\0');
    for (;;) {
      LVITEMA item = {};
      item.iSubItem = 1;
      item.pszText = &text[0];
      item.cchTextMax = static_cast<int>(text.size());
      const auto copied = static_cast<std::size_t>(
          SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
      if (copied + 1 < text.size()) {
        text.resize(copied);
        break;
      }
      text.assign(text.size() * 2, '\0');
    }
    lines.push_back(text);
  }
  return lines;
}
