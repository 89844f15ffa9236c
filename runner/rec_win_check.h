// The recorded-window check the engine makes before each line while a robot runs with RecWin on:
// before a line recorded in a window, that window is found again (the very one found earlier in
// the run, never one taken for another recorded window of the same program), brought to the
// front and put back where it was. Engine thread only.
#pragma once

#include <string>

#include "runner/script_source.h"
#include "runner/window_finder.h"

// What the check needs of the desktop and of the run. Borrowed for the check's duration.
class RecWinDesktop {
 public:
  virtual ~RecWinDesktop() = default;
  // Finds `entry`'s window within `limits`, activates it, puts it back at its recorded rectangle
  // and stores its handle in `entry`; with `exactOnly` false another window of the same program
  // may stand in. False when no window was found.
  virtual bool ActivateRecordedWindow(RecWinEntry& entry, const WindowSearchLimits& limits,
                                      bool exactOnly) = 0;
  // The pause between two attempts, during which the program stays responsive; false when the
  // run was stopped or the program is quitting meanwhile.
  virtual bool WaitBetweenAttempts(int ms) = 0;
  // The pause that lets a window settle once it was found (the script's window-wait delay).
  virtual void SettleAfterFound() = 0;
  // Tells the user the window was not found before the robot's step `step` (its line number);
  // the check's caller decides whether to.
  virtual void ShowNotFound(const std::string& text, int step) = 0;
};

// What the check found before a line.
struct RecWinCheckResult {
  enum class Kind {
    kRun,       // the line may run: its window is at the front, or it has none
    kEnd,       // the run ends without a word: stopped during the search, or no such entry
    kNotFound,  // the window did not come in time
  };
  Kind m_kind = Kind::kRun;
  std::string m_text;  // kNotFound: what to tell the user
  int m_step = 0;      // kNotFound: the robot's step, its line number as the editor counts
};

// Looks for line `lineNumber`'s window. Stores the window found in the line's entry of `source`,
// so that later lines recorded in that window reuse it.
RecWinCheckResult RecWinCheck(ScriptSource& source, int lineNumber, bool useSimilarWin,
                              RecWinDesktop& desktop);

// The text shown when the window was not found in time.
std::string RecWinNotFoundText(const std::string& title, bool useSimilarWin);
