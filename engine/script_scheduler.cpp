// ScriptScheduler: hotkey slots and presses, Adlib's period, waits and the long-wait flag.
#include "engine/script_scheduler.h"

ScriptScheduler::~ScriptScheduler() {
  for (size_t id = 0; id < m_hotkeys.size(); ++id) {
    if (m_hotkeys[id].m_used) m_host.UnregisterHotkey(static_cast<int>(id));
  }
}

void ScriptScheduler::QueuePumpedHotkeys() {
  for (int id : m_pumpedHotkeys) {
    if (m_hotkeyQueue.size() < static_cast<size_t>(kMaxHotkeys)) m_hotkeyQueue.push_back(id);
  }
}

// The first loop looks for a slot already bound to keyCode. Replacing the function keeps the host
// registration, while removing it unregisters the key and resets the slot so it can be reused.
bool ScriptScheduler::SetHotkey(int keyCode, const std::string* function) {
  for (size_t id = 0; id < m_hotkeys.size(); ++id) {
    HotkeySlot& slot = m_hotkeys[id];
    if (!slot.m_used || slot.m_keyCode != keyCode) continue;
    if (function) {
      slot.m_function = *function;
    } else {
      m_host.UnregisterHotkey(static_cast<int>(id));
      slot = HotkeySlot();
    }
    return true;
  }
  // Removing a key that was never set reports false.
  if (!function) return false;
  for (size_t id = 0; id < m_hotkeys.size(); ++id) {
    HotkeySlot& slot = m_hotkeys[id];
    if (slot.m_used) continue;
    // The low 16 bits carry the modifiers and the high bits the virtual key: keyCode 0x00410002
    // registers key 0x41 with modifiers 2. The slot is filled only after the host accepts, so a
    // refused registration leaves it free. When all kMaxHotkeys slots are in use, the loop ends
    // and false is returned.
    if (!m_host.RegisterHotkey(static_cast<int>(id), keyCode & 0xFFFF, keyCode >> 16)) return false;
    slot = {true, keyCode, *function};
    return true;
  }
  return false;
}

const std::string* ScriptScheduler::TakeHotkeyPress() {
  // Precondition: HotkeyPressed() is true, because front() on an empty deque is undefined.
  const int id = m_hotkeyQueue.front();
  m_hotkeyQueue.pop_front();
  // A press queued before SetHotkey cleared its slot yields nullptr.
  if (id < 0 || id >= kMaxHotkeys || !m_hotkeys[static_cast<size_t>(id)].m_used) return nullptr;
  return &m_hotkeys[static_cast<size_t>(id)].m_function;
}

void ScriptScheduler::EnableAdlib(const std::string& function, int periodMs) {
  m_adlib.m_function = function;
  m_adlib.m_lastStart = m_host.TickMs();
  m_adlib.m_period = periodMs > 0 ? static_cast<uint32_t>(periodMs) : 250;
  m_adlib.m_enabled = true;
}

const std::string* ScriptScheduler::StartAdlibIfPeriodPassed() {
  const uint32_t now = m_host.TickMs();
  // Unsigned subtraction stays right across a wrap of the millisecond tick: last start 0xFFFFFF00
  // and now 0x100 give 0x200.
  if (now - m_adlib.m_lastStart < m_adlib.m_period) return nullptr;
  m_adlib.m_lastStart = now;
  m_adlib.m_running = true;
  return &m_adlib.m_function;
}

void ScriptScheduler::StopLongWait() {
  // exchange reads and clears the flag in one step, so when the timer thread and the engine both
  // end the wait, only the caller that saw true runs the stopper.
  if (m_longWaitPending.exchange(false) && m_longWaitStopper) m_longWaitStopper();
}

void ScriptScheduler::BeginWait(const WaitRequest& request, const Variant& result) {
  m_wait.m_request = request;
  m_wait.m_start = m_host.TickMs();
  m_wait.m_result = result;
}

WaitPoll ScriptScheduler::PollWait() {
  const WaitRequest& request = m_wait.m_request;
  m_host.SleepMs(kPollMs);
  // A timeout of 0 means no time limit.
  if (request.m_timeoutMs != 0 && m_host.TickMs() - m_wait.m_start >= request.m_timeoutMs) {
    if (request.m_timeoutGivesZero) m_wait.m_result.SetInt(0);
    return WaitPoll::kDone;
  }
  // Without a condition, the wait ends only by its timeout.
  if (!request.m_poll) return WaitPoll::kPending;
  const WaitPoll poll = request.m_poll(m_wait.m_result);
  // The extra delay follows only a met condition, not a timeout or kFailed.
  if (poll == WaitPoll::kDone && request.m_delayAfter) m_host.SleepMs(m_options.m_winWaitDelay);
  return poll;
}
