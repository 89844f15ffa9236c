// Robots run end to end through the real engine on its headless host: error line numbers count
// the comment and removed lines, the faster speed drops marked lines, passes repeat and stop.
#include "runner/robot_runner.h"
#include "runner/script_engine_run.h"
#include "robot_test_support.h"
#include "tests/core/engine_test_support.h"
#include "tests/core/image_test_support.h"
#include "robot/action_line.h"

namespace {

// The program's engine adapter, counting passes; it can press the end hotkey after a given pass,
// and a runner that ignores its stops fails (an error after 100 passes) instead of hanging.
class CountingRun : public ScriptEngineRun {
 public:
  using ScriptEngineRun::ScriptEngineRun;
  bool Execute() override {
    const bool ok = ScriptEngineRun::Execute();
    if (++m_passes == m_stopAfter) m_runner->Stop();
    return ok && m_passes < kRunaway;
  }
  static constexpr int kRunaway = 100;
  RobotRunner* m_runner = nullptr;
  int m_stopAfter = 0;
  int m_passes = 0;
};

class EngineRunTest : public TempFolderTest {
 protected:
  EngineRunTest() { m_run.m_runner = &m_runner; }

  std::string SaveRobot(std::vector<std::string> lines, int speed = kOriginalSpeed,
                        int repeatOption = 0, int repeatTimes = 1) {
    Robot robot;
    robot.m_name = "robot";
    robot.m_speedOption = speed;
    robot.m_repeatOption = repeatOption;
    robot.m_repeatTimes = repeatTimes;
    robot.m_scriptLines = std::move(lines);
    EXPECT_TRUE(robot.Save(Folder()));
    return RobotFilePath(Folder(), "robot");
  }

  // A robot with RecWin on whose lines were recorded in one window.
  void SaveRecWinRobot(std::vector<std::string> lines, int repeatTimes) {
    Robot robot;
    robot.m_name = "robot";
    robot.m_repeatTimes = repeatTimes;
    robot.m_useRecWin = 1;
    robot.m_scriptLines = std::move(lines);
    robot.m_recWinEntries = {
        RecWinEntry{1, nullptr, "Untitled", "C:\\notepad.exe", {0, 0, 100, 100}}};
    ASSERT_TRUE(robot.Save(Folder()));
  }

  // The header line of the only reported error, e.g. "Line 6:".
  std::string ErrorHeader() {
    EXPECT_EQ(m_script.Host().Errors().size(), 1u);
    if (m_script.Host().Errors().empty()) return std::string();
    const std::string& text = m_script.Host().Errors().front();
    return text.substr(0, text.find('\n'));
  }

  ScriptRun m_script;
  std::vector<std::string> m_messages;
  CountingRun m_run{m_script.Engine(), m_script.Source(),
                    [this](const std::string& text) { m_messages.push_back(text); }};
  RobotRunner m_runner{m_script.Source(), m_run, Folder()};
};

TEST_F(EngineRunTest, ErrorLinesCountCommentsAndDroppedLines) {
  const std::vector<std::string> commentsFirst = {"Comment: a", "comment: b", "COMMENT: c",
                                                  "Comment:",   "Comment: e", "$x = 1 +"};
  EXPECT_TRUE(m_runner.RunRobotFile(SaveRobot(commentsFirst)));
  EXPECT_EQ(ErrorHeader(), "Line 6:");
}

TEST_F(EngineRunTest, FasterSpeedLeavesOutMarkedLinesOriginalSpeedRunsThem) {
  const std::vector<std::string> lines = {"$ran = 1", "$ran = 2=> [remove on faster speed]", "",
                                          "$bad = 1 +"};
  EXPECT_TRUE(m_runner.RunRobotFile(SaveRobot(lines, kFasterSpeed)));
  EXPECT_EQ(m_script.Text("RAN"), "1");
  EXPECT_EQ(ErrorHeader(), "Line 4:");

  m_script.Host() = HeadlessHost();
  EXPECT_TRUE(m_runner.RunRobotFile(SaveRobot(lines, kOriginalSpeed)));
  EXPECT_EQ(m_script.Text("RAN"), "2");
  EXPECT_EQ(ErrorHeader(), "Line 4:");
}

TEST_F(EngineRunTest, PassesRepeatAndAnErrorEndsTheWholeRun) {
  EXPECT_TRUE(m_runner.RunRobotFile(SaveRobot({"$passes = $passes + 1"}, kOriginalSpeed, 0, 3)));
  EXPECT_EQ(m_script.Text("PASSES"), "3");
  EXPECT_TRUE(m_script.Host().Errors().empty());

  EXPECT_TRUE(m_runner.RunRobotFile(
      SaveRobot({"$failures = $failures + 1", "$x = 1 +"}, kOriginalSpeed, 0, 3)));
  EXPECT_EQ(m_script.Text("FAILURES"), "1");
  EXPECT_EQ(m_script.Host().Errors().size(), 1u);
}

TEST_F(EngineRunTest, EndHotkeyAndQuitEndTheRepeatUntilStopped) {
  m_script.Host().At(0, [this] { m_runner.Stop(); });
  EXPECT_TRUE(m_runner.RunRobotFile(SaveRobot({"$stopped = $stopped + 1"}, kOriginalSpeed, 1, 0)));
  EXPECT_FALSE(m_script.Has("STOPPED"));  // stopped before its first statement, and no further pass
  EXPECT_EQ(m_run.m_passes, 1);

  m_script.Host().PostQuit();
  EXPECT_TRUE(m_runner.RunRobotFile(SaveRobot({"$quit = $quit + 1"}, kOriginalSpeed, 1, 0)));
  EXPECT_TRUE(m_script.Engine().QuitReceived());
  EXPECT_TRUE(m_script.Host().QuitPending());  // the program still ends once the run is over
  EXPECT_FALSE(m_script.Has("QUIT"));
  EXPECT_EQ(m_run.m_passes, 2);
}

TEST_F(EngineRunTest, EndHotkeyBetweenPassesStartsNoFurtherPass) {
  m_run.m_stopAfter = 2;
  for (int repeatOption : {0, 1}) {
    m_run.m_passes = 0;
    m_script.Engine().Variables().Assign("PASSES", Variant(), VariableTable::Mode::kGlobal);
    EXPECT_TRUE(m_runner.RunRobotFile(
        SaveRobot({"$passes = $passes + 1"}, kOriginalSpeed, repeatOption, 5)));
    EXPECT_EQ(m_script.Text("PASSES"), "2") << repeatOption;
    EXPECT_EQ(m_run.m_passes, 2) << repeatOption;  // not even an empty third pass
  }
}

// Without a desktop (native runs) there are no windows to look for.
TEST_F(EngineRunTest, RecWinRobotsRunTheirAnnotatedLines) {
  SaveRecWinRobot({"$a = 1-> At Win [0]", "$b = 2-> At Win [7]"}, 1);
  EXPECT_TRUE(m_runner.RunRobotByName("ROBOT"));
  EXPECT_EQ(m_script.Text("A"), "1");
  EXPECT_EQ(m_script.Text("B"), "2");
  EXPECT_TRUE(m_script.Host().Errors().empty());
}

// Finds no window until the engine's clock reaches m_appearsAtMs; its pauses are the engine's own.
class WindowlessDesktop : public RecWinDesktop {
 public:
  explicit WindowlessDesktop(ScriptEngine& engine) : m_engine(engine) {}
  bool ActivateRecordedWindow(RecWinEntry&, const WindowSearchLimits&, bool) override {
    return m_engine.Host().TickMs() >= m_appearsAtMs;
  }
  bool WaitBetweenAttempts(int ms) override { return m_engine.PauseBetweenLines(ms); }
  void SettleAfterFound() override {}
  void ShowNotFound(const std::string& text, int) override { m_messages->push_back(text); }

  ScriptEngine& m_engine;
  std::vector<std::string>* m_messages = nullptr;
  uint32_t m_appearsAtMs = UINT32_MAX;
};

TEST_F(EngineRunTest, AMissingRecordedWindowEndsTheWholeRunAfterItsMessage) {
  auto desktop = std::make_unique<WindowlessDesktop>(m_script.Engine());
  desktop->m_messages = &m_messages;
  ScriptEngineRun run(m_script.Engine(), m_script.Source(), nullptr, std::move(desktop));
  RobotRunner runner(m_script.Source(), run, Folder());
  SaveRecWinRobot({"$passes = $passes + 1", "$clicked = 1-> At Win [0]"}, 3);
  EXPECT_TRUE(runner.RunRobotByName("robot"));
  EXPECT_EQ(m_script.Text("PASSES"), "1");
  EXPECT_FALSE(m_script.Has("CLICKED"));
  ASSERT_EQ(m_messages.size(), 1u);
  EXPECT_EQ(m_messages[0].rfind("Cannot find window or application titled 'Untitled'", 0), 0u);
  EXPECT_GE(m_script.Host().TickMs(), 39u * 500u);
}

// A line that names a window entry the robot lacks ends the whole run, without a message.
TEST_F(EngineRunTest, ALineOfAWindowEntryThatIsMissingEndsTheWholeRun) {
  auto desktop = std::make_unique<WindowlessDesktop>(m_script.Engine());
  desktop->m_messages = &m_messages;
  ScriptEngineRun run(m_script.Engine(), m_script.Source(), nullptr, std::move(desktop));
  RobotRunner runner(m_script.Source(), run, Folder());
  SaveRecWinRobot({"$passes = $passes + 1", "$clicked = 1-> At Win [7]"}, 3);
  EXPECT_TRUE(runner.RunRobotByName("robot"));
  EXPECT_EQ(m_script.Text("PASSES"), "1");
  EXPECT_FALSE(m_script.Has("CLICKED"));
  EXPECT_TRUE(m_messages.empty());
}

// A recorded window that does not come in time is a failed step, which the robot's failure policy
// deals with before its message would appear.
TEST_F(EngineRunTest, AMissingRecordedWindowFollowsTheFailurePolicy) {
  constexpr uint32_t kSearchMs = 39 * 500;  // one search: 40 attempts
  struct Case {
    const char* m_label;
    FailurePolicy m_policy;
    uint32_t m_appearsAtMs;
    bool m_passOk;
    bool m_clicked;
    std::vector<std::string> m_actions;
    const char* m_message;  // in the message shown; nullptr: none shown
  };
  FailurePolicy skip, retry, gone;
  skip.m_action = FailureAction::kSkip;
  retry.m_action = FailureAction::kRetry;
  retry.m_retries = 1;
  retry.m_retryGapSeconds = 2;
  gone.m_action = FailureAction::kGoto;
  gone.m_tag = "gone";
  const Case cases[] = {
      {"skip", skip, UINT32_MAX, true, false, {"skipped"}, nullptr},
      {"retry, found the second time",
       retry,
       kSearchMs + 3000,
       true,
       true,
       {"retried 1 time"},
       nullptr},
      {"retries exhausted", retry, UINT32_MAX, false, false, {}, "Cannot find window"},
      {"a tag that is gone", gone, UINT32_MAX, false, false, {}, "TAG gone"},
  };
  SaveRecWinRobot({"$clicked = 1-> At Win [0]", "$after = 1"}, 1);
  const std::string path = RobotFilePath(Folder(), "robot");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.m_label);
    ScriptRun script;
    std::vector<std::string> messages;
    std::vector<std::string> actions;
    auto desktop = std::make_unique<WindowlessDesktop>(script.Engine());
    desktop->m_messages = &messages;
    desktop->m_appearsAtMs = c.m_appearsAtMs;
    ScriptEngineRun run(script.Engine(), script.Source(), nullptr, std::move(desktop));
    ASSERT_TRUE(script.Source().LoadRobotScript(path, 0));
    script.Source().BuildLineArray();
    ASSERT_TRUE(run.Prepare(path));
    run.SetRecWinSwitches(true, false);
    run.SetFailurePolicy(c.m_policy, [&actions](const HandledFailure& failure) {
      EXPECT_EQ(failure.m_step, 1);
      EXPECT_EQ(failure.m_message.rfind("Cannot find window or application titled 'Untitled'", 0),
                0u);
      actions.push_back(failure.m_action);
    });
    EXPECT_EQ(run.Execute(), c.m_passOk);
    EXPECT_EQ(script.Has("CLICKED"), c.m_clicked);
    EXPECT_EQ(script.Has("AFTER"), c.m_passOk);
    EXPECT_EQ(actions, c.m_actions);
    ASSERT_EQ(messages.size(), c.m_message ? 1u : 0u);
    if (c.m_message) {
      EXPECT_NE(messages[0].find(c.m_message), std::string::npos) << messages[0];
    }
    EXPECT_TRUE(script.Host().Errors().empty());
  }
}

// The image actions, as the editor writes them, end the run with an error naming the image and the
// line when the picture does not come, is not there, or cannot be read. (No screen natively: a
// picture is never on it.)
TEST_F(EngineRunTest, ImageActionsThatFailEndTheRunNamingTheImageAndTheLine) {
  const std::string picture = PathOf("dot.bmp");
  WriteFile("dot.bmp", BmpBytes(Canvas(2, 2, 0xFF00FF00u)));
  struct Case {
    std::string action;
    Message message;
    std::string image;
  };
  const Case cases[] = {
      {"Wait for image \"" + picture + "\", 1 seconds", kMessageImageWaitTimedOut, picture},
      {"Move mouse to image \"" + picture + "\"", kMessageImageNotOnScreen, picture},
      {"Move mouse to image \"OK button\"", kMessageImageUnreadable, "OK button"},
  };
  for (const Case& c : cases) {
    m_script.Host() = HeadlessHost();
    EXPECT_TRUE(m_runner.RunRobotFile(
        SaveRobot({"Comment: first", ActionTextToScript(c.action), "$after = 1"})));
    EXPECT_EQ(ErrorHeader(), "Line 2:") << c.action;
    const std::string box =
        m_script.Host().Errors().empty() ? "" : m_script.Host().Errors().front();
    EXPECT_NE(box.find(MessageText(c.message)), std::string::npos) << box;
    EXPECT_NE(box.find("Image: \"" + c.image + "\""), std::string::npos) << box;
    EXPECT_FALSE(m_script.Has("AFTER"));
  }
}

}  // namespace
