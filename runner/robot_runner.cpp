// Runs robots: load, prepare, repeat, clean up.
#include "runner/robot_runner.h"

#include <utility>

#include "base/files.h"
#include "robot/robot.h"
#include "base/text_util.h"

namespace {

constexpr int kRepeatTimes = 0;
constexpr int kRepeatUntilEndHotkey = 1;

}  // namespace

RobotRunner::RobotRunner(ScriptSource& source, RunEngine& engine, std::string scriptFolder,
                         RunHistoryWriter* historyWriter)
    : m_source(source),
      m_engine(engine),
      m_scriptFolder(std::move(scriptFolder)),
      m_historyWriter(historyWriter) {}

bool RobotRunner::RunRobotFile(const std::string& path, RunTrigger trigger) {
  if (m_running) {  // a run request from a handler inside a run
    // Nobody watches a scheduled start: its record is the only trace that it did not run.
    if (m_historyWriter != nullptr && trigger == RunTrigger::kCommandLine) {
      m_historyWriter->Refuse(BaseNameOfPath(path), trigger, RunOutcome::kAlreadyRunning);
    }
    return false;
  }
  m_stopRepeat = false;
  Robot robot;
  const LoadResult robotLoaded = robot.Load(path);
  const std::string robotName = robot.m_name.empty() ? BaseNameOfPath(path) : robot.m_name;
  // A scheduled run of a robot that was renamed or removed runs nothing, and says so.
  if (!PathExists(path)) {
    if (m_historyWriter != nullptr) {
      m_historyWriter->Refuse(robotName, trigger, RunOutcome::kNoSuchRobot,
                              "There is no robot file " + path + ".");
    }
    return false;
  }
  if (!BeginRecord(robotName, trigger)) return false;
  if (robot.m_name.empty()) return RefuseUnreadFile(path, robotLoaded.m_message);
  if (!robotLoaded.m_message.empty()) m_engine.ShowMessage(robotLoaded.m_message);
  m_source.SetSpeedOption(robot.m_speedOption);
  // A robot whose recorded windows are damaged still runs the lines that were read.
  const LoadResult scriptLoaded = m_source.LoadRobotScript(path, 0);
  if (!scriptLoaded.m_message.empty()) m_engine.ShowMessage(scriptLoaded.m_message);
  return RunLoadedRobot(std::move(robot), path);
}

bool RobotRunner::RunEditedRobot(Robot robot, const std::vector<int>& steps,
                                 const std::string& path) {
  if (m_running) return false;
  m_stopRepeat = false;
  if (!BeginRecord(robot.m_name, RunTrigger::kEditor)) return false;
  m_source.SetSpeedOption(robot.m_speedOption);
  m_source.LoadRobotLines(robot.m_scriptLines, steps, robot.m_recWinEntries);
  robot.m_repeatOption = kRepeatTimes;
  robot.m_repeatTimes = 1;
  return RunLoadedRobot(std::move(robot), path);
}

bool RobotRunner::RunLoadedRobot(Robot robot, const std::string& path) {
  m_source.BuildLineArray();
  if (!m_engine.Prepare(path)) {
    FinishRefusedScript();
    return false;
  }
  m_engine.SetRecWinSwitches(robot.m_useRecWin != 0, robot.m_useSimilarWin != 0);
  m_engine.SetRobotImages(std::move(robot.m_images));
  m_engine.SetFailurePolicy(robot.m_failurePolicy, HandledFailureRecorder());
  m_engine.StartClickTargets(robot.m_targetTimeoutSeconds);
  const std::string workingDirectory = WorkingDirectory();
  m_running = true;
  const bool lastPassOk = RepeatPasses(robot.m_repeatOption, robot.m_repeatTimes);
  FinishRun(workingDirectory, lastPassOk);
  return true;
}

bool RobotRunner::RunScriptFile(const std::string& path) {
  if (m_running) return false;
  BeginRecord(path, RunTrigger::kWindow);
  m_engine.ClearScriptArguments();
  // A plain script has no recorded windows of its own to bring back: the last robot's are not it.
  m_engine.SetRecWinSwitches(false, false);
  m_engine.SetRobotImages({});
  m_engine.SetFailurePolicy(FailurePolicy{}, {});
  m_engine.StartClickTargets(Robot::kDefaultTargetTimeoutSeconds);
  const int fileIndex = m_source.AddFile(path);
  const LoadResult loaded = m_source.LoadRobotScript(path, fileIndex);
  if (!loaded.m_message.empty()) m_engine.ShowMessage(loaded.m_message);
  m_source.BuildLineArray();
  if (!m_engine.Prepare(FullPath(path))) {
    FinishRefusedScript();
    return false;
  }
  const std::string workingDirectory = WorkingDirectory();
  m_running = true;
  const bool passOk = ExecutePass();
  FinishRun(workingDirectory, passOk);
  return true;
}

std::function<void(const HandledFailure&)> RobotRunner::HandledFailureRecorder() {
  if (m_historyWriter == nullptr) return {};
  return [this](const HandledFailure& failure) { m_historyWriter->Handled(failure); };
}

bool RobotRunner::BeginRecord(const std::string& robot, RunTrigger trigger) {
  if (m_historyWriter == nullptr) return true;
  if (!m_historyWriter->MayStart(robot, trigger)) return false;
  m_historyWriter->Start(robot, trigger);
  return true;
}

void RobotRunner::FinishRun(const std::string& workingDirectory, bool lastPassOk) {
  m_source.Clear();
  if (!workingDirectory.empty()) SetWorkingDirectory(workingDirectory);
  m_running = false;
  if (m_historyWriter == nullptr) return;
  // The order matters where two endings meet: an error was already written when its box
  // appeared, and Exit during a stopped pass ends the program, not just the robot.
  if (!lastPassOk)
    m_historyWriter->Finish(RunOutcome::kError);
  else if (m_engine.QuitReceived())
    m_historyWriter->Finish(RunOutcome::kQuit);
  else if (m_stopRepeat || m_engine.StopRequested())
    m_historyWriter->Finish(RunOutcome::kEndKey);
  else
    m_historyWriter->Finish(RunOutcome::kFinished);
}

bool RobotRunner::RefuseUnreadFile(const std::string& path, const std::string& message) {
  const std::string why =
      message.empty() ? "The robot file " + path + " could not be read." : message;
  if (m_historyWriter != nullptr) m_historyWriter->Fail(why, 0);
  m_engine.ShowMessage(why);
  FinishRefusedScript();
  return false;
}

void RobotRunner::FinishRefusedScript() {
  m_source.Clear();
  if (m_historyWriter != nullptr) m_historyWriter->Finish(RunOutcome::kError);
}

bool RobotRunner::RepeatPasses(int repeatOption, int repeatTimes) {
  bool passOk = true;
  if (repeatOption == kRepeatUntilEndHotkey) {
    do {
      passOk = ExecutePass();
    } while (MayRunAnotherPass(m_engine.StopRequested(), passOk));
    return passOk;
  }
  for (int pass = 0; pass < repeatTimes && MayRunAnotherPass(m_stopRepeat, passOk); ++pass) {
    passOk = ExecutePass();
  }
  return passOk;
}

bool RobotRunner::ExecutePass() {
  const bool passOk = m_engine.Execute();
  // A pass cut short by the end key or by Exit did not run to its end.
  const bool cutShort = m_stopRepeat || m_engine.StopRequested() || m_engine.QuitReceived();
  if (passOk && !cutShort && m_historyWriter != nullptr) m_historyWriter->PassCompleted();
  return passOk;
}

bool RobotRunner::MayRunAnotherPass(bool stopFlag, bool lastPassOk) const {
  // A reported script error or a recorded window not found ends the whole run, not only its pass.
  return !stopFlag && lastPassOk && !m_engine.QuitReceived();
}

bool RobotRunner::RunRobotByName(const std::string& name, RunTrigger trigger) {
  if (name.empty()) return false;
  return RunRobotFile(FindRobotFile(m_scriptFolder, name), trigger);
}

void RobotRunner::Stop() {
  m_engine.RequestStop();
  m_stopRepeat = true;
}

std::string FindRobotFile(const std::string& scriptFolder, const std::string& name) {
  const std::string wanted = name + ".txt";
  std::string sameButCase;
  for (const std::string& fileName : ListTextFiles(scriptFolder)) {
    if (fileName == wanted) return JoinPath(scriptFolder, fileName);
    if (sameButCase.empty() && EqualsNoCase(fileName, wanted)) sameButCase = fileName;
  }
  return sameButCase.empty() ? RobotFilePath(scriptFolder, name)
                             : JoinPath(scriptFolder, sameButCase);
}
