// Recorded windows without a desktop: the fixed labels of shell windows, what replaying an entry
// asks for, and which window a search chooses among those it meets.
#include <gtest/gtest.h>

#include <cstdint>

#include "runner/window_finder.h"

namespace {

// Turns a plain number into a WindowHandle, so the tables below can name windows 1, 2 and so on
// and compare the search's choice with them.
WindowHandle Handle(std::uintptr_t value) { return reinterpret_cast<WindowHandle>(value); }

// ShellWindowLabel gives a title and path only to the desktop or to an exactly named shell class.
// A true first argument gives the desktop's label whatever the class, and a class with extra
// characters, such as Shell_TrayWndX, gets no label.
TEST(WindowFinderTest, ShellWindowsHaveFixedLabels) {
  struct Case {
    bool m_isDesktop;
    const char* m_className;
    const char* m_title;  // nullptr: no fixed label
    const char* m_path;
  };
  const Case cases[] = {
      {true, "Progman", "Desktop", "Program Manager"},
      {true, "Notepad", "Desktop",
       "Program Manager"},  // the desktop goes first, whatever its class
      {false, "basebar", "Start Menu", "Start Menu"},
      {false, "WorkerW", "Desktop", "Program Manager"},
      {false, "Shell_TrayWnd", "Task Bar", "Task Bar"},
      {false, "DimmedWindowClass", "Dimmed Desktop", "Dimmed Desktop"},
      {false, "FAKEDESKTOPWCLASS", "Dimmed Desktop", "Dimmed Desktop"},
      {false, "Notepad", nullptr, nullptr},
      {false, "Shell_TrayWndX", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<WindowLabel> label = ShellWindowLabel(c.m_isDesktop, c.m_className);
    ASSERT_EQ(label.has_value(), c.m_title != nullptr) << c.m_className;
    if (!label) continue;
    EXPECT_EQ(label->m_title, c.m_title) << c.m_className;
    EXPECT_EQ(label->m_path, c.m_path) << c.m_className;
  }
  // StartMenuHostLabel compares both title and class without case, but it needs the whole title.
  // "start menu" passes, "Start" does not, and the right title on another class does not either.
  EXPECT_EQ(StartMenuHostLabel("start menu", "dv2controlhost")->m_path, "Start Menu");
  EXPECT_FALSE(StartMenuHostLabel("Start", "DV2ControlHost"));
  EXPECT_FALSE(StartMenuHostLabel("Start Menu", "Notepad"));
}

// KindOfRecordedWindow compares the entry's title and path without case. It names a shell kind
// only when both belong to the same shell window. A shell title paired with another path, even
// another shell window's, counts as an ordinary program window.
TEST(WindowFinderTest, EntriesOfTheShellAskForNoSearch) {
  struct Case {
    const char* m_title;
    const char* m_path;
    RecordedWindowKind m_kind;
  };
  const Case cases[] = {
      {"desktop", "PROGRAM MANAGER", RecordedWindowKind::kDesktop},
      {"Task Bar", "task bar", RecordedWindowKind::kShellWindow},
      {"Start Menu", "Start Menu", RecordedWindowKind::kShellWindow},
      {"Dimmed Desktop", "Dimmed Desktop", RecordedWindowKind::kShellWindow},
      {"Task Bar", "Start Menu", RecordedWindowKind::kProgramWindow},  // title and path must agree
      {"Desktop", "C:\\Windows\\explorer.exe", RecordedWindowKind::kProgramWindow},
  };
  for (const Case& c : cases) {
    RecWinEntry entry;
    entry.m_winTitle = c.m_title;
    entry.m_winPath = c.m_path;
    EXPECT_EQ(KindOfRecordedWindow(entry), c.m_kind) << c.m_title << " / " << c.m_path;
  }
}

// One top-level window as a search meets it.
struct Met {
  std::uintptr_t m_handle;
  const char* m_title;
  const char* m_className;
  const char* m_path;  // nullptr: the path cannot be read
  bool m_visible;
};

class RecordedWindowSearchTest : public ::testing::Test {
 protected:
  RecordedWindowSearchTest() {
    m_wanted.m_winTitle = "a.txt - Notepad";
    m_wanted.m_winPath = "C:\\Windows\\notepad.exe";
  }
  // Meets the windows in order until the search ends; the handles whose paths were read.
  std::vector<std::uintptr_t> Search(RecordedWindowSearch& search,
                                     const std::vector<Met>& windows) {
    std::vector<std::uintptr_t> pathsRead;
    for (const Met& met : windows) {
      // The search reads a path only through this callback, so pathsRead lists exactly the windows
      // whose paths it asked for. A null m_path becomes an empty optional, as an unreadable path
      // would.
      const auto readPath = [&]() -> std::optional<std::string> {
        pathsRead.push_back(met.m_handle);
        if (met.m_path == nullptr) return std::nullopt;
        return std::string(met.m_path);
      };
      // Consider returning false ends the search, so the later windows are never met.
      if (!search.Consider(Handle(met.m_handle), met.m_title, met.m_className, met.m_visible,
                           readPath))
        break;
    }
    return pathsRead;
  }

  RecWinEntry m_wanted;
  WindowSearchLimits m_limits;
};

// Trace: windows 1 and 2 have shell classes and are passed over unread, and 3 is hidden. Window
// 4's path matches only without case and its title differs, so it is the first visible window of
// the program. Window 5 has the title but another path, and 6's path cannot be read. Window 7
// matches both title and path and ends the search, so 8 is never met. Choice(true) takes only the
// exact match; Choice(false) falls back to the first visible window.
TEST_F(RecordedWindowSearchTest, ExactTitleOfTheProgramWinsElseTheFirstVisibleWindowOfIt) {
  const std::vector<Met> windows = {
      {1, "Program Manager", "Progman", "C:\\Windows\\notepad.exe", true},
      {2, "Task", "Shell_TrayWnd", "C:\\Windows\\notepad.exe", true},
      {3, "Default IME", "IME", "C:\\Windows\\notepad.exe", false},
      {4, "b.txt - Notepad", "Notepad", "c:\\windows\\NOTEPAD.EXE", true},
      {5, "a.txt - Notepad", "Notepad", "C:\\Other\\notepad.exe", true},
      {6, "no path", "Notepad", nullptr, true},
      {7, "a.txt - Notepad", "Notepad", "C:\\WINDOWS\\notepad.exe", true},
      {8, "a.txt - Notepad", "Notepad", "C:\\Windows\\notepad.exe", true},
  };
  RecordedWindowSearch search(m_wanted, m_limits);
  const std::vector<std::uintptr_t> pathsRead = Search(search, windows);
  EXPECT_EQ(search.Choice(true), Handle(7));
  EXPECT_EQ(search.Choice(false), Handle(7));
  EXPECT_EQ(pathsRead, (std::vector<std::uintptr_t>{3, 4, 5, 6,
                                                    7}));  // the shell's windows are skipped unread

  RecordedWindowSearch withoutExact(m_wanted, m_limits);
  // With only the first six windows there is no exact match. Choice(true) gives nullptr and
  // Choice(false) gives 4, because hidden window 3 is never taken although its path matches.
  Search(withoutExact, {windows.begin(), windows.begin() + 6});
  EXPECT_EQ(withoutExact.Choice(true), nullptr);
  EXPECT_EQ(withoutExact.Choice(false), Handle(4));  // the hidden window 3 is no stand-in
}

TEST_F(RecordedWindowSearchTest, ExcludedWindowsAreNeverChosenAndAPresetNeedsNoSearch) {
  // An excluded handle is passed over before its path is read. Window 1, though an exact match,
  // yields nothing, which leaves 2 as the only program window.
  m_limits.m_excluded = {Handle(1), nullptr};
  RecordedWindowSearch search(m_wanted, m_limits);
  const std::vector<std::uintptr_t> pathsRead =
      Search(search, {{1, "a.txt - Notepad", "Notepad", "C:\\Windows\\notepad.exe", true},
                      {2, "other", "Notepad", "C:\\Windows\\notepad.exe", true}});
  EXPECT_EQ(pathsRead, (std::vector<std::uintptr_t>{2}));
  EXPECT_EQ(search.Choice(true), nullptr);
  EXPECT_EQ(search.Choice(false), Handle(2));

  // Choice(true) returns a preset match from a search that has met no window.
  m_limits.m_presetMatch = Handle(9);
  RecordedWindowSearch preset(m_wanted, m_limits);
  EXPECT_EQ(preset.Choice(true), Handle(9));
}

}  // namespace
