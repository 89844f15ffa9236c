// The action vocabulary: action text to statement and back for every row, with both annotations,
// the forms that do not come back as typed, and text cut short anywhere.
#include <gtest/gtest.h>

#include "robot/action_line.h"

namespace {

// Each row pairs action text with the script statement it becomes; converting that statement back
// gives m_shownAgain when it is set, so a row that has one records a form that is normalised
// rather than kept as typed.
struct Row {
  const char* m_action;
  const char* m_statement;
  const char* m_shownAgain;  // nullptr: the action text comes back as it stands
};

// The normalised rows show the rules: a count of 1 is dropped, "UP" becomes "Up", "07" becomes
// "7", a wait without a unit is milliseconds, and seconds or minutes come back as milliseconds (2
// seconds gives WAIT(2000)). A wait above 60000 ms turns into WAITLONG (61 seconds does, 60 does
// not), quotes inside typed text are dropped, and colour hex is shown in upper case, #00FF7f
// giving 0,255,127. Equal, Unqual and Approximately map to 0, 1 and 2, and "mouse point" to -1,-1.
const Row kRows[] = {
    {"Mouse Left Click", "MouseClick(\"left\", 1)", nullptr},
    {"Mouse Left Click, 3 times", "MouseClick(\"left\", 3)", nullptr},
    {"Mouse Left Click, 1 times", "MouseClick(\"left\", 1)", "Mouse Left Click"},
    {"Mouse Right Click", "MouseClick(\"right\", 1)", nullptr},
    {"Mouse Right Click, 2 times", "MouseClick(\"right\", 2)", nullptr},
    {"Mouse Double Click", "MouseDoubleClick(\"left\", 1)", nullptr},
    {"Mouse Double Click, 4 times", "MouseDoubleClick(\"left\", 4)", nullptr},
    {"Mouse Scroll Up", "MouseWheel(\"up\")", nullptr},
    {"Mouse Scroll Down", "MouseWheel(\"down\")", nullptr},
    {"Mouse Scroll UP", "MouseWheel(\"up\")", "Mouse Scroll Up"},
    {"Mouse Left Down", "MouseDown(\"left\")", nullptr},
    {"Mouse Left Up", "MouseUp(\"left\")", nullptr},
    {"Mouse Right Down", "MouseDown(\"right\")", nullptr},
    {"Mouse Right Up", "MouseUp(\"right\")", nullptr},
    {"Mouse move to 100, 200", "MouseMove(100, 200)", nullptr},
    {"Relative mouse move -5, 12", "MouseRelativeMove(-5, 12)", nullptr},
    {"Mouse move to target \"Click3\" at 312, 204, point 24, 24",
     "MouseMoveToTarget(\"Click3\", 312, 204, 24, 24)", nullptr},
    {"Mouse move to target \"Save, big\" at -1270, 0, point 0, 47",
     "MouseMoveToTarget(\"Save, big\", -1270, 0, 0, 47)", nullptr},
    {"Key Press A", "KeySend(\"\",\"\",\"\",\"A\", 1)", nullptr},
    {"Key Press <F5>, 2 times", "KeySend(\"\",\"\",\"\",\"<F5>\", 2)", nullptr},
    {"Key Up <Shift>", "KeyUp(\"\",\"\",\"\",\"<Shift>\", 1)", nullptr},
    {"Key Up <L Win>, 2 times", "KeyUp(\"\",\"\",\"\",\"<L Win>\", 2)", nullptr},
    {"Key Down <Ctrl>", "KeyDown(\"\",\"\",\"\",\"<Ctrl>\", 1)", nullptr},
    {"Key Down B, 5 times", "KeyDown(\"\",\"\",\"\",\"B\", 5)", nullptr},
    {"Key Press ,", "KeySend(\"\",\"\",\"\",\",\",1)", nullptr},
    {"Key Press ,, 3 times", "KeySend(\"\",\"\",\"\",\",\", 3)", nullptr},
    {"Key Up ,", "KeyUp(\"\",\"\",\"\",\",\",1)", nullptr},
    {"Key Down ,, 2 times", "KeyDown(\"\",\"\",\"\",\",\", 2)", nullptr},
    {"Wait for image \"OK button\", 10 seconds", "ImageWait(\"OK button\", 10, 2)", nullptr},
    {"Wait for image \"icon, big\", 0 seconds", "ImageWait(\"icon, big\", 0, 2)", nullptr},
    {"Wait for image \"x\", 07 seconds", "ImageWait(\"x\", 7, 2)",
     "Wait for image \"x\", 7 seconds"},
    {"Wait for window \"Untitled - Notepad\", 30 seconds",
     "WinWait(\"Untitled - Notepad\", \"\", 30, 2)", nullptr},
    {"Wait for window \"Save, as\", 0 seconds", "WinWait(\"Save, as\", \"\", 0, 2)", nullptr},
    {"Wait for window \"x\", 05 seconds", "WinWait(\"x\", \"\", 5, 2)",
     "Wait for window \"x\", 5 seconds"},
    {"Move mouse to image \"OK button\"", "ImageMove(\"OK button\", 2)", nullptr},
    {"If image \"Save, icon\" on screen, Then", "If ImageExists(\"Save, icon\") Then", nullptr},
    {"Wait 250 milliseconds", "WAIT(250)", nullptr},
    {"Wait 250", "WAIT(250)", "Wait 250 milliseconds"},
    {"Wait 2 seconds", "WAIT(2000)", "Wait 2000 milliseconds"},
    {"Wait 60 seconds", "WAIT(60000)", "Wait 60000 milliseconds"},
    {"Wait 61 seconds", "WAITLONG(61000)", "Wait 61000 milliseconds"},
    {"Wait 1 minutes", "WAIT(60000)", "Wait 60000 milliseconds"},
    {"Input text Hello, world!", "Send(\"Hello, world!\")", nullptr},
    {"Input text say \"hi\"{ENTER}", "Send(\"say hi{ENTER}\")", "Input text say hi{ENTER}"},
    {"If color at (100, 200) Unqual to #00FF7f, Then", "If CheckColor(100,200,0,255,127,1) Then",
     "If color at (100, 200) Unqual to #00FF7F, Then"},
    {"If color at (5, 6) Equal to #123456, Then", "If CheckColor(5,6,18,52,86,0) Then", nullptr},
    {"If color at (5, 6) Approximately equal to #A0B0C0, Then",
     "If CheckColor(5,6,160,176,192,2) Then", nullptr},
    {"If color at mouse point Equal to #FFFFFF, Then", "If CheckColor(-1,-1,255,255,255,0) Then",
     nullptr},
    {"If color at mouse point Unqual to #000000, Then", "If CheckColor(-1,-1,0,0,0,1) Then",
     nullptr},
    {"Else", "Else", nullptr},
    {"EndIf", "EndIf", nullptr},
    {"TAG start", "TAG $start", nullptr},
    {"Switch to TAG start", "GOTO $start", nullptr},
    {"Start loop3, loop 10 times", "For $count3 = 1 To 10", nullptr},
    {"End loop block", "Next", nullptr},
    {"Comment: open the file", "Comment: open the file", nullptr},
};

// For each row and each annotation three checks run: action text gives the statement, the
// statement gives the shown text, and the shown text gives the same statement again, so what a
// round trip shows is itself stable.
TEST(ActionLineTest, EveryRowTranslatesBothWaysWithAndWithoutAnnotations) {
  // Annotations as each side writes them: " At Win [n]" in action text is "-> At Win [n]" in the
  // script, the "=> [remove on faster speed]" marker is the same on both sides, and the last pair
  // shows both at once with the text between them kept; the empty pair tests each row bare.
  const struct {
    const char* m_action;
    const char* m_statement;
  } annotations[] = {
      {"", ""},
      {" At Win [3]", "-> At Win [3]"},
      {"=> [remove on faster speed]", "=> [remove on faster speed]"},
      {" At Win [12] extra=> [remove on faster speed]",
       "-> At Win [12] extra=> [remove on faster speed]"},
  };
  for (const Row& row : kRows) {
    for (const auto& annotation : annotations) {
      const std::string action = std::string(row.m_action) + annotation.m_action;
      const std::string statement = std::string(row.m_statement) + annotation.m_statement;
      // The annotation is appended to the shown text too, so normalisation touches only the row's
      // own part.
      const std::string shown =
          std::string(row.m_shownAgain ? row.m_shownAgain : row.m_action) + annotation.m_action;
      EXPECT_EQ(ActionTextToScript(action), statement) << action;
      EXPECT_EQ(ScriptToActionText(statement), shown) << statement;
      EXPECT_EQ(ActionTextToScript(shown), statement) << shown;
    }
  }
}

// Clamping, traced: 35791 minutes is 35791 × 60000 = 2147460000, under 2147483647, so it is kept;
// 35792 minutes is 2147520000 and clamps to 2147483647, as do 3000000 seconds (3e9 ms) and a
// 20-digit count. A bare 60001 is milliseconds above 60000, so WAITLONG. Negative or missing
// numbers give 0, and "7x" after an extra blank reads as 7.
TEST(ActionLineTest, WaitsAreClampedToAPositive32BitCount) {
  const struct {
    const char* m_action;
    const char* m_statement;
  } cases[] = {
      {"Wait 60001", "WAITLONG(60001)"},
      {"Wait 35791 minutes", "WAITLONG(2147460000)"},
      {"Wait 35792 minutes", "WAITLONG(2147483647)"},
      {"Wait 99999999999999999999 minutes", "WAITLONG(2147483647)"},
      {"Wait 3000000 seconds", "WAITLONG(2147483647)"},
      {"Wait -5 seconds", "WAIT(0)"},
      {"Wait  7x seconds", "WAIT(7000)"},
      {"Wait seconds", "WAIT(0)"},
      {"Wait", "WAIT(0)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ActionTextToScript(c.m_action), c.m_statement) << c.m_action;
}

// Matching is case-sensitive; text that matches no row gives an empty result apart from its
// annotations, which are still converted. An "At Win [2" lacking its "]" is no annotation, yet the
// row before it still matches and the stray text is dropped.
TEST(ActionLineTest, TextOutsideTheVocabularyKeepsOnlyItsAnnotations) {
  const struct {
    const char* m_input;
    const char* m_output;
  } toScript[] = {
      {"", ""},
      {"Click the mouse", ""},
      {"mouse left click", ""},
      {"Jump At Win [2]", "-> At Win [2]"},
      {"Jump=> [remove on faster speed]", "=> [remove on faster speed]"},
      {"Mouse Left Up At Win [2", "MouseUp(\"left\")"},  // no "]": the text is no annotation
  };
  for (const auto& c : toScript) EXPECT_EQ(ActionTextToScript(c.m_input), c.m_output) << c.m_input;
  // The script side is case-sensitive as well; an unknown statement keeps only its annotation, now
  // in action form, and a middle click gets action text of its own.
  const struct {
    const char* m_input;
    const char* m_output;
  } toAction[] = {
      {"mouseclick(\"left\", 1)", ""},
      {"x = 1", ""},
      {"MOUSEMOVE(1, 2)", ""},
      {"Beep()-> At Win [0]", " At Win [0]"},
      {"MouseClick(\"middle\", 1)", "Mouse Middle Click"},
  };
  for (const auto& c : toAction) EXPECT_EQ(ScriptToActionText(c.m_input), c.m_output) << c.m_input;
  // That middle-click text does not convert back, so this button's conversion is one-way.
  EXPECT_EQ(ActionTextToScript("Mouse Middle Click"), "");
}

// Text cut short or mangled anywhere inside a matched row: some result, never a read past the end
// (the sanitizers watch every case).
TEST(ActionLineTest, MalformedTextInsideARowGivesADefinedResult) {
  // A short or malformed row still gives the row's statement shape with missing fields left empty,
  // e.g. "Mouse move to 5" gives "MouseMove(5, )". Colour hex is read in pairs: "#FF" gives
  // 255,0,0 and "#GZ12zz" gives 0,18,0, a pair that is not hex counting as 0. A missing comparison
  // gives mode 2, no "(" gives the mouse point -1,-1, and negative wait seconds become 0. "Key
  // Press" with no trailing blank matches nothing.
  const struct {
    const char* m_input;
    const char* m_output;
  } toScript[] = {
      {"Key Press ", "KeySend(\"\",\"\",\"\",\"\", 1)"},
      {"Key Press", ""},
      {"Key Down ,,", "KeyDown(\"\",\"\",\"\",\",\",)"},
      {"Key Up A,", "KeyUp(\"\",\"\",\"\",\"A\", )"},
      {"Start loop", "For $count = 1 To "},
      {"Start loop7", "For $count7 = 1 To "},
      {"Mouse move to", "MouseMove(, )"},
      {"Mouse move to 5", "MouseMove(5, )"},
      {"Mouse move to target ", "MouseMoveToTarget(\"\", , , , )"},
      {"Mouse move to target \"a\" at 1, 2", "MouseMoveToTarget(\"a\", 1, 2, , )"},
      {"Mouse move to target \"a\" 1, 2, 3, 4", "MouseMoveToTarget(\"a\", 1, 2, 3, 4)"},
      {"Mouse Left Click, times", "MouseClick(\"left\", )"},
      {"Mouse Left Clicktimes", "MouseClick(\"left\", )"},
      {"If color at (1, 2) Equal to #FF, Then", "If CheckColor(1,2,255,0,0,0) Then"},
      {"If color at (1, 2) Equal to #GZ12zz, Then", "If CheckColor(1,2,0,18,0,0) Then"},
      {"If color at (1, 2", "If CheckColor(1,2,0,0,0,2) Then"},
      {"If color at (", "If CheckColor(,,0,0,0,2) Then"},
      {"If color at ", "If CheckColor(-1,-1,0,0,0,2) Then"},
      {"TAG", "TAG $"},
      {"Switch to TAG", "GOTO $"},
      {"Input text", "Send(\"\")"},
      {"Wait for image ", "ImageWait(\"\", 0, 2)"},
      {"Wait for image \"a", "ImageWait(\"a\", 0, 2)"},
      {"Wait for image \"a\", -3 seconds", "ImageWait(\"a\", 0, 2)"},
      {"Wait for window ", "WinWait(\"\", \"\", 0, 2)"},
      {"Wait for window \"a, b", "WinWait(\"a, b\", \"\", 0, 2)"},
      {"Wait for window \"a\", -3 seconds", "WinWait(\"a\", \"\", 0, 2)"},
      {"Move mouse to image ", "ImageMove(\"\", 2)"},
      {"If image ", "If ImageExists(\"\") Then"},
  };
  for (const auto& c : toScript) EXPECT_EQ(ActionTextToScript(c.m_input), c.m_output) << c.m_input;
  // These truncated statements are only run, not compared: each must return without reading past
  // its end, bare and with both annotations after it.
  const char* toAction[] = {"MouseClick(",
                            "MouseClick(\"",
                            "MouseDoubleClick(",
                            "MouseWheel(",
                            "MouseDown(",
                            "MouseMove(",
                            "MouseMoveToTarget(",
                            "MouseMoveToTarget(\"a",
                            "MouseMoveToTarget(\"a\", 1",
                            "MouseRelativeMove(",
                            "KeySend(",
                            "KeySend(\"\"",
                            "KeyUp(\"\",",
                            "KeyDown(\"\",\"\",\"\",\"",
                            "WAIT(",
                            "WAITLONG(",
                            "Send(",
                            "Send(\"",
                            "TAG $",
                            "GOTO $",
                            "For $count",
                            "For $count1 =",
                            "If CheckColor(",
                            "If CheckColor(1,2,3",
                            "If CheckColor(1,2,300,-4,x,9) Then",
                            "ImageWait(",
                            "ImageWait(\"a",
                            "WinWait(",
                            "WinWait(,",
                            "WinWait(\"a\", 5",
                            "ImageWait(\"a\"",
                            "ImageMove(\"",
                            "If ImageExists(",
                            "If ImageExists(\"b"};
  for (const char* statement : toAction) {
    SCOPED_TRACE(statement);
    ScriptToActionText(statement);
    ScriptToActionText(std::string(statement) + "-> At Win [1]=> [remove on faster speed]");
  }
  // Every row and annotation cut after every character: whatever comes out, nothing reads past the
  // text's end (the sanitizers watch) and nothing throws.
  for (const Row& row : kRows) {
    // Both the action and the statement side of every row, with both annotations, are cut to each
    // length from 0 up to and including the full length.
    for (const std::string& full :
         {std::string(row.m_action) + " At Win [1]=> [remove on faster speed]",
          std::string(row.m_statement) + "-> At Win [1]=> [remove on faster speed]"}) {
      for (std::size_t length = 0; length <= full.size(); ++length) {
        EXPECT_NO_THROW(ActionTextToScript(full.substr(0, length))) << full.substr(0, length);
        EXPECT_NO_THROW(ScriptToActionText(full.substr(0, length))) << full.substr(0, length);
      }
    }
  }
  // Out-of-range parts are forced into range when shown: red 300 shows as FF, -4 and the
  // non-number x as 00, and the unknown mode 9 as Approximately equal.
  EXPECT_EQ(ScriptToActionText("If CheckColor(1,2,300,-4,x,9) Then"),
            "If color at (1, 2) Approximately equal to #FF0000, Then");
}

}  // namespace
