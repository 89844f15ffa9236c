// Pauses: WAIT blocks, WAITLONG waits on a timer while the engine pumps, DELAY pumps.
#include "builtins/input_clock.h"
#include "builtins/mouse.h"
#include "engine/builtin_context.h"

namespace {

// At the faster speed a robot leaves out its short waits.
bool SkippedAtFasterSpeed(BuiltinContext& context, int ms) {
  return context.SpeedOption() != 0 && ms <= 200;
}

}  // namespace

namespace builtins {

int Wait(BuiltinContext& context, const ArgList& args, Variant&) {
  int ms = ArgInt(args, 0);
  if (!SkippedAtFasterSpeed(context, ms)) context.Services().Get<InputClock>().Delay(ms);
  return 0;
}

// The engine's loop runs no statement while the pending flag is set; the timer or the end of
// the run clears it, and whichever does so first releases the timer.
int WaitLong(BuiltinContext& context, const ArgList& args, Variant&) {
  int ms = ArgInt(args, 0);
  InputClock& clock = context.Services().Get<InputClock>();
  std::atomic<bool>& pending = context.LongWaitPending();
  pending = true;
  if (clock.StartLongWait(ms, pending)) {
    context.SetLongWaitStopper([&clock] { clock.StopLongWait(); });
    return 0;
  }
  // Without a timer it is a WAIT that still keeps the interface alive.
  if (SkippedAtFasterSpeed(context, ms)) return 0;
  return context.Pause(ms);
}

int Delay(BuiltinContext& context, const ArgList& args, Variant&) {
  int ms = ArgInt(args, 0);
  if (ms <= 0) {
    context.Host().SleepMs(0);
    return 0;
  }
  return context.Pause(ms);
}

}  // namespace builtins
