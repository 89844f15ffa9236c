// ScriptScheduler: what is due between a script's lines: presses of the script's hotkeys, its
// Adlib function and the wait in progress (its time limit and its condition). It registers the
// hotkeys with the host and pumps the host's messages; the engine runs the functions it names.
// Held by the engine; it borrows the host and the engine's options, which outlive it. Engine
// thread only, except the long-wait flag, which a timer thread may clear.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/host.h"
#include "engine/options.h"
#include "engine/variant.h"
#include "engine/wait_request.h"

class ScriptScheduler {
 public:
  static constexpr int kMaxHotkeys = 64;
  static constexpr int kPollMs = 10;  // the sleep between two looks at what is due

  // A wait in progress: what was asked, when it began, and its result so far.
  struct ActiveWait {
    WaitRequest m_request;
    uint32_t m_start = 0;
    Variant m_result;
  };

  ScriptScheduler(EngineHost& host, const EngineOptions& options)
      : m_host(host), m_options(options), m_hotkeys(kMaxHotkeys) {}
  // Unregisters the hotkeys still set.
  ~ScriptScheduler();
  ScriptScheduler(const ScriptScheduler&) = delete;
  ScriptScheduler& operator=(const ScriptScheduler&) = delete;

  // Takes every pending message, queuing the script hotkeys pressed; true when a quit request
  // was taken. Inline: the engine pumps before every line, and a hotkey is seldom pressed.
  bool PumpMessages() {
    m_pumpedHotkeys.clear();
    const bool quit = m_host.PumpMessages(m_pumpedHotkeys);
    if (!m_pumpedHotkeys.empty()) QueuePumpedHotkeys();
    return quit;
  }

  // HOTKEYSET: sets or replaces (`function`) or removes (nullptr) the function of `keyCode`
  // (modifiers | virtualKey << 16). True when the key was found, or newly registered.
  bool SetHotkey(int keyCode, const std::string* function);
  bool HotkeyPressed() const { return !m_hotkeyQueue.empty(); }
  // Nothing asks for a turn before the next line: no hotkey pressed, no long wait, no Adlib.
  bool Idle() const { return m_hotkeyQueue.empty() && !m_longWaitPending && !m_adlib.m_enabled; }
  // Takes the oldest press: its key's function, or nullptr when the key was removed since.
  const std::string* TakeHotkeyPress();

  // `function` is a user function's upper-case name; a period of 0 or less means 250 ms.
  void EnableAdlib(const std::string& function, int periodMs);
  void DisableAdlib() { m_adlib.m_enabled = false; }
  // The Adlib function once its period has passed since it last started; it counts as running
  // from then until AdlibFinished, and is not due meanwhile. nullptr when it is not due.
  const std::string* StartDueAdlib() {
    return m_adlib.m_enabled && !m_adlib.m_running ? StartAdlibIfPeriodPassed() : nullptr;
  }
  void AdlibFinished() { m_adlib.m_running = false; }

  // Set while a long wait's timer runs; no line runs meanwhile.
  std::atomic<bool>& LongWaitPending() { return m_longWaitPending; }
  // Called when the run ends while a long wait is pending, to stop its timer.
  void SetLongWaitStopper(std::function<void()> stopper) { m_longWaitStopper = std::move(stopper); }
  // Ends a pending long wait and stops its timer.
  void StopLongWait();

  // Starts timing `request`, whose result is `result` until a poll changes it.
  void BeginWait(const WaitRequest& request, const Variant& result);
  // Sleeps one poll interval, then looks at the wait: kDone once its time is up or its condition
  // holds (after WinWaitDelay where asked), kFailed when the condition reported a message.
  WaitPoll PollWait();
  // The wait in progress; a hotkey or Adlib function that interrupts it keeps it aside meanwhile.
  ActiveWait& CurrentWait() { return m_wait; }

 private:
  struct HotkeySlot {
    bool m_used = false;
    int m_keyCode = 0;
    std::string m_function;
  };
  struct Adlib {
    std::string m_function;
    bool m_enabled = false;
    bool m_running = false;
    uint32_t m_lastStart = 0;
    uint32_t m_period = 250;
  };

  void QueuePumpedHotkeys();
  const std::string* StartAdlibIfPeriodPassed();

  EngineHost& m_host;
  const EngineOptions& m_options;
  std::vector<HotkeySlot> m_hotkeys;
  std::deque<int> m_hotkeyQueue;
  std::vector<int> m_pumpedHotkeys;
  Adlib m_adlib;
  ActiveWait m_wait;
  std::atomic<bool> m_longWaitPending{false};
  std::function<void()> m_longWaitStopper;
};
