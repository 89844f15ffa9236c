// The rules for describing and finding recorded windows that need no desktop: the fixed
// descriptions of the shell's own windows, what replaying an entry asks for, and the choice among
// the top-level windows met in a search. CWindowFinder (window_finder_win32.h) applies them to the
// real windows. Pure values; single-threaded use.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "robot/rec_win_entry.h"

// A recorded window's title and program path; for shell windows a fixed pair of names.
struct WindowLabel {
  std::string m_title;
  std::string m_path;
};

// The fixed label of a shell window, by its class name (without regard to case); `isDesktop` for
// the desktop window itself or the window titled "Program Manager". nullopt for other windows.
std::optional<WindowLabel> ShellWindowLabel(bool isDesktop, const std::string& className);
// A program's window that is in fact the Start menu: labelled as such instead of by its program.
std::optional<WindowLabel> StartMenuHostLabel(const std::string& title,
                                              const std::string& className);

enum class RecordedWindowKind {
  kDesktop,        // replayed by showing the desktop
  kShellWindow,    // task bar, Start menu, dimmed desktop: nothing to bring back
  kProgramWindow,  // searched by program path and title
};
RecordedWindowKind KindOfRecordedWindow(const RecWinEntry& entry);

// What one search may not choose, and the window it takes without searching.
struct WindowSearchLimits {
  std::vector<WindowHandle> m_excluded;
  WindowHandle m_presetMatch = nullptr;  // none: search
};

// One search among the top-level windows, met front to back: the first window of the wanted
// program with exactly the wanted title, and the first visible one of that program with any title.
class RecordedWindowSearch {
 public:
  using PathReader = std::function<std::optional<std::string>()>;

  RecordedWindowSearch(const RecWinEntry& wanted, const WindowSearchLimits& limits);

  // Takes the next window; `programPath` is read only when the window is a candidate. False once
  // the exact match is found and the search is over.
  bool Consider(WindowHandle window, const std::string& title, const std::string& className,
                bool visible, const PathReader& programPath);
  // The exact match, else with `exactOnly` false the similar one; nullptr when there is none.
  WindowHandle Choice(bool exactOnly) const;

 private:
  const RecWinEntry& m_wanted;
  const WindowSearchLimits& m_limits;
  WindowHandle m_exactMatch = nullptr;
  WindowHandle m_similarMatch = nullptr;
};
