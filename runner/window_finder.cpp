// Describing and choosing recorded windows, without the desktop.
#include "runner/window_finder.h"

#include <algorithm>

#include "base/text_util.h"

namespace {

// Each label is {title, path}; for shell windows the path slot holds a fixed name, not a program
// file.
const WindowLabel kDesktopLabel{"Desktop", "Program Manager"};
const WindowLabel kStartMenuLabel{"Start Menu", "Start Menu"};
const WindowLabel kTaskBarLabel{"Task Bar", "Task Bar"};
const WindowLabel kDimmedDesktopLabel{"Dimmed Desktop", "Dimmed Desktop"};

// The shell classes in the order they are tested.
struct ShellClass {
  // The class names are matched in array order and the first match wins.
  const char* m_className;
  // A reference to one of the label constants above, so entries share those labels rather than
  // holding copies.
  const WindowLabel& m_label;
};
// Two class names map to the same dimmed-desktop label.
const ShellClass kShellClasses[] = {
    {"BaseBar", kStartMenuLabel},
    {"WorkerW", kDesktopLabel},
    {"Shell_TrayWnd", kTaskBarLabel},
    {"DimmedWindowClass", kDimmedDesktopLabel},
    {"FakeDesktopWClass", kDimmedDesktopLabel},
};

// An entry carries a label only when both its path and its title match, each compared without
// case.
bool Labelled(const RecWinEntry& entry, const WindowLabel& label) {
  return EqualsNoCase(entry.m_winPath, label.m_path) &&
         EqualsNoCase(entry.m_winTitle, label.m_title);
}

}  // namespace

std::optional<WindowLabel> ShellWindowLabel(bool isDesktop, const std::string& className) {
  // The desktop flag is decided before any class test, so the desktop is never labelled by its
  // class.
  if (isDesktop) return kDesktopLabel;
  for (const ShellClass& shell : kShellClasses) {
    if (EqualsNoCase(className, shell.m_className)) return shell.m_label;
  }
  return std::nullopt;
}

std::optional<WindowLabel> StartMenuHostLabel(const std::string& title,
                                              const std::string& className) {
  // Both the title and the host class must match; a program window that only has the title keeps
  // its program's label.
  if (EqualsNoCase(title, "Start Menu") && EqualsNoCase(className, "DV2ControlHost"))
    return kStartMenuLabel;
  return std::nullopt;
}

RecordedWindowKind KindOfRecordedWindow(const RecWinEntry& entry) {
  // The desktop is tested first, so it never falls into the shell-window kind.
  if (Labelled(entry, kDesktopLabel)) return RecordedWindowKind::kDesktop;
  if (Labelled(entry, kTaskBarLabel) || Labelled(entry, kStartMenuLabel) ||
      Labelled(entry, kDimmedDesktopLabel)) {
    return RecordedWindowKind::kShellWindow;
  }
  // Every other entry is searched for among the real windows by program path and title.
  return RecordedWindowKind::kProgramWindow;
}

RecordedWindowSearch::RecordedWindowSearch(const RecWinEntry& wanted,
                                           const WindowSearchLimits& limits)
    : m_wanted(wanted), m_limits(limits) {}

bool RecordedWindowSearch::Consider(WindowHandle window, const std::string& title,
                                    const std::string& className, bool visible,
                                    const PathReader& programPath) {
  const std::vector<WindowHandle>& excluded = m_limits.m_excluded;
  // Excluded windows are passed over, and returning true keeps the enumeration going.
  if (std::find(excluded.begin(), excluded.end(), window) != excluded.end()) return true;
  // The desktop and the task bar are skipped before their program path is read; unlike
  // ShellWindowLabel, these two comparisons are case-sensitive.
  if (title == "Program Manager" || className == "Shell_TrayWnd") return true;
  // The path is read only after the cheap tests; a window whose path cannot be read is passed
  // over.
  const std::optional<std::string> path = programPath();
  if (!path || !EqualsNoCase(*path, m_wanted.m_winPath)) return true;
  // The title must match with case; only the path ignores case. Returning false ends the
  // enumeration.
  if (title == m_wanted.m_winTitle) {
    m_exactMatch = window;
    return false;
  }
  // A hidden window of the program (an input-method or tool window) is no stand-in: replaying
  // would show it and move it over the screen.
  if (m_similarMatch == nullptr && visible) m_similarMatch = window;
  return true;
}

WindowHandle RecordedWindowSearch::Choice(bool exactOnly) const {
  // A preset match wins even when `exactOnly` is set; with `exactOnly` set and no exact match, the
  // result is nullptr.
  if (m_limits.m_presetMatch != nullptr) return m_limits.m_presetMatch;
  if (m_exactMatch != nullptr || exactOnly) return m_exactMatch;
  return m_similarMatch;
}
