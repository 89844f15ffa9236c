// The path drawing's points: each action line's statement read for the pointer's place.
#include "editor/robot_path.h"

#include <optional>
#include <string>

#include "base/text_util.h"

namespace {

// The statement as it runs: no removal mark, no window annotation.
struct BareStatement {
  std::string m_text;
  std::optional<int> m_window;  // the recorded window's position
};

// Translates the line with ActionTextToScript, cuts a trailing kRemoveOnFasterSpeed, then splits
// off the window annotation and reads the number after its marker; sizeof minus one is a marker's
// length without its closing zero.
BareStatement BareStatementOf(const ActionLine& line) {
  std::string text = ActionTextToScript(line);
  if (EndsWith(text, kRemoveOnFasterSpeed))
    text.resize(text.size() - (sizeof(kRemoveOnFasterSpeed) - 1));
  const std::size_t at = FindWindowAnnotation(text, kStatementWindowMarker);
  if (at == std::string::npos) return BareStatement{text, std::nullopt};
  return BareStatement{text.substr(0, at),
                       ParseDecimal(text.substr(at + sizeof(kStatementWindowMarker) - 1))};
}

// The two numbers after `prefix`'s first `skip` arguments, as in MouseMove(X, Y).
ScreenPoint PointAfter(const std::string& statement, std::size_t prefixLength, int skip) {
  std::size_t start = prefixLength;
  // Each pass moves the start just past the next comma, so skip 1 steps over the target argument
  // before the point; Y reads as 0 when no comma follows X.
  for (int i = 0; i < skip; ++i) start = statement.find(',', start) + 1;
  const std::size_t comma = statement.find(',', start);
  return ScreenPoint{ParseDecimal(statement.substr(start)),
                     comma == std::string::npos ? 0 : ParseDecimal(statement.substr(comma + 1))};
}

// Reads the rows in list order and carries the pointer's place, the left button's state and the
// move count from row to row, so each row's marks depend on the rows before it.
class PathTracer {
 public:
  PathTracer(const std::vector<RecWinEntry>& windows, ScreenPoint pointer)
      : m_windows(windows), m_pointer(pointer) {}

  void Read(int row, const BareStatement& statement) {
    const std::string& text = statement.m_text;
    // The window is noted before the statement is matched, so steps that neither move nor click
    // still draw their window.
    if (statement.m_window) NoteWindow(row, *statement.m_window);
    if (StartsWith(text, "MouseMove(")) {
      MoveTo(row, PointAfter(text, sizeof "MouseMove(" - 1, 0));
    } else if (StartsWith(text, "MouseMoveToTarget(")) {
      MoveTo(row, PointAfter(text, sizeof "MouseMoveToTarget(" - 1, 1));
    } else if (StartsWith(text, "MouseRelativeMove(")) {
      // After ImageMove the place is unknown, so the relative move adds nothing and the pointer
      // stays unknown until a move to a point.
      if (!m_pointer) return;
      const ScreenPoint by = PointAfter(text, sizeof "MouseRelativeMove(" - 1, 0);
      // From (100, 50), MouseRelativeMove(10, -5) puts the mark at (110, 45).
      MoveTo(row, ScreenPoint{m_pointer->m_x + by.m_x, m_pointer->m_y + by.m_y});
    } else if (StartsWith(text, "ImageMove(")) {
      m_pointer.reset();
    } else if (StartsWith(text, "MouseClick(") || StartsWith(text, "MouseDoubleClick(")) {
      // A click marks the pointer's current place with number 0 and is skipped while that place is
      // unknown.
      if (m_pointer) m_path.m_marks.push_back({PathMark::Kind::kClick, row, *m_pointer, 0});
    } else if (text == "MouseDown(\"left\")") {
      m_leftDown = true;
    } else if (text == "MouseUp(\"left\")") {
      m_leftDown = false;
    }
  }

  RobotPath Path() const { return m_path; }

 private:
  void MoveTo(int row, ScreenPoint to) {
    // With the left button down a move also draws a drag from the known place, under the move's
    // row.
    if (m_leftDown && m_pointer) m_path.m_drags.push_back({row, *m_pointer, to});
    m_path.m_marks.push_back({PathMark::Kind::kMove, row, to, ++m_moves});
    m_pointer = to;
  }

  void NoteWindow(int row, int position) {
    if (position < 0 || position >= static_cast<int>(m_windows.size())) return;
    // A window is drawn once, under the row of the first step naming it; positions outside the
    // recorded windows are ignored above.
    for (int noted : m_notedWindows) {
      if (noted == position) return;
    }
    m_notedWindows.push_back(position);
    m_path.m_windows.push_back({row, m_windows[static_cast<std::size_t>(position)].m_winRect});
  }

  const std::vector<RecWinEntry>& m_windows;
  std::optional<ScreenPoint> m_pointer;  // none after a move to a picture
  bool m_leftDown = false;
  int m_moves = 0;
  std::vector<int> m_notedWindows;
  RobotPath m_path;
};

}  // namespace

RobotPath TraceRobotPath(const std::vector<ActionLine>& lines,
                         const std::vector<RecWinEntry>& windows, ScreenPoint pointer) {
  PathTracer tracer(windows, pointer);
  for (std::size_t row = 0; row < lines.size(); ++row)
    tracer.Read(static_cast<int>(row), BareStatementOf(lines[row]));
  return tracer.Path();
}

int MarkOfRow(const RobotPath& path, int row) {
  int found = -1;
  // Marks are appended as rows are read, so their rows never decrease and the loop stops at the
  // first mark past `row`: marks at rows 0, 2, 2, 5 give 2 for row 3, and -1 when the first mark
  // lies past the row.
  for (std::size_t i = 0; i < path.m_marks.size() && path.m_marks[i].m_row <= row; ++i)
    found = static_cast<int>(i);
  return found;
}
