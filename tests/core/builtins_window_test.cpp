// The window and control built-ins on a fake window tree: the title and text tests of every
// match mode, the control identifiers, what each built-in does to the windows it finds, the
// waits on the fake clock, menus, and CONTROLCOMMAND's messages and answers.
#include <gtest/gtest.h>

#include "robot/action_line.h"
#include "tests/core/engine_test_support.h"
#include "tests/core/recording_clock_support.h"
#include "tests/core/window_tree_support.h"

namespace {

// The desktop of every test: two viewers (the second one active), a window titled "active" and
// a hung program. Enumeration order is table order, children right after their parent.
std::vector<FakeWindow> Desktop() {
  // Each row holds a handle, its parent (0 at the top), a class and a text. A fifth field of false
  // keeps Static 14 out of the visible-text tests. A sixth field of false marks window 4 and its
  // edit as the hung program. RichEdit 16 keeps "" as its text, but the slow text mode reads
  // "drawn text" from it. Edit 151 lies inside #32770 15, so it is the third Edit in enumeration
  // order.
  return {
      {1, 0, "ViewerFrame", "Report - Viewer"},
      {11, 1, "Edit", "first edit"},
      {12, 1, "Edit", "second edit"},
      {13, 1, "Button", "OK"},
      {14, 1, "Static", "secret", false},
      {15, 1, "#32770", ""},
      {151, 15, "Edit", "nested edit"},
      {16, 1, "RichEdit", "", true, true, "drawn text"},
      {17, 1, "msctls_statusbar32", ""},
      {18, 1, "ComboBox", ""},
      {19, 1, "ListBox", ""},
      {20, 1, "Button", "Combo1"},
      {21, 1, "SysTabControl32", ""},
      {2, 0, "ViewerFrame", "Second Viewer"},
      {3, 0, "Notes", "active"},
      {4, 0, "Frozen", "Frozen app", true, false},
      {41, 4, "Edit", "frozen text", true, false},
  };
}

// Window 2, "Second Viewer", so WINACTIVE, WINWAITNOTACTIVE and the search with both title and
// text empty all see it as the active window.
constexpr WindowRef kActive = 2;

// A script run against the desktop, with pauses recorded in the window trace.
struct WindowScript {
  ScriptRun m_run;
  // The tests reach the fake through this pointer once the engine's services own it.
  FakeWindows* m_windows;

  WindowScript() {
    // The pointer is taken before the move, since the unique_ptr is empty after it.
    auto windows = std::make_unique<FakeWindows>(Desktop(), kActive);
    m_windows = windows.get();
    m_run.Engine().Services().Set<WindowSystem>(std::move(windows));
    // The clock writes each pause into the window trace as "~ms", so every trace shows the waits
    // between actions.
    m_run.Engine().Services().Set<InputClock>(
        std::make_unique<RecordingClock>(m_windows->m_trace, &m_run.Host()));
  }

  // Runs `setup` (lines), then `expression`: its value (arrays joined by ","), followed by
  // " @ERROR=n" when the error value is not 0.
  std::string Eval(const std::string& setup, const std::string& expression) {
    // The trace is cleared so that it holds only what this call did.
    m_windows->m_trace.clear();
    // Setup, assignment and @ERROR read are run as one script. When a message is reported, the
    // result is "reported: " plus the error box text instead of a value.
    if (!m_run.Run(setup + "\n$r = " + expression + "\n$e = @ERROR"))
      return "reported: " + m_run.LastError();
    // Arrays come out joined by ",", as "10,20,100,50" for WINGETPOS.
    const std::string text =
        m_run.Global("R").IsArray() ? m_run.ElementsText("R") : m_run.Text("R");
    int error = m_run.Global("E").AsInt();
    // A failed search thus reads as "1 @ERROR=1".
    return error == 0 ? text : text + " @ERROR=" + std::to_string(error);
  }
};

struct EvalCase {
  const char* m_setup;
  const char* m_expression;
  const char* m_expected;
};

// Each case gets a fresh script, so options and the "last" window never carry over. After each
// case the fake must have no attachment left open.
void ExpectEvalCases(const std::vector<EvalCase>& cases) {
  for (const EvalCase& c : cases) {
    SCOPED_TRACE(std::string(c.m_setup) + " | " + c.m_expression);
    WindowScript script;
    EXPECT_EQ(script.Eval(c.m_setup, c.m_expression), c.m_expected);
    EXPECT_EQ(script.m_windows->m_openAttachments, 0);
  }
}

// Builds the text WINGETHANDLE gives: the digits, left-padded with zeros to two per byte of
// WindowRef.
std::string Handle(const char* digits) {
  return std::string(2 * sizeof(WindowRef) - std::string(digits).size(), '0') + digits;
}

// Mode 1 matches the start of the title case-sensitively, mode 3 the whole title and mode 2 any
// part of it. In mode 4 a "classname=" or "handle=" prefix in any case selects by class or handle,
// the class itself still matched case-sensitively. A "handle=" value allows leading zeros but no
// letters and no empty digits. After the failed search for 'nothing like it', "last" is "Frozen
// app", the last top-level row examined. With no earlier search "last" fails.
TEST(WindowSearch, TitleAndTextTestsOfEveryMode) {
  const char* mode2 = "OPT('WinTitleMatchMode', 2)";
  const char* mode3 = "OPT('WinTitleMatchMode', 3)";
  const char* mode4 = "OPT('WinTitleMatchMode', 4)";
  ExpectEvalCases({
      {"", "WINGETTITLE('Report')", "Report - Viewer"},
      {"", "WINGETTITLE('report')", "1 @ERROR=1"},
      {mode3, "WINGETTITLE('Report')", "1 @ERROR=1"},
      {mode3, "WINGETTITLE('Report - Viewer')", "Report - Viewer"},
      {mode2, "WINGETTITLE('Viewer')", "Report - Viewer"},
      {mode2, "WINGETTITLE('viewer')", "1 @ERROR=1"},
      {"OPT('WinTitleMatchMode', 9)", "WINGETTITLE('Second')", "Second Viewer"},
      // Both empty: the active window; an empty title alone matches every window.
      {"", "WINGETTITLE('', '')", "Second Viewer"},
      {"", "WINGETTITLE('', 'second edit')", "Report - Viewer"},
      {"", "WINGETTITLE('', 'edit')", "Report - Viewer"},
      // Texts: visible children only, unless hidden text is asked for; the slow mode asks each
      // child, the quick one reads the kept text; a hung window fails the slow test.
      {"", "WINGETTITLE('', 'secret')", "1 @ERROR=1"},
      {"OPT('WinDetectHiddenText', 1)", "WINGETTITLE('', 'secret')", "Report - Viewer"},
      {"", "WINGETTITLE('', 'nested')", "Report - Viewer"},
      {"", "WINGETTITLE('', 'drawn text')", "Report - Viewer"},
      {"OPT('WinTextMatchMode', 2)", "WINGETTITLE('', 'drawn text')", "1 @ERROR=1"},
      {"", "WINGETTITLE('Frozen', 'frozen')", "1 @ERROR=1"},
      {"OPT('WinTextMatchMode', 2)", "WINGETTITLE('Frozen', 'frozen')", "Frozen app"},
      {"", "WINGETTITLE('Frozen')", "Frozen app"},
      // Advanced mode.
      {mode4, "WINGETTITLE('classname=ViewerFrame')", "Report - Viewer"},
      {mode4, "WINGETTITLE('CLASSNAME=ViewerFrame', 'Combo1')", "Report - Viewer"},
      {mode4, "WINGETTITLE('classname=viewerframe')", "1 @ERROR=1"},
      {mode4, "WINGETTITLE('active')", "Second Viewer"},
      {mode4, "WINGETTITLE('Report')", "Report - Viewer"},
      {mode4, "WINGETTITLE('Report - Viewer')", "Report - Viewer"},
      {"OPT('WinTitleMatchMode', 4)\n$h = WINGETHANDLE('Second')", "WINGETTITLE('handle=' & $h)",
       "Second Viewer"},
      {mode4, "WINGETTITLE('handle=3')", "active"},
      {mode4, "WINGETTITLE('Handle=0003')", "active"},
      {mode4, "WINGETTITLE('handle=3z')", "1 @ERROR=1"},
      {mode4, "WINGETTITLE('handle=')", "1 @ERROR=1"},
      // "last" and the empty title are the window the previous search examined last.
      {"OPT('WinTitleMatchMode', 4)\nWINEXISTS('Second')", "WINGETTITLE('LAST')", "Second Viewer"},
      {"WINEXISTS('active')\nOPT('WinTitleMatchMode', 4)", "WINGETTITLE('')", "active"},
      {"WINEXISTS('nothing like it')\nOPT('WinTitleMatchMode', 4)", "WINGETTITLE('last')",
       "Frozen app"},
      {mode4, "WINGETTITLE('last')", "1 @ERROR=1"},
      // Child windows take part in the title test only when asked.
      {mode3, "WINGETTITLE('OK')", "1 @ERROR=1"},
      {"OPT('WinTitleMatchMode', 3)\nOPT('WinSearchChildren', 1)", "WINGETTITLE('OK')", "OK"},
  });
}

// An identifier is a class followed by a 1-based instance in enumeration order, counting
// grandchildren, so Edit3 is the nested edit. The class is case-sensitive. A control's text also
// names it, even for the hidden Static. An empty identifier gives the window itself, and a hung
// window fails with "" and @ERROR 1.
TEST(WindowSearch, ControlIdentifiers) {
  ExpectEvalCases({
      {"", "CONTROLGETTEXT('Report', '', 'Edit1')", "first edit"},
      {"", "CONTROLGETTEXT('Report', '', 'Edit2')", "second edit"},
      {"", "CONTROLGETTEXT('Report', '', 'Edit3')", "nested edit"},
      {"", "CONTROLGETTEXT('Report', '', 'Edit4')", " @ERROR=1"},
      {"", "CONTROLGETTEXT('Report', '', 'edit1')", " @ERROR=1"},
      {"", "CONTROLGETTEXT('Report', '', 'Button2')", "Combo1"},
      {"", "CONTROLGETTEXT('Report', '', 'Static1')", "secret"},
      {"", "CONTROLGETTEXT('Report', '', 'OK')", "OK"},
      {"", "CONTROLGETTEXT('Report', '', 'second edit')", "second edit"},
      {"", "CONTROLGETTEXT('Report', '', 'RichEdit1')", "drawn text"},
      {"", "CONTROLGETTEXT('Report', '', '')", "Report - Viewer"},
      {"", "CONTROLGETTEXT('Nothing', '', 'Edit1')", " @ERROR=1"},
      {"", "CONTROLGETTEXT('Frozen', '', 'Edit1')", " @ERROR=1"},
  });
}

TEST(WindowBuiltins, ResultsAndErrors) {
  // WINGETTEXT lists the children with text in enumeration order, each followed by a newline. It
  // skips the empty ones and the hidden Static unless hidden text is on. It reads "drawn text"
  // from the RichEdit and gives "" for the hung window without an error. WINGETCLASSLIST lists
  // every child's class, hidden or nested. A window with no children gives "".
  ExpectEvalCases({
      {"", "WINEXISTS('Report')", "1"},
      {"", "WINEXISTS('Nope')", "0"},
      {"", "WINEXISTS('', '')", "1"},
      {"", "WINACTIVE('Second')", "1"},
      {"", "WINACTIVE('Report')", "0"},
      {"", "WINGETSTATE('Second')", "47"},
      {"", "WINGETSTATE('Report')", "7"},
      {"", "WINGETSTATE('Nope')", "0 @ERROR=1"},
      {"", "WINGETPOS('Report')", "10,20,100,50"},
      {"", "WINGETPOS('Nope')", "1 @ERROR=1"},
      {"", "WINGETCLIENTSIZE('Second')", "90,20"},
      {"", "WINGETCLIENTSIZE('Nope')", "1 @ERROR=1"},
      {"", "WINGETTEXT('Report')",
       "first edit\nsecond edit\nOK\nnested edit\ndrawn text\nCombo1\n"},
      {"OPT('WinDetectHiddenText', 1)", "WINGETTEXT('Report')",
       "first edit\nsecond edit\nOK\nsecret\nnested edit\ndrawn text\nCombo1\n"},
      {"", "WINGETTEXT('Frozen')", ""},
      {"", "WINGETTEXT('Nope')", "1 @ERROR=1"},
      {"", "WINGETCLASSLIST('Second')", ""},
      {"", "WINGETCLASSLIST('Report')",
       "Edit\nEdit\nButton\nStatic\n#32770\nEdit\nRichEdit\nmsctls_"
       "statusbar32\nComboBox\nListBox\nButton\n"
       "SysTabControl32\n"},
      {"", "WINGETCLASSLIST('Nope')", "1 @ERROR=1"},
      {"", "WINGETHANDLE('Nope')", " @ERROR=1"},
      {"", "STRINGLEN(WINGETHANDLE('Second'))", std::to_string(2 * sizeof(WindowRef)).c_str()},
  });
  // The handle texts are checked outside the table, because the expected text depends on the size
  // of WindowRef.
  WindowScript script;
  EXPECT_EQ(script.Eval("", "WINGETHANDLE('Second')"), Handle("2"));
  EXPECT_EQ(script.Eval("", "WINGETHANDLE('active')"), Handle("3"));
}

// A 40000-character title and a 40000-character child text are both read as 32767 characters.
TEST(WindowBuiltins, TextsAreCutAtTheReadLimit) {
  WindowScript script;
  // Rows added after construction are found too; 'ttt' matches the start of the long title.
  script.m_windows->m_windows.push_back({5, 0, "Long", std::string(40000, 't')});
  script.m_windows->m_windows.push_back({51, 5, "Edit", std::string(40000, 'x')});
  EXPECT_EQ(script.Eval("", "STRINGLEN(WINGETTITLE('ttt'))"), "32767");
  EXPECT_EQ(script.Eval("", "STRINGLEN(WINGETTEXT('ttt'))"), "32767");
  EXPECT_EQ(script.Eval("", "STRINGLEN(CONTROLGETTEXT('ttt', '', 'Edit1'))"), "32767");
}

TEST(WindowBuiltins, CaretPositionInEitherCoordinateMode) {
  WindowScript script;
  // With no caret window there is no position, so the result is "1 @ERROR=1".
  EXPECT_EQ(script.Eval("", "WINGETCARETPOS()"), "1 @ERROR=1");
  script.m_windows->m_caretWindow = 11;  // client origin (115, 245)
  // The fake caret sits at 3,4 within window 11, so screen mode gives 115 + 3 and 245 + 4. Mode 0
  // gives the caret's own 3,4.
  EXPECT_EQ(script.Eval("", "WINGETCARETPOS()"), "118,249");
  EXPECT_EQ(script.Eval("OPT('CaretCoordMode', 0)", "WINGETCARETPOS()"), "3,4");
}

struct TraceCase {
  const char* m_line;
  const char* m_trace;
};

// `answers` maps message numbers to the fake's replies. ASSERT ends the case and shows the error
// text when a line reports a message.
void ExpectTraces(const std::vector<TraceCase>& cases, std::map<unsigned, intptr_t> answers = {}) {
  for (const TraceCase& c : cases) {
    SCOPED_TRACE(c.m_line);
    WindowScript script;
    script.m_windows->m_answers = answers;
    ASSERT_TRUE(script.m_run.Run(c.m_line)) << script.m_run.LastError();
    EXPECT_EQ(script.m_windows->Trace(), c.m_trace);
    EXPECT_EQ(script.m_windows->m_openAttachments, 0);
  }
}

// Each action on a found window is followed by the WinWaitDelay pause, 250 ms unless set
// otherwise. Setting the title and changing topmost add no pause, and nothing happens when no
// window is found. Message numbers show in hex. WINKILL sends a close and then terminates the
// window, hung or not. WINMOVE keeps the 100-by-50 size where width or height is left out.
TEST(WindowBuiltins, ActionsOnTheWindowFoundAndThePauseAfterThem) {
  ExpectTraces({
      {"WINACTIVATE('Report')", "force 1 ~250"},
      {"OPT('WinWaitDelay', 40)\nWINACTIVATE('Report')", "force 1 ~40"},
      {"WINCLOSE('Report')", "post 1:10,0,0 ~250"},
      {"WINCLOSE('Nope')", ""},
      {"WINKILL('Report')", "close 1,500 terminate 1 ~250"},
      {"WINKILL('Frozen')", "close 4,500 terminate 4 ~250"},
      {"WINMOVE('Report', '', 5, 6)", "move 1,5,6,100,50 ~250"},
      {"WINMOVE('Report', '', 5, 6, 70)", "move 1,5,6,70,50 ~250"},
      {"WINMOVE('Report', '', 5, 6, 70, 30)", "move 1,5,6,70,30 ~250"},
      {"WINSETSTATE('Report', '', 6)", "show 1,6 ~250"},
      {"WINSHOW('Report', '', 0)", "show 1,0 ~250"},
      {"WINSETTITLE('Report', '', 'New')", "send 1:c,0,'New'"},
      {"WINSETONTOP('Report', '', 1)", "topmost 1"},
      {"WINSETONTOP('Report', '', 2)", "notopmost 1"},
      {"WINMINIMIZEALL()", "~250"},
  });
}

// Each item must be a prefix of the entry's text, ampersands included: '&F' selects '&File' and
// 'E' selects 'E&xit', but 'File' and 'Exit' fail. Only a path ending on a command entry posts 111
// with that entry's number, as 102 for E&xit. A path stopping at 'Recent', or going on past a
// command, or deeper than the menus, gives 0 with no trace.
TEST(WindowBuiltins, MenuCommandsByItemTextsWithTheirAmpersands) {
  struct Case {
    const char* m_items;
    const char* m_expected;
    const char* m_trace;
  };
  const Case cases[] = {
      {"'&File', 'E&xit'", "1", "attach 1 post 1:111,102,0"},
      {"'&F', 'E'", "1", "attach 1 post 1:111,102,0"},
      {"'&File', 'Recent', 'a.txt'", "1", "attach 1 post 1:111,201,0"},
      {"'File', 'Exit'", "0", ""},
      {"'&File', 'Exit'", "0", ""},
      {"'&File', 'Recent'", "0", ""},
      {"'&File', 'E&xit', 'More'", "0", ""},
      {"'Edit', 'Undo'", "0", ""},
      {"'&File', 'Recent', 'a.txt', '2', '3', '4', '5'", "0", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.m_items);
    WindowScript script;
    // Menus are keyed by number; an entry with the negative id -n opens menu n, so '&File' leads
    // to menu 2 and 'Recent' to menu 4.
    script.m_windows->m_menus = {{1, {{"&File", -2}, {"Edit", -3}}},
                                 {2, {{"&Open", 101}, {"E&xit", 102}, {"Recent", -4}}},
                                 {4, {{"a.txt", 201}}}};
    EXPECT_EQ(script.Eval("", std::string("WINMENUSELECTITEM('Report', '', ") + c.m_items + ")"),
              c.m_expected);
    EXPECT_EQ(script.m_windows->Trace(), c.m_trace);
    EXPECT_EQ(script.m_windows->m_openAttachments, 0);
  }
  WindowScript noMenu;
  // With no menus set, the same path that succeeded above gives 0.
  EXPECT_EQ(noMenu.Eval("", "WINMENUSELECTITEM('Report', '', '&File', 'E&xit')"), "0");
}

// A window titled "Late window" comes up, in front, at 1 s on the fake clock.
void ShowLateWindowAfterOneSecond(WindowScript& script) {
  FakeWindows* windows = script.m_windows;
  // The fake window set is captured rather than the script. At 1000 ms on the fake clock, window 5
  // appears and takes the foreground.
  script.m_run.Host().At(1000, [windows] {
    windows->m_windows.push_back({5, 0, "Late", "Late window"});
    windows->m_foreground = 5;
  });
}

// Time-outs are in seconds. A wait that succeeds when "Late" appears at 1000 ms ends after the 250
// ms delay, so near 1250. A wait that runs out ends near its limit with no delay. A wait already
// met, as closing a window that does not exist, ends after just the delay. The ranges leave a
// little room over these times.
TEST(WindowWaits, ConditionsTimeOutsAndTheDelayAfterSuccess) {
  struct Case {
    const char* m_line;
    const char* m_expected;
    uint32_t m_minMs, m_maxMs;
  };
  const Case cases[] = {
      {"WINWAIT('Late', '', 3)", "1", 1250, 1280},
      {"WINWAIT('Late')", "1", 1250, 1280},
      {"WINWAIT('Never', '', 2)", "0", 2000, 2020},
      {"WINWAITCLOSE('Never')", "1", 250, 270},
      {"WINWAITCLOSE('Report', '', 1)", "0", 1000, 1020},
      {"WINWAITACTIVE('Late', '', 5)", "1", 1250, 1280},
      {"WINWAITACTIVE('Report', '', 2)", "0", 2000, 2020},
      {"WINWAITNOTACTIVE('Second', '', 5)", "1", 1250, 1280},
      {"WINWAITNOTACTIVE('Report')", "1", 250, 270},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.m_line);
    WindowScript script;
    ShowLateWindowAfterOneSecond(script);
    EXPECT_EQ(script.Eval("", c.m_line), c.m_expected);
    EXPECT_GE(script.m_run.Host().TickMs(), c.m_minMs);
    EXPECT_LE(script.m_run.Host().TickMs(), c.m_maxMs);
  }
}

// A robot's "Wait for window" line goes on once the window is there and ends the run with an
// error naming the title when it does not come in time.
TEST(WindowWaits, TheRobotsWindowWaitIsAFailedStepWhenTheTimeRunsOut) {
  struct Case {
    const char* m_action;
    int m_message;  // 0: the line after it runs
    uint32_t m_minMs, m_maxMs;
  };
  const Case cases[] = {
      {"Wait for window \"Report\", 5 seconds", 0, 250, 270},
      {"Wait for window \"Late\", 3 seconds", 0, 1250, 1280},
      {"Wait for window \"Late\", 0 seconds", 0, 1250, 1280},
      {"Wait for window \"Never\", 2 seconds", kMessageWindowWaitTimedOut, 2000, 2020},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.m_action);
    WindowScript script;
    ShowLateWindowAfterOneSecond(script);
    const bool clean =
        script.m_run.Run({"$before = 1", ActionTextToScript(c.m_action), "$after = 1"});
    EXPECT_EQ(clean, c.m_message == 0);
    EXPECT_EQ(script.m_run.Has("AFTER"), c.m_message == 0);
    EXPECT_EQ(script.m_run.ReportedMessage(), c.m_message);
    if (c.m_message != 0) {
      EXPECT_NE(script.m_run.LastError().find("Line 2:"), std::string::npos);
      EXPECT_NE(script.m_run.LastError().find("Window: \"Never\""), std::string::npos);
    }
    EXPECT_GE(script.m_run.Host().TickMs(), c.m_minMs);
    EXPECT_LE(script.m_run.Host().TickMs(), c.m_maxMs);
  }
}

TEST(WindowWaits, AStopEndsAWaitWithoutLimitAtOnce) {
  WindowScript script;
  // Stop is called at 700 ms on the fake clock, inside a WINWAIT that has no limit.
  script.m_run.Host().At(700, [&script] { script.m_run.Engine().Stop(); });
  script.m_run.Run("WINWAIT('Never')\n$after = 1");
  EXPECT_EQ(script.m_run.Engine().Variables().Find("AFTER"), nullptr);
  // The wait ends before 800 ms and the line after it never runs.
  EXPECT_LT(script.m_run.Host().TickMs(), 800u);
}

TEST(ControlBuiltins, WhatTheyDoToTheControlFound) {
  // The centre of every fake control: half of 100 by 50.
  const std::string centre = std::to_string(25 << 16 | 50);
  const std::string left = "post 13:201,1," + centre + " post 13:202,0," + centre;
  const std::string right = "post 13:204,2," + centre + " post 13:205,0," + centre;
  const std::string middle = "post 13:207,16," + centre + " post 13:208,0," + centre;
  // Each click activates window 1, then posts a press and a release to the control at its centre,
  // followed by a 10 ms pause. The button flag is 1 for left, 2 for right and 16 for middle, and
  // the count 2 repeats the pair. A control that is not found gives an empty trace. CONTROLGETTEXT
  // only attaches.
  ExpectTraces({
      {"CONTROLCLICK('Report', '', 'OK')", ("attach 1 activate 1 " + left + " ~10").c_str()},
      {"CONTROLCLICK('Report', '', 'OK', 'Right', 2)",
       ("attach 1 activate 1 " + right + " ~10 " + right + " ~10").c_str()},
      {"CONTROLCLICK('Report', '', 'OK', 'middle')",
       ("attach 1 activate 1 " + middle + " ~10").c_str()},
      {"CONTROLCLICK('Report', '', 'Nope')", ""},
      {"CONTROLFOCUS('Report', '', 'Edit2')", "attach 1 focus 12"},
      {"CONTROLSETTEXT('Report', '', 'Edit1', 'hi')", "attach 1 send 11:c,0,'hi'"},
      {"CONTROLMOVE('Report', '', 'Edit1', 1, 2)", "attach 1 move 11,1,2,100,50"},
      {"CONTROLMOVE('Report', '', 'Edit1', 1, 2, 3, 4)", "attach 1 move 11,1,2,3,4"},
      {"CONTROLENABLE('Report', '', 'Edit1')", "attach 1 enable 11"},
      {"CONTROLDISABLE('Report', '', 'Edit1')", "attach 1 disable 11"},
      {"CONTROLSHOW('Report', '', 'Static1')", "attach 1 show 14,4"},
      {"CONTROLHIDE('Report', '', 'Edit1')", "attach 1 show 11,0"},
      {"CONTROLGETTEXT('Report', '', 'Edit1')", "attach 1"},
  });
  // CONTROLFOCUS gives 0 for the hung window. CONTROLSETTEXT gives 0 whether or not the control is
  // found. Positions are 95,175 with the fake's 100-by-50 size.
  ExpectEvalCases({
      {"", "CONTROLFOCUS('Report', '', 'Edit2')", "1"},
      {"", "CONTROLFOCUS('Frozen', '', 'Edit1')", "0"},
      {"", "CONTROLSETTEXT('Report', '', 'Edit1', 'hi')", "0"},
      {"", "CONTROLSETTEXT('Report', '', 'Nope', 'hi')", "0"},
      {"", "CONTROLGETPOS('Report', '', 'Edit1')", "95,175,100,50"},
      {"", "CONTROLGETPOS('Report', '', 'Nope')", "1 @ERROR=1"},
      {"", "CONTROLMOVE('Report', '', 'Nope', 1, 2)", "0"},
  });
}

TEST(ControlBuiltins, FocusedControlAndStatusBarParts) {
  struct Case {
    WindowRef m_focus;
    const char* m_expression;
    const char* m_expected;
  };
  // CONTROLGETFOCUS names the focused control by class and instance, so 151 is Edit3. A text
  // argument picks the window holding "Combo1", whose focused control is Button2. Focus in another
  // window's control or no focus is an error. Status bar parts count from 1: the fake's 0x406
  // reply gives three parts, part 3 reads index 2, and 0 and 4 fall outside. Part 2 has no text,
  // and "Second" has no status bar.
  const Case cases[] = {
      {12, "CONTROLGETFOCUS('Report')", "Edit2"},
      {151, "CONTROLGETFOCUS('Report')", "Edit3"},
      {20, "CONTROLGETFOCUS('Report', 'Combo1')", "Button2"},
      {41, "CONTROLGETFOCUS('Report')", "1 @ERROR=1"},
      {0, "CONTROLGETFOCUS('Report')", "1 @ERROR=1"},
      {12, "CONTROLGETFOCUS('Nope')", "1 @ERROR=1"},
      {0, "STATUSBARGETTEXT('Report')", "Ready"},
      {0, "STATUSBARGETTEXT('Report', '', 3)", "Col 5"},
      {0, "STATUSBARGETTEXT('Report', '', 4)", " @ERROR=1"},
      {0, "STATUSBARGETTEXT('Report', '', 0)", " @ERROR=1"},
      {0, "STATUSBARGETTEXT('Report', '', 2)", " @ERROR=1"},  // unreadable part
      {0, "STATUSBARGETTEXT('Second')", " @ERROR=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.m_expression);
    WindowScript script;
    script.m_windows->m_focus = c.m_focus;
    script.m_windows->m_answers = {{0x406, 3}};
    script.m_windows->m_statusParts = {{0, "Ready"}, {2, "Col 5"}};
    EXPECT_EQ(script.Eval("", c.m_expression), c.m_expected);
    EXPECT_EQ(script.m_windows->m_openAttachments, 0);
  }
}

// Each case gives the control, the command, its option, the fake's replies by message number, the
// expected result and the trace after "attach 1". Without a reply the fake answers 0, so
// HIDEDROPDOWN gives @ERROR 1 and FINDSTRING on the combo gives 0. CURRENTTAB adds one to the
// reply, with -1 as an error. GETCURRENTSELECTION reads the reply length plus one, 6, to get
// "apple". GETSELECTED cuts characters 2 to 5 out of "first edit", giving "rst". CHECK clicks only
// when the reply is not already 1.
TEST(ControlBuiltins, ControlCommandMessagesAndAnswers) {
  struct Case {
    const char* m_control;
    const char* m_command;
    const char* m_option;
    std::map<unsigned, intptr_t> m_answers;
    const char* m_expected;
    std::string m_trace;  // after "attach 1"
  };
  // Each value packs a code in the high 16 bits over 1018 or 1019 in the low ones, e.g. 1 << 16 |
  // 1018 = 66554.
  const std::string sel1 = std::to_string(1 << 16 | 1018), sel9 = std::to_string(9 << 16 | 1018);
  const std::string listSel = std::to_string(1 << 16 | 1019),
                    listDbl = std::to_string(2 << 16 | 1019);
  // After a selection changes, window 1 gets two 111 messages carrying the packed codes and the
  // control's handle, 18 or 19.
  const std::string comboNotes = "send 1:111," + sel1 + ",18 send 1:111," + sel9 + ",18";
  const std::string listNotes = "send 1:111," + listSel + ",19 send 1:111," + listDbl + ",19";
  // The click CHECK and UNCHECK send: activate window 1, then press and release at the centre,
  // 1638450.
  const std::string click = "activate 1 post 13:201,1,1638450 post 13:202,0,1638450";
  const Case cases[] = {
      {"Static1", "ISVISIBLE", "", {}, "0", ""},
      {"Edit1", "isEnabled", "", {}, "1", ""},
      {"SysTabControl321", "TABLEFT", "", {}, "1", "post 21:100,37,1 post 21:101,37,3221225473"},
      {"SysTabControl321", "TABRIGHT", "", {}, "1", "post 21:100,39,1 post 21:101,39,3221225473"},
      {"SysTabControl321", "CURRENTTAB", "", {{0x130B, 2}}, "3", "send 21:130b,0,0"},
      {"SysTabControl321", "CURRENTTAB", "", {{0x130B, -1}}, "0 @ERROR=1", "send 21:130b,0,0"},
      {"ComboBox1", "SHOWDROPDOWN", "", {{0x14F, 1}}, "1", "send 18:14f,1,0"},
      {"ComboBox1", "HIDEDROPDOWN", "", {}, "1 @ERROR=1", "send 18:14f,0,0"},
      {"ComboBox1", "ADDSTRING", "x", {}, "1", "send 18:143,0,'x'"},
      {"ComboBox1", "ADDSTRING", "x", {{0x143, -2}}, "1 @ERROR=1", "send 18:143,0,'x'"},
      {"ListBox1", "ADDSTRING", "x", {}, "1", "send 19:180,0,'x'"},
      {"Combo1", "ADDSTRING", "x", {}, "1", "send 20:143,0,'x'"},
      {"Edit1", "ADDSTRING", "x", {}, "1", ""},
      {"ListBox1", "DELSTRING", "3", {{0x182, -1}}, "1 @ERROR=1", "send 19:182,3,0"},
      {"ListBox1", "FINDSTRING", "a", {{0x1A2, 2}}, "2", "send 19:1a2,1,'a'"},
      {"ListBox1", "FINDSTRING", "c", {{0x1A2, -1}}, "-1 @ERROR=1", "send 19:1a2,1,'c'"},
      {"ComboBox1", "FINDSTRING", "a", {}, "0", "send 18:158,1,'a'"},
      {"Edit1", "FINDSTRING", "a", {}, "1 @ERROR=1", ""},
      {"ComboBox1", "SETCURRENTSELECTION", "2", {{0x14E, 2}}, "1", "send 18:14e,2,0 " + comboNotes},
      {"ComboBox1", "SETCURRENTSELECTION", "7", {{0x14E, -1}}, "1 @ERROR=1", "send 18:14e,7,0"},
      {"ListBox1", "SETCURRENTSELECTION", "0", {}, "1", "send 19:186,0,0 " + listNotes},
      {"ComboBox1", "SELECTSTRING", "b", {{0x14D, 1}}, "1", "send 18:14d,1,'b' " + comboNotes},
      {"ListBox1", "SELECTSTRING", "b", {{0x18C, -1}}, "1 @ERROR=1", "send 19:18c,1,'b'"},
      {"Combo1", "SELECTSTRING", "b", {}, "1", ""},
      {"ComboBox1",
       "GETCURRENTSELECTION",
       "",
       {{0x147, 1}, {0x149, 5}, {0x148, 5}},
       "apple",
       "send 18:147,0,0 send 18:149,1,0 read 18:148,1,6"},
      {"ListBox1", "GETCURRENTSELECTION", "", {{0x188, -1}}, "1 @ERROR=1", "send 19:188,0,0"},
      {"Combo1", "GETCURRENTSELECTION", "", {}, "1", ""},
      {"OK", "ISCHECKED", "", {{0xF0, 1}}, "1", "send 13:f0,0,0"},
      {"OK", "ISCHECKED", "", {{0xF0, 2}}, "0", "send 13:f0,0,0"},
      {"OK", "CHECK", "", {}, "1", "send 13:f0,0,0 " + click},
      {"OK", "CHECK", "", {{0xF0, 1}}, "1", "send 13:f0,0,0"},
      {"OK", "UNCHECK", "", {{0xF0, 1}}, "1", "send 13:f0,0,0 " + click},
      {"Edit1", "GETLINECOUNT", "", {{0xBA, 4}}, "4", "send 11:ba,0,0"},
      {"Edit1", "GETCURRENTLINE", "", {{0xC9, 1}}, "2", "send 11:c9,-1,0"},
      {"Edit1", "GETCURRENTCOL", "", {{0xC9, 1}, {0xBB, 4}}, "4", "send 11:c9,7,0 send 11:bb,1,0"},
      {"Edit1", "GETSELECTED", "", {}, "rst", ""},
      {"Edit1", "EDITPASTE", "more", {}, "1", "send 11:c2,1,'more'"},
      {"Edit1", "GETLINE", "2", {{0xC4, 5}}, "apple", "read 11:c4,1,32768"},
      {"Edit1", "GETLINE", "2", {}, " @ERROR=1", "read 11:c4,1,32768"},
      {"Edit1", "GETLINE", "0", {}, " @ERROR=1", ""},
      {"Edit1", "NOSUCH", "", {}, "1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.m_control) + " " + c.m_command);
    WindowScript script;
    script.m_windows->m_answers = c.m_answers;
    script.m_windows->m_readText = "apple";
    script.m_windows->m_selectionStart = 2;
    script.m_windows->m_selectionEnd = 5;
    // For GETCURRENTCOL the start is 7 while the line begins at the reply 4, so the column is 7 -
    // 4 + 1 = 4.
    if (std::string(c.m_command) == "GETCURRENTCOL") script.m_windows->m_selectionStart = 7;
    std::string line = std::string("CONTROLCOMMAND('Report', '', '") + c.m_control + "', '" +
                       c.m_command + "', '" + c.m_option + "')";
    EXPECT_EQ(script.Eval("", line), c.m_expected);
    std::string trace = script.m_windows->Trace();
    // An unknown command leaves no trace at all, not even the attach, and gives "1".
    bool known = std::string(c.m_command) != "NOSUCH";
    EXPECT_EQ(trace,
              known ? "attach 1" + (c.m_trace.empty() ? "" : " " + c.m_trace) : std::string());
    EXPECT_EQ(script.m_windows->m_openAttachments, 0);
  }
  WindowScript script;
  // A missing control fails CONTROLCOMMAND with @ERROR 1.
  EXPECT_EQ(script.Eval("", "CONTROLCOMMAND('Report', '', 'Nope', 'ISVISIBLE', '')"), "1 @ERROR=1");
  // An empty selection, start and end both 3, makes GETSELECTED an error.
  script.m_windows->m_selectionStart = script.m_windows->m_selectionEnd = 3;
  EXPECT_EQ(script.Eval("", "CONTROLCOMMAND('Report', '', 'Edit1', 'GETSELECTED', '')"),
            "1 @ERROR=1");
}

}  // namespace
