// The runner's own logic, driven through a scripted fake engine: repeat modes, stopping, quit,
// errors ending the run, the working directory, refusal of nested runs, and finding robot files.
#include <filesystem>
#include <functional>

#include "base/files.h"
#include "runner/robot_runner.h"
#include "runner/run_history.h"
#include "robot_test_support.h"

namespace {

// Each Execute runs m_onPass (pass number from 1) and reports its result.
class FakeEngine : public RunEngine {
 public:
  // Clears the stop flag here, at the start of each run, so a stop from an earlier run or case is
  // not seen by the next one.
  bool Prepare(const std::string& path) override {
    m_preparedPath = path;
    m_stop = false;
    return m_prepareOk;
  }
  bool Execute() override {
    ++m_passes;
    // Once more than kRunaway passes have been counted, every later Execute returns false, so a
    // loop that keeps going ends with an error instead of hanging the test.
    if (m_passes > kRunaway)
      return false;  // a runner that ignores its stops fails instead of hanging
    // With no m_onPass set, each pass succeeds.
    return m_onPass ? m_onPass(m_passes) : true;
  }
  void ClearScriptArguments() override { ++m_argumentClears; }
  void SetRecWinSwitches(bool useRecWin, bool useSimilarWin) override {
    m_useRecWin = useRecWin;
    m_useSimilarWin = useSimilarWin;
  }
  void SetRobotImages(std::vector<RobotImage> images) override { m_images = std::move(images); }
  void SetFailurePolicy(const FailurePolicy& policy,
                        std::function<void(const HandledFailure&)> recorder) override {
    m_failurePolicy = policy;
    m_recordHandled = std::move(recorder);
  }
  void StartClickTargets(int timeoutSeconds) override { m_targetTimeoutSeconds = timeoutSeconds; }
  void RequestStop() override { m_stop = true; }
  bool StopRequested() const override { return m_stop; }
  bool QuitReceived() const override { return m_quit; }
  void ShowMessage(const std::string& text) override { m_messages.push_back(text); }

  static constexpr int kRunaway = 1000;
  std::function<bool(int)> m_onPass;
  bool m_prepareOk = true;
  bool m_stop = false;
  bool m_quit = false;
  bool m_useRecWin = false;
  bool m_useSimilarWin = false;
  int m_passes = 0;
  int m_argumentClears = 0;
  int m_targetTimeoutSeconds = 0;
  std::string m_preparedPath;
  std::vector<RobotImage> m_images;
  std::vector<std::string> m_messages;
  FailurePolicy m_failurePolicy;
  std::function<void(const HandledFailure&)> m_recordHandled;
};

// Each SaveRobot writes a robot with RecWin on and two script lines into the temporary folder and
// returns its file path.
class RobotRunnerTest : public TempFolderTest {
 public:
  std::string SaveRobot(int repeatOption, int repeatTimes, const std::string& name = "robot") {
    Robot robot;
    robot.m_name = name;
    robot.m_repeatOption = repeatOption;
    robot.m_repeatTimes = repeatTimes;
    robot.m_useRecWin = 1;
    // Only WAIT(1) is loaded for the run; the comment line is dropped but still counts for source
    // line numbers, as the loaded-script test checks.
    robot.m_scriptLines = {"Comment: first", "WAIT(1)"};
    EXPECT_TRUE(robot.Save(Folder()));
    return RobotFilePath(Folder(), name);
  }

  // Declared before m_source, which is built from it, because members are initialised in
  // declaration order; m_runner likewise needs m_source and m_engine to exist first.
  const std::vector<std::string> m_noIncludeFolders;
  ScriptSource m_source{m_noIncludeFolders};
  FakeEngine m_engine;
  RobotRunner m_runner{m_source, m_engine, Folder()};
};

TEST_F(RobotRunnerTest, RepeatCountsAndEndingsDecideThePasses) {
  struct Case {
    const char* m_label;
    int m_repeatOption, m_repeatTimes;
    std::function<bool(RobotRunnerTest&, int)> m_onPass;
    int m_passes;
  };
  // Repeat option 0 runs m_repeatTimes passes, with zero or a negative count giving none; option 1
  // repeats until a stop, an error or a quit; a stop, error or quit ends the run after the pass in
  // which it happens.
  const Case cases[] = {
      {"three times", 0, 3, nullptr, 3},
      {"zero times", 0, 0, nullptr, 0},
      {"negative times", 0, -2, nullptr, 0},
      {"end hotkey in the second of three", 0, 3,
       [](RobotRunnerTest& t, int pass) {
         if (pass == 2) t.m_runner.Stop();
         return true;
       },
       2},
      {"error in the first of three", 0, 3, [](RobotRunnerTest&, int) { return false; }, 1},
      {"quit in the first of three", 0, 3,
       [](RobotRunnerTest& t, int) { return t.m_engine.m_quit = true; }, 1},
      {"until the end hotkey", 1, 0,
       [](RobotRunnerTest& t, int pass) {
         if (pass == 5) t.m_runner.Stop();
         return true;
       },
       5},
      {"until an error", 1, 0, [](RobotRunnerTest&, int pass) { return pass < 4; }, 4},
      {"until quit", 1, 0,
       [](RobotRunnerTest& t, int pass) { return !(t.m_engine.m_quit = pass == 2); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.m_label);
    // The fixture is shared by all cases, so the engine's counters and quit flag are reset by hand
    // before each case.
    m_engine.m_passes = 0;
    m_engine.m_quit = false;
    m_engine.m_onPass = c.m_onPass ? [this, &c](int pass) { return c.m_onPass(*this, pass); }
                                   : std::function<bool(int)>();
    // The run counts as a success even when a pass failed or a quit came; only the pass count
    // differs.
    EXPECT_TRUE(m_runner.RunRobotFile(SaveRobot(c.m_repeatOption, c.m_repeatTimes)));
    EXPECT_EQ(m_engine.m_passes, c.m_passes);
    EXPECT_FALSE(m_runner.IsRunning());
    EXPECT_EQ(m_source.LineCount(), 0);  // the store is emptied after every run
  }
}

TEST_F(RobotRunnerTest, StopBeforeARunDoesNotCarryOver) {
  // A stop requested while nothing runs does not shorten the next run: both passes still happen.
  m_runner.Stop();
  EXPECT_TRUE(m_runner.RunRobotFile(SaveRobot(0, 2)));
  EXPECT_EQ(m_engine.m_passes, 2);
}

TEST_F(RobotRunnerTest, TheRunSeesTheLoadedScriptAndSwitches) {
  m_engine.m_onPass = [this](int) {
    EXPECT_TRUE(m_runner.IsRunning());
    EXPECT_EQ(m_source.LineCount(), 1);
    EXPECT_EQ(*m_source.Line(1), "WAIT(1)");
    EXPECT_EQ(m_source.SourceLineOf(1), 2);
    // A second run requested while one is in progress is refused.
    EXPECT_FALSE(m_runner.RunRobotFile(SaveRobot(0, 1, "nested")));  // runs never nest
    return true;
  };
  const std::string path = SaveRobot(0, 1);
  EXPECT_TRUE(m_runner.RunRobotFile(path));
  EXPECT_EQ(m_engine.m_passes, 1);
  EXPECT_EQ(m_engine.m_preparedPath, path);
  // The saved robot's RecWin switch reaches the engine, and the similar-window switch stays off
  // because SaveRobot never turns it on.
  EXPECT_TRUE(m_engine.m_useRecWin);
  EXPECT_FALSE(m_engine.m_useSimilarWin);
}

TEST_F(RobotRunnerTest, RefusedScriptRunsNothingAndEmptiesTheStore) {
  // A refused script returns false and runs no pass, yet the line store is still emptied and the
  // runner is no longer running.
  m_engine.m_prepareOk = false;
  EXPECT_FALSE(m_runner.RunRobotFile(SaveRobot(0, 3)));
  EXPECT_EQ(m_engine.m_passes, 0);
  EXPECT_EQ(m_source.LineCount(), 0);
  EXPECT_FALSE(m_runner.IsRunning());
}

TEST_F(RobotRunnerTest, WorkingDirectoryIsRestoredAfterTheRun) {
  const std::string before = WorkingDirectory();
  // The pass changes the working directory; the runner puts back the one it had before.
  m_engine.m_onPass = [this](int) { return SetWorkingDirectory(Folder()); };
  EXPECT_TRUE(m_runner.RunRobotFile(SaveRobot(0, 1)));
  EXPECT_EQ(WorkingDirectory(), before);
}

TEST_F(RobotRunnerTest, DamagedWindowListIsReportedAndTheLinesStillRun) {
  // The [RecWinInfo] section cannot be read, so both failure messages are shown in order, yet the
  // script line still loads and the pass sees one line.
  WriteFile("damaged.txt",
            CrLf({"[General]", "Name=damaged", "", "", "", "Enable=1", "RepeatOption=0",
                  "RepeatTimes=1", "OriginalSpeed=1", "[Script]", "WAIT(1)", "[RecWinInfo]",
                  "WinIndex=1", "WinTitle=t", "WinPath=p", "WinRect=1"}));
  m_engine.m_onPass = [this](int) { return m_source.LineCount() == 1; };
  EXPECT_TRUE(m_runner.RunRobotFile(PathOf("damaged.txt")));
  EXPECT_EQ(m_engine.m_passes, 1);
  EXPECT_EQ(m_engine.m_messages, (std::vector<std::string>{"Failed to load robot",
                                                           "Failed to load record Window info"}));
}

TEST_F(RobotRunnerTest, MissingRobotFileRunsNoPass) {
  // A missing robot file returns false and shows no message.
  EXPECT_FALSE(m_runner.RunRobotFile(PathOf("nobody.txt")));  // no success, though nobody is told
  EXPECT_EQ(m_engine.m_passes, 0);
  EXPECT_TRUE(m_engine.m_messages.empty());
}

TEST_F(RobotRunnerTest, ScriptFilesRunOnceWithTheirFileNamedAndNoRobotSettings) {
  // The settings set here stand in for a previous robot's; the assertions after the run show which
  // ones a script file resets.
  m_source.SetSpeedOption(kFasterSpeed);                   // the last robot's speed stays
  m_engine.m_useRecWin = m_engine.m_useSimilarWin = true;  // but not its recorded windows
  m_engine.m_images = {{"button", "BM", 0}};               // nor its images
  m_engine.m_targetTimeoutSeconds = 3;                     // nor its click targets' time-out
  WriteFile("script.txt", CrLf({"", "", "", "", "", "", "", "", "[Script]", "Comment: x", "A",
                                "B=> [remove on faster speed]"}));
  m_engine.m_onPass = [this](int) {
    EXPECT_EQ(m_source.LineCount(), 1);
    EXPECT_EQ(m_source.SourceLineOf(1), 2);
    EXPECT_EQ(*m_source.File(m_source.FileIndexOf(1)), PathOf("script.txt"));
    return true;
  };
  EXPECT_TRUE(m_runner.RunScriptFile(PathOf("script.txt")));
  EXPECT_EQ(m_engine.m_passes, 1);
  EXPECT_FALSE(m_engine.m_useRecWin);
  EXPECT_FALSE(m_engine.m_useSimilarWin);
  EXPECT_TRUE(m_engine.m_images.empty());
  EXPECT_EQ(m_engine.m_targetTimeoutSeconds, Robot::kDefaultTargetTimeoutSeconds);
  // A script file clears the engine's script arguments once per run.
  EXPECT_EQ(m_engine.m_argumentClears, 1);
  EXPECT_EQ(m_engine.m_preparedPath, PathOf("script.txt"));
  EXPECT_EQ(m_source.File(0), nullptr);  // the file list is emptied after the run

  m_engine.m_prepareOk = false;
  // A refused script file returns false and the pass count stays at 1.
  EXPECT_FALSE(m_runner.RunScriptFile(PathOf("script.txt")));
  EXPECT_EQ(m_engine.m_passes, 1);
}

TEST_F(RobotRunnerTest, RobotsAreFoundByNameWithoutRegardToCase) {
  SaveRobot(0, 1, "Daily Report");
  SaveRobot(0, 1, "daily");
  // Names match the file name exactly apart from case, not by prefix: "daily" finds daily.txt, not
  // Daily Report.txt.
  EXPECT_EQ(FindRobotFile(Folder(), "daily report"), PathOf("Daily Report.txt"));
  EXPECT_EQ(FindRobotFile(Folder(), "daily"), PathOf("daily.txt"));
  // With no match, the result is the folder path plus the name and .txt, even though no such file
  // exists.
  EXPECT_EQ(FindRobotFile(Folder(), "weekly"), PathOf("weekly.txt"));
  // An empty name starts no run.
  EXPECT_FALSE(m_runner.RunRobotByName(""));
  EXPECT_EQ(m_engine.m_passes, 0);
  EXPECT_TRUE(m_runner.RunRobotByName("DAILY REPORT"));
  EXPECT_EQ(m_engine.m_preparedPath, PathOf("Daily Report.txt"));
  EXPECT_EQ(m_engine.m_passes, 1);
}

// Runs with the history: a clock that counts, a camera that writes a file, a desktop check.
class RecordedRunTest : public RobotRunnerTest {
 public:
  class FakeCamera : public ScreenCamera {
   public:
    // Writes a file even when it reports failure, so tests can check that a failed capture leaves
    // no picture in the record.
    bool SaveScreen(const std::string& path) override {
      std::ofstream(path, std::ios::binary) << "picture";
      return m_works;
    }
    bool m_works = true;
  };
  class FakeDesktop : public InputDesktop {
   public:
    // std::nullopt here stands for a desktop that cannot be opened.
    std::optional<std::string> InputDesktopName() override { return m_name; }
    std::optional<std::string> m_name = "Default";
  };

  // The one record the last run wrote.
  RunRecord OnlyRecord() {
    const std::vector<RunRecord> records = m_history.ReadNewestFirst();
    EXPECT_EQ(records.size(), 1u);
    return records.empty() ? RunRecord{} : records.front();
  }

  int m_tick = 0;
  RunHistory m_history{PathOf("runs")};
  FakeCamera m_camera;
  FakeDesktop m_desktop;
  // The clock returns t0001, t0002 and so on, one step per call, so any later time compares
  // greater than an earlier one as a string.
  RunHistoryWriter m_historyWriter{m_history, &m_camera, &m_desktop, [this] {
                                     char time[16];
                                     std::snprintf(time, sizeof time, "t%04d", ++m_tick);
                                     return std::string(time);
                                   }};
  // Shares the source and engine with m_runner but writes each run to m_history.
  RobotRunner m_recordingRunner{m_source, m_engine, Folder(), &m_historyWriter};
};

TEST_F(RecordedRunTest, EveryEndingIsRecordedWithThePassesThatRanToTheirEnd) {
  struct Case {
    const char* m_label;
    int m_repeatOption, m_repeatTimes;
    bool m_prepareOk;
    std::function<bool(RecordedRunTest&, int)> m_onPass;
    RunOutcome m_outcome;
    int m_passes;
  };
  // m_passes counts only passes that ran to their end: a stop in pass 2 records 1, a stop in pass
  // 4 records 3, and an Exit in pass 1 records 0.
  const Case cases[] = {
      {"three passes", 0, 3, true, nullptr, RunOutcome::kFinished, 3},
      {"end key in the second pass", 0, 3, true,
       [](RecordedRunTest& t, int pass) {
         if (pass == 2) t.m_recordingRunner.Stop();
         return true;
       },
       RunOutcome::kEndKey, 1},
      {"end key until stopped", 1, 0, true,
       [](RecordedRunTest& t, int pass) {
         if (pass == 4) t.m_recordingRunner.Stop();
         return true;
       },
       RunOutcome::kEndKey, 3},
      {"Exit in the first pass", 0, 3, true,
       [](RecordedRunTest& t, int) { return t.m_engine.m_quit = true; }, RunOutcome::kQuit, 0},
      {"error without a box", 0, 3, true, [](RecordedRunTest&, int pass) { return pass < 2; },
       RunOutcome::kError, 1},
      {"script refused", 0, 3, false, nullptr, RunOutcome::kError, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.m_label);
    // Removing the history file before each case leaves OnlyRecord seeing just this case's record.
    RemoveFile(m_history.FilePath());
    m_engine.m_passes = 0;
    m_engine.m_quit = false;
    m_engine.m_prepareOk = c.m_prepareOk;
    m_engine.m_onPass = c.m_onPass ? [this, &c](int pass) { return c.m_onPass(*this, pass); }
                                   : std::function<bool(int)>();
    // The result is not checked here; only the record written for the run is.
    m_recordingRunner.RunRobotFile(SaveRobot(c.m_repeatOption, c.m_repeatTimes, "night shift"),
                                   RunTrigger::kHotkey);
    const RunRecord record = OnlyRecord();
    EXPECT_EQ(record.m_robot, "night shift");
    EXPECT_EQ(record.m_trigger, RunTrigger::kHotkey);
    EXPECT_EQ(record.m_outcome, c.m_outcome);
    EXPECT_EQ(record.m_passes, c.m_passes);
    // The counting clock makes any end time stamped after the start compare greater.
    EXPECT_LT(record.m_start, record.m_end);
  }
}

// The failures a robot's policy dealt with stay in its record however the run ends; only a run
// that finished says it finished with them.
TEST_F(RecordedRunTest, HandledFailuresAreKeptWhateverTheEnding) {
  struct Case {
    const char* m_label;
    std::function<bool(RecordedRunTest&)> m_afterHandled;  // the pass's result
    RunOutcome m_outcome;
  };
  // Only a run that finished reports kFinishedWithHandledFailures; an error box or the end key
  // keeps its own outcome, but the handled failures are stored in every case.
  const Case cases[] = {
      {"finished", [](RecordedRunTest&) { return true; }, RunOutcome::kFinishedWithHandledFailures},
      {"then an error box",
       [](RecordedRunTest& t) {
         t.m_historyWriter.Fail("Unknown function name.", 7);
         return false;
       },
       RunOutcome::kError},
      {"then the end key",
       [](RecordedRunTest& t) {
         t.m_recordingRunner.Stop();
         return true;
       },
       RunOutcome::kEndKey},
  };
  const HandledFailure handled[] = {{2, "Timed out.", "retried 2 times"},
                                    {5, "Not found.", "skipped"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.m_label);
    RemoveFile(m_history.FilePath());
    m_engine.m_passes = 0;
    // The pass feeds both failures through the recorder the runner gave SetFailurePolicy, and then
    // ends the way the case says.
    m_engine.m_onPass = [this, &c, &handled](int) {
      for (const HandledFailure& failure : handled) m_engine.m_recordHandled(failure);
      return c.m_afterHandled(*this);
    };
    m_recordingRunner.RunRobotFile(SaveRobot(0, 1, "night shift"));
    const RunRecord record = OnlyRecord();
    EXPECT_EQ(record.m_outcome, c.m_outcome);
    EXPECT_EQ(record.m_handled,
              std::vector<HandledFailure>(std::begin(handled), std::end(handled)));
  }
  // A plain script has no policy of its own: its failures stop it, whatever the last robot had.
  m_engine.m_failurePolicy.m_action = FailureAction::kSkip;
  // With m_onPass cleared, the script run's pass succeeds without recording anything.
  m_engine.m_onPass = nullptr;
  // Runs a saved robot file as a plain script; the kSkip set just above is replaced with kStop.
  m_recordingRunner.RunScriptFile(SaveRobot(0, 1, "plain"));
  EXPECT_EQ(m_engine.m_failurePolicy.m_action, FailureAction::kStop);
}

TEST_F(RecordedRunTest, AnErrorIsRecordedWithItsPictureBeforeTheBoxAndOnlyOnce) {
  // Pass 1 completes, so the record written from pass 2 counts one pass.
  m_engine.m_onPass = [this](int pass) {
    if (pass < 2) return true;
    m_historyWriter.Fail("Unknown function name.", 7);  // what the program's error box does first
    const RunRecord record = OnlyRecord();              // already there while the box would be up
    EXPECT_EQ(record.m_outcome, RunOutcome::kError);
    EXPECT_EQ(record.m_passes, 1);
    // A second failure in the same run writes no second record, as the single record read after
    // the run shows.
    m_historyWriter.Fail("a second box of the same run", 9);
    return false;
  };
  SaveRobot(0, 3, "night shift");
  EXPECT_TRUE(m_recordingRunner.RunRobotByName("NIGHT SHIFT", RunTrigger::kCommandLine));
  std::vector<RunRecord> records = m_history.ReadNewestFirst();
  ASSERT_EQ(records.size(), 1u);
  const RunRecord& record = records.front();
  EXPECT_EQ(record.m_robot, "night shift");
  EXPECT_EQ(record.m_message, "Unknown function name.");
  EXPECT_EQ(record.m_step, 7);
  EXPECT_EQ(record.m_trigger, RunTrigger::kCommandLine);
  ASSERT_FALSE(record.m_picture.empty());
  // The picture is stored as a name relative to the history folder.
  EXPECT_TRUE(PathExists(JoinPath(m_history.Folder(), record.m_picture)));

  // The camera still writes a file but reports failure, so the record gets an empty picture name.
  m_camera.m_works = false;  // no picture, but the record all the same
  m_engine.m_onPass = [this](int) {
    m_historyWriter.Fail("again", 1);
    return false;
  };
  m_recordingRunner.RunRobotFile(RobotFilePath(Folder(), "night shift"));
  // The history reads newest first, so this run's record is at the front.
  records = m_history.ReadNewestFirst();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records.front().m_outcome, RunOutcome::kError);
  EXPECT_EQ(records.front().m_picture, "");
}

// The editor's test run: the statements it hands over, numbered by their editor steps, one pass
// whatever the repeat options, its settings in force, no file written, recorded as its own kind.
TEST_F(RecordedRunTest, AnEditedRobotRunsOnceAsHeldWithItsStepsAndWritesNoFile) {
  Robot robot;
  robot.m_name = "draft";
  robot.m_repeatOption = 1;  // until the end key: a test stops after one pass all the same
  robot.m_useRecWin = 1;
  robot.m_speedOption = kFasterSpeed;
  robot.m_recWinEntries.resize(2);
  // Steps {3, 7, 8, 12} number these lines: the comment at step 3 is dropped and the Sleep at step
  // 8 is removed at the faster speed, leaving the Sends at steps 7 and 12.
  robot.m_scriptLines = {"Comment: start", "Send(\"a\")-> At Win [1]",
                         "Sleep(5)=> [remove on faster speed]", "Send(\"b\")"};
  std::vector<std::pair<int, std::string>> seen;
  std::optional<int> window;
  m_engine.m_onPass = [this, &seen, &window](int) {
    for (int line = 1; line <= m_source.LineCount(); ++line)
      seen.emplace_back(m_source.SourceLineOf(line), *m_source.Line(line));
    window = m_source.WindowOf(1);
    EXPECT_EQ(m_source.RecWinEntries().size(), 2u);
    return true;
  };
  const std::string path = RobotFilePath(Folder(), "draft");
  EXPECT_TRUE(m_recordingRunner.RunEditedRobot(robot, {3, 7, 8, 12}, path));
  EXPECT_EQ(m_engine.m_passes, 1);
  EXPECT_EQ(seen,
            (std::vector<std::pair<int, std::string>>{{7, "Send(\"a\")"}, {12, "Send(\"b\")"}}));
  EXPECT_EQ(window, 1);
  EXPECT_TRUE(m_engine.m_useRecWin);
  EXPECT_EQ(m_engine.m_preparedPath, path);
  // The path is only passed to the engine; no robot file is written there.
  EXPECT_FALSE(PathExists(path));
  const RunRecord record = OnlyRecord();
  EXPECT_EQ(record.m_robot, "draft");
  EXPECT_EQ(record.m_trigger, RunTrigger::kEditor);
  EXPECT_EQ(record.m_outcome, RunOutcome::kFinished);
  EXPECT_EQ(m_historyWriter.LastWritten(), record);
  // The end key during the pass is the end of the test.
  m_engine.m_passes = 0;
  m_engine.m_onPass = [this](int) {
    m_recordingRunner.Stop();
    return true;
  };
  // The end key during the only pass still counts that pass, and the record's outcome is kEndKey.
  EXPECT_TRUE(m_recordingRunner.RunEditedRobot(robot, {1, 2, 3, 4}, path));
  EXPECT_EQ(m_engine.m_passes, 1);
  EXPECT_EQ(m_historyWriter.LastWritten().m_outcome, RunOutcome::kEndKey);
}

TEST_F(RecordedRunTest, TheLockedDesktopGuardRefusesHotkeyAndCommandLineRunsOnly) {
  const std::string path = SaveRobot(0, 1, "typist");
  struct Case {
    std::optional<std::string> m_desktop;
    RunTrigger m_trigger;
    bool m_runs;
  };
  // Winlogon, Screen-saver and a desktop that cannot be opened refuse hotkey and command-line
  // runs; window and editor runs go ahead even on Winlogon.
  const Case cases[] = {
      {"Winlogon", RunTrigger::kHotkey, false},
      {"Screen-saver", RunTrigger::kCommandLine, false},
      {std::nullopt, RunTrigger::kCommandLine, false},
      {"Winlogon", RunTrigger::kWindow, true},
      {"Winlogon", RunTrigger::kEditor, true},
      {"Default", RunTrigger::kCommandLine, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.m_desktop.value_or("(cannot be opened)") + " " + RunTriggerText(c.m_trigger));
    RemoveFile(m_history.FilePath());
    m_engine.m_passes = 0;
    m_desktop.m_name = c.m_desktop;
    EXPECT_EQ(m_recordingRunner.RunRobotFile(path, c.m_trigger), c.m_runs);
    EXPECT_EQ(m_engine.m_passes, c.m_runs ? 1 : 0);
    const RunRecord record = OnlyRecord();
    // A refused run still gets a record whose outcome is kDesktopLocked.
    EXPECT_EQ(record.m_outcome, c.m_runs ? RunOutcome::kFinished : RunOutcome::kDesktopLocked);
    EXPECT_EQ(std::string(RunOutcomeText(record.m_outcome)),
              c.m_runs ? "finished" : "desktop locked: input cannot reach applications");
  }
}

// A run that does not start is no success, and a scheduled one says why in its record; a start
// key pressed during a run is not worth a record.
TEST_F(RecordedRunTest, ARunThatDoesNotStartIsRecordedWithWhy) {
  SaveRobot(0, 1, "second");
  struct Case {
    const char* m_name;
    RunTrigger m_trigger;
    bool m_duringARun;
    std::optional<RunOutcome> m_outcome;
  };
  // A missing robot is recorded as kNoSuchRobot; during another run, a command-line start is
  // recorded as kAlreadyRunning while a hotkey start leaves no record.
  const Case cases[] = {
      {"renamed", RunTrigger::kCommandLine, false, RunOutcome::kNoSuchRobot},
      {"renamed", RunTrigger::kWindow, false, RunOutcome::kNoSuchRobot},
      {"second", RunTrigger::kCommandLine, true, RunOutcome::kAlreadyRunning},
      {"second", RunTrigger::kHotkey, true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.m_name) + " " + RunTriggerText(c.m_trigger));
    RemoveFile(m_history.FilePath());
    m_engine.m_passes = 0;
    // The pass tries the named run; the pass only happens in the cases that first start "first"
    // from a window.
    m_engine.m_onPass = [this, &c](int) {
      EXPECT_FALSE(m_recordingRunner.RunRobotByName(c.m_name, c.m_trigger));
      return true;
    };
    if (c.m_duringARun)
      EXPECT_TRUE(m_recordingRunner.RunRobotFile(SaveRobot(0, 1, "first"), RunTrigger::kWindow));
    else
      EXPECT_FALSE(m_recordingRunner.RunRobotByName(c.m_name, c.m_trigger));
    EXPECT_EQ(m_engine.m_passes, c.m_duringARun ? 1 : 0);
    std::vector<RunRecord> records = m_history.ReadNewestFirst();
    // The refused start is recorded during the pass, before the outer run's own record is written,
    // so reading newest first puts the outer run at the front.
    if (c.m_duringARun) {  // the run's own record comes last
      ASSERT_FALSE(records.empty());
      EXPECT_EQ(records.front().m_robot, "first");
      records.erase(records.begin());
    }
    ASSERT_EQ(records.size(), c.m_outcome ? 1u : 0u);
    if (!c.m_outcome) continue;
    EXPECT_EQ(records.front().m_robot, c.m_name);
    EXPECT_EQ(records.front().m_trigger, c.m_trigger);
    EXPECT_EQ(records.front().m_outcome, *c.m_outcome);
    EXPECT_EQ(records.front().m_picture, "");
  }
  EXPECT_EQ(std::string(RunOutcomeText(RunOutcome::kNoSuchRobot)), "not started: no such robot");
}

TEST_F(RecordedRunTest, ScriptFilesAreRecordedByTheirPath) {
  WriteFile("script.txt", CrLf({"", "", "", "", "", "", "", "", "[Script]", "A"}));
  // Called without a trigger, and the record says kWindow.
  EXPECT_TRUE(m_recordingRunner.RunScriptFile(PathOf("script.txt")));
  const RunRecord record = OnlyRecord();
  // A script file is recorded under its full path, not a robot name.
  EXPECT_EQ(record.m_robot, PathOf("script.txt"));
  EXPECT_EQ(record.m_trigger, RunTrigger::kWindow);
  EXPECT_EQ(record.m_outcome, RunOutcome::kFinished);
  EXPECT_EQ(record.m_passes, 1);
}

}  // namespace
