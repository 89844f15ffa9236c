// CMainDlg: the robot list, its check boxes and the commands that act on the selected robot.
#include "app/main_dlg.h"

#include <commctrl.h>

#include <iterator>

#include "base/app_paths.h"
#include "ui/list_view_win32.h"
#include "app/options_dlg.h"
#include "ui/resource_text_win32.h"
#include "app/share_dlg.h"
#include "ui/shell_open_win32.h"
#include "main_dlg_ids.h"
#include "base/files.h"
#include "robot/robot_tick.h"
#include "schedule/robot_schedule_win32.h"

namespace {

constexpr char kNoRobotToRun[] = "No robot selected! Please select a robot from list above to run.";
constexpr char kNoRobotToDelete[] =
    "No robot selected! Please select a robot from list above to delete.";
constexpr char kNoRobotToShare[] = "Please select a robot from list above to share!";
constexpr char kDeleteQuestion[] = "Are you sure you want to delete the selected robot?";
constexpr char kDeleteFailed[] = "The robot file could not be deleted, so the robot stays:\n";
constexpr char kTickNotWritten[] =
    "The robot file could not be written, so the robot stays as its file says:\n";
constexpr char kNoBrowser[] = "We are unable to locate your default browser.";
constexpr char kFeedbackPage[] = "https://www.morvanta.example/feedback";

constexpr ListColumn kColumns[] = {
    {"Enable", 50}, {"Name", 100}, {"Start Key", 60}, {"End Key", 60}, {"Description", 330}};

constexpr int kUncheckedImage = 1;
constexpr int kCheckedImage = 2;

int StateImage(UINT state) { return static_cast<int>((state & LVIS_STATEIMAGEMASK) >> 12); }

}  // namespace

void CMainDlg::SetUpRobotList() {
  HWND list = Item(IDC_ROBOT_LIST);
  ListView_SetExtendedListViewStyle(list,
                                    LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  AddListColumns(list, kColumns);
}

void CMainDlg::ScaleRobotListColumns() { ScaleListColumns(Item(IDC_ROBOT_LIST), kColumns); }

void CMainDlg::ReloadRobots() {
  ListView_DeleteAllItems(Item(IDC_ROBOT_LIST));
  const std::vector<std::string> problems = m_store.LoadAll(ScriptFolder());
  // The rows are added from a copy: ticking a row rewrites the store entry behind it.
  const RobotStore loaded = m_store;
  for (std::size_t i = 0; i < loaded.Count(); ++i) AddRobotRow(loaded.At(i));
  // Without this, the keys of robots the reload dropped or changed would stay taken until quit.
  RegisterAllEnabled();
  ShowLoadProblems(problems);
}

void CMainDlg::ShowLoadProblems(const std::vector<std::string>& messages) {
  // A run from the command line has nobody to close a box, and its own run says what went wrong.
  if (m_runAtStart) return;
  for (const std::string& message : messages) ShowMessage(message, MB_OK);
  if (!m_store.UnusableNames().empty())
    ShowAppMessage(Handle(), UnusableNamesMessage(m_store.UnusableNames()), MB_OK);
}

void CMainDlg::AddRobotRow(const Robot& robot) {
  HWND list = Item(IDC_ROBOT_LIST);
  const int row = InsertListRow(list, ListView_GetItemCount(list), "");
  SetRowTexts(row, robot);
  // Ticking is a check-box change: the robot is written back and its hotkeys registered.
  if (robot.m_enable != 0) ListView_SetCheckState(list, row, TRUE);
}

void CMainDlg::SetRowTexts(int row, const Robot& robot) {
  const std::string* texts[] = {&robot.m_name, &robot.m_startKey, &robot.m_endKey,
                                &robot.m_description};
  for (std::size_t i = 0; i < std::size(texts); ++i)
    SetListCellText(Item(IDC_ROBOT_LIST), row, static_cast<int>(i + 1), *texts[i]);
}

int CMainDlg::SelectedRow() const {
  return static_cast<int>(
      SendMessageA(Item(IDC_ROBOT_LIST), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

int CMainDlg::SelectedRowOrSay(const char* noSelection) const {
  const int row = SelectedRow();
  if (row < 0) ShowMessage(noSelection, MB_OK);
  return row;
}

std::string CMainDlg::RowName(int row) const { return ListCellText(Item(IDC_ROBOT_LIST), row, 1); }

bool CMainDlg::OnRobotCommand(int id) {
  switch (id) {
    case IDC_RUN_ROBOT:
      OnRunRobot();
      return true;
    case IDC_SCHEDULE:
      OnSchedule();
      return true;
    case IDC_OPTIONS:
      OnOptions();
      return true;
    case IDC_HELP_BUTTON:
      ShowHelp();
      return true;
    case IDC_RECORD_ROBOT:
      AddRobot(true);
      return true;
    case IDC_EDIT_ROBOT:
      OnEditRobot();
      return true;
    case IDC_REMOVE_ROBOT:
      OnRemoveRobot();
      return true;
    case IDC_FEEDBACK:
      OnFeedback();
      return true;
    case IDC_SHARE_ROBOT:
      OnShareRobot();
      return true;
    default:
      return false;
  }
}

void CMainDlg::OnFeedback() {
  if (!ShellOpen(kFeedbackPage)) ShowMessage(kNoBrowser, MB_OK);
}

bool CMainDlg::OnNotify(const NMHDR& header) {
  if (header.idFrom != IDC_ROBOT_LIST || header.code != LVN_ITEMCHANGED) return false;
  const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
  if ((change.uChanged & LVIF_STATE) == 0) return false;
  const int before = StateImage(change.uOldState);
  const int after = StateImage(change.uNewState);
  if (before == kUncheckedImage && after == kCheckedImage) OnRowCheckChanged(change.iItem, true);
  if (before == kCheckedImage && after == kUncheckedImage) OnRowCheckChanged(change.iItem, false);
  return true;
}

void CMainDlg::OnRowCheckChanged(int row, bool ticked) {
  const std::size_t index = static_cast<std::size_t>(row);
  Robot robot = m_store.At(index);
  const int wanted = ticked ? 1 : 0;
  const std::string name = RowName(row);
  if (!name.empty()) {
    const std::string path = RobotFilePath(ScriptFolder(), name);
    const TickWrite write = WriteTick(path, ScriptFolder(), wanted);
    // A file that already says so needs no write (an enabled robot at start-up in a read-only
    // folder); otherwise the next start would show what the file says, so the row does now. A
    // file that cannot be read at all leaves the row as it was.
    const int fileEnable = write.m_fileEnable < 0 ? robot.m_enable : write.m_fileEnable;
    if (!write.m_written && fileEnable != wanted) {
      RefuseRowCheck(row, fileEnable != 0, path, write.m_problem);
      return;
    }
    if (write.m_written) robot = write.m_robot;
  }
  robot.m_enable = wanted;
  m_store.Replace(index, robot);
  RegisterAllEnabled();
}

void CMainDlg::RefuseRowCheck(int row, bool fileTicked, const std::string& path,
                              const std::string& reason) {
  ShowMessage(std::string(kTickNotWritten) + path + "\n" + reason, MB_OK | MB_ICONWARNING);
  // Putting the box back runs this handler again, which then finds the file agreeing.
  ListView_SetCheckState(Item(IDC_ROBOT_LIST), row, fileTicked ? TRUE : FALSE);
}

void CMainDlg::OnRunRobot() {
  const int row = SelectedRowOrSay(kNoRobotToRun);
  if (row < 0) return;
  const std::string name = RowName(row);
  if (!name.empty()) RunRobotFile(RobotFilePath(ScriptFolder(), name), RunTrigger::kWindow);
}

void CMainDlg::OnSchedule() {
  const int row = SelectedRowOrSay(kNoRobotToRun);
  if (row < 0) return;
  const std::string name = RowName(row);
  if (!name.empty()) ShowRobotSchedule(m_instance, Handle(), name);
}

void CMainDlg::OnOptions() {
  COptionsDlg options([this] { ReloadRobots(); }, [this](HWND owner) { ShowRunHistory(owner); });
  if (options.DoModal(m_instance, IDD_OPTIONS, Handle()) == IDC_OPTIONS_START) AddRobot();
}

void CMainDlg::OnShareRobot() {
  const int row = SelectedRowOrSay(kNoRobotToShare);
  if (row < 0) return;
  const std::string name = RowName(row);
  if (name.empty()) return;
  CShareDlg share(RobotFilePath(ScriptFolder(), name));
  share.DoModal(m_instance, IDD_SHARE, Handle());
}

void CMainDlg::OnRemoveRobot() {
  const int row = SelectedRowOrSay(kNoRobotToDelete);
  if (row < 0) return;
  if (RowName(row).empty() || ShowMessage(kDeleteQuestion, MB_YESNO) != IDYES) return;
  RemoveRobotAt(row);
}

void CMainDlg::RemoveRobotAt(int row) {
  const std::string path = RobotFilePath(ScriptFolder(), RowName(row));
  // The file goes first: a robot that cannot be deleted keeps its row, its entry and its keys.
  if (!RemoveFile(path)) {
    ShowMessage(kDeleteFailed + path, MB_OK | MB_ICONWARNING);
    return;
  }
  m_store.RemoveAt(static_cast<std::size_t>(row));
  ListView_DeleteItem(Item(IDC_ROBOT_LIST), row);
  RegisterAllEnabled();
}
