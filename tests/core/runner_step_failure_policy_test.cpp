// A robot's failure policy applied by the real engine on the fake clock: each choice, retries
// that succeed late or run out, a tag that is gone, failures inside loops and If blocks, and the
// failures the policy leaves alone.
#include "runner/step_failure_policy.h"

#include <memory>
#include <string>
#include <vector>

#include "tests/core/engine_test_support.h"

namespace {

// The error every failing line here raises, because it reads $ready before it exists.
constexpr char kUndeclared[] = "Variable used without being declared.";

// Every policy built here waits one second between retries, so retry timings come in whole seconds
// of the fake clock.
FailurePolicy Policy(FailureAction action, int retries = 0, const std::string& tag = {}) {
  FailurePolicy policy;
  policy.m_action = action;
  policy.m_retries = retries;
  policy.m_retryGapSeconds = 1;
  policy.m_tag = tag;
  return policy;
}

class StepFailurePolicyTest : public ::testing::Test {
 protected:
  // Runs `lines` under `policy`; $ready (which the failing lines read) comes into being at
  // `readyAtMs` on the run's clock, if at all.
  void Run(const std::vector<std::string>& lines, const FailurePolicy& policy, int readyAtMs = -1) {
    // Connects the policy to the engine: waits go through PauseBetweenLines, jumps through
    // GotoLine, and each handled failure is appended to m_handled.
    StepFailurePolicy handler(
        policy, [this](int ms) { return m_script->Engine().PauseBetweenLines(ms); },
        [this](const std::string& target) { return m_script->Engine().GotoLine(target); },
        [this](const HandledFailure& failure) { m_handled.push_back(failure); });
    ScriptRun& script = *m_script;
    script.Engine().SetStepFailureHandler(&handler);
    // Assigns READY on the fake clock at readyAtMs, so tries before then fail and the first try
    // after it succeeds.
    if (readyAtMs >= 0) {
      script.Host().At(static_cast<uint32_t>(readyAtMs), [&script] {
        script.Engine().Variables().Assign("READY", Variant::FromInt(1),
                                           VariableTable::Mode::kGlobal);
      });
    }
    ASSERT_TRUE(script.Load(lines));
    script.Execute();
    // The engine keeps a pointer to the local handler, so it is cleared before the handler goes
    // out of scope.
    script.Engine().SetStepFailureHandler(nullptr);
  }

  std::vector<std::string> Actions() const {
    std::vector<std::string> actions;
    for (const HandledFailure& failure : m_handled) actions.push_back(failure.m_action);
    return actions;
  }

  std::unique_ptr<ScriptRun> m_script = std::make_unique<ScriptRun>();
  std::vector<HandledFailure> m_handled;
};

TEST_F(StepFailurePolicyTest, EachChoiceDecidesWhatRunsAfterAFailedStep) {
  struct Case {
    const char* m_label;
    FailurePolicy m_policy;
    int m_readyAtMs;
    std::vector<std::string> m_lines;
    const char* m_ran;  // the globals set, in line order, joined by commas
    std::vector<std::string> m_actions;
    bool m_box;
    uint32_t m_clockMs;  // the time the run took
  };
  const std::vector<std::string> straight = {"$ran = 'a'", "$x = $ready", "$ran = $ran & 'b'",
                                             "TAG $later", "$ran = $ran & 'c'"};
  // Retry timings are traced on the one-second gap. With READY at 1500, tries at 0 and 1000 fail
  // and the one at 2000 succeeds, giving "retried 2 times" and 2000 ms. With two retries and no
  // READY, tries at 0, 1000 and 2000 all fail and a box shows. In the loop with READY at 2500, i=1
  // succeeds at 3000 after three retries. A failure inside a function keeps its box even under
  // skip.
  const Case cases[] = {
      {"stop", Policy(FailureAction::kStop), -1, straight, "a", {}, true, 0},
      {"skip", Policy(FailureAction::kSkip), -1, straight, "abc", {"skipped"}, false, 0},
      {"goto",
       Policy(FailureAction::kGoto, 0, "later"),
       -1,
       straight,
       "ac",
       {"went to TAG later"},
       false,
       0},
      {"retry that succeeds on the third try",
       Policy(FailureAction::kRetry, 3),
       1500,
       straight,
       "abc",
       {"retried 2 times"},
       false,
       2000},
      {"retries exhausted", Policy(FailureAction::kRetry, 2), -1, straight, "a", {}, true, 2000},
      {"no retries", Policy(FailureAction::kRetry, 0), -1, straight, "a", {}, true, 0},
      {"a tag that is gone",
       Policy(FailureAction::kGoto, 0, "gone"),
       -1,
       straight,
       "a",
       {},
       true,
       0},
      {"a failure inside a function keeps its box",
       Policy(FailureAction::kSkip),
       -1,
       {"$ran = 'a'", "Fails()", "$ran = $ran & 'b'", "Func Fails()", "$x = $ready", "EndFunc"},
       "a",
       {},
       true,
       0},
      {"skip inside a loop goes on inside it",
       Policy(FailureAction::kSkip),
       -1,
       {"$ran = ''", "For $i = 1 To 3", "$x = $ready", "$ran = $ran & $i", "Next",
        "$ran = $ran & 'end'"},
       "123end",
       {"skipped", "skipped", "skipped"},
       false,
       0},
      {"retry inside a loop reruns the line",
       Policy(FailureAction::kRetry, 5),
       2500,
       {"$ran = ''", "For $i = 1 To 2", "$ran = $ran & $i", "$x = $ready", "Next"},
       "12",
       {"retried 3 times"},
       false,
       3000},
      {"goto leaves the loop",
       Policy(FailureAction::kGoto, 0, "out"),
       -1,
       {"$ran = ''", "For $i = 1 To 3", "$ran = $ran & $i", "$x = $ready", "Next", "TAG $out",
        "$ran = $ran & 'out'"},
       "1out",
       {"went to TAG out"},
       false,
       0},
      {"skip inside an If goes on inside it",
       Policy(FailureAction::kSkip),
       -1,
       {"If 1 Then", "$x = $ready", "$ran = 'in'", "Else", "$ran = 'else'", "EndIf",
        "$ran = $ran & 'after'"},
       "inafter",
       {"skipped"},
       false,
       0},
      {"skipping a failed If skips its block",
       Policy(FailureAction::kSkip),
       -1,
       {"$ran = 'a'", "If $ready Then", "$ran = $ran & 'in'", "Else", "$ran = $ran & 'else'",
        "EndIf", "$ran = $ran & 'after'"},
       "aafter",
       {"skipped"},
       false,
       0},
      {"skipping a failed While leaves its loop",
       Policy(FailureAction::kSkip),
       -1,
       {"$ran = ''", "Dim $open[2]", "$n = 0", "While $open[$n] = 0", "$n = $n + 1", "Wend",
        "$ran = $ran & $n", "ExitLoop"},
       "2",
       {"skipped", "skipped"},
       false,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.m_label);
    m_script = std::make_unique<ScriptRun>();
    m_handled.clear();
    Run(c.m_lines, c.m_policy, c.m_readyAtMs);
    ScriptRun& script = *m_script;
    // A run that never set RAN counts as having set nothing.
    EXPECT_EQ(script.Has("RAN") ? script.Text("RAN") : "", c.m_ran);
    EXPECT_EQ(Actions(), c.m_actions);
    // The box shown by the host and the engine's ErrorReported flag must agree for every case.
    EXPECT_EQ(script.Host().Errors().size(), c.m_box ? 1u : 0u) << script.LastError();
    EXPECT_EQ(script.Engine().ErrorReported(), c.m_box);
    EXPECT_EQ(script.Host().TickMs(), c.m_clockMs);
  }
}

// The end key and Exit end a run that waits between retries at once, without a box.
TEST_F(StepFailurePolicyTest, TheEndKeyAndExitEndTheWaitBetweenRetriesAtOnce) {
  // The stop at 2500 ms falls inside a 60-second wait between retries. Ending before 3000 ms with
  // no box shows that the wait is broken off rather than run to its end.
  for (const bool quit : {false, true}) {
    SCOPED_TRACE(quit ? "Exit" : "end key");
    m_script = std::make_unique<ScriptRun>();
    ScriptRun& script = *m_script;
    script.Host().At(2500, [&script, quit] {
      if (quit)
        script.Host().PostQuit();
      else
        script.Engine().Stop();
    });
    FailurePolicy slow = Policy(FailureAction::kRetry, 5);
    slow.m_retryGapSeconds = 60;
    Run({"$ran = 'a'", "$x = $ready", "$ran = $ran & 'b'"}, slow);
    EXPECT_EQ(script.Text("RAN"), "a");
    EXPECT_TRUE(script.Host().Errors().empty());
    EXPECT_LT(script.Host().TickMs(), 3000u);
  }
}

// The history learns the step and message the box would have shown; a stopped run's box keeps its
// error and says which tag is gone.
TEST_F(StepFailurePolicyTest, RecordsAndBoxesSayWhatFailedWhere) {
  // A handled failure records the script's line number (3 here), the engine's message and the
  // action taken.
  Run({"$y = 1", "$x = 1", "$x = $ready"}, Policy(FailureAction::kSkip));
  ASSERT_EQ(m_handled.size(), 1u);
  EXPECT_EQ(m_handled[0], (HandledFailure{3, kUndeclared, "skipped"}));

  m_script = std::make_unique<ScriptRun>();
  // When the goto tag is missing, the box still starts at the failing line, keeps the original
  // error, and names the tag that is gone.
  Run({"$x = $ready", "TAG $elsewhere"}, Policy(FailureAction::kGoto, 0, "gone"));
  const std::string box = m_script->LastError();
  EXPECT_EQ(box.rfind("Line 1:", 0), 0u) << box;
  EXPECT_NE(box.find(std::string("Error: ") + kUndeclared + "\n\n"), std::string::npos) << box;
  EXPECT_NE(box.find("TAG gone"), std::string::npos) << box;
}

}  // namespace
