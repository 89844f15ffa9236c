// Timing and memory built-ins: the performance-counter timer and the memory figures.
#include <cstdint>

#include "builtins/counters_services.h"
#include "builtins/feedback.h"
#include "engine/builtin_context.h"

namespace builtins {

namespace {

// The load percentage first, then six byte figures given in kilobytes.
constexpr int kMemoryFigureCount = 7;

int ReportNoCounter(BuiltinContext& context) {
  return context.ReportError(kMessageNoCounter, BuiltinContext::kNoColumn);
}

}  // namespace

int TimerInit(BuiltinContext& context, const ArgList&, Variant& result) {
  int64_t now = 0;
  if (!context.Services().Get<SystemCounters>().PerformanceCounter(now))
    return ReportNoCounter(context);
  // Raw counter ticks; only TIMERDIFF, with the frequency, turns them into time.
  result.SetDouble(static_cast<double>(now));
  return 0;
}

int TimerDiff(BuiltinContext& context, const ArgList& args, Variant& result) {
  SystemCounters& counters = context.Services().Get<SystemCounters>();
  int64_t now = 0;
  int64_t frequency = 0;
  // A zero frequency would divide by zero, so it counts as no counter.
  if (!counters.PerformanceFrequency(frequency) || frequency <= 0 ||
      !counters.PerformanceCounter(now)) {
    return ReportNoCounter(context);
  }
  // Ticks since the start over ticks per second, times 1000: a start of 1000000, a count of
  // 1500000 and a frequency of 10000000 give 50 ms.
  result.SetDouble((static_cast<double>(now) - args[0].AsDouble()) /
                   static_cast<double>(frequency) * 1000.0);
  return 0;
}

int MemGetStats(BuiltinContext& context, const ArgList&, Variant& result) {
  MemoryFigures figures;
  if (!context.Services().Get<SystemCounters>().Memory(figures)) {
    // On failure the result is left as it was and only the error code tells.
    context.SetErrorCode(1);
    return 0;
  }
  const uint64_t bytes[] = {figures.m_totalPhysical, figures.m_availablePhysical,
                            figures.m_totalPageFile, figures.m_availablePageFile,
                            figures.m_totalVirtual,  figures.m_availableVirtual};
  static_assert(1 + sizeof(bytes) / sizeof(bytes[0]) == kMemoryFigureCount,
                "load plus six byte figures");
  result.CreateArray({kMemoryFigureCount});
  result.Element({0})->SetInt(figures.m_loadPercent);
  for (int i = 1; i < kMemoryFigureCount; ++i) {
    // Bytes become kilobytes, so 8589934592 bytes of total physical memory give 8388608.
    result.Element({i})->SetDouble(static_cast<double>(bytes[i - 1]) / 1024.0);
  }
  return 0;
}

}  // namespace builtins
