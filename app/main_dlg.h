// CMainDlg: the program's main window, the modeless dialog titled "Morvanta". It shows the robots
// of the script folder with their commands, owns the robot store and the robots' hotkeys, hands
// runs to the runner, receives run requests (from the command line and from a second instance)
// and carries out the quit.
//
// Created on the heap and owned by the application object; it borrows the tray icon, which the
// application object keeps alive longer. User-interface thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/dialog_win32.h"
#include "ui/gdi_object_win32.h"
#include "app/robot_runs.h"
#include "ui/dpi_scale.h"
#include "robot/robot_hotkeys.h"
#include "robot/robot_key_registrations.h"
#include "robot/robot_store.h"

class CRobotEditDlg;
struct EditorTestRuns;
class CTrayIcon;

// Sent by a second instance: wParam 0, lParam the robot's position in the script folder's listing.
constexpr UINT WM_RUN_SCHEDULED_ROBOT = WM_USER + 2;
// Every normal end of the program.
constexpr int kQuitExitCode = 18;

class CMainDlg : public Dialog {
 public:
  CMainDlg();
  ~CMainDlg() override;

  // Both set before the dialog is created: a command-line run of the (lower-cased) robot name.
  void SetRunAtStart(const std::string& robotName);
  void SetTrayIcon(CTrayIcon* trayIcon) { m_trayIcon = trayIcon; }

  bool Create(HINSTANCE instance);
  // Shown in its normal state, focused, in the foreground.
  void ShowActive();
  // Ends the program with the normal exit code once the message loop sees it.
  void Quit();
  // Opens help.chm from the exe folder, else the HTML manual Help\index.html in the browser, or
  // says where help can be found.
  void ShowHelp();
  // Rebuilds the store and the list from the script folder; enabled robots are registered.
  void ReloadRobots();
  // Adds a robot in the editor (the Options dialog's "Start"; with `recordOnOpen`, Record Robot).
  void AddRobot(bool recordOnOpen = false);
  // What the editor opened by Ctrl+Alt+R reports when it saves or is cancelled.
  void AddRecordedRobot();
  void CancelRecordedRobot();
  // The run history dialog, modal over `owner` (the tray's "Run History..." and the Options
  // button).
  void ShowRunHistory(HWND owner);

 protected:
  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnInitDialog() override;
  bool OnCommand(int id) override;
  bool OnTimer(UINT_PTR id) override;
  bool OnClose() override;

 private:
  // Places, bitmaps, tooltips, the banner and the link (main_dlg_looks.cpp).
  void SetUpControls();
  // The places and pictures, which are given in pixels at 96 DPI, at the window's DPI.
  void LayOutControls();
  // The window moved to a monitor of another DPI (or that monitor's scaling changed).
  INT_PTR OnDpiChanged(int dpi, const RECT& suggested);
  // Shows the bitmap on the button; `bitmaps` keeps it alive.
  void SetButtonBitmap(int buttonId, int bitmapId, std::vector<GdiObject<HBITMAP>>& bitmaps);
  void AddToolTip(int controlId, const char* text);
  void StyleFeedbackLink();
  INT_PTR OnStaticColour(HDC dc, HWND control);
  INT_PTR OnSetCursor(HWND under);
  INT_PTR OnEraseBackground(HDC dc);

  // The robot list and its commands (main_dlg_robots.cpp).
  void SetUpRobotList();
  void ScaleRobotListColumns();
  void AddRobotRow(const Robot& robot);
  void SetRowTexts(int row, const Robot& robot);
  int SelectedRow() const;
  // The selected row, or -1 after showing `noSelection`.
  int SelectedRowOrSay(const char* noSelection) const;
  std::string RowName(int row) const;
  bool OnRobotCommand(int id);
  bool OnNotify(const NMHDR& header);
  void OnRowCheckChanged(int row, bool ticked);
  // A tick that could not be written: says so, and puts the row back as the file says.
  void RefuseRowCheck(int row, bool fileTicked, const std::string& path, const std::string& reason);
  void OnRunRobot();
  void OnSchedule();
  void OnOptions();
  void OnRemoveRobot();
  void OnShareRobot();
  void RemoveRobotAt(int row);
  void OnFeedback();
  void RunRobotFile(const std::string& path, RunTrigger trigger);
  void ShowLoadProblems(const std::vector<std::string>& messages);

  // The robot editor's moments (main_dlg_editor.cpp).
  void OnEditRobot();
  // While an editor is open the window is busy and minimised, and the robots' keys belong to it.
  void BeginEditing();
  void EndEditing();
  void StartHotkeyRecording();
  // What the editor's test buttons run the robot through.
  EditorTestRuns TestRuns();
  void OnRecordingTimer();
  // Appends a saved robot to the store and the list; ticking its row registers its keys.
  void AddSavedRobot(const Robot& robot);

  // Hotkeys (main_dlg_hotkeys.cpp).
  void OnHotkey(int id);
  // Registers the keys of the enabled robots of the store and lets go of the others; nothing
  // while an editor owns the keys.
  void RegisterAllEnabled();
  // Lets go of every robot key (an editor opens, the program quits).
  void UnregisterAllEnabled();

  bool OnRunScheduledRobot(LPARAM index);
  void RunAtStart();
  // Once at start-up: the tips dialog, unless the option file turned it off.
  void ShowTips();
  void AskQuit();
  void RemoveIconAndQuit();
  void SetIcons();
  bool ShowHelpFile();
  bool OpenHtmlManual();
  void SizeAndCentre();
  // Where every run of this window goes: hands the robot to the runner, which refuses a run while
  // another is in progress.
  void RunRobotByName(const std::string& name, RunTrigger trigger);

  HINSTANCE m_instance = nullptr;
  CTrayIcon* m_trayIcon = nullptr;
  int m_dpi = kStandardDpi;  // the window's, which the layout is scaled to
  bool m_runAtStart = false;
  std::string m_runAtStartName;
  // Created with the window, which owns its message boxes.
  std::unique_ptr<RobotRuns> m_runs;
  RobotStore m_store;
  HotkeyIds m_hotkeyIds;
  RobotKeyRegistrations m_robotKeys;
  bool m_busy = false;  // an editor opened from this window is open
  // Ctrl+Alt+R: the hidden recording starts this long after its editor opened.
  static constexpr UINT_PTR kRecordingTimer = 1028;
  static constexpr UINT kRecordingDelayMs = 30;
  // The editor Ctrl+Alt+R opened; kept until the next one.
  std::unique_ptr<CRobotEditDlg> m_recordingEditor;
  bool m_showTips = true;  // start-up tips wanted
  HWND m_toolTip = nullptr;
  GdiObject<HFONT> m_linkFont;
  HCURSOR m_linkCursor = nullptr;   // a shared resource cursor: never destroyed
  GdiObject<HBITMAP> m_background;  // at the window's DPI; nullptr: the dialog's plain background
  std::vector<GdiObject<HBITMAP>> m_buttonBitmaps;
};
