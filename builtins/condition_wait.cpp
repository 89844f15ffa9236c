// The pumped wait shared by the window and process wait built-ins.
#include "builtins/condition_wait.h"

#include <cmath>
#include <cstdint>

namespace builtins {

namespace {

// Seconds to the engine's millisecond limit, saturating instead of wrapping; 0 is no limit.
uint32_t TimeoutMs(double seconds) {
  if (!(seconds > 0)) return 0;
  double ms = std::ceil(seconds * 1000.0);
  return ms >= static_cast<double>(UINT32_MAX) ? UINT32_MAX : static_cast<uint32_t>(ms);
}

}  // namespace

int WaitForCondition(BuiltinContext& context, ExecutionState state, double timeoutSeconds,
                     std::function<WaitPoll()> holds, Variant& result) {
  WaitRequest request;
  request.m_state = state;
  request.m_timeoutMs = TimeoutMs(timeoutSeconds);
  request.m_timeoutGivesZero = true;
  request.m_delayAfter = true;
  request.m_poll = [holds = std::move(holds)](Variant&) { return holds(); };
  result.SetInt(1);
  return context.Wait(request, result);
}

}  // namespace builtins
