// The shared fixture of the program's end-to-end tests under Wine: a sandbox holding morvanta.exe,
// starting it, the first instance's main window and tray window, the recorder's toolbar, Wine's
// Notepad in front, and the normal end with exit code 18. Each test owns its fixture; every wait
// polls with a deadline.
#pragma once

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "res/main_dlg_ids.h"
#include "res/options_dlg_ids.h"
#include "tests/core/robot_file_text.h"

// Wine's Notepad, a real program of another process to type into.
inline std::string NotepadPath() {
  char folder[MAX_PATH] = {};
  GetSystemDirectoryA(folder, MAX_PATH);
  return std::string(folder) + "\\notepad.exe";
}

// The caption of the recorder's toolbar.
constexpr char kToolbarCaption[] = "Record keyboard and mouse actions";

class AppFixture : public testing::Test {
 protected:
  static constexpr DWORD kExitCode = 18;

  void SetUp() override { ASSERT_TRUE(m_sandbox.Ready()); }

  driver::Process Start(const std::string& arguments) {
    return driver::Process::Start(m_sandbox.PathOf("morvanta.exe"), arguments);
  }

  // The first instance, started without arguments, with its main window shown.
  void StartFirst() {
    m_first = std::make_unique<driver::Process>(Start(""));
    ASSERT_TRUE(m_first->Valid());
    m_main = driver::WaitForWindow({"Morvanta", "#32770", m_first->Id(), true});
    ASSERT_NE(m_main, nullptr);
    m_tray = driver::FindChildByClass(m_main, "MorvantaTrayWnd");
    ASSERT_NE(m_tray, nullptr);
  }

  enum class EditorFor { kNewRobot, kFirstRobot };

  // The robot editor, m_editor, opened as the user opens it, the first instance started when it
  // is not running yet: for a new robot from the Options dialog's "Start", or for the main
  // window's first robot with "Edit Robot".
  void OpenEditorWindow(EditorFor robot) {
    if (!m_first) {
      ASSERT_NO_FATAL_FAILURE(StartFirst());
    }
    if (robot == EditorFor::kNewRobot) {
      ASSERT_TRUE(driver::PressButton(m_main, IDC_OPTIONS));
      HWND options = driver::WaitForWindow({"Options", "#32770", m_first->Id(), true});
      ASSERT_NE(options, nullptr);
      ASSERT_TRUE(driver::PressButton(options, IDC_OPTIONS_START));
    } else {
      driver::ListView robots(GetDlgItem(m_main, IDC_ROBOT_LIST), m_first->Id());
      ASSERT_TRUE(robots.SetState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED));
      ASSERT_TRUE(driver::PressButton(m_main, IDC_EDIT_ROBOT));
    }
    const char* caption = robot == EditorFor::kNewRobot ? "Add Robot" : "Edit Robot";
    m_editor = driver::WaitForWindow({caption, "#32770", m_first->Id(), true});
    ASSERT_NE(m_editor, nullptr);
  }

  void TrayCommand(int id) { ASSERT_TRUE(driver::Post(m_tray, WM_COMMAND, id, 0)); }

  // Record Robot on the first instance's main window: the editor opens and at once shows the
  // recorder's toolbar in its place. Null when the toolbar does not show.
  HWND OpenToolbarFromRecordRobot() {
    EXPECT_TRUE(driver::Post(m_main, WM_COMMAND, IDC_RECORD_ROBOT, 0));
    return driver::WaitForWindow({kToolbarCaption, "#32770", m_first->Id(), true});
  }

  // Starts Wine's Notepad and waits until its window is in front; it ends with the fixture.
  void StartNotepadInFront() {
    m_notepad = std::make_unique<driver::Process>(driver::Process::Start(NotepadPath(), ""));
    ASSERT_TRUE(m_notepad->Valid());
    m_notepadWindow = driver::WaitForWindow({"", "Notepad", m_notepad->Id(), true});
    ASSERT_NE(m_notepadWindow, nullptr);
    m_notepadText = driver::FindChildByClass(m_notepadWindow, "Edit");
    ASSERT_NE(m_notepadText, nullptr);
    ASSERT_TRUE(driver::WaitUntil([&] { return GetForegroundWindow() == m_notepadWindow; }));
  }

  void ExpectQuitsNormally(const driver::Process& process) {
    std::optional<DWORD> code = process.WaitForExit();
    ASSERT_TRUE(code.has_value()) << "still running";
    EXPECT_EQ(*code, kExitCode);
  }

  // The program as it is installed: with its recording hook beside it.
  driver::Sandbox m_sandbox{MORVANTA_BIN_DIR, {"morvanta.exe", "automation.dll"}};
  std::unique_ptr<driver::Process> m_first;
  HWND m_main = nullptr;
  HWND m_tray = nullptr;
  // Set by StartNotepadInFront: the process, its window and the Edit control that holds its text.
  std::unique_ptr<driver::Process> m_notepad;
  HWND m_notepadWindow = nullptr;
  HWND m_notepadText = nullptr;
  HWND m_editor = nullptr;
};
