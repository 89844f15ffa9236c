// The action lines the robot editor's insert pages build from their controls: keys, clicks,
// moves, waits, typed text, tags, loops and colour tests, each in the action vocabulary so that
// it saves as a statement and loads back as the same line. Pure functions; thread-safe.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "robot/action_line.h"

// "Key Press", "Key Down" or "Key Up" followed by the key's name; nothing for an empty key.
std::optional<ActionLine> KeyActionLine(const std::string& option, const std::string& key,
                                        long long count);

// "Left Click", "Right Click" and "Double Click" carry their count; the press and release options
// ("Left Down", "Right Up", ...) have no count in the vocabulary, so theirs is left out.
ActionLine MouseClickLine(const std::string& option, long long count);
bool ClickOptionTakesCount(const std::string& option);

// Why a point's X and Y make no line: the first of them, X before Y, that is not a whole number
// (an empty field, a lone minus sign), and the message that says so. Tests false when both are.
struct CoordinateProblem {
  std::string m_message;
  bool m_inY = false;

  explicit operator bool() const { return !m_message.empty(); }
};
CoordinateProblem CheckCoordinates(const std::string& x, const std::string& y);

// Nothing while CheckCoordinates finds a problem: such a line could not run.
std::optional<ActionLine> MouseMoveLine(const std::string& x, const std::string& y);
std::optional<ActionLine> RelativeMoveLine(const std::string& dx, const std::string& dy);

// `unit` is "milliseconds", "seconds" or "minutes".
ActionLine WaitLine(long long amount, const std::string& unit);

// `Wait for window "TITLE", N seconds`; nothing for a title that is empty or holds a double quote
// or a line break (the line quotes it and the robot file holds one action a line).
std::optional<ActionLine> WaitForWindowLine(const std::string& title, long long seconds);
extern const char kInvalidWindowTitleMessage[];

// The robot file holds one action per line, so a text of several lines becomes one "Input text"
// line for each line of text with a "Key Press <Enter>" between them; blank lines give only their
// Enter. Nothing for an empty text.
std::vector<ActionLine> InputTextLines(const std::string& text);

// Tag names are letters, digits and underscores: a blank or a quote would break the statement.
bool IsValidTagName(const std::string& name);
extern const char kInvalidTagNameMessage[];
ActionLine TagLine(const std::string& name);
ActionLine SwitchToTagLine(const std::string& name);

ActionLine LoopStartLine(int loopNumber, long long times);
ActionLine LoopEndLine();
// The highest number of the loops that `lines` start ("Start loop7, ..."); 0 when none. A new
// loop takes a higher number, so it never shares its counting variable with a loop already there.
int HighestLoopNumber(const std::vector<ActionLine>& lines);

// A colour test, as the colour-compare page's controls hold it.
struct ColorTest {
  bool m_atPoint = false;  // "following point"; otherwise the point under the mouse
  std::string m_x;
  std::string m_y;
  int m_comparison = 0;     // index in the list: 0 equal, 1 not equal, others approximately equal
  std::string m_colorText;  // six hexadecimal digits, red, green, blue
};

// The If line, "Else" and "EndIf", in that order; nothing while a point is wanted and
// CheckCoordinates finds a problem with it.
std::vector<ActionLine> ColorTestLines(const ColorTest& test);
