// CRobotApp: the application object. It keeps the program to one instance per logon (a second one
// forwards its run request to the first and ends, recording a request that cannot run), creates the
// main window and the tray icon, and runs the message loop of the one user-interface thread. Lives
// for the whole process.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "app/kovrint_hidden_wnd.h"
#include "app/main_dlg.h"
#include "app/tray_icon.h"

// A second instance's end when the running one did not answer its run request (or had no window).
constexpr int kNotAnsweringExitCode = 19;

class CRobotApp {
 public:
  // `commandLine` is the text after the program path.
  CRobotApp(HINSTANCE instance, std::string commandLine);

  // True for the first instance; false once a second instance has handed on its request, and
  // then ExitCode is the process's exit code.
  bool InitInstance();
  int ExitCode() const { return m_exitCode; }
  // Creates the windows and runs the message loop; returns the process exit code.
  int Run();

 private:
  bool CreateMainWindow();
  void SetUpTrayIcon();
  void ForwardToRunningInstance();
  // Sends "-a name" on and waits for it to be handled; a run that does not start is recorded.
  void ForwardRunRequest(HWND running, const std::string& name);
  int RunMessageLoop();

  HINSTANCE m_instance;
  std::string m_commandLine;
  CKovrintHiddenWnd m_hiddenWnd;
  CTrayIcon m_trayIcon;
  std::unique_ptr<CMainDlg> m_mainDlg;
  HANDLE m_mutex = nullptr;
  int m_exitCode = kQuitExitCode;
};
