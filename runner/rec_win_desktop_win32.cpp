// The recorded-window check's desktop in the program.
#include "runner/rec_win_desktop_win32.h"

#include <windows.h>

#include <utility>

#include "builtins/input_clock.h"
#include "runner/window_finder_win32.h"

namespace {

class Win32RecWinDesktop : public RecWinDesktop {
 public:
  Win32RecWinDesktop(ScriptEngine& engine, ShowNotFoundFunction showNotFound)
      : m_engine(engine), m_showNotFound(std::move(showNotFound)) {}

  bool ActivateRecordedWindow(RecWinEntry& entry, const WindowSearchLimits& limits,
                              bool exactOnly) override {
    return CWindowFinder(limits).ActivateRecordedWindow(entry, exactOnly);
  }
  // The end hotkey and the tray's Exit must stop a run that is looking for a window at once, not
  // after twenty seconds: the pause keeps taking messages.
  bool WaitBetweenAttempts(int ms) override { return m_engine.PauseBetweenLines(ms); }
  void SettleAfterFound() override { PreciseDelay(m_engine.Options().m_winWaitDelay); }
  void ShowNotFound(const std::string& text, int step) override { m_showNotFound(text, step); }

 private:
  ScriptEngine& m_engine;
  ShowNotFoundFunction m_showNotFound;
};

}  // namespace

std::unique_ptr<RecWinDesktop> CreateRecWinDesktop(ScriptEngine& engine,
                                                   ShowNotFoundFunction showNotFound) {
  return std::make_unique<Win32RecWinDesktop>(engine, std::move(showNotFound));
}
