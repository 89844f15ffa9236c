// CRobotEditDlg: the modal robot editor (resource 155), in which a robot is added or changed. Its
// input pane holds the insert pages and the record page; its right half holds the robot's
// properties and its action list. Save checks the properties, writes the robot file and leaves
// the finished robot for the caller to read; a failed check or write keeps the dialog open with
// everything entered.
//
// Test, Test from here and Test selected run the robot as it stands (unsaved changes included)
// through the test runs the caller hands over; the editor hides meanwhile, registers the end key
// it shows for the run, and afterwards selects the step that failed and says what happened
// under its list. Show path draws where the robot's moves and clicks go, the selected step's
// point highlighted while the drawing shows.
//
// The caller sets it up, runs it with Run and, after Save, reads SavedRobot. An editor opened by
// Ctrl+Alt+R lives on the heap, owned by the main window, and outlives its dialog window; it
// reports Save and Cancel itself through the callbacks given to SetNotifyMain. The editor owns
// its pane and pages; they end with its window. User-interface thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/dialog_win32.h"
#include "editor/action_list_ctrl_win32.h"
#include "editor/color_compare_page_win32.h"
#include "editor/hotkey_edit_win32.h"
#include "editor/image_page_win32.h"
#include "editor/input_pane_win32.h"
#include "editor/key_input_page_win32.h"
#include "editor/mouse_input_page_win32.h"
#include "editor/other_input_page_win32.h"
#include "editor/path_overlay_win32.h"
#include "editor/robot_save.h"
#include "editor/robot_editor_win32.h"
#include "editor/record_page_win32.h"
#include "editor/test_run.h"
#include "robot/robot.h"
#include "robot/robot_store.h"

// How the editor's test buttons run a robot: m_run runs it once as the editor holds it, its
// statements numbered by their steps, and gives the run's record (nullopt when no run started);
// m_stop ends that run, for the end key.
struct EditorTestRuns {
  std::function<std::optional<RunRecord>(const Robot& robot, const std::vector<int>& steps)> m_run;
  std::function<void()> m_stop;
};

class CRobotEditDlg : public Dialog, public RobotEditor {
 public:
  CRobotEditDlg();

  // Set-up, before Run. `robots` are all robots of the main window; the one at `editedIndex` (-1
  // when adding) is the one edited, the others' names and keys must not be repeated.
  void SetOtherRobots(const RobotStore& robots, int editedIndex);
  // Edit mode: `robot` (the file's content) is shown, and replaced on Save.
  void SetRobotToEdit(const Robot& robot);
  // Record-on-open: the record page starts a recording once the dialog is up.
  void SetRecordOnOpen() { m_recordOnOpen = true; }
  // Notify-main: Save and Cancel are reported through these before the dialog closes.
  void SetNotifyMain(std::function<void()> saved, std::function<void()> cancelled);
  // Without them the test buttons are greyed.
  void SetTestRuns(EditorTestRuns testRuns) { m_testRuns = std::move(testRuns); }

  // Modal: IDOK after Save, IDCANCEL otherwise, -1 when the dialog could not be shown.
  INT_PTR Run(HINSTANCE instance, HWND owner);
  // The robot as Save wrote it.
  const Robot& SavedRobot() const { return m_robot; }

  // Ctrl+Alt+R and Ctrl+Alt+S of the main window: a recording without the recorder's toolbar.
  // SetHiddenRecording, before Run, keeps the editor unseen and the keyboard with the window in
  // front until that recording ends; HiddenRecordingRunning tells whether Ctrl+Alt+S may stop it.
  void SetHiddenRecording() { m_recordPage.AwaitHidden(); }
  void StartHiddenRecording();
  void StopHiddenRecording();
  bool HiddenRecordingRunning() const { return m_recordPage.HiddenRecordingRunning(); }

  // RobotEditor
  void InsertActionLine(const std::string& actionText) override;
  void SetRecWin(bool on) override;
  void ClearActions() override;
  void ClearRecWinEntries() override;
  void AddRecWinEntry(const RecWinEntry& entry) override;
  std::vector<std::string> ActionLines() const override;
  std::vector<RobotImage>& Images() override { return m_robot.m_images; }
  HWND EditorWindow() const override { return Handle(); }

 protected:
  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnInitDialog() override;
  bool OnCommand(int id) override;
  bool OnTimer(UINT_PTR id) override;

 private:
  void CreateInputPane();
  void MakeRoomForPane();
  // The editor moved to a monitor of another DPI: the pane, laid out in pixels, follows.
  INT_PTR OnDpiChanged(const RECT& suggested);
  // A paste or a key met the description's limit: the user is told what was cut.
  INT_PTR OnDescriptionCut();
  void SetUpControls();
  void LoadRobot();
  void ShowRepeat();
  void OnRepeatOptions();
  void OnStepOptions();
  void OnRecWinClicked();
  // The dialog's values as they stand, the action lines included.
  EditorValues CurrentValues() const;
  void OnSave();
  void OnTest(TestRunScope scope);
  // The robot a test runs: the editor's values with only the planned rows' statements, and the
  // step of each.
  Robot RobotToTest(const std::vector<ActionLine>& lines, const std::vector<int>& rows,
                    std::vector<int>& steps) const;
  void ShowTestOutcome(const std::optional<RunRecord>& record);
  // Draws the robot's path over the screen; the pointer's place starts its relative moves.
  void OnShowPath();
  // The end key as typed, for the system to hand to this window during a test run; false when
  // it names no key or another program holds it.
  bool RegisterTestEndKey();
  void OnCancel();
  // Shows `message` and puts the focus on `control`; the dialog stays open.
  void Refuse(const std::string& message, int control);

  HINSTANCE m_instance = nullptr;
  Robot m_robot;  // the working copy
  RobotStore m_robots;
  int m_editedIndex = -1;
  bool m_editMode = false;
  bool m_recordOnOpen = false;
  int m_repeatOption = 0;
  int m_repeatTimes = 1;
  std::function<void()> m_saved;
  std::function<void()> m_cancelled;
  EditorTestRuns m_testRuns;
  CHotKeyEdit m_startKey;
  CHotKeyEdit m_endKey;
  CActionListCtrl m_actions;
  // The pages sit in the pane's window, so they are declared after the pane and destroyed first.
  InputPane m_pane;
  CKeyInputPage m_keyPage;
  CMouseInputPage m_mousePage;
  COtherInputPage m_otherPage;
  CColorComparePage m_colorPage;
  CImagePage m_imagePage;
  CRecordPage m_recordPage;
  PathOverlay m_pathOverlay;
};
