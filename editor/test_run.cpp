// Test runs: the block structure of the action lines and the rows each kind of run keeps.
#include "editor/test_run.h"

#include <algorithm>
#include <utility>

#include "base/text_util.h"
#include "editor/action_rows.h"
#include "editor/step_options.h"

namespace {

constexpr char kNothingToTest[] = "The robot has no actions to test.";
constexpr char kNothingSelected[] = "Select the line to start from, or the lines to test.";
constexpr char kJumpPrefix[] = "Switch to TAG ";
constexpr char kNotStarted[] = "The test did not start: a robot is running.";

// A message on the one line the editor gives it.
std::string OnOneLine(const std::string& text) {
  std::string line;
  for (char c : text) {
    if (c == '\r') continue;
    line += c == '\n' ? ' ' : c;
  }
  return line;
}

enum class BlockLine { kNone, kIfOpener, kElse, kIfCloser, kLoopOpener, kLoopCloser };

BlockLine KindOf(const ActionLine& line) {
  if (StartsWith(line, "If ")) return BlockLine::kIfOpener;
  if (line == "Else") return BlockLine::kElse;
  if (line == "EndIf") return BlockLine::kIfCloser;
  if (StartsWith(line, "Start loop")) return BlockLine::kLoopOpener;
  if (StartsWith(line, "End loop block")) return BlockLine::kLoopCloser;
  return BlockLine::kNone;
}

// One If or loop block by its rows; -1 for an Else it does not have or a closer the lines lack.
struct Block {
  int m_opener = -1;
  int m_else = -1;
  int m_closer = -1;

  bool IsIf(const std::vector<ActionLine>& lines) const {
    return KindOf(lines[static_cast<std::size_t>(m_opener)]) == BlockLine::kIfOpener;
  }
  // The rows that make the block's frame, which a selection must take together.
  std::vector<int> FrameRows() const {
    std::vector<int> rows{m_opener};
    if (m_else >= 0) rows.push_back(m_else);
    if (m_closer >= 0) rows.push_back(m_closer);
    return rows;
  }
};

// The blocks, in the order they open. A closer or Else that matches no opener belongs to none:
// the run reports it as the engine would.
std::vector<Block> MatchBlocks(const std::vector<ActionLine>& lines) {
  std::vector<Block> blocks;
  std::vector<std::size_t> open;
  for (int row = 0; row < static_cast<int>(lines.size()); ++row) {
    const BlockLine kind = KindOf(lines[static_cast<std::size_t>(row)]);
    if (kind == BlockLine::kIfOpener || kind == BlockLine::kLoopOpener) {
      open.push_back(blocks.size());
      blocks.push_back(Block{row, -1, -1});
      continue;
    }
    if (open.empty() || kind == BlockLine::kNone) continue;
    Block& innermost = blocks[open.back()];
    const bool innermostIsIf = innermost.IsIf(lines);
    if (kind == BlockLine::kElse && innermostIsIf && innermost.m_else < 0) {
      innermost.m_else = row;
    } else if ((kind == BlockLine::kIfCloser && innermostIsIf) ||
               (kind == BlockLine::kLoopCloser && !innermostIsIf)) {
      innermost.m_closer = row;
      open.pop_back();
    }
  }
  return blocks;
}

bool Contains(const Block& block, int row) {
  return block.m_opener < row && (block.m_closer < 0 || row <= block.m_closer);
}

// The rows from `start` on, without the frames of the blocks `start` sits in, nor the Else
// part of an If whose Then part it sits in.
std::vector<int> RowsFromHere(const std::vector<ActionLine>& lines, int start) {
  std::vector<bool> dropped(lines.size(), false);
  for (const Block& block : MatchBlocks(lines)) {
    if (!Contains(block, start)) continue;
    for (int row : block.FrameRows()) dropped[static_cast<std::size_t>(row)] = true;
    if (block.m_else > start) {
      const int end = block.m_closer < 0 ? static_cast<int>(lines.size()) : block.m_closer;
      std::fill(dropped.begin() + block.m_else, dropped.begin() + end, true);
    }
  }
  std::vector<int> rows;
  for (int row = start; row < static_cast<int>(lines.size()); ++row) {
    if (!dropped[static_cast<std::size_t>(row)]) rows.push_back(row);
  }
  return rows;
}

std::string CutBlockProblem(const std::vector<ActionLine>& lines, const Block& block) {
  const bool isIf = block.IsIf(lines);
  return "The selection takes only part of the block that starts at step " +
         std::to_string(block.m_opener + 1) + " (" +
         lines[static_cast<std::size_t>(block.m_opener)] + "): select its " +
         (isIf ? "If, Else and EndIf lines" : "Start loop and End loop block lines") +
         " together, or none of them.";
}

TestRunPlan SelectedRowsPlan(const std::vector<ActionLine>& lines, const std::vector<int>& rows) {
  const auto selected = [&rows](int row) {
    return std::binary_search(rows.begin(), rows.end(), row);
  };
  for (const Block& block : MatchBlocks(lines)) {
    const std::vector<int> frame = block.FrameRows();
    const auto taken = std::count_if(frame.begin(), frame.end(), selected);
    if (taken != 0 && taken != static_cast<long>(frame.size()))
      return TestRunPlan{{}, CutBlockProblem(lines, block)};
  }
  return TestRunPlan{rows, ""};
}

// The tag a "Switch to TAG" line jumps to, read as its TAG line would be; empty for other lines.
std::string JumpTarget(const ActionLine& line) {
  if (!StartsWith(line, kJumpPrefix)) return {};
  const std::vector<std::string> names = TagNames({"TAG " + line.substr(sizeof kJumpPrefix - 1)});
  return names.empty() ? std::string() : names.front();
}

// A run that leaves out a tag its lines jump to would go on past the jump as if nothing were
// there: such a plan is refused instead. Jumps to tags the robot lacks run as they always do.
TestRunPlan RefuseJumpsOutside(const std::vector<ActionLine>& lines, TestRunPlan plan) {
  std::vector<ActionLine> kept;
  for (int row : plan.m_rows) kept.push_back(lines[static_cast<std::size_t>(row)]);
  const std::vector<std::string> allTags = TagNames(lines);
  const std::vector<std::string> keptTags = TagNames(kept);
  for (int row : plan.m_rows) {
    const std::string target = JumpTarget(lines[static_cast<std::size_t>(row)]);
    if (target.empty() || TagIndex(allTags, target) < 0 || TagIndex(keptTags, target) >= 0)
      continue;
    return TestRunPlan{{},
                       "Step " + std::to_string(row + 1) + " jumps to the tag \"" + target +
                           "\", which this test leaves out: start the test before that tag, or "
                           "select the tag's line too."};
  }
  return plan;
}

}  // namespace

TestRunPlan PlanTestRun(const std::vector<ActionLine>& lines, TestRunScope scope,
                        std::vector<int> selectedRows) {
  if (lines.empty()) return TestRunPlan{{}, kNothingToTest};
  selectedRows = ValidRows(static_cast<int>(lines.size()), std::move(selectedRows));
  switch (scope) {
    case TestRunScope::kWhole:
      return TestRunPlan{RowsFromHere(lines, 0), ""};
    case TestRunScope::kFromHere:
      if (selectedRows.empty()) return TestRunPlan{{}, kNothingSelected};
      return RefuseJumpsOutside(lines, TestRunPlan{RowsFromHere(lines, selectedRows.front()), ""});
    case TestRunScope::kSelected:
      if (selectedRows.empty()) return TestRunPlan{{}, kNothingSelected};
      return RefuseJumpsOutside(lines, SelectedRowsPlan(lines, selectedRows));
  }
  return TestRunPlan{};
}

std::string TestRunSummary(const std::optional<RunRecord>& record) {
  if (!record) return kNotStarted;
  switch (record->m_outcome) {
    case RunOutcome::kError:
      return (record->m_step > 0 ? "Step " + std::to_string(record->m_step) + " failed: "
                                 : std::string("The test failed: ")) +
             OnOneLine(record->m_message);
    case RunOutcome::kEndKey:
      return "The test was stopped by the end key.";
    case RunOutcome::kFinishedWithHandledFailures:
      return "The test ran to its end; the step options dealt with " +
             HandledFailuresSummary(*record) + ".";
    case RunOutcome::kFinished:
      return "The test ran to its end.";
    default:
      return std::string("The test ended: ") + RunOutcomeText(record->m_outcome) + ".";
  }
}
