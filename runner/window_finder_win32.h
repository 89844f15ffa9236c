// CWindowFinder: describes the top-level window that holds a window, for the recorder, and finds
// a recorded window again, brings it to the front and puts it back at its recorded rectangle, for
// the recorded-window check. One finder per description or search attempt; user-interface thread.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "runner/window_finder.h"

class CWindowFinder {
 public:
  explicit CWindowFinder(WindowSearchLimits limits = WindowSearchLimits())
      : m_limits(std::move(limits)) {}

  // The recorded description (handle, title, program path or fixed shell name, rectangle) of the
  // top-level window holding `window`; nullopt when there is none or its program is unknown.
  std::optional<RecWinEntry> DescribeWindow(HWND window) const;

  // Finds `entry`'s window (exactly its title, or with `exactOnly` false any window of its
  // program), restores and activates it, moves it to the recorded rectangle and stores its
  // handle in `entry`. True when it was found; the desktop and the shell's bars count as found.
  bool ActivateRecordedWindow(RecWinEntry& entry, bool exactOnly) const;

 private:
  HWND FindWindowOf(const RecWinEntry& entry, bool exactOnly) const;

  WindowSearchLimits m_limits;
};

// The full path of the program that owns `window`; nullopt when it cannot be read.
std::optional<std::string> ProgramPathOf(HWND window);
