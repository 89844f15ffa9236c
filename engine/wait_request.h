// What a waiting built-in asks of the engine, and the states the engine is in between lines. Plain
// values, copied by whoever asks; the poll runs on the engine thread.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/variant.h"

// The engine's state between lines: running, ended, or waiting for one of these.
enum class ExecutionState {
  kRunning = 0,
  kEnded = 1,
  kPausing = 2,
  kWaitWindowExists = 3,
  kWaitWindowClose = 4,
  kWaitWindowActive = 5,
  kWaitWindowNotActive = 6,
  kWaitProgram = 7,
  kWaitProcessExists = 8,
  kWaitProcessClose = 9,
  kWaitImage = 10,
};

enum class WaitPoll { kPending, kDone, kFailed };

// What a waiting built-in asks of the engine. The engine sleeps 10 ms per poll, pumping messages
// and running hotkey and Adlib functions in between.
struct WaitRequest {
  ExecutionState m_state = ExecutionState::kPausing;
  uint32_t m_timeoutMs = 0;         // 0: no limit
  bool m_timeoutGivesZero = false;  // the result becomes 0 when the limit passes
  bool m_delayAfter = false;        // pause for WinWaitDelay once the condition holds
  // Tests the condition; null for a plain pause. kDone may set the result; kFailed means the
  // poll reported an engine message.
  std::function<WaitPoll(Variant& result)> m_poll;
};
