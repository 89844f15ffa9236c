// RobotRuns: the engine, store and runner of the program, and the "Run Script:" file prompt.
#include "app/robot_runs.h"

#include <commdlg.h>

#include <vector>

#include "base/app_paths.h"
#include "ui/resource_text_win32.h"
#include "builtins/table.h"
#include "runner/rec_win_desktop_win32.h"

namespace {

// The file-name buffer is far larger than a classic path, so long paths are not cut.
constexpr size_t kFileNameChars = 32768;
// Two strings per filter, and the list ends with an empty one.
constexpr char kScriptFilter[] = "Kovrint files (*.txt)\0*.txt\0";
constexpr char kUnnamedRobot[] = "untitled";

// Asks for an existing script file; empty when the user cancels.
std::string AskScriptFile(HWND owner) {
  std::vector<char> fileName(kFileNameChars, '\0');
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = kScriptFilter;
  dialog.lpstrFile = fileName.data();
  dialog.nMaxFile = static_cast<DWORD>(fileName.size());
  dialog.lpstrTitle = "Run Script:";
  dialog.lpstrDefExt = "txt";
  dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  if (!GetOpenFileNameA(&dialog)) return {};
  return fileName.data();
}

}  // namespace

RobotRuns::RobotRuns(HWND owner)
    : m_owner(owner),
      m_history(RunsFolder()),
      m_historyWriter(m_history, &m_camera, &m_inputDesktop),
      m_errorBoxes(m_historyWriter, OptionFilePath()),
      m_platformHost(CreatePlatformHost(false)),
      m_fiber(*m_platformHost),
      m_host(CreateRunErrorHost(CreateRunFiberHost(*m_platformHost, m_fiber), m_errorBoxes)),
      m_engine(m_source, *m_host, BuiltinFunctions()),
      m_engineRun(
          m_engine, m_source,
          [this](const std::string& text) { ShowAppMessage(m_owner, text, MB_OK); },
          CreateRecWinDesktop(m_engine,
                              [this](const std::string& text, int step) {
                                m_errorBoxes.ShowWindowNotFound(text, step);
                              })),
      m_runner(m_source, m_engineRun, ScriptFolder(), &m_historyWriter) {}

bool RobotRuns::RunByName(const std::string& name, RunTrigger trigger) {
  return m_fiber.Run([&] { return m_runner.RunRobotByName(name, trigger); });
}

bool RobotRuns::RunFile(const std::string& path, RunTrigger trigger) {
  return m_fiber.Run([&] { return m_runner.RunRobotFile(path, trigger); });
}

std::optional<RunRecord> RobotRuns::TestRobot(const Robot& robot, const std::vector<int>& steps) {
  if (IsRunning()) return std::nullopt;
  // A robot not named yet still runs from the folder it will be saved in.
  Robot named = robot;
  if (named.m_name.empty()) named.m_name = kUnnamedRobot;
  const std::string path = RobotFilePath(ScriptFolder(), named.m_name);
  m_fiber.Run([&] { return m_runner.RunEditedRobot(named, steps, path); });
  return m_historyWriter.LastWritten();
}

bool RobotRuns::RunScriptFile(const std::string& path) {
  // No prompt in the middle of a run: the runner would refuse the file anyway.
  if (IsRunning()) return false;
  const std::string file = path.empty() ? AskScriptFile(m_owner) : path;
  return !file.empty() && m_fiber.Run([&] { return m_runner.RunScriptFile(file); });
}
