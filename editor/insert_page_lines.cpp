// The action lines of the insert pages.
#include "editor/insert_page_lines.h"

#include <algorithm>
#include <cctype>

#include "editor/numeric_text.h"

namespace {

// The loop number follows directly, with no space: loop 7 of 3 times gives "Start loop7, loop 3
// times".
const char kLoopStart[] = "Start loop";
// Larger loop numbers in a robot count as this one, so that the next number is still an int.
constexpr long long kHighestLoopNumber = 999999999;

// A count of 1 is left out: "Key Press a" with 1 stays as it is, and with 3 becomes "Key Press a,
// 3 times".
std::string WithCount(const std::string& line, long long count) {
  return count == 1 ? line : line + ", " + std::to_string(count) + " times";
}

// The cast to unsigned char keeps bytes above 127 a valid argument to isalnum.
bool IsTagCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The lines of a text, split at CR LF, a lone LF or a lone CR.
std::vector<std::string> TextLines(const std::string& text) {
  // Starting with one empty line means a break at the very end gives a last empty line. For
  // example "a\r\n\nb" gives "a", "", "b".
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += text[i];
    }
  }
  return lines;
}

const char* ComparisonWords(int comparison) {
  switch (comparison) {
    case 0:
      return "Equal to #";
    case 1:
      return "Unqual to #";
    default:
      return "Approximately equal to #";
  }
}

}  // namespace

const char kInvalidTagNameMessage[] =
    "A tag name may contain only letters, digits and underscores (_). Please choose another name.";

std::optional<ActionLine> KeyActionLine(const std::string& option, const std::string& key,
                                        long long count) {
  if (key.empty()) return std::nullopt;
  return WithCount(option + " " + key, count);
}

bool ClickOptionTakesCount(const std::string& option) {
  return option == "Left Click" || option == "Right Click" || option == "Double Click";
}

ActionLine MouseClickLine(const std::string& option, long long count) {
  const std::string line = "Mouse " + option;
  // A press or release option drops its count: "Left Down" with 3 gives "Mouse Left Down".
  return ClickOptionTakesCount(option) ? WithCount(line, count) : line;
}

CoordinateProblem CheckCoordinates(const std::string& x, const std::string& y) {
  constexpr char kMustBeWhole[] = " must be a whole number of pixels, such as 120 or -5.";
  // X is tested first, so "" and "12" give the X message with m_inY false.
  if (!IsWholeNumber(x)) return {std::string("X") + kMustBeWhole, false};
  if (!IsWholeNumber(y)) return {std::string("Y") + kMustBeWhole, true};
  return {};
}

std::optional<ActionLine> MouseMoveLine(const std::string& x, const std::string& y) {
  // CoordinateProblem tests true when there is a problem, so any message means no line.
  if (CheckCoordinates(x, y)) return std::nullopt;
  return "Mouse move to " + x + ", " + y;
}

std::optional<ActionLine> RelativeMoveLine(const std::string& dx, const std::string& dy) {
  if (CheckCoordinates(dx, dy)) return std::nullopt;
  return "Relative mouse move " + dx + ", " + dy;
}

ActionLine WaitLine(long long amount, const std::string& unit) {
  return "Wait " + std::to_string(amount) + " " + unit;
}

const char kInvalidWindowTitleMessage[] =
    "Type the window's title, or its beginning, without double quotes.";

std::optional<ActionLine> WaitForWindowLine(const std::string& title, long long seconds) {
  // A quote or a line break would end the quoted title or the line early, so such titles give
  // nothing.
  if (title.empty() || title.find_first_of("\"\r\n") != std::string::npos) return std::nullopt;
  return "Wait for window \"" + title + "\", " + std::to_string(seconds) + " seconds";
}

std::vector<ActionLine> InputTextLines(const std::string& text) {
  std::vector<ActionLine> lines;
  if (text.empty()) return lines;
  const std::vector<std::string> textLines = TextLines(text);
  for (std::size_t i = 0; i < textLines.size(); ++i) {
    // Enter goes between lines, never after the last. "ab\n\ncd" gives Input text ab, Enter,
    // Enter, Input text cd.
    if (i > 0) lines.push_back("Key Press <Enter>");
    if (!textLines[i].empty()) lines.push_back("Input text " + textLines[i]);
  }
  return lines;
}

bool IsValidTagName(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), IsTagCharacter);
}

ActionLine TagLine(const std::string& name) { return "TAG " + name; }

ActionLine SwitchToTagLine(const std::string& name) { return "Switch to TAG " + name; }

ActionLine LoopStartLine(int loopNumber, long long times) {
  return std::string(kLoopStart) + std::to_string(loopNumber) + ", loop " + std::to_string(times) +
         " times";
}

ActionLine LoopEndLine() { return "End loop block"; }

int HighestLoopNumber(const std::vector<ActionLine>& lines) {
  // The loop's counting variable is what must not be shared: read the number from the statement.
  const std::string head = "For $count";
  int highest = 0;
  for (const ActionLine& line : lines) {
    // The number is read from the script statement: one starting "For $count12 = " gives "12".
    const std::string statement = ActionTextToScript(line);
    if (statement.compare(0, head.size(), head) != 0) continue;
    const std::string number = statement.substr(head.size(), statement.find(" = ") - head.size());
    // A number that is not whole is skipped, and so is a negative one.
    if (!IsWholeNumber(number) || number[0] == '-') continue;
    highest = std::max(highest, static_cast<int>(NumericValue(number, {0, kHighestLoopNumber})));
  }
  return highest;
}

std::vector<ActionLine> ColorTestLines(const ColorTest& test) {
  std::string first = "If color at mouse point ";
  if (test.m_atPoint) {
    // The point form needs valid coordinates, but the mouse-point form needs none.
    if (CheckCoordinates(test.m_x, test.m_y)) return {};
    first = "If color at (" + test.m_x + ", " + test.m_y + ") ";
  }
  // Example: comparison 0, colour "FF0000", at the mouse point gives "If color at mouse point
  // Equal to #FF0000, Then".
  return {first + ComparisonWords(test.m_comparison) + test.m_colorText + ", Then", "Else",
          "EndIf"};
}
