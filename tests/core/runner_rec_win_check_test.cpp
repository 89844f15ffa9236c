// The recorded-window check before each line: which lines are checked, the 40 attempts and their
// pauses, the similar-window route, the two messages, stopping during the search, and which
// windows a search may take when one program had several recorded windows.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "runner/rec_win_check.h"

namespace {

// Casts a plain integer to a WindowHandle so tests can tell fake windows apart by value; no real
// window sits behind any of them.
WindowHandle Handle(std::uintptr_t value) { return reinterpret_cast<WindowHandle>(value); }

// Builds a recorded-window entry with only the index, title and path set; the title is what the
// not-found message quotes.
RecWinEntry Entry(int winIndex, const char* title, const char* path) {
  RecWinEntry entry;
  entry.m_winIndex = winIndex;
  entry.m_winTitle = title;
  entry.m_winPath = path;
  return entry;
}

// Answers searches through m_find (nullptr: nothing found) and records what it was asked.
class FakeDesktop : public RecWinDesktop {
 public:
  // Every call is logged with its exactOnly flag and limits before m_find is asked, so attempts
  // are counted even when nothing is found; a found handle is stored in the entry, which is how
  // tests see the window kept for the run.
  bool ActivateRecordedWindow(RecWinEntry& entry, const WindowSearchLimits& limits,
                              bool exactOnly) override {
    m_searches.push_back({exactOnly, limits});
    const WindowHandle found = m_find ? m_find(entry, limits, exactOnly) : nullptr;
    if (found != nullptr) entry.m_window = found;
    return found != nullptr;
  }
  // Adds up the pause time and returns false on the m_stopAtWait-th wait, which the check treats
  // as the run being stopped; with m_stopAtWait at 0 the counter, which starts at 1, never
  // matches.
  bool WaitBetweenAttempts(int ms) override {
    m_waitedMs += ms;
    return ++m_waits != m_stopAtWait;
  }
  void SettleAfterFound() override { ++m_settles; }
  // The check hands its message back in the result instead of showing it, so any call here fails
  // the test.
  void ShowNotFound(const std::string&, int) override { ADD_FAILURE() << "the caller shows it"; }

  struct Search {
    bool m_exactOnly;
    WindowSearchLimits m_limits;
  };
  std::function<WindowHandle(const RecWinEntry&, const WindowSearchLimits&, bool exactOnly)> m_find;
  std::vector<Search> m_searches;
  int m_waits = 0;
  int m_waitedMs = 0;
  int m_stopAtWait = 0;  // the wait during which the run is stopped; 0: never
  int m_settles = 0;
};

class RecWinCheckTest : public ::testing::Test {
 protected:
  RecWinCheckTest() : m_source(std::vector<std::string>{}) {
    // Lines 1 and 2 were recorded in entry 0, line 3 has no window, line 4 names a missing entry.
    for (int line = 1; line <= 4; ++line) m_source.AddLine("$x = 1", line, 0);
    m_source.BuildLineArray();
    m_source.MapWindow(1, 0);
    m_source.MapWindow(2, 0);
    m_source.MapWindow(4, 3);
    m_source.RecWinEntries() = {Entry(1, "a.txt - Notepad", "C:\\notepad.exe")};
  }
  // True when the line may run; the texts of windows not found are kept in m_messages.
  bool Check(int line, bool useSimilarWin = false) {
    // Fresh call per line; the fake desktop and m_messages keep accumulating across calls within
    // one test.
    const RecWinCheckResult result = RecWinCheck(m_source, line, useSimilarWin, m_desktop);
    if (result.m_kind == RecWinCheckResult::Kind::kNotFound) m_messages.push_back(result.m_text);
    return result.m_kind == RecWinCheckResult::Kind::kRun;
  }

  ScriptSource m_source;
  FakeDesktop m_desktop;
  std::vector<std::string> m_messages;
};

TEST_F(RecWinCheckTest, LinesWithoutAWindowRunUncheckedAndAMissingEntryEndsSilently) {
  EXPECT_TRUE(Check(3));
  EXPECT_TRUE(Check(99));
  EXPECT_FALSE(Check(4));
  EXPECT_TRUE(m_desktop.m_searches.empty());
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(RecWinCheckTest, AWindowFoundAfterSomeAttemptsIsKeptForTheRun) {
  int attempts = 0;
  m_desktop.m_find = [&](const RecWinEntry&, const WindowSearchLimits&, bool) {
    // Found on the third attempt, so two pauses come before it: 1000 ms in total means each pause
    // is 500 ms.
    return ++attempts == 3 ? Handle(0x70) : nullptr;
  };
  EXPECT_TRUE(Check(1));
  EXPECT_EQ(m_desktop.m_waitedMs, 1000);
  EXPECT_EQ(m_desktop.m_settles, 1);
  EXPECT_EQ(m_source.RecWinEntries()[0].m_window, Handle(0x70));
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(RecWinCheckTest, FortyAttemptsThenTheMessageThatFitsTheSimilarWindowsSwitch) {
  // Without the switch there is one exact search per attempt: 40 searches and 39 waits, since no
  // wait follows the last attempt.
  EXPECT_FALSE(Check(1, false));
  EXPECT_EQ(m_desktop.m_searches.size(), 40u);
  EXPECT_EQ(m_desktop.m_waits, 39);
  EXPECT_EQ(m_desktop.m_settles, 0);
  ASSERT_EQ(m_messages.size(), 1u);
  EXPECT_EQ(m_messages[0],
            "Cannot find window or application titled 'a.txt - Notepad' that was open during "
            "recording.\n\n"
            "If the window title changes every time you run the robot, edit the robot and check "
            "the option "
            "'Enable to run with other similar files or window titles'.");

  // Reset the fake so the counts for the switched run start from zero.
  m_desktop = FakeDesktop();
  m_messages.clear();
  EXPECT_FALSE(Check(1, true));
  // With the switch each attempt makes two searches, exact then not exact, so 40 attempts give 80
  // searches.
  ASSERT_EQ(m_desktop.m_searches.size(), 80u);  // exact first, then any window of the program
  EXPECT_TRUE(m_desktop.m_searches[0].m_exactOnly);
  EXPECT_FALSE(m_desktop.m_searches[1].m_exactOnly);
  ASSERT_EQ(m_messages.size(), 1u);
  EXPECT_EQ(m_messages[0],
            "Cannot find window or application titled 'a.txt - Notepad' that was open during "
            "recording.\n\n"
            "If inputs do not associate with any window, edit the robot and uncheck the option "
            "'Enable RecWin Technology for this robot'.");
}

TEST_F(RecWinCheckTest, TheSimilarRouteIsTakenOnlyWithTheSwitch) {
  // The exact search always fails and the looser one finds 0x80, so the first attempt succeeds
  // with no wait.
  m_desktop.m_find = [](const RecWinEntry&, const WindowSearchLimits&, bool exactOnly) {
    return exactOnly ? nullptr : Handle(0x80);
  };
  EXPECT_TRUE(Check(1, true));
  EXPECT_EQ(m_source.RecWinEntries()[0].m_window, Handle(0x80));
  EXPECT_EQ(m_desktop.m_waits, 0);
}

TEST_F(RecWinCheckTest, StoppingDuringTheSearchEndsItWithoutAMessage) {
  // Searches 1 and 2 are each followed by a wait that passes; the third wait reports the stop, so
  // 3 searches are made and nothing is reported.
  m_desktop.m_stopAtWait = 3;
  EXPECT_FALSE(Check(1));
  EXPECT_EQ(m_desktop.m_searches.size(), 3u);
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(RecWinCheckTest, SeveralWindowsOfOneProgramAreToldApart) {
  // Positions: 0 notepad #1, 1 calc #1, 2 notepad #2, 3 notepad #1 again, 4 notepad #3, 5 without a
  // number.
  m_source.RecWinEntries() = {Entry(1, "a", "C:\\notepad.exe"), Entry(1, "c", "C:\\calc.exe"),
                              Entry(2, "b", "C:\\notepad.exe"), Entry(1, "a", "C:\\notepad.exe"),
                              Entry(3, "d", "C:\\notepad.exe"), Entry(0, "e", "C:\\notepad.exe")};
  for (int position = 0; position < 6; ++position) {
    m_source.AddLine("$x = 1", 10 + position, 0);
    m_source.BuildLineArray();
    m_source.MapWindow(m_source.LineCount(), position);
  }
  // Returns the preset match when one is given; otherwise the handle is 0x100 plus the title's
  // first character, so each title gives its own window.
  m_desktop.m_find = [](const RecWinEntry& entry, const WindowSearchLimits& limits, bool) {
    if (limits.m_presetMatch != nullptr) return limits.m_presetMatch;
    return Handle(0x100 + static_cast<std::uintptr_t>(entry.m_winTitle[0]));
  };
  for (int line = 5; line <= 10; ++line) ASSERT_TRUE(Check(line)) << line;
  const std::vector<FakeDesktop::Search>& searches = m_desktop.m_searches;
  ASSERT_EQ(searches.size(), 6u);
  // Notepad #2 must not take the window already found for notepad #1; the calc window is not
  // excluded because it belongs to another program.
  EXPECT_EQ(searches[2].m_limits.m_excluded, std::vector<WindowHandle>{Handle(0x100 + 'a')});
  EXPECT_EQ(searches[2].m_limits.m_presetMatch, nullptr);
  EXPECT_EQ(searches[3].m_limits.m_presetMatch,
            Handle(0x100 + 'a'));  // the very window found before
  // Notepad #3 excludes the windows found for both #1 and #2.
  EXPECT_EQ(searches[4].m_limits.m_excluded,
            (std::vector<WindowHandle>{Handle(0x100 + 'a'), Handle(0x100 + 'b')}));
  // An entry numbered 0 excludes no window.
  EXPECT_TRUE(searches[5].m_limits.m_excluded.empty());
  // The second notepad #1 entry ends up with the same window as the first.
  EXPECT_EQ(m_source.RecWinEntries()[3].m_window, Handle(0x100 + 'a'));
}

}  // namespace
