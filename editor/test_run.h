// Which of the editor's action lines a test run executes: the whole robot, the rest of it from
// the selected line (the blocks that line sits inside entered as if their test had passed), or
// only the selected lines (whole blocks only). Pure functions; thread-safe.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "robot/action_line.h"
#include "runner/run_record.h"

enum class TestRunScope { kWhole, kFromHere, kSelected };

// The rows of the action list to run, in order (0 is the first), or why none can.
struct TestRunPlan {
  std::vector<int> m_rows;
  std::string m_problem;  // empty when the run may start
};

// `selectedRows` are the list's selected rows in any order; kWhole ignores them and kFromHere
// starts at the first of them. From inside an If's Then part its Else part is left out; inside
// an Else part or a loop the rest runs once and the run goes on after the block's end. A jump
// from a kept line to one of the robot's tags that the run leaves out refuses the run.
TestRunPlan PlanTestRun(const std::vector<ActionLine>& lines, TestRunScope scope,
                        std::vector<int> selectedRows);

// What the editor says under its list once a test run is over; `record` is nullopt when the run
// did not start.
std::string TestRunSummary(const std::optional<RunRecord>& record);
