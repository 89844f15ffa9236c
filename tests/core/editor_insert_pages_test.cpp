// The insert pages' portable side: every line each page builds, as tables, each one saved through
// the vocabulary and loaded back; the numeric edits' typing rule; colour texts; the measure path.
#include <gtest/gtest.h>

#include "editor/color_text.h"
#include "editor/image_actions.h"
#include "editor/recorded_pictures.h"
#include "editor/insert_page_lines.h"
#include "editor/numeric_text.h"
#include "editor/path_measure.h"

namespace {

// A line the pages insert must survive Save and a reload unchanged.
void ExpectRoundTrip(const ActionLine& line) {
  const std::string statement = ActionTextToScript(line);
  EXPECT_FALSE(statement.empty()) << line;
  EXPECT_EQ(ScriptToActionText(statement), line) << statement;
}

TEST(InsertPageLinesTest, KeyLines) {
  const struct {
    const char* m_option;
    const char* m_key;
    long long m_count;
    const char* m_line;
  } cases[] = {
      {"Key Press", "<Enter>", 1, "Key Press <Enter>"},
      {"Key Down", "<Ctrl>", 1, "Key Down <Ctrl>"},
      {"Key Press", "A", 3, "Key Press A, 3 times"},
      {"Key Up", "C", 1, "Key Up C"},
      {"Key Press", "<F5>", 12, "Key Press <F5>, 12 times"},
      {"Key Up", "<Shift>", 9999999, "Key Up <Shift>, 9999999 times"},
      {"Key Press", ",", 1, "Key Press ,"},
      {"Key Down", ",", 3, "Key Down ,, 3 times"},
  };
  for (const auto& c : cases) {
    const std::optional<ActionLine> line = KeyActionLine(c.m_option, c.m_key, c.m_count);
    ASSERT_TRUE(line.has_value()) << c.m_line;
    EXPECT_EQ(*line, c.m_line);
    ExpectRoundTrip(*line);
  }
  EXPECT_FALSE(KeyActionLine("Key Press", "", 1).has_value());
}

TEST(InsertPageLinesTest, ClickLinesCountOnlyWhereTheVocabularyHasACount) {
  const struct {
    const char* m_option;
    long long m_count;
    const char* m_line;
  } cases[] = {
      {"Left Click", 1, "Mouse Left Click"},
      {"Double Click", 2, "Mouse Double Click, 2 times"},
      {"Right Click", 12, "Mouse Right Click, 12 times"},
      {"Right Up", 1, "Mouse Right Up"},
      {"Left Down", 3, "Mouse Left Down"},
      {"Left Up", 2, "Mouse Left Up"},
      {"Right Down", 999999, "Mouse Right Down"},
  };
  for (const auto& c : cases) {
    const ActionLine line = MouseClickLine(c.m_option, c.m_count);
    EXPECT_EQ(line, c.m_line);
    ExpectRoundTrip(line);
  }
}

TEST(InsertPageLinesTest, MoveLinesNeedWholeNumbers) {
  const struct {
    const char* m_x;
    const char* m_y;
    const char* m_move;      // nullptr: no line
    const char* m_relative;  // nullptr: no line
  } cases[] = {
      {"640", "480", "Mouse move to 640, 480", "Relative mouse move 640, 480"},
      {"25", "0", "Mouse move to 25, 0", "Relative mouse move 25, 0"},
      {"-60", "30", "Mouse move to -60, 30", "Relative mouse move -60, 30"},
      {"", "480", nullptr, nullptr},
      {"640", "", nullptr, nullptr},
      {"-", "5", nullptr, nullptr},
      {"1 2", "5", nullptr, nullptr},
      {"5", "x", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    const std::optional<ActionLine> move = MouseMoveLine(c.m_x, c.m_y);
    const std::optional<ActionLine> relative = RelativeMoveLine(c.m_x, c.m_y);
    if (c.m_move == nullptr) {
      EXPECT_FALSE(move.has_value()) << c.m_x << "," << c.m_y;
      EXPECT_FALSE(relative.has_value()) << c.m_x << "," << c.m_y;
      continue;
    }
    ASSERT_TRUE(move && relative) << c.m_move;
    EXPECT_EQ(*move, c.m_move);
    EXPECT_EQ(*relative, c.m_relative);
    ExpectRoundTrip(*move);
    ExpectRoundTrip(*relative);
  }
}

// A wait comes back in milliseconds, whatever unit it was entered in; what it waits stays.
TEST(InsertPageLinesTest, WaitLinesKeepTheirDuration) {
  const struct {
    long long m_amount;
    const char* m_unit;
    const char* m_line;
    const char* m_statement;
  } cases[] = {
      {200, "milliseconds", "Wait 200 milliseconds", "WAIT(200)"},
      {1, "milliseconds", "Wait 1 milliseconds", "WAIT(1)"},
      {3, "seconds", "Wait 3 seconds", "WAIT(3000)"},
      {12, "minutes", "Wait 12 minutes", "WAITLONG(720000)"},
      {9999, "minutes", "Wait 9999 minutes", "WAITLONG(599940000)"},
  };
  for (const auto& c : cases) {
    const ActionLine line = WaitLine(c.m_amount, c.m_unit);
    EXPECT_EQ(line, c.m_line);
    EXPECT_EQ(ActionTextToScript(line), c.m_statement);
    EXPECT_EQ(ActionTextToScript(ScriptToActionText(c.m_statement)), c.m_statement);
  }
  ExpectRoundTrip(WaitLine(200, "milliseconds"));
}

TEST(InsertPageLinesTest, WindowWaitLinesQuoteATitleThatCanBeQuoted) {
  const struct {
    const char* m_title;
    long long m_seconds;
    const char* m_line;  // nullptr: refused
  } cases[] = {
      {"Untitled - Notepad", 30, "Wait for window \"Untitled - Notepad\", 30 seconds"},
      {"Save, as", 0, "Wait for window \"Save, as\", 0 seconds"},
      {"", 5, nullptr},
      {"say \"hi\"", 5, nullptr},
      {"two\r\nlines", 5, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_title);
    const std::optional<ActionLine> line = WaitForWindowLine(c.m_title, c.m_seconds);
    ASSERT_EQ(line.has_value(), c.m_line != nullptr);
    if (!line) continue;
    EXPECT_EQ(*line, c.m_line);
    ExpectRoundTrip(*line);
  }
}

TEST(InsertPageLinesTest, InputTextKeepsLineBreaksAsEnterPresses) {
  using Lines = std::vector<ActionLine>;
  const struct {
    const char* m_text;
    Lines m_lines;
  } cases[] = {
      {"", {}},
      {"Hello, world!", {"Input text Hello, world!"}},
      {"first\r\nsecond", {"Input text first", "Key Press <Enter>", "Input text second"}},
      {"a\nb\rc",
       {"Input text a", "Key Press <Enter>", "Input text b", "Key Press <Enter>", "Input text c"}},
      {"a\r\n\r\nb", {"Input text a", "Key Press <Enter>", "Key Press <Enter>", "Input text b"}},
      {"done\r\n", {"Input text done", "Key Press <Enter>"}},
      {"\r\n", {"Key Press <Enter>"}},
      {"  two  blanks ", {"Input text   two  blanks "}},
  };
  for (const auto& c : cases) {
    const Lines lines = InputTextLines(c.m_text);
    EXPECT_EQ(lines, c.m_lines) << c.m_text;
    for (const ActionLine& line : lines) ExpectRoundTrip(line);
  }
}

TEST(InsertPageLinesTest, TagNamesAreLettersDigitsAndUnderscores) {
  for (const char* name : {"start", "Loop_2", "_", "9lives", "ABC_def_123"}) {
    EXPECT_TRUE(IsValidTagName(name)) << name;
    ExpectRoundTrip(TagLine(name));
    ExpectRoundTrip(SwitchToTagLine(name));
  }
  for (const char* name : {"", "two words", "say\"hi\"", "a-b", "x$", "tab\there", "\xE9t\xE9"}) {
    EXPECT_FALSE(IsValidTagName(name)) << name;
  }
  EXPECT_EQ(TagLine("start"), "TAG start");
  EXPECT_EQ(SwitchToTagLine("start"), "Switch to TAG start");
}

TEST(InsertPageLinesTest, LoopLines) {
  EXPECT_EQ(LoopStartLine(1, 5), "Start loop1, loop 5 times");
  EXPECT_EQ(LoopStartLine(1, 1), "Start loop1, loop 1 times");
  EXPECT_EQ(LoopStartLine(12, 9999), "Start loop12, loop 9999 times");
  EXPECT_EQ(LoopEndLine(), "End loop block");
  ExpectRoundTrip(LoopStartLine(3, 10));
  ExpectRoundTrip(LoopEndLine());
}

TEST(InsertPageLinesTest, NewLoopsNumberAboveTheLoopsAlreadyThere) {
  const struct {
    std::vector<ActionLine> m_lines;
    int m_highest;
  } cases[] = {
      {{}, 0},
      {{"Mouse Left Click", "End loop block"}, 0},
      {{"Start loop1, loop 5 times", "Start loop7, loop 2 times", "Start loop3, loop 1 times"}, 7},
      {{"Start loop2 At Win [1]=> [remove on faster speed]"}, 2},
      {{"Start loop4"}, 4},
      {{"Start loopX, loop 2 times", "Start loop, loop 2 times", "Start loop-3, loop 1 times"}, 0},
      {{"Start loop99999999999999999999, loop 2 times"}, 999999999},
      {{"Comment: Start loop9, loop 1 times", "  Start loop8, loop 1 times"}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HighestLoopNumber(c.m_lines), c.m_highest)
        << (c.m_lines.empty() ? "" : c.m_lines.back());
  }
}

// The page says why it inserts nothing and puts the focus on the first field to fix.
TEST(InsertPageLinesTest, CoordinatesThatAreNotWholeNumbersAreNamed) {
  constexpr char kX[] = "X must be a whole number of pixels, such as 120 or -5.";
  constexpr char kY[] = "Y must be a whole number of pixels, such as 120 or -5.";
  const struct {
    const char* m_x;
    const char* m_y;
    const char* m_message;
    bool m_inY;
  } cases[] = {
      {"640", "-480", "", false}, {"", "480", kX, false}, {"-", "", kX, false},
      {"12", "", kY, true},       {"12", "-", kY, true},  {"1.5", "3", kX, false},
  };
  for (const auto& c : cases) {
    const CoordinateProblem problem = CheckCoordinates(c.m_x, c.m_y);
    EXPECT_EQ(problem.m_message, c.m_message) << c.m_x << "," << c.m_y;
    EXPECT_EQ(problem.m_inY, c.m_inY) << c.m_x << "," << c.m_y;
  }
}

TEST(InsertPageLinesTest, ColorTestLines) {
  const struct {
    bool m_atPoint;
    const char* m_x;
    const char* m_y;
    int m_comparison;
    const char* m_color;
    const char* m_first;  // nullptr: no lines
  } cases[] = {
      {true, "100", "200", 0, "FF0000", "If color at (100, 200) Equal to #FF0000, Then"},
      {false, "", "", 1, "FFFFFF", "If color at mouse point Unqual to #FFFFFF, Then"},
      {false, "7", "8", 2, "000000",
       "If color at mouse point Approximately equal to #000000, Then"},
      {true, "-5", "0", 1, "00FF00", "If color at (-5, 0) Unqual to #00FF00, Then"},
      {true, "", "200", 0, "FF0000", nullptr},
      {true, "100", "-", 0, "FF0000", nullptr},
  };
  for (const auto& c : cases) {
    ColorTest test;
    test.m_atPoint = c.m_atPoint;
    test.m_x = c.m_x;
    test.m_y = c.m_y;
    test.m_comparison = c.m_comparison;
    test.m_colorText = c.m_color;
    const std::vector<ActionLine> lines = ColorTestLines(test);
    if (c.m_first == nullptr) {
      EXPECT_TRUE(lines.empty()) << c.m_x << "," << c.m_y;
      continue;
    }
    EXPECT_EQ(lines, (std::vector<ActionLine>{c.m_first, "Else", "EndIf"}));
    for (const ActionLine& line : lines) ExpectRoundTrip(line);
  }
}

TEST(ImageActionsTest, EachActionInsertsItsLines) {
  EXPECT_EQ(ImageActionLines(ImageAction::kWaitFor, "OK button", 30),
            std::vector<ActionLine>{"Wait for image \"OK button\", 30 seconds"});
  EXPECT_EQ(ImageActionLines(ImageAction::kMoveTo, "logo", 30),
            std::vector<ActionLine>{"Move mouse to image \"logo\""});
  EXPECT_EQ(ImageActionLines(ImageAction::kIfOnScreen, "logo", 30),
            (std::vector<ActionLine>{"If image \"logo\" on screen, Then", "Else", "EndIf"}));
}

// A picture is in use while a line names it in quotes, in any letter case, whatever the line is.
TEST(ImageActionsTest, OnlyPicturesALineNamesInQuotesAreInUse) {
  const std::vector<RobotImage> images = {
      {"logo", "L", 0}, {"OK", "O", 5}, {"log", "G", 0}, {"unused", "U", 0}, {"Click1", "C", 16}};
  const std::vector<ActionLine> lines = {
      "Move mouse to image \"LOGO\"", "Mouse Left Click", "$at = FindPicture(\"ok\")",
      "Comment: the log and \"unuse\"", "Mouse move to target \"Click1\" at 1, 2, point 3, 4"};
  const std::vector<RobotImage> used = ImagesInUse(images, lines);
  ASSERT_EQ(used.size(), 3u);
  EXPECT_EQ(used[0].m_name, "logo");
  EXPECT_EQ(used[1].m_name, "OK");
  EXPECT_EQ(used[1].m_tolerance, 5);
  EXPECT_EQ(used[2].m_name, "Click1");
  EXPECT_TRUE(ImagesInUse(images, {}).empty());
}

// A recording's pictures keep their names where the robot has none such, else take the next free
// one; each target line follows its own picture, also when a new name is another's old one.
TEST(RecordedPicturesTest, PicturesJoinTheRobotUnderFreeNames) {
  const auto target = [](const std::string& name) {
    return "Mouse move to target \"" + name + "\" at 1, 2, point 3, 4";
  };
  std::vector<RobotImage> robot = {{"click1", "old", 0}, {"Click3", "old", 0}};
  std::vector<std::string> lines = {target("Click1"), "Mouse Left Down", target("Click2"),
                                    target("Click3"), "Mouse Left Up"};
  AdoptRecordedPictures({{"Click1", "a", 16}, {"Click2", "b", 16}, {"Click3", "c", 16}}, robot,
                        lines);
  const std::vector<std::string> renamed = {target("Click2"), "Mouse Left Down", target("Click4"),
                                            target("Click5"), "Mouse Left Up"};
  EXPECT_EQ(lines, renamed);
  ASSERT_EQ(robot.size(), 5u);
  const char* const stored[][2] = {{"Click2", "a"}, {"Click4", "b"}, {"Click5", "c"}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(robot[i + 2].m_name, stored[i][0]) << i;
    EXPECT_EQ(robot[i + 2].m_fileBytes, stored[i][1]) << i;
  }

  std::vector<RobotImage> empty;
  std::vector<std::string> kept = {target("Click1")};
  AdoptRecordedPictures({{"Click1", "a", 16}}, empty, kept);
  EXPECT_EQ(kept, std::vector<std::string>{target("Click1")});
  ASSERT_EQ(empty.size(), 1u);
  EXPECT_EQ(empty[0].m_name, "Click1");
}

TEST(ImageActionsTest, ANewCaptureIsOfferedTheFirstFreeNumberedName) {
  EXPECT_EQ(FreeImageName({}), "Image1");
  EXPECT_EQ(FreeImageName({{"image1", "", 0}, {"Image3", "", 0}}), "Image2");
}

TEST(ImageActionsTest, InsertStoresANewNameRefusesATakenOneAndReusesItsOwn) {
  using Kind = ImageInsert::Kind;
  const std::vector<RobotImage> stored = {{"Logo", "L", 0}};
  struct Case {
    const char* m_name;
    bool m_hasCapture;
    const char* m_storedAs;
    Kind m_kind;
    const char* m_message;
  };
  const Case cases[] = {
      {"button", true, "", Kind::kStoreCapture, ""},
      {"button", true, "Logo", Kind::kStoreCapture,
       ""},  // the same capture again, under a second name
      {"logo", true, "Logo", Kind::kUseStored,
       ""},                                       // a second action for the capture inserted before
      {"LOGO", false, "", Kind::kUseStored, ""},  // an action for a picture the robot has
      {"logo", true, "", Kind::kRefuse,
       "The robot already has a picture named \"logo\". Type another name."},
      {"logo", true, "button", Kind::kRefuse,
       "The robot already has a picture named \"logo\". Type another name."},
      {"button", false, "", Kind::kRefuse,
       "Capture a picture first: press Capture and drag a rectangle around it."},
      {"", true, "", Kind::kRefuse, "Type a name for the picture."},
      {"say \"hi\"", true, "", Kind::kRefuse,
       "A picture's name cannot hold a double quote or a line break."},
      {"two\nlines", true, "", Kind::kRefuse,
       "A picture's name cannot hold a double quote or a line break."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.m_name) + " / " + c.m_storedAs);
    const ImageInsert insert = DecideImageInsert(c.m_name, c.m_hasCapture, c.m_storedAs, stored);
    EXPECT_EQ(insert.m_kind, c.m_kind);
    EXPECT_EQ(insert.m_message, c.m_message);
  }
}

TEST(NumericTextTest, TypingMayLeaveOnlyNumbersInRange) {
  const NumericRange count{1, 9999};
  const NumericRange signedRange{-2147483648LL, 2147483647LL};
  const struct {
    const char* m_text;
    NumericRange m_range;
    bool m_accepted;
  } cases[] = {
      {"1", count, true},
      {"9999", count, true},
      {"0", count, false},
      {"10000", count, false},
      {"12a", count, false},
      {"-", count, false},
      {"-1", count, false},
      {"", count, false},
      {"007", count, true},
      {" 5", count, false},
      {"+5", count, false},
      {"99999999999999999999", count, false},
      {"-", signedRange, true},
      {"-60", signedRange, true},
      {"--6", signedRange, false},
      {"6-", signedRange, false},
      {"2147483648", signedRange, false},
      {"-2147483648", signedRange, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsAcceptedTyping(c.m_text, c.m_range), c.m_accepted) << c.m_text;
}

TEST(NumericTextTest, ValuesAreClampedAndAnEmptyTextReadsAsTheMinimum) {
  const NumericRange count{1, 999999};
  EXPECT_EQ(NumericValue("2", count), 2);
  EXPECT_EQ(NumericValue("", count), 1);
  EXPECT_EQ(NumericValue("0", count), 1);
  EXPECT_EQ(NumericValue("1234567", count), 999999);
  EXPECT_EQ(NumericValue("99999999999999999999999", count), 999999);
  EXPECT_EQ(NumericValue("-99999999999999999999999", count), 1);
  EXPECT_EQ(NumericValue("12x", count), 1);
}

TEST(ColorTextTest, HexAndDecimalTextsAndTheStartingEntries) {
  EXPECT_EQ(ColorHexText(RgbColor(255, 0, 0)), "FF0000");
  EXPECT_EQ(ColorHexText(RgbColor(0, 255, 127)), "00FF7F");
  EXPECT_EQ(ColorHexText(0x00563412), "123456");
  EXPECT_EQ(ColorDecimalText(RgbColor(255, 255, 255)), "255,255,255");
  EXPECT_EQ(ColorDecimalText(RgbColor(1, 20, 130)), "1,20,130");
  const std::vector<ColorEntry> entries = StartingColorEntries();
  const char* texts[] = {"000000", "FF0000", "00FF00", "0000FF", "FFFFFF"};
  const ColorValue colors[] = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF};
  ASSERT_EQ(entries.size(), 5u);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].m_text, texts[i]);
    EXPECT_EQ(entries[i].m_color, colors[i]);
  }
}

TEST(PathMeasureTest, PointsFollowThePointerUntilStored) {
  PathMeasure measure;
  const ScreenPoint pointer{10, 20};
  EXPECT_EQ(measure.PointText(PathMeasure::kPoint1, pointer), "( 10, 20 )");
  EXPECT_EQ(measure.DistanceText(pointer), "( 0, 0 )");
  measure.Store(PathMeasure::kPoint1, {100, 100});
  EXPECT_EQ(measure.PointText(PathMeasure::kPoint1, pointer), "( 100, 100 )");
  EXPECT_EQ(measure.PointText(PathMeasure::kPoint2, pointer), "( 10, 20 )");
  EXPECT_EQ(measure.DistanceText(pointer), "( -90, -80 )");
  EXPECT_EQ(measure.Distance().m_x, 0);  // only point 1 stored
  EXPECT_EQ(measure.Distance().m_y, 0);
  measure.Store(PathMeasure::kPoint2, {40, 130});
  EXPECT_EQ(measure.DistanceText({500, 500}), "( -60, 30 )");
  EXPECT_EQ(measure.Distance().m_x, -60);
  EXPECT_EQ(measure.Distance().m_y, 30);
  measure.Store(PathMeasure::kPoint1, {0, 0});  // the last press wins
  EXPECT_EQ(measure.DistanceText(pointer), "( 40, 130 )");
}

}  // namespace
