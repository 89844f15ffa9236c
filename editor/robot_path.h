// Where a robot's pointer goes and clicks, in order, for the editor's path drawing: numbered
// points for moves, marks for clicks, lines for drags and the recorded windows its steps act in,
// read from the editor's action lines without running them. Pure functions; thread-safe.
#pragma once

#include <vector>

#include "editor/screen_point.h"
#include "robot/action_line.h"
#include "robot/rec_win_entry.h"

struct PathMark {
  enum class Kind { kMove, kClick };
  Kind m_kind = Kind::kMove;
  int m_row = 0;  // the action list row it comes from (0 is the first)
  ScreenPoint m_at;
  int m_number = 0;  // moves: 1, 2, ... in their order; clicks: 0
};

// A stretch the pointer moves with the left button held down.
struct PathDrag {
  int m_row = 0;  // the move's row
  ScreenPoint m_from;
  ScreenPoint m_to;
};

// A recorded window a step acts in, once however many steps name it.
struct PathWindow {
  int m_row = 0;  // the first step that names it
  WinRect m_rect;
};

struct RobotPath {
  std::vector<PathMark> m_marks;
  std::vector<PathDrag> m_drags;
  std::vector<PathWindow> m_windows;
};

// The path of `lines`, the pointer at `pointer` when the robot starts; `windows` are the robot's
// recorded windows, which the lines' window annotations name by position. A move to a picture
// leaves the pointer where no drawing can know: relative moves and clicks are left out until the
// next move to a point. Lines that neither move nor click are skipped.
RobotPath TraceRobotPath(const std::vector<ActionLine>& lines,
                         const std::vector<RecWinEntry>& windows, ScreenPoint pointer);

// The mark to highlight for the selected `row`: the last one at or before it; -1 when none is.
int MarkOfRow(const RobotPath& path, int row);
