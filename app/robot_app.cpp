// CRobotApp: single instance, command line, main window, tray icon and message loop.
#include "app/robot_app.h"

#include <commctrl.h>

#include "base/app_paths.h"
#include "ui/resource_text_win32.h"
#include "resource_ids.h"
#include "runner/run_history.h"
#include "runner/run_history_writer.h"
#include "runner/run_request.h"

namespace {

constexpr char kMutexName[] = "Morvanta Mutex";
constexpr char kMainWindowTitle[] = "Morvanta";
constexpr int kCreateAttempts = 6;
constexpr int kTrayIconKey = 5000;
constexpr int kFailedStartExitCode = 1;
// A first instance may still be creating its window when the second one looks for it.
constexpr DWORD kWindowWaitMs = 5000;
constexpr DWORD kWindowPollMs = 50;
// A window that answers nothing in this time is taken for hung; while it handles the request (a
// run, which pumps messages between statements) a statement may rightly keep it longer.
constexpr UINT kAnswerBeforeRequestMs = 5000;
constexpr UINT kAnswerDuringRequestMs = 30000;
constexpr DWORD kRequestPollMs = 1000;

// The running instance's main window: the top-level window with that title that no other window
// owns (its message boxes and dialogs carry the same title but have the main window as owner).
HWND FindRunningMainWindow() {
  HWND candidate = nullptr;
  while ((candidate = FindWindowExA(nullptr, candidate, nullptr, kMainWindowTitle)) != nullptr) {
    if (GetWindow(candidate, GW_OWNER) == nullptr) return candidate;
  }
  return nullptr;
}

HWND WaitForRunningMainWindow() {
  const DWORD start = GetTickCount();
  HWND window = FindRunningMainWindow();
  while (window == nullptr && GetTickCount() - start < kWindowWaitMs) {
    Sleep(kWindowPollMs);
    window = FindRunningMainWindow();
  }
  return window;
}

// Whether the window's thread takes a message within `timeoutMs`; one that the system already
// takes for hung is given up on at once.
bool Answers(HWND window, UINT timeoutMs) {
  DWORD_PTR ignored = 0;
  return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, timeoutMs, &ignored) != 0;
}

void CALLBACK MarkHandled(HWND, UINT, ULONG_PTR handled, LRESULT) {
  *reinterpret_cast<bool*>(handled) = true;
}

// Takes the messages of this thread, among them the answer to a request sent with a callback.
void TakeMessages(DWORD waitMs) {
  MsgWaitForMultipleObjects(0, nullptr, FALSE, waitMs, QS_ALLINPUT);
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

enum class Handover { kHandled, kNotHandedOver, kStoppedAnswering };

// Hands the run request to the running window and waits until it has been handled, a run of
// hours included, but not for a window that stops answering.
Handover SendRunRequest(HWND running, std::size_t index) {
  bool handled = false;
  if (!SendMessageCallbackA(running, WM_RUN_SCHEDULED_ROBOT, 0, static_cast<LPARAM>(index),
                            MarkHandled, reinterpret_cast<ULONG_PTR>(&handled))) {
    return Handover::kNotHandedOver;
  }
  while (!handled) {
    TakeMessages(kRequestPollMs);
    // A window that is gone ended with its run (a robot's Exit): that run wrote its own record.
    if (handled || !IsWindow(running)) break;
    if (!Answers(running, kAnswerDuringRequestMs)) return Handover::kStoppedAnswering;
  }
  return Handover::kHandled;
}

// The record of a forwarded run that did not start, written by the second instance itself.
void RecordRefusedRequest(const std::string& name, RunOutcome why, const std::string& message) {
  RunHistory history(RunsFolder());
  RunHistoryWriter(history, nullptr, nullptr).Refuse(name, RunTrigger::kCommandLine, why, message);
}

}  // namespace

CRobotApp::CRobotApp(HINSTANCE instance, std::string commandLine)
    : m_instance(instance), m_commandLine(std::move(commandLine)) {}

bool CRobotApp::InitInstance() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  m_mutex = CreateMutexA(nullptr, TRUE, kMutexName);
  if (m_mutex == nullptr) return true;
  if (GetLastError() != ERROR_ALREADY_EXISTS) {
    // The open handle alone marks the running instance; nobody waits for it to be released.
    ReleaseMutex(m_mutex);
    return true;
  }
  // Several second instances started together take turns.
  WaitForSingleObject(m_mutex, INFINITE);
  ForwardToRunningInstance();
  ReleaseMutex(m_mutex);
  return false;
}

void CRobotApp::ForwardToRunningInstance() {
  std::optional<std::string> name = RunRequestName(m_commandLine);
  HWND running = name ? WaitForRunningMainWindow() : FindRunningMainWindow();
  if (running == nullptr && !name) return;
  // Even showing a window waits for its thread: a hung one is left alone.
  if (running == nullptr || !Answers(running, kAnswerBeforeRequestMs)) {
    if (name) {
      RecordRefusedRequest(
          *name, RunOutcome::kNotAnswering,
          running == nullptr ? "No window of the running Morvanta was found." : "");
    }
    m_exitCode = kNotAnsweringExitCode;
    return;
  }
  ShowWindow(running, SW_SHOWNORMAL);
  SetFocus(running);
  SetForegroundWindow(running);
  if (name) ForwardRunRequest(running, *name);
}

void CRobotApp::ForwardRunRequest(HWND running, const std::string& name) {
  const std::size_t index = RobotIndexOfName(ScriptFolder(), name);
  // Only this instance knows the name: the running one is told a position past the end.
  const bool found = RobotNameAtIndex(ScriptFolder(), index).has_value();
  if (!found) RecordRefusedRequest(name, RunOutcome::kNoSuchRobot, {});
  const Handover handover = SendRunRequest(running, index);
  if (handover == Handover::kHandled) return;
  m_exitCode = kNotAnsweringExitCode;
  if (!found) return;
  RecordRefusedRequest(
      name, RunOutcome::kNotAnswering,
      handover == Handover::kNotHandedOver
          ? "The request was not handed over."
          : "The running Morvanta stopped answering while it handled the request.");
}

int CRobotApp::Run() {
  bool created = false;
  for (int attempt = 0; attempt < kCreateAttempts && !created; ++attempt)
    created = CreateMainWindow();
  // Nobody could ever quit a message loop without a main window, and it would hold the
  // single-instance mark: give up instead.
  if (!created) return kFailedStartExitCode;
  return RunMessageLoop();
}

bool CRobotApp::CreateMainWindow() {
  if (!m_hiddenWnd.Exists() && !m_hiddenWnd.Create(m_instance)) return false;
  m_mainDlg = std::make_unique<CMainDlg>();
  m_mainDlg->SetTrayIcon(&m_trayIcon);
  if (std::optional<std::string> name = RunRequestName(m_commandLine))
    m_mainDlg->SetRunAtStart(*name);
  if (!m_mainDlg->Create(m_instance)) {
    m_mainDlg.reset();
    return false;
  }
  ShowWindow(m_mainDlg->Handle(), SW_SHOWNORMAL);
  m_hiddenWnd.Destroy();
  SetUpTrayIcon();
  return true;
}

void CRobotApp::SetUpTrayIcon() {
  m_trayIcon.SetInstance(m_instance);
  m_trayIcon.LoadIcon(IDI_TRAY, kTrayIconKey);
  m_trayIcon.Create(m_mainDlg->Handle());
  m_trayIcon.SetMenuResource(IDM_TRAY);
  m_trayIcon.SetTooltip(LoadResourceText(IDS_TRAY_TOOLTIP));
  // The shell may not be ready yet; a last failure leaves the program without a tray icon.
  for (int attempt = 0; attempt < kCreateAttempts && !m_trayIcon.AddIcon(kTrayIconKey); ++attempt) {
  }
  m_trayIcon.SetOwner(m_mainDlg.get());
}

int CRobotApp::RunMessageLoop() {
  MSG msg{};
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (m_mainDlg && IsDialogMessageA(m_mainDlg->Handle(), &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}
