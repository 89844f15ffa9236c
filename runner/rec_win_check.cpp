// The recorded-window check: up to 40 searches half a second apart.
#include "runner/rec_win_check.h"

#include <algorithm>

namespace {

constexpr int kAttempts = 40;
constexpr int kAttemptGapMs = 500;

// The walk over the entries before `position`: an earlier entry for the same window (same program
// and instance number) gives the window found for it; the other windows of that program found
// earlier may not be taken for this one.
WindowSearchLimits LimitsFor(const std::vector<RecWinEntry>& entries, std::size_t position) {
  WindowSearchLimits limits;
  const RecWinEntry& wanted = entries[position];
  if (wanted.m_winIndex <= 0) return limits;
  for (std::size_t i = 0; i < position; ++i) {
    const RecWinEntry& earlier = entries[i];
    if (earlier.m_winPath != wanted.m_winPath) continue;
    if (earlier.m_winIndex == wanted.m_winIndex) {
      limits.m_presetMatch = earlier.m_window;
      break;
    }
    std::vector<WindowHandle>& excluded = limits.m_excluded;
    if (std::find(excluded.begin(), excluded.end(), earlier.m_window) == excluded.end()) {
      excluded.push_back(earlier.m_window);
    }
  }
  return limits;
}

}  // namespace

RecWinCheckResult RecWinCheck(ScriptSource& source, int lineNumber, bool useSimilarWin,
                              RecWinDesktop& desktop) {
  using Kind = RecWinCheckResult::Kind;
  const std::optional<int> position = source.WindowOf(lineNumber);
  if (!position) return {};
  std::vector<RecWinEntry>& entries = source.RecWinEntries();
  if (*position < 0 || static_cast<std::size_t>(*position) >= entries.size())
    return {Kind::kEnd, {}, 0};
  const std::size_t n = static_cast<std::size_t>(*position);
  RecWinEntry wanted = entries[n];
  const WindowSearchLimits limits = LimitsFor(entries, n);
  for (int attempt = 1; attempt <= kAttempts; ++attempt) {
    if (desktop.ActivateRecordedWindow(wanted, limits, true) ||
        (useSimilarWin && desktop.ActivateRecordedWindow(wanted, limits, false))) {
      entries[n] = wanted;
      desktop.SettleAfterFound();
      return {};
    }
    if (attempt < kAttempts && !desktop.WaitBetweenAttempts(kAttemptGapMs))
      return {Kind::kEnd, {}, 0};
  }
  return {Kind::kNotFound, RecWinNotFoundText(wanted.m_winTitle, useSimilarWin),
          source.SourceLineOf(lineNumber)};
}

std::string RecWinNotFoundText(const std::string& title, bool useSimilarWin) {
  const char* advice =
      useSimilarWin
          ? "If inputs do not associate with any window, edit the robot and uncheck the option "
            "'Enable RecWin Technology for this robot'."
          : "If the window title changes every time you run the robot, edit the robot and check "
            "the option 'Enable to run with other similar files or window titles'.";
  return "Cannot find window or application titled '" + title +
         "' that was open during recording.\n\n" + advice;
}
