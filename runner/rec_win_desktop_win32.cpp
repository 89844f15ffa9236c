// The recorded-window check's desktop in the program.
#include "runner/rec_win_desktop_win32.h"

#include <windows.h>

#include "builtins/input_clock.h"
#include "runner/window_finder_win32.h"

namespace {

class Win32RecWinDesktop : public RecWinDesktop {
 public:
  explicit Win32RecWinDesktop(ScriptEngine& engine) : m_engine(engine) {}

  bool ActivateRecordedWindow(RecWinEntry& entry, const WindowSearchLimits& limits, bool exactOnly) override {
    return CWindowFinder(limits).ActivateRecordedWindow(entry, exactOnly);
  }
  // The end hotkey and the tray's Exit must stop a run that is looking for a window at once, not
  // after twenty seconds: the pause keeps taking messages.
  bool WaitBetweenAttempts(int ms) override { return m_engine.PauseBetweenLines(ms); }
  void SettleAfterFound() override { PreciseDelay(m_engine.Options().m_winWaitDelay); }
  void ShowNotFound(const std::string& text) override {
    MessageBoxA(nullptr, text.c_str(), "Morvanta Error", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
  }

 private:
  ScriptEngine& m_engine;
};

}  // namespace

std::unique_ptr<RecWinDesktop> CreateRecWinDesktop(ScriptEngine& engine) {
  return std::make_unique<Win32RecWinDesktop>(engine);
}
