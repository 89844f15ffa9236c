// Robot hotkeys: which texts give an identifier, what a pressed hotkey does, which keys stay
// registered as robots are ticked, removed and reloaded, and the editor's conflict checks.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "robot/robot_hotkeys.h"
#include "robot/robot_key_registrations.h"

namespace {

// Builds a robot with only its name, tick and hotkey texts set, so each test states just what the
// hotkey code reads; every other field keeps its default.
Robot MakeRobot(const std::string& name, int enable, const std::string& startKey,
                const std::string& endKey) {
  Robot robot;
  robot.m_name = name;
  robot.m_enable = enable;
  robot.m_startKey = startKey;
  robot.m_endKey = endKey;
  return robot;
}

// HotkeyKeyString turns the text into the parser's key string: Ctrl becomes ^, Shift +, Alt !, and
// everything is lower case. IdOfText returns 0 when that string is not one complete key. A missing
// key after a modifier, an unclosed bracket, text after the bracket and empty brackets all count
// as incomplete.
TEST(HotkeyIdsTest, OnlyAWholeKeyGetsAnIdentifier) {
  struct Case {
    const char* m_text;
    const char* m_keyString;
    bool m_registers;
  };
  const Case cases[] = {
      {"Ctrl + Shift + <F5>", "^+<f5>", true},
      {"Ctrl + A", "^a", true},  // the letter reaches the parser in lower case: no Shift
      {"Alt + 9", "!9", true},
      {"<F12>", "<f12>", true},
      {"", "", false},
      {"None", "none", false},  // must not become a bare N for the whole system
      {"Ctrl + ", "^", false},
      {"Ctrl + <F5", "^<f5", false},
      {"Ctrl + <F5>x", "^<f5>x", false},
      {"Ctrl + <>", "^<>", false},
  };
  // A single HotkeyIds serves every case, so identifiers handed out in earlier rows stay in place
  // while the later rows are checked.
  HotkeyIds ids;
  for (const Case& c : cases) {
    EXPECT_EQ(HotkeyKeyString(c.m_text), c.m_keyString) << c.m_text;
    EXPECT_EQ(ids.IdOfText(c.m_text) != 0, c.m_registers) << c.m_text;
  }
}

// Identifiers are keyed on the key string rather than the text, so "Ctrl + a", "Ctrl + A" and "^a"
// all reach the same entry. Asking again reuses that entry instead of making a new one.
TEST(HotkeyIdsTest, EqualKeyStringsShareOneIdentifierAndOthersDoNot) {
  HotkeyIds ids;
  const int ctrlA = ids.IdOfText("Ctrl + A");
  EXPECT_EQ(ids.IdOfText("Ctrl + a"), ctrlA);
  EXPECT_EQ(ids.IdOfKeyString("^a"), ctrlA);
  EXPECT_NE(ids.IdOfText("Ctrl + B"), ctrlA);
  // The record and stop keys are given identifiers just like robot keys, each with its own.
  EXPECT_NE(ids.IdOfKeyString(kRecordKeyString), ids.IdOfKeyString(kStopKeyString));
  EXPECT_EQ(ids.IdOfText("Ctrl + A"), ctrlA);
}

// Store order matters here. Index 0 is unticked. Indexes 1 and 2 share the start key Ctrl+<F1>.
// Index 2's end key <F3> is also index 3's start key.
class HotkeyDecisionTest : public ::testing::Test {
 protected:
  HotkeyDecisionTest() {
    m_store.Append(MakeRobot("Off", 0, "Ctrl + <F1>", "Ctrl + <F4>"));
    m_store.Append(MakeRobot("First", 1, "Ctrl + <F1>", "Ctrl + <F2>"));
    m_store.Append(MakeRobot("Second", 1, "Ctrl + <F1>", "Ctrl + <F3>"));
    m_store.Append(MakeRobot("Third", 1, "Ctrl + <F3>", ""));
  }
  // The key string is turned into an identifier with the same HotkeyIds that DecideHotkey
  // consults. A default HotkeyState means not busy.
  HotkeyDecision Press(const std::string& keyString, const HotkeyState& state = HotkeyState()) {
    return DecideHotkey(m_ids.IdOfKeyString(keyString), m_store, m_ids, state);
  }

  RobotStore m_store;
  HotkeyIds m_ids;
};

// Trace for ^<f1>: index 0 has this key but is unticked and is passed over. Index 1 is the first
// ticked robot with it, so index 1 runs, and index 2 never gets it.
TEST_F(HotkeyDecisionTest, FirstEnabledRobotInStoreOrderOwnsAKey) {
  struct Case {
    const char* m_keyString;
    HotkeyCommand m_command;
    std::size_t m_robot;
  };
  const Case cases[] = {
      {"^<f1>", HotkeyCommand::kRunRobot, 1},  // the disabled robot before it is skipped
      {"^<f2>", HotkeyCommand::kStopRun, 1},
      {"^<f3>", HotkeyCommand::kStopRun,
       2},  // an end key earlier in the store wins over a start key
      {"^<f4>", HotkeyCommand::kIgnore, 0},  // only a disabled robot has it
      {"^<f9>", HotkeyCommand::kIgnore, 0},
      {"^!r", HotkeyCommand::kStartRecording, 0},
      {"^!s", HotkeyCommand::kIgnore, 0},  // no recording to stop
  };
  for (const Case& c : cases) {
    const HotkeyDecision decision = Press(c.m_keyString);
    EXPECT_EQ(decision.m_command, c.m_command) << c.m_keyString;
    // m_robot is compared only for commands that act on a robot; for the other commands its value
    // is not checked.
    if (c.m_command == HotkeyCommand::kRunRobot || c.m_command == HotkeyCommand::kStopRun) {
      EXPECT_EQ(decision.m_robot, c.m_robot) << c.m_keyString;
    }
  }
  // Identifier 0 is what a text without a complete key gets. Pressing it is ignored even when the
  // store has robots.
  EXPECT_EQ(DecideHotkey(0, m_store, m_ids, HotkeyState()).m_command, HotkeyCommand::kIgnore);
}

// When busy, robot keys and the record key are ignored. The stop key acts only while a hidden
// recording is running.
TEST_F(HotkeyDecisionTest, WhileBusyOnlyTheStopOfAHiddenRecordingActs) {
  HotkeyState recording;
  recording.m_busy = true;
  recording.m_hiddenRecordingRunning = true;
  EXPECT_EQ(Press("^!s", recording).m_command, HotkeyCommand::kStopRecording);
  for (const char* keyString : {"^<f1>", "^<f2>", "^!r"}) {
    EXPECT_EQ(Press(keyString, recording).m_command, HotkeyCommand::kIgnore) << keyString;
  }
  HotkeyState editing;
  editing.m_busy =
      true;  // an editor opened by Edit or Record Robot, or a hidden recording already stopped
  EXPECT_EQ(Press("^!s", editing).m_command, HotkeyCommand::kIgnore);
}

// The system's registrations: a key string is held once, and a taken one is refused.
class FakeRegistrar : public HotkeyRegistrar {
 public:
  // The key string is recorded as asked for whether or not it is granted. It is refused if another
  // program holds it or if it is already held here, since the set insert fails on a duplicate.
  bool Register(const std::string& keyString) override {
    m_touched.insert(keyString);
    return m_taken.count(keyString) == 0 && m_system.insert(keyString).second;
  }
  void Unregister(const std::string& keyString) override {
    m_touched.insert(keyString);
    m_system.erase(keyString);
  }

  std::set<std::string> m_system;
  std::set<std::string> m_taken;    // held by another program
  std::set<std::string> m_touched;  // every key string asked for
};

// Each case feeds a sequence of stores through one RobotKeyRegistrations. The expected set must
// match both what the fake system holds and what the registrations report. A shared key is let go
// only once no ticked robot uses it any more.
TEST(RobotKeyRegistrationsTest, AKeyStaysRegisteredWhileAnyEnabledRobotUsesIt) {
  const Robot a = MakeRobot("A", 1, "Ctrl + <F5>", "<F11>");
  const Robot b = MakeRobot("B", 1, "Ctrl + <F6>", "<F11>");
  const Robot sameStart = MakeRobot("C", 1, "Ctrl + <F5>", "<F12>");
  const Robot aOff = MakeRobot("A", 0, "Ctrl + <F5>", "<F11>");
  const Robot bOff = MakeRobot("B", 0, "Ctrl + <F6>", "<F11>");
  const Robot aImported = MakeRobot("A", 1, "Ctrl + <F7>", "<F11>");
  const Robot reserved = MakeRobot("R", 1, "Ctrl + Alt + R", "Ctrl + Alt + S");
  struct Case {
    const char* m_what;
    std::vector<std::vector<Robot>> m_steps;  // the store after each change
    std::set<std::string> m_registered;
  };
  const Case cases[] = {
      {"one of two sharing an end key unticked", {{a, b}, {aOff, b}}, {"^<f6>", "<f11>"}},
      {"one of two sharing a start key removed", {{a, sameStart}, {sameStart}}, {"^<f5>", "<f12>"}},
      {"both unticked", {{a, b}, {aOff, b}, {aOff, bOff}}, {}},
      {"ticked again", {{aOff, b}, {a, b}}, {"^<f5>", "^<f6>", "<f11>"}},
      {"an import replaced a robot's keys", {{a, b}, {aImported, b}}, {"^<f6>", "^<f7>", "<f11>"}},
      {"an import left no robot", {{a, b}, {}}, {}},
      {"a robot with the reserved keys", {{reserved, a}, {a}}, {"^<f5>", "<f11>"}},
  };
  for (const Case& c : cases) {
    FakeRegistrar system;
    RobotKeyRegistrations registrations;
    for (const std::vector<Robot>& step : c.m_steps) {
      // Every step builds a fresh store, so Update sees only the robots of that step and must work
      // out what to drop from the keys it already holds.
      RobotStore store;
      for (const Robot& robot : step) store.Append(robot);
      registrations.Update(store, system);
    }
    EXPECT_EQ(system.m_system, c.m_registered) << c.m_what;
    EXPECT_EQ(registrations.Registered(), c.m_registered) << c.m_what;
    // The record and stop keys are never requested or released, not even for robot R, which uses
    // them as its own keys.
    EXPECT_EQ(system.m_touched.count("^!r") + system.m_touched.count("^!s"), 0u) << c.m_what;
  }
}

// A refused key is not counted as registered, so the next Update asks for it again. Clear releases
// everything, including keys registered on a retry.
TEST(RobotKeyRegistrationsTest, ARefusedKeyIsTriedAgainAndClearLetsEveryKeyGo) {
  RobotStore store;
  store.Append(MakeRobot("A", 1, "Ctrl + <F5>", "<F11>"));
  FakeRegistrar system;
  system.m_taken = {"<f11>"};
  RobotKeyRegistrations registrations;
  registrations.Update(store, system);
  EXPECT_EQ(system.m_system, std::set<std::string>({"^<f5>"}));
  system.m_taken.clear();
  registrations.Update(store, system);
  EXPECT_EQ(system.m_system, std::set<std::string>({"^<f5>", "<f11>"}));
  registrations.Clear(system);
  EXPECT_TRUE(system.m_system.empty());
  EXPECT_TRUE(registrations.Registered().empty());
}

// A start key conflicts with any key of another robot. An end key conflicts only with another
// robot's start key. Unticked robots are compared too.
TEST(HotkeyConflictTest, StartKeysAreUniqueAndEndKeysMayBeShared) {
  RobotStore store;
  store.Append(MakeRobot("A", 0, "Ctrl + A", "Ctrl + E"));
  store.Append(MakeRobot("B", 1, "Ctrl + B", "Ctrl + E"));
  store.Append(MakeRobot("NoKeys", 1, "", ""));
  struct Case {
    // -1 matches no robot, so every robot is compared. Any other index leaves that robot's own
    // keys out.
    int m_editedIndex;
    const char* m_text;
    bool m_startTaken;
    bool m_endTaken;
  };
  const Case cases[] = {
      {-1, "ctrl + a", true, true},   // compared without case, disabled robots count
      {-1, "Ctrl + E", true, false},  // another robot's end key
      {-1, "Ctrl + Z", false, false},
      {0, "Ctrl + A", false, false},  // the edited robot's own keys are not compared
      {0, "Ctrl + B", true, true},
      {-1, "", false, false},  // robots without hotkeys never conflict
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsStartKeyTaken(store, c.m_editedIndex, c.m_text), c.m_startTaken) << c.m_text;
    EXPECT_EQ(IsEndKeyTaken(store, c.m_editedIndex, c.m_text), c.m_endTaken) << c.m_text;
  }
}

}  // namespace
