// Scripts whose run was recorded from an earlier engine (the seed corpus, written by
// script_differential_generator) must run exactly as recorded: the same output, the same messages
// at the same line and column, in the same order, and the same globals left. Any difference
// aborts with both records printed. Mutated inputs no longer match their checksum and are run
// like script_fuzz's, for crashes and hangs only.
#include <cstdio>
#include <cstdlib>

#include "differential_entry.h"
#include "recorded_run.h"

namespace {

void ReportDifference(const std::string& script, const std::string& expected,
                      const std::string& actual) {
  size_t line = 1;
  size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) {
    if (expected[at] == '\n') ++line;
    ++at;
  }
  std::fprintf(stderr,
               "The engine no longer runs this script as recorded (records differ from their "
               "line %zu on).\n--- script\n%s--- recorded\n%s--- now\n%s",
               line, script.c_str(), expected.c_str(), actual.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::Entry entry =
      fuzz::ParseEntry(std::string(reinterpret_cast<const char*>(data), size));
  if (fuzz::NamesHarmfulBuiltin(entry.m_script)) return 0;
  // A recorded run ended within the budget, so it is compared as the program runs scripts.
  const fuzz::RecordedRun run = fuzz::RecordRun(
      entry.m_script, entry.m_record ? fuzz::LineBudget::kUncounted : fuzz::LineBudget::kCounted);
  if (entry.m_record && run.m_text != *entry.m_record) {
    ReportDifference(entry.m_script, *entry.m_record, run.m_text);
    std::abort();
  }
  return 0;
}
