// The path drawing's points read from a robot's action lines: absolute and relative moves,
// recorded clicks' places, clicks, drags, recorded windows and the lines the drawing skips.
#include <gtest/gtest.h>

#include <tuple>

#include "editor/robot_path.h"

namespace {

using Kind = PathMark::Kind;

// Row, kind, x, y and number of each mark, for comparing whole paths at once.
std::vector<std::tuple<int, Kind, int, int, int>> Marks(const RobotPath& path) {
  std::vector<std::tuple<int, Kind, int, int, int>> marks;
  for (const PathMark& mark : path.m_marks)
    marks.emplace_back(mark.m_row, mark.m_kind, mark.m_at.m_x, mark.m_at.m_y, mark.m_number);
  return marks;
}

// Row, then start and end point of each drag segment, in path order, for comparing whole paths.
std::vector<std::tuple<int, int, int, int, int>> Drags(const RobotPath& path) {
  std::vector<std::tuple<int, int, int, int, int>> drags;
  for (const PathDrag& drag : path.m_drags)
    drags.emplace_back(drag.m_row, drag.m_from.m_x, drag.m_from.m_y, drag.m_to.m_x, drag.m_to.m_y);
  return drags;
}

// Each case traces its lines with no recorded windows, starting from a pointer at 500, 400. Moves
// are numbered 1, 2, 3 in order, and clicks carry 0 and sit where the pointer is. In the second
// case the first relative move starts from the pointer, 500+5, 400-5 = 505, 395. Later ones start
// from the last place, 100-10, 100+20 = 90, 120. Annotations such as " At Win [0]" and "=> [remove
// ...]" are ignored. A recorded target uses its screen place 300, 200, not "point 4, 5". While the
// left button is down, each move also adds a drag from the previous point, as in (10,10) to
// (50,10) to (50,50). Moves with the right button down add no drag. After a move to a picture the
// place is unknown, so no mark appears until the absolute move to 1, 2, and the next relative move
// gives 6, 7. Lines with no move or click, even a comment quoting one, add nothing.
TEST(RobotPathTest, MovesClicksAndDragsInOrder) {
  const struct {
    const char* m_what;
    std::vector<ActionLine> m_lines;
    std::vector<std::tuple<int, Kind, int, int, int>> m_marks;
    std::vector<std::tuple<int, int, int, int, int>> m_drags;
  } cases[] = {
      {"absolute moves numbered, a click where the pointer is",
       {"Mouse move to 10, 20", "Key Press <a>", "Mouse move to 30, 40", "Mouse Left Click"},
       {{0, Kind::kMove, 10, 20, 1}, {2, Kind::kMove, 30, 40, 2}, {3, Kind::kClick, 30, 40, 0}},
       {}},
      {"relative moves from where the last one ended, the first from the pointer",
       {"Relative mouse move 5, -5", "Mouse move to 100, 100", "Relative mouse move -10, 20",
        "Mouse Right Click, 2 times", "Mouse Double Click"},
       {{0, Kind::kMove, 505, 395, 1},
        {1, Kind::kMove, 100, 100, 2},
        {2, Kind::kMove, 90, 120, 3},
        {3, Kind::kClick, 90, 120, 0},
        {4, Kind::kClick, 90, 120, 0}},
       {}},
      {"a recorded click's place, annotations aside",
       {"Mouse move to target \"Click1\" at 300, 200, point 4, 5 At Win [0]",
        "Mouse Left Click At Win [0]=> [remove on faster speed]",
        "Mouse move to 7, 8=> [remove on faster speed]"},
       {{0, Kind::kMove, 300, 200, 1}, {1, Kind::kClick, 300, 200, 0}, {2, Kind::kMove, 7, 8, 2}},
       {}},
      {"a drag: each move with the left button down",
       {"Mouse move to 10, 10", "Mouse Left Down", "Mouse move to 50, 10",
        "Relative mouse move 0, 40", "Mouse Left Up", "Mouse move to 0, 0", "Mouse Right Down",
        "Mouse move to 9, 9"},
       {{0, Kind::kMove, 10, 10, 1},
        {2, Kind::kMove, 50, 10, 2},
        {3, Kind::kMove, 50, 50, 3},
        {5, Kind::kMove, 0, 0, 4},
        {7, Kind::kMove, 9, 9, 5}},
       {{2, 10, 10, 50, 10}, {3, 50, 10, 50, 50}}},
      {"after a move to a picture nothing knows the place until the next point",
       {"Move mouse to image \"Logo\"", "Mouse Left Click", "Relative mouse move 5, 5",
        "Mouse move to 1, 2", "Relative mouse move 5, 5"},
       {{3, Kind::kMove, 1, 2, 1}, {4, Kind::kMove, 6, 7, 2}},
       {}},
      {"lines that neither move nor click",
       {"Wait 2 seconds", "Input text hello", "Comment: Mouse move to 1, 1", "TAG x",
        "If color at (1, 2) is 0x000000, Then", "EndIf", ""},
       {},
       {}},
  };
  for (const auto& c : cases) {
    const RobotPath path = TraceRobotPath(c.m_lines, {}, ScreenPoint{500, 400});
    EXPECT_EQ(Marks(path), c.m_marks) << c.m_what;
    EXPECT_EQ(Drags(path), c.m_drags) << c.m_what;
  }
}

// Each window named by "At Win [n]" is outlined once, in order of its first row. Window 1 at row 1
// comes first, then window 0 at row 2. Its later use at row 3 adds nothing, and index 7, past the
// two windows, is ignored.
TEST(RobotPathTest, EachRecordedWindowIsOutlinedOnceFromItsFirstStep) {
  std::vector<RecWinEntry> windows(2);
  windows[0].m_winRect = {0, 0, 400, 300};
  windows[1].m_winRect = {100, 50, 900, 650};
  const RobotPath path =
      TraceRobotPath({"Key Press <a>", "Mouse Left Click At Win [1]", "Input text x At Win [0]",
                      "Mouse move to 5, 5 At Win [1]", "Key Press <b> At Win [7]"},
                     windows, ScreenPoint{});
  ASSERT_EQ(path.m_windows.size(), 2u);
  EXPECT_EQ(path.m_windows[0].m_row, 1);
  EXPECT_EQ(path.m_windows[0].m_rect.m_right, 900);
  EXPECT_EQ(path.m_windows[1].m_row, 2);
  EXPECT_EQ(path.m_windows[1].m_rect.m_bottom, 300);
}

// MarkOfRow gives the index of the last mark at or before the row, or -1 before any. Row 3 (a
// wait) still gives mark 1, the click, and row 99 past the end gives the last mark, 2.
TEST(RobotPathTest, TheSelectedRowHighlightsTheLastMarkUpToIt) {
  const RobotPath path = TraceRobotPath({"Key Press <a>", "Mouse move to 1, 1", "Mouse Left Click",
                                         "Wait 1 seconds", "Mouse move to 2, 2"},
                                        {}, ScreenPoint{});
  const std::pair<int, int> cases[] = {{0, -1}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {99, 2}};
  for (const auto& [row, mark] : cases) EXPECT_EQ(MarkOfRow(path, row), mark) << row;
}

}  // namespace
