// CMainDlg: the main window's start-up, run requests and quit.
#include "app/main_dlg.h"

#include "base/app_paths.h"
#include "editor/hotkey_registrar_win32.h"
#include "ui/resource_text_win32.h"
#include "app/run_history_dlg.h"
#include "ui/shell_open_win32.h"
#include "app/tips_dlg.h"
#include "app/tray_icon.h"
#include "ui/dpi_scale_win32.h"
#include "main_dlg_ids.h"
#include "resource_ids.h"
#include "run_history_dlg_ids.h"
#include "base/files.h"
#include "robot/robot.h"
#include "robot/show_tips_option.h"
#include "runner/run_request.h"

namespace {

constexpr UINT_PTR kRunAtStartTimer = 1027;
constexpr UINT_PTR kTipsTimer = 1031;
constexpr UINT kTimerPeriodMs = 30;
constexpr int kClientWidth = 683;
constexpr int kClientHeight = 464;
constexpr UINT kHelpDisplayTopic = 0;

using HtmlHelpFunction = HWND(WINAPI*)(HWND, const char*, UINT, DWORD_PTR);

// The system's help viewer, loaded on first use and kept for the process's life.
HtmlHelpFunction HtmlHelpViewer() {
  // The static local runs LoadLibraryA only on the first call; if that load fails, it stays
  // nullptr, so every later call also returns nullptr without trying again.
  static HMODULE library = LoadLibraryA("hhctrl.ocx");
  if (library == nullptr) return nullptr;
  // GetProcAddress gives a generic function pointer, which is cast through void* to the HtmlHelpA
  // signature; a missing export gives nullptr.
  return reinterpret_cast<HtmlHelpFunction>(
      reinterpret_cast<void*>(GetProcAddress(library, "HtmlHelpA")));
}

}  // namespace

// Must be called before Create: OnInitDialog reads m_runAtStart to pick its timer, and
// ShowLoadProblems stays silent when it is set.
void CMainDlg::SetRunAtStart(const std::string& robotName) {
  m_runAtStart = true;
  m_runAtStartName = robotName;
}

bool CMainDlg::Create(HINSTANCE instance) {
  m_instance = instance;
  return Dialog::Create(instance, IDD_MAIN, nullptr);
}

INT_PTR CMainDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_RUN_SCHEDULED_ROBOT:
      return OnRunScheduledRobot(lParam);
    case WM_NOTIFY:
      // For LVN_ITEMCHANGED from the list, this header is the start of an NMLISTVIEW, which
      // OnNotify casts it to.
      return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_HOTKEY:
      OnHotkey(static_cast<int>(wParam));
      return TRUE;
    case WM_CTLCOLORSTATIC:
      return OnStaticColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_SETCURSOR:
      return OnSetCursor(reinterpret_cast<HWND>(wParam));
    case WM_ERASEBKGND:
      return OnEraseBackground(reinterpret_cast<HDC>(wParam));
    case WM_DPICHANGED:
      // LOWORD(wParam) is the new DPI, and lParam points to the window rectangle Windows suggests
      // for it.
      return OnDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
    default:
      return Dialog::HandleMessage(message, wParam, lParam);
  }
}

// The order matters: m_dpi is read before SizeAndCentre scales the size, and the list's columns
// exist before ReloadRobots adds rows.
bool CMainDlg::OnInitDialog() {
  m_runs = std::make_unique<RobotRuns>(Handle());
  m_dpi = WindowDpi(Handle());
  SetIcons();
  SetUpControls();
  SizeAndCentre();
  SetUpRobotList();
  ReloadRobots();
  RegisterReservedHotkeys(Handle(), m_hotkeyIds);
  // Only one of the two timers is set. It ticks every 30 ms, OnTimer ignores it until the window
  // is visible, and the chosen handler then kills it so it acts once.
  SetTimer(Handle(), m_runAtStart ? kRunAtStartTimer : kTipsTimer, kTimerPeriodMs, nullptr);
  return true;
}

void CMainDlg::SetIcons() {
  auto bigIcon = LoadImageA(m_instance, MAKEINTRESOURCEA(IDI_WINDOW), IMAGE_ICON,
                            GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), LR_SHARED);
  // Both sizes come from the same icon resource, and LR_SHARED lets the system own them, so
  // neither is destroyed here.
  auto smallIcon =
      LoadImageA(m_instance, MAKEINTRESOURCEA(IDI_WINDOW), IMAGE_ICON,
                 GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED);
  SendMessageA(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon));
  SendMessageA(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
}

void CMainDlg::SizeAndCentre() {
  int width = ScaleToDpi(kClientWidth, m_dpi) + GetSystemMetrics(SM_CXFRAME) +
              2 * GetSystemMetrics(SM_CXBORDER);
  int height = ScaleToDpi(kClientHeight, m_dpi) + GetSystemMetrics(SM_CYCAPTION) +
               2 * GetSystemMetrics(SM_CYFRAME);
  // The window is centred on the primary screen: for example, a width of 700 on a 1920-pixel
  // screen gives left = (1920 - 700) / 2 = 610.
  int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  SetWindowPos(Handle(), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// In a dialog, Esc arrives as IDCANCEL, so it asks before quitting instead of closing the window.
bool CMainDlg::OnCommand(int id) {
  switch (id) {
    case IDCANCEL:
      AskQuit();
      return true;  // Esc
    case IDC_TEST:
      m_runs->RunScriptFile({});
      return true;  // the hidden "Run Script:" command
    default:
      return OnRobotCommand(id);
  }
}

bool CMainDlg::OnClose() {
  AskQuit();
  return true;
}

bool CMainDlg::OnTimer(UINT_PTR id) {
  if (id == kRecordingTimer) {
    OnRecordingTimer();
    return true;
  }
  // Returning false lets the base class deal with timer ids this window did not set.
  if (id != kRunAtStartTimer && id != kTipsTimer) return false;
  // Both wait until the window has been shown once.
  if (!IsWindowVisible(Handle())) return true;
  if (id == kRunAtStartTimer)
    RunAtStart();
  else
    ShowTips();
  return true;
}

void CMainDlg::ShowTips() {
  // The timer is killed before the modal tips dialog runs its own message loop; otherwise further
  // ticks would open the tips again.
  KillTimer(Handle(), kTipsTimer);
  std::string optionFile = OptionFilePath();
  m_showTips = ReadShowTips(optionFile);
  if (!m_showTips) return;
  CTipsDlg tips;
  tips.LoadTips(JoinPath(ExeFolder(), "tips.txt"));
  // If there are no tips, or the dialog could not open (-1), the option file is left untouched and
  // m_showTips stays as read.
  if (!tips.HasTips() || tips.DoModal(m_instance, IDD_TIPS, Handle()) == -1) return;
  m_showTips = tips.ShowAgain();
  // Only turning tips off is written; leaving Show Again ticked writes nothing.
  if (!m_showTips && !WriteShowTips(optionFile, false))
    ShowMessage("Could not write " + optionFile + ".", MB_OK);
}

void CMainDlg::RunAtStart() {
  // The timer is killed first so no later tick starts the run twice. The program quits once the
  // robot has been handed to the runner.
  KillTimer(Handle(), kRunAtStartTimer);
  ShowWindow(Handle(), SW_HIDE);
  RunRobotByName(m_runAtStartName, RunTrigger::kCommandLine);
  RemoveIconAndQuit();
}

bool CMainDlg::OnRunScheduledRobot(LPARAM index) {
  std::optional<std::string> name =
      RobotNameAtIndex(ScriptFolder(), static_cast<std::size_t>(index));
  // Both an index beyond the listing and an empty name show the same "not found" message.
  if (!name || name->empty()) {
    ShowMessage(LoadResourceText(IDS_ROBOT_NOT_FOUND), MB_OK);
    return true;
  }
  RunRobotByName(*name, RunTrigger::kCommandLine);
  return true;
}

void CMainDlg::RunRobotByName(const std::string& name, RunTrigger trigger) {
  // Runs never nest; the runner records a refused scheduled run.
  m_runs->RunByName(name, trigger);
}

void CMainDlg::RunRobotFile(const std::string& path, RunTrigger trigger) {
  // Unlike RunRobotByName, this checks for a run in progress itself and drops the request without
  // a word.
  if (m_runs->IsRunning()) return;
  m_runs->RunFile(path, trigger);
}

void CMainDlg::ShowRunHistory(HWND owner) {
  CRunHistoryDlg history(m_runs->History());
  history.DoModal(m_instance, IDD_RUN_HISTORY, owner);
}

void CMainDlg::AskQuit() {
  if (ShowMessage(LoadResourceText(IDS_QUIT_QUESTION), MB_YESNO) == IDYES) RemoveIconAndQuit();
}

void CMainDlg::RemoveIconAndQuit() {
  // The window is not hidden first: it goes with the process, at once. Under Wine without a window
  // manager, hiding a shown window waits two seconds for a confirmation that never comes.
  if (m_trayIcon != nullptr) m_trayIcon->RemoveIcon();
  Quit();
}

void CMainDlg::Quit() {
  // The reserved keys end with the process.
  UnregisterAllEnabled();
  // WM_QUIT carries kQuitExitCode, which ends the message loop, and Run hands it to ExitProcess.
  PostQuitMessage(kQuitExitCode);
}

void CMainDlg::ShowActive() {
  ShowWindow(Handle(), SW_SHOWNORMAL);
  SetFocus(Handle());
  SetForegroundWindow(Handle());
}

void CMainDlg::ShowHelp() {
  // The HTML manual is tried only when the help file fails, and the error shows only when both
  // fail.
  if (!ShowHelpFile() && !OpenHtmlManual())
    ShowMessage(LoadResourceText(IDS_HELP_NOT_FOUND), MB_OK | MB_ICONERROR);
}

bool CMainDlg::ShowHelpFile() {
  std::string helpFile = JoinPath(ExeFolder(), "help.chm");
  HtmlHelpFunction viewer = HtmlHelpViewer();
  // The viewer is called only when the file exists and the library loaded; a null window from it
  // counts as failure, so the manual is tried next.
  return GetFileAttributesA(helpFile.c_str()) != INVALID_FILE_ATTRIBUTES && viewer != nullptr &&
         viewer(nullptr, helpFile.c_str(), kHelpDisplayTopic, 0) != nullptr;
}

bool CMainDlg::OpenHtmlManual() {
  const std::string manual = HtmlManualPath();
  return GetFileAttributesA(manual.c_str()) != INVALID_FILE_ATTRIBUTES && ShellOpen(manual);
}
