// The shared pumped wait on the headless host's fake clock: its time-out in seconds, no limit at
// 0, the WinWaitDelay pause after success, a failing poll, and a stop request ending it at once.
#include <gtest/gtest.h>

#include "builtins/condition_wait.h"
#include "tests/core/engine_test_support.h"

namespace {

struct WaitCase {
  const char* m_name;
  double m_timeoutSeconds;
  uint32_t m_holdsAtMs;  // the condition holds from this time on
  int m_result;
  uint32_t m_minMs, m_maxMs;  // when the wait returned, WinWaitDelay (250) included
};

TEST(ConditionWait, TimeOutsResultsAndTheDelayAfterSuccess) {
  const WaitCase cases[] = {
      {"holds at once", 2, 0, 1, 260, 270},
      {"holds before the limit", 2, 1500, 1, 1750, 1770},
      {"limit first", 2, 60000, 0, 2000, 2020},
      {"fractions of a second", 0.5, 60000, 0, 500, 520},
      {"0 is no limit", 0, 30000, 1, 30250, 30270},
      {"below 0 is no limit", -3, 30000, 1, 30250, 30270},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.m_name);
    ScriptRun run;
    ASSERT_TRUE(run.Load("$x = 1"));
    HeadlessHost& host = run.Host();
    Variant result;
    int polls = 0;
    int status = builtins::WaitForCondition(
        run.Engine(), ExecutionState::kWaitWindowExists, c.m_timeoutSeconds,
        [&] {
          ++polls;
          return host.TickMs() >= c.m_holdsAtMs ? WaitPoll::kDone : WaitPoll::kPending;
        },
        result);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(result.AsInt(), c.m_result);
    EXPECT_GE(host.TickMs(), c.m_minMs);
    EXPECT_LE(host.TickMs(), c.m_maxMs);
    EXPECT_GT(polls, 0);
  }
}

TEST(ConditionWait, StopAndFailingPollsEndTheRun) {
  ScriptRun run;
  ASSERT_TRUE(run.Load("$x = 1"));
  run.Host().At(300, [&] { run.Engine().Stop(); });
  Variant result;
  builtins::WaitForCondition(
      run.Engine(), ExecutionState::kWaitProcessExists, 0, [] { return WaitPoll::kPending; },
      result);
  EXPECT_LT(run.Host().TickMs(), 400u);

  ScriptRun failing;
  ASSERT_TRUE(failing.Load("$x = 1"));
  int polls = 0;
  builtins::WaitForCondition(
      failing.Engine(), ExecutionState::kWaitProcessClose, 0,
      [&] {
        ++polls;
        return WaitPoll::kFailed;
      },
      result);
  EXPECT_EQ(polls, 1);
  EXPECT_LT(failing.Host().TickMs(), 100u);
}

}  // namespace
