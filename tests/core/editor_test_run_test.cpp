// The rows a test run from the editor executes: the whole robot, from a line inside Ifs and
// loops, and selections that must take blocks whole.
#include <gtest/gtest.h>

#include "editor/test_run.h"

namespace {

using Rows = std::vector<int>;

// Rows 1-5 an If with an Else part, 6-11 a loop holding an If without one.
const std::vector<ActionLine> kRobot = {
    "Key Press <a>",                         // 0
    "If image \"Logo\" on screen, Then",     // 1
    "Input text then",                       // 2
    "Else",                                  // 3
    "Input text else",                       // 4
    "EndIf",                                 // 5
    "Start loop 3 times",                    // 6
    "Input text body",                       // 7
    "If color at (1, 2) is 0x000000, Then",  // 8
    "Input text inner",                      // 9
    "EndIf",                                 // 10
    "End loop block",                        // 11
    "Comment: done",                         // 12
};

// kWhole runs every row whatever is selected. kFromHere starts at the smallest selected row, and
// an out-of-range row such as 40 is ignored. Starting inside a Then part skips the Else part
// through its EndIf. Starting on the Else line starts at the row after it. Starting inside a loop
// body runs the rest once and leaves out "End loop block", so 11 is missing. From row 9, the inner
// If's EndIf and the loop's end both drop out, giving 9 and 12. kSelected sorts the rows and keeps
// each once, and accepts blocks taken whole.
TEST(TestRunTest, RowsOfEachScope) {
  const struct {
    const char* m_what;
    TestRunScope m_scope;
    Rows m_selected;
    Rows m_rows;
  } cases[] = {
      {"whole, selection ignored",
       TestRunScope::kWhole,
       {4},
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {"from the first line",
       TestRunScope::kFromHere,
       {0},
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {"from an If line: its test runs",
       TestRunScope::kFromHere,
       {1},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {"Then part: Else part left out", TestRunScope::kFromHere, {2}, {2, 6, 7, 8, 9, 10, 11, 12}},
      {"the Else line: the Else part", TestRunScope::kFromHere, {3}, {4, 6, 7, 8, 9, 10, 11, 12}},
      {"Else part", TestRunScope::kFromHere, {4}, {4, 6, 7, 8, 9, 10, 11, 12}},
      {"an EndIf: on after it", TestRunScope::kFromHere, {5}, {6, 7, 8, 9, 10, 11, 12}},
      {"loop body: the rest once", TestRunScope::kFromHere, {7}, {7, 8, 9, 10, 12}},
      {"If inside a loop: both frames out", TestRunScope::kFromHere, {9}, {9, 12}},
      {"from the first selected", TestRunScope::kFromHere, {9, 7, 40}, {7, 8, 9, 10, 12}},
      {"selected, sorted once each", TestRunScope::kSelected, {7, 0, 7, 12}, {0, 7, 12}},
      {"a whole If frame", TestRunScope::kSelected, {5, 3, 1, 4}, {1, 3, 4, 5}},
      {"a loop with its inner If whole", TestRunScope::kSelected, {6, 8, 10, 11}, {6, 8, 10, 11}},
  };
  for (const auto& c : cases) {
    const TestRunPlan plan = PlanTestRun(kRobot, c.m_scope, c.m_selected);
    EXPECT_EQ(plan.m_rows, c.m_rows) << c.m_what;
    EXPECT_EQ(plan.m_problem, "") << c.m_what;
  }
}

// Each run that cannot start gives no rows and a message that begins with the expected text; rfind
// at 0 tests for that prefix. Steps count from 1, so row 1 is step 2. Selecting only out-of-range
// rows is the same as selecting nothing. A selection must hold all of a block's If, Else and EndIf
// lines, or both loop lines. Leaving out EndIf row 10 blames the inner If at step 9.
TEST(TestRunTest, RunsThatCannotStartSayWhy) {
  const struct {
    const char* m_what;
    std::vector<ActionLine> m_lines;
    TestRunScope m_scope;
    Rows m_selected;
    const char* m_problem;
  } cases[] = {
      {"no lines", {}, TestRunScope::kWhole, {}, "The robot has no actions to test."},
      {"from nothing", kRobot, TestRunScope::kFromHere, {}, "Select the line to start from"},
      {"selected nothing", kRobot, TestRunScope::kSelected, {99}, "Select the line to start from"},
      {"If without its Else",
       kRobot,
       TestRunScope::kSelected,
       {1, 2, 5},
       "The selection takes only part of the block that starts at step 2 (If image \"Logo\" on "
       "screen, Then): select its If, Else and EndIf lines together"},
      {"loop start alone",
       kRobot,
       TestRunScope::kSelected,
       {6, 7},
       "The selection takes only part of the block that starts at step 7 (Start loop 3 times): "
       "select its Start loop and End loop block lines together"},
      {"inner If cut",
       kRobot,
       TestRunScope::kSelected,
       {6, 8, 11},
       "The selection takes only part of the block that starts at step 9"},
  };
  for (const auto& c : cases) {
    const TestRunPlan plan = PlanTestRun(c.m_lines, c.m_scope, c.m_selected);
    EXPECT_TRUE(plan.m_rows.empty()) << c.m_what;
    EXPECT_EQ(plan.m_problem.rfind(c.m_problem, 0), 0u) << c.m_what << ": " << plan.m_problem;
  }
}

// The engine goes on past a jump to a tag it does not have, so a test that left the tag out
// would quietly run lines the robot never runs there.
TEST(TestRunTest, AJumpToATagTheRunLeavesOutRefusesIt) {
  // Tags match without case, so "Switch to TAG middle" reaches "TAG Middle", and the annotation
  // after "top" is not part of the tag.
  const std::vector<ActionLine> lines = {"TAG top",
                                         "Input text a",
                                         "TAG Middle",
                                         "Input text b",
                                         "Switch to TAG middle",
                                         "Switch to TAG top=> [remove on faster speed]",
                                         "Switch to TAG nowhere"};
  // Starting at row 2 leaves out "TAG top" while step 6 jumps to it, so the run is refused.
  // Selecting the jump at row 4 without its tag at row 2 is refused at step 5. A tag the robot has
  // nowhere is not checked, so row 6 runs alone.
  const struct {
    const char* m_what;
    TestRunScope m_scope;
    Rows m_selected;
    Rows m_rows;
    const char* m_problem;
  } cases[] = {
      {"whole", TestRunScope::kWhole, {}, {0, 1, 2, 3, 4, 5, 6}, ""},
      {"from before both tags", TestRunScope::kFromHere, {0}, {0, 1, 2, 3, 4, 5, 6}, ""},
      {"from past the first tag",
       TestRunScope::kFromHere,
       {2},
       {},
       "Step 6 jumps to the tag \"top\", which this test leaves out"},
      {"a tag in another letter case, selected", TestRunScope::kSelected, {2, 4}, {2, 4}, ""},
      {"the jump without its tag",
       TestRunScope::kSelected,
       {3, 4},
       {},
       "Step 5 jumps to the tag \"middle\""},
      {"a tag the robot lacks", TestRunScope::kSelected, {6}, {6}, ""},
  };
  for (const auto& c : cases) {
    const TestRunPlan plan = PlanTestRun(lines, c.m_scope, c.m_selected);
    EXPECT_EQ(plan.m_rows, c.m_rows) << c.m_what;
    EXPECT_EQ(plan.m_problem.rfind(c.m_problem, 0), 0u) << c.m_what << ": " << plan.m_problem;
    // rfind of an empty prefix always gives 0, so an expected empty problem needs its own exact
    // check.
    if (*c.m_problem == '\0') {
      EXPECT_EQ(plan.m_problem, "") << c.m_what;
    }
  }
}

// Stray EndIf, Else and End loop lines are not block bounds, so starting at row 1 runs them all. A
// loop that never closes is not checked for wholeness: starting inside it runs only row 5, and
// selecting it with row 5 is accepted.
TEST(TestRunTest, LinesOutsideAnyBlockAreLeftForTheRunToReport) {
  const std::vector<ActionLine> lines = {"EndIf",          "Input text a",       "Else",
                                         "End loop block", "Start loop 2 times", "Input text b"};
  EXPECT_EQ(PlanTestRun(lines, TestRunScope::kFromHere, {1}).m_rows, (Rows{1, 2, 3, 4, 5}));
  EXPECT_EQ(PlanTestRun(lines, TestRunScope::kFromHere, {5}).m_rows, (Rows{5}));
  EXPECT_EQ(PlanTestRun(lines, TestRunScope::kSelected, {0, 2}).m_rows, (Rows{0, 2}));
  EXPECT_EQ(PlanTestRun(lines, TestRunScope::kSelected, {4, 5}).m_rows, (Rows{4, 5}));
}

}  // namespace
