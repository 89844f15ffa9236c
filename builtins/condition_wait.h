// The pumped wait shared by the window and process wait built-ins (WINWAIT and its sisters,
// PROCESSWAIT, PROCESSWAITCLOSE): a time-out in seconds, a condition polled every 10 ms while the
// engine keeps pumping messages and running hotkey and Adlib functions. Engine thread only.
#pragma once

#include <functional>

#include "engine/builtin_context.h"

namespace builtins {

// Waits in `state` until `holds` answers kDone; kFailed means it reported an engine message and
// ends the run. `timeoutSeconds` of 0 or less sets no limit. `result` becomes 1 when the
// condition held (the engine then pauses for WinWaitDelay) and 0 when the limit passed first. A
// stop request or the robot's end hotkey ends the wait, and the run, at once. Returns the
// handler status: 0 to go on, 1 when the nesting limit refused the wait (reported).
int WaitForCondition(BuiltinContext& context, ExecutionState state, double timeoutSeconds,
                     std::function<WaitPoll()> holds, Variant& result);

}  // namespace builtins
