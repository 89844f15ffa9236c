// The window and control built-ins end to end under Wine: scripts run by morvanta-script.exe
// find, wait for, read and drive window-target.exe, a program of real windows and controls.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "driver/driver.h"
#include "engine/global_dump.h"
#include "engine/host.h"
#include "target_window.h"
#include "tests/core/engine_test_support.h"

namespace {

// Joins the build's binary folder with a program name and passes it through driver::WindowsPath,
// so the result can be handed to Process::Start and RunToEnd.
std::string BinPath(const std::string& name) {
  return driver::WindowsPath(std::string(MORVANTA_BIN_DIR) + "/" + name);
}

// A title no other test's window carries.
std::string UniqueTitle(const std::string& stem) {
  // Appending the process id keeps titles apart when tests run in separate processes at once, e.g.
  // stem "Window Target" in process 1234 gives "Window Target 1234"; the same stem in one process
  // always gives the same title, which the tests rely on to rebuild it.
  return stem + " " + std::to_string(GetCurrentProcessId());
}

// The globals a script left, by name without "$" (upper case, elements as "A[1]"), texts without
// their quotes.
struct ScriptResult {
  // Compared with 0 by ExpectGlobals, so an empty value fails that check just as a nonzero code
  // does.
  std::optional<DWORD> m_exitCode;
  std::map<std::string, std::string> m_globals;
  std::string m_err;

  std::string operator[](const std::string& name) const {
    auto it = m_globals.find(name);
    return it == m_globals.end() ? "<none>" : it->second;
  }
};

// Reads morvanta-script's global dump: `$NAME = value` per variable, where a quoted text may run
// over several lines and doubles its quotes.
std::map<std::string, std::string> ParseGlobals(const std::string& dump) {
  std::map<std::string, std::string> globals;
  size_t at = 0;
  // Each pass starts at the next "$". After a quoted value the search resumes past its closing
  // quote, so a "$" inside a text is never taken for a new variable.
  while ((at = dump.find('$', at)) != std::string::npos) {
    size_t equals = dump.find(" = ", at);
    // A "$" with no " = " after it ends the parse; anything that follows is ignored.
    if (equals == std::string::npos) break;
    // The name is what lies between "$" and " = ", e.g. "$M1 = 1" gives "M1".
    std::string name = dump.substr(at + 1, equals - at - 1);
    size_t value = equals + 3;
    std::string text;
    // A quoted value is read character by character up to its single closing quote. For example
    // `"a""b"` yields a"b, and its line breaks are kept as they stand.
    if (value < dump.size() && dump[value] == '"') {
      size_t i = value + 1;
      for (; i < dump.size(); ++i) {
        if (dump[i] != '"') {
          text += dump[i];
        } else if (i + 1 < dump.size() && dump[i + 1] == '"') {
          text += '"';
          ++i;
        } else {
          break;
        }
      }
      // With no closing quote, i reaches the end; at then lies past the end and the next find
      // returns npos, ending the loop.
      at = i + 1;
    } else {
      // An unquoted value runs to the end of its line, or to the end of the dump when no newline
      // follows; at then becomes npos and the loop stops.
      size_t end = dump.find('\n', value);
      text = dump.substr(value, end - value);
      at = end;
    }
    // A name seen twice keeps its last value.
    globals[name] = text;
  }
  return globals;
}

ScriptResult RunScript(const std::vector<std::string>& lines) {
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  // The counter is shared by every call. Together with the process id, it gives each script its
  // own file, e.g. the third script of process 1234 is window_script_1234_3.txt.
  static int scripts = 0;
  std::string path = std::string(folder) + "window_script_" +
                     std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++scripts) +
                     ".txt";
  std::string text;
  // Each line, the last included, ends with "\r\n".
  for (const std::string& line : lines) text += line + "\r\n";
  driver::WriteWholeFile(path, text);
  // Standard output is parsed as the global dump and standard error is kept for failure messages;
  // 120 seconds bounds a script that never ends.
  driver::ProgramRun run =
      driver::RunToEnd(BinPath("morvanta-script.exe"), "--dump-globals \"" + path + "\"",
                       driver::Milliseconds(120000));
  // The script file is removed whatever the run's outcome.
  DeleteFileA(path.c_str());
  return {run.m_exitCode, ParseGlobals(run.m_out), run.m_err};
}

// Runs the script in this process on the platform's own engine host; its globals as RunScript
// gives them.
std::map<std::string, std::string> RunScriptHere(const std::vector<std::string>& lines) {
  // A failed run is recorded by EXPECT_TRUE but does not stop the test, so the globals set before
  // the failure are still dumped and compared.
  ScriptRun run(CreatePlatformHost(true));
  EXPECT_TRUE(run.Run(lines));
  return ParseGlobals(DumpGlobals(run.Engine().Variables()));
}

// window-target.exe, started with `options`, and its window once it is shown (unless the options
// delay it); ended with the test.
class Target {
 public:
  // The title goes to --title in quotes ahead of the extra options. With waitForWindow false,
  // m_window stays null, so Ready() is false and callers must check m_process.Valid() instead.
  explicit Target(const std::string& title, const std::string& options = "",
                  bool waitForWindow = true)
      : m_title(title),
        m_process(driver::Process::Start(BinPath("window-target.exe"),
                                         "--title \"" + title + "\" " + options)) {
    if (waitForWindow)
      m_window = driver::WaitForWindow({title, "MorvantaWindowTarget", m_process.Id(), true});
  }
  // True only when the process started and its window was found.
  bool Ready() const { return m_process.Valid() && m_window != nullptr; }
  // Looks the control up by its dialog id in the target window; the result is null when m_window
  // is null or no child has that id.
  HWND Control(int id) const { return GetDlgItem(m_window, id); }

  std::string m_title;
  driver::Process m_process;
  // Set only when the constructor waited for the window.
  HWND m_window = nullptr;
};

// A script line that gives `variable` the value of `expression` again every 20 ms until it is
// `value`, two seconds at most: posted input reaches a control after the script's next message.
std::string PollLine(const std::string& variable, const std::string& expression,
                     const std::string& value) {
  // Each pass waits 20 ms and reads the expression again, stopping at a match or after 100 passes
  // (100 × 20 ms = 2 s). The variable keeps its last reading, so a timeout shows up as a mismatch
  // in the expectations rather than as a script error.
  return "$i = 0\r\nDo\r\n$i = $i + 1\r\nDELAY(20)\r\n" + variable + " = " + expression +
         "\r\nUntil " + variable + " = " + value + " Or $i = 100";
}

// "$t = 'title'" to start a script with.
std::string TitleLine(const Target& target) { return "$t = '" + target.m_title + "'"; }

// Formats the handle as upper-case hex, zero-padded to two digits per pointer byte, so handle
// 0x1A2B gives "0000000000001A2B" on 64-bit and "00001A2B" on 32-bit. $H is expected to match this
// form.
std::string HandleText(HWND window) {
  char text[32];
  std::snprintf(text, sizeof text, "%0*llX", static_cast<int>(2 * sizeof(void*)),
                static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(window)));
  return text;
}

// The exit code is checked first, with standard error printed on failure, and then each pair in
// turn. An empty list therefore checks only the exit code.
void ExpectGlobals(const ScriptResult& result,
                   const std::vector<std::pair<const char*, std::string>>& expected) {
  EXPECT_EQ(result.m_exitCode, 0u) << result.m_err;
  for (const auto& [name, value] : expected) EXPECT_EQ(result[name], value) << "$" << name;
}

TEST(WindowBuiltinsWine, SearchModesTextsAndState) {
  // The full title is the stem plus " - Main", so a prefix, a substring and the exact title each
  // match differently.
  Target target(UniqueTitle("Window Target") + " - Main");
  ASSERT_TRUE(target.Ready());
  const std::string stem = UniqueTitle("Window Target");
  // stem.substr(7) drops "Window " and leaves a text that lies inside the title but not at its
  // start. 'target' in lower case does not match, which shows the substring mode compares case.
  ScriptResult result = RunScript({
      "$m1 = WINEXISTS('" + stem + "')",
      "$m1miss = WINEXISTS('" + stem.substr(7) + "')",
      "Opt('WinTitleMatchMode', 2)",
      "$m2 = WINEXISTS('" + stem.substr(7) + " - Ma')",
      "$m2case = WINEXISTS('target')",
      "Opt('WinTitleMatchMode', 3)",
      "$m3 = WINEXISTS('" + target.m_title + "')",
      "$m3miss = WINEXISTS('" + stem + "')",
      "Opt('WinTitleMatchMode', 4)",
      "$class = WINGETTITLE('classname=MorvantaWindowTarget')",
      "$h = WINGETHANDLE('" + stem + "')",
      "$handle = WINGETTITLE('handle=' & $h)",
      "$last = WINGETTITLE('last')",
      "Opt('WinTitleMatchMode', 1)",
      "$text = WINEXISTS('" + stem + "', 'first edit')",
      "$text2 = WINEXISTS('', 'line two')",
      "$textmiss = WINEXISTS('" + stem + "', 'no such text')",
      "$hidden = WINEXISTS('" + stem + "', 'hidden secret')",
      "$wintext = WINGETTEXT('" + stem + "')",
      "Opt('WinDetectHiddenText', 1)",
      "$hidden2 = WINEXISTS('" + stem + "', 'hidden secret')",
      "Opt('WinTextMatchMode', 2)",
      "$quick = WINEXISTS('" + stem + "', 'Tick me')",
      "$classes = WINGETCLASSLIST('" + stem + "')",
      "$state = WINGETSTATE('" + stem + "')",
      "$missing = WINGETSTATE('No such window here')",
  });
  // $H matches the handle the driver found, tying the script's handle text to the real window.
  ExpectGlobals(result, {{"M1", "1"},
                         {"M1MISS", "0"},
                         {"M2", "1"},
                         {"M2CASE", "0"},
                         {"M3", "1"},
                         {"M3MISS", "0"},
                         {"CLASS", target.m_title},
                         {"H", HandleText(target.m_window)},
                         {"HANDLE", target.m_title},
                         {"LAST", target.m_title},
                         {"TEXT", "1"},
                         {"TEXT2", "1"},
                         {"TEXTMISS", "0"},
                         {"HIDDEN", "0"},
                         {"HIDDEN2", "1"},
                         {"QUICK", "1"},
                         {"MISSING", "0"}});
  // Control texts are joined with "\n" while an edit's own "\r\n" breaks are kept; the hidden text
  // is absent because WinDetectHiddenText is set only after this read.
  EXPECT_EQ(result["WINTEXT"],
            "first edit text\nline one\r\nline two\r\nline three\nTick me\nLog:\nReady\n");
  // One class per control in order, with repeats kept, e.g. both Edits and both Statics.
  EXPECT_EQ(result["CLASSES"],
            "Edit\nEdit\nComboBox\nListBox\nButton\nSysTabControl32\nStatic\nStatic\n"
            "msctls_statusbar32\n");
  // Exists, visible, enabled; maybe active.
  EXPECT_EQ(std::stoi(result["STATE"]) & ~8, 7);
}

TEST(WindowBuiltinsWine, WaitsForWindowsToComeAndGo) {
  const std::string late = UniqueTitle("Late Target");
  // Not waited for, since its window appears only after 4 s; the script's WINWAIT must see it
  // come.
  Target lateTarget(late, "--show-after 4000", false);
  ASSERT_TRUE(lateTarget.m_process.Valid());
  // Closes itself after 7 s, inside WINWAITCLOSE's 20-second limit.
  Target closing(UniqueTitle("Closing Target"), "--close-after 7000");
  ASSERT_TRUE(closing.Ready());
  ScriptResult result = RunScript({
      "$before = WINEXISTS('" + late + "')",
      "$came = WINWAIT('" + late + "', '', 20)",
      "$closingBefore = WINEXISTS('" + closing.m_title + "')",
      "$gone = WINWAITCLOSE('" + closing.m_title + "', '', 20)",
      "$timer = TIMERINIT()",
      "$missing = WINWAIT('No such window at all', '', 2)",
      "$waited = TIMERDIFF($timer)",
      "$timer = TIMERINIT()",
      "$already = WINWAITCLOSE('No such window at all')",
      "$closeWaited = TIMERDIFF($timer)",
  });
  ExpectGlobals(result, {{"BEFORE", "0"},
                         {"CAME", "1"},
                         {"CLOSINGBEFORE", "1"},
                         {"GONE", "1"},
                         {"MISSING", "0"},
                         {"ALREADY", "1"}});
  double waited = std::stod(result["WAITED"]), closeWaited = std::stod(result["CLOSEWAITED"]);
  // The missing window must cost about WINWAIT's 2-second limit; the bound sits 10 ms below it.
  EXPECT_GE(waited, 1990);
  EXPECT_LT(waited, 4000);
  EXPECT_GE(closeWaited, 240);  // WinWaitDelay after success
  // Well under the 2 s a timed-out wait would take, so a window that is already absent ends the
  // wait at once.
  EXPECT_LT(closeWaited, 2000);
  // Shows the closing target really exited and did not only hide its window.
  EXPECT_TRUE(closing.m_process.WaitForExit().has_value());
}

// Wine keeps a program's menus within its process, where no other program can read them, so the
// menu test runs the engine here with the target window on a thread of its own.
TEST(WindowBuiltinsWine, MenuCommandsReachTheWindow) {
  TargetOptions options;
  options.m_title = UniqueTitle("Menu Target");
  // The thread holds options by reference, so options must outlive it; the join below comes before
  // options goes out of scope.
  std::thread windowThread([&options] { RunTargetWindow(options); });
  // Matched by this process's id, as the window lives on the thread above.
  HWND window =
      driver::WaitForWindow({options.m_title, "MorvantaWindowTarget", GetCurrentProcessId(), true});
  ASSERT_NE(window, nullptr);
  // Item texts must carry their "&": 'File' gives 0. Naming a submenu gives 0, while a leaf item
  // inside it gives 1.
  std::map<std::string, std::string> globals = RunScriptHere({
      "$t = '" + options.m_title + "'",
      "$noAmpersand = WINMENUSELECTITEM($t, '', 'File', 'Open')",
      "$submenu = WINMENUSELECTITEM($t, '', '&File', '&Recent')",
      "$recent = WINMENUSELECTITEM($t, '', '&File', '&Recent', 'second')",
      "$rename = WINMENUSELECTITEM($t, '', '&Title', '&Rename')",
      "$renamed = WINWAIT($t & ' renamed', '', 10)",
      "$log = CONTROLGETTEXT($t, '', 'Static2')",
  });
  // The window is closed before the join, which waits for RunTargetWindow to return.
  PostMessageA(window, WM_CLOSE, 0, 0);
  windowThread.join();
  // The log records the two menu commands in the order the script chose them.
  const std::map<std::string, std::string> expected = {{"T", options.m_title},
                                                       {"NOAMPERSAND", "0"},
                                                       {"SUBMENU", "0"},
                                                       {"RECENT", "1"},
                                                       {"RENAME", "1"},
                                                       {"RENAMED", "1"},
                                                       {"LOG", "Log: menu 203 menu 301"}};
  // Comparing the whole map also fails on any extra or missing global.
  EXPECT_EQ(globals, expected);
}

TEST(WindowBuiltinsWine, ControlsAreReadAndDriven) {
  Target target(UniqueTitle("Control Target"));
  ASSERT_TRUE(target.Ready());
  ScriptResult result = RunScript({
      TitleLine(target),
      "$edit2 = CONTROLGETTEXT($t, '', 'Edit2')",
      "$edit3 = CONTROLGETTEXT($t, '', 'Edit3')",
      "$edit3Error = @ERROR",
      "$set = CONTROLSETTEXT($t, '', 'Edit1', 'changed text')",
      "$edit1 = CONTROLGETTEXT($t, '', 'Edit1')",
      "$byText = CONTROLGETTEXT($t, '', 'Tick me')",
      "$add = CONTROLCOMMAND($t, '', 'ComboBox1', 'ADDSTRING', 'cherry')",
      "$addError = @ERROR",
      "$find = CONTROLCOMMAND($t, '', 'ListBox1', 'FINDSTRING', 'a')",
      "$findMiss = CONTROLCOMMAND($t, '', 'ListBox1', 'FINDSTRING', 'c')",
      "$findMissError = @ERROR",
      "$select = CONTROLCOMMAND($t, '', 'ComboBox1', 'SELECTSTRING', 'cherry')",
      "$current = CONTROLCOMMAND($t, '', 'ComboBox1', 'GETCURRENTSELECTION', '')",
      "$listSelect = CONTROLCOMMAND($t, '', 'ListBox1', 'SETCURRENTSELECTION', 1)",
      "$listCurrent = CONTROLCOMMAND($t, '', 'ListBox1', 'GETCURRENTSELECTION', '')",
      "$log = CONTROLGETTEXT($t, '', 'Static2')",
      "$line = CONTROLCOMMAND($t, '', 'Edit2', 'GETLINE', 2)",
      "$lines = CONTROLCOMMAND($t, '', 'Edit2', 'GETLINECOUNT', '')",
      "$currentLine = CONTROLCOMMAND($t, '', 'Edit2', 'GETCURRENTLINE', '')",
      "$currentCol = CONTROLCOMMAND($t, '', 'Edit2', 'GETCURRENTCOL', '')",
      "$selected = CONTROLCOMMAND($t, '', 'Edit2', 'GETSELECTED', '')",
      "$tab = CONTROLCOMMAND($t, '', 'SysTabControl321', 'CURRENTTAB', '')",
      "CONTROLCOMMAND($t, '', 'SysTabControl321', 'TABRIGHT', '')",
      PollLine("$tab2", "CONTROLCOMMAND($t, '', 'SysTabControl321', 'CURRENTTAB', '')", "2"),
      "CONTROLCOMMAND($t, '', 'Button1', 'CHECK', '')",
      PollLine("$checked", "CONTROLCOMMAND($t, '', 'Button1', 'ISCHECKED', '')", "1"),
      "CONTROLCOMMAND($t, '', 'Button1', 'UNCHECK', '')",
      PollLine("$unchecked", "CONTROLCOMMAND($t, '', 'Button1', 'ISCHECKED', '')", "0"),
      "$part1 = STATUSBARGETTEXT($t)",
      "$part2 = STATUSBARGETTEXT($t, '', 2)",
      "$part3 = STATUSBARGETTEXT($t, '', 3)",
      "$part0 = STATUSBARGETTEXT($t, '', 0)",
      "$part0Error = @ERROR",
      "$part4 = STATUSBARGETTEXT($t, '', 4)",
      "$part4Error = @ERROR",
      "WINACTIVATE($t)",
      "$focus = CONTROLFOCUS($t, '', 'Edit2')",
      "$focused = CONTROLGETFOCUS($t)",
      "$caret = WINGETCARETPOS()",
      "$caretX = $caret[0]",
      "$caretY = $caret[1]",
  });
  // Edit3 has no control (the class list shows two Edits), so it reads empty and sets @ERROR to 1.
  // A failed FINDSTRING gives -1 and sets @ERROR. Status bar parts count from 1, so 0 and 4 miss
  // with three parts.
  ExpectGlobals(result, {{"EDIT2", "line one\r\nline two\r\nline three"},
                         {"EDIT3", ""},
                         {"EDIT3ERROR", "1"},
                         {"SET", "1"},
                         {"EDIT1", "changed text"},
                         {"BYTEXT", "Tick me"},
                         {"ADD", "1"},
                         {"ADDERROR", "0"},
                         {"FIND", "2"},
                         {"FINDMISS", "-1"},
                         {"FINDMISSERROR", "1"},
                         {"SELECT", "1"},
                         {"CURRENT", "cherry"},
                         {"LISTSELECT", "1"},
                         {"LISTCURRENT", "b"},
                         {"LOG", "Log: combo 1 combo 9 list 1 list 2"},
                         {"LINE", "line two"},
                         {"LINES", "3"},
                         {"CURRENTLINE", "2"},
                         {"CURRENTCOL", "4"},
                         {"SELECTED", "e tw"},
                         {"TAB", "1"},
                         {"TAB2", "2"},
                         {"CHECKED", "1"},
                         {"UNCHECKED", "0"},
                         {"PART1", "Ready"},
                         {"PART2", "Line 1"},
                         {"PART3", "Column 1 of a rather longer part text"},
                         {"PART0", ""},
                         {"PART0ERROR", "1"},
                         {"PART4", ""},
                         {"PART4ERROR", "1"},
                         {"FOCUS", "1"},
                         {"FOCUSED", "Edit2"}});
  // The caret position must fall inside control 102's screen rectangle, with its right and bottom
  // edges excluded.
  RECT edit = {};
  GetWindowRect(target.Control(102), &edit);
  int caretX = std::stoi(result["CARETX"]), caretY = std::stoi(result["CARETY"]);
  EXPECT_TRUE(caretX >= edit.left && caretX < edit.right && caretY >= edit.top &&
              caretY < edit.bottom)
      << caretX << "," << caretY;
}

TEST(WindowBuiltinsWine, MovesKeepsOnTopAndKillsAWindowThatIgnoresClose) {
  // --ignore-close makes WINCLOSE leave the window, so WINKILL is needed to remove it.
  Target target(UniqueTitle("Stubborn Target"), "--ignore-close");
  ASSERT_TRUE(target.Ready());
  // Reads the extended style straight from the window, independent of anything the script reports.
  auto topmost = [&target] {
    return (GetWindowLongPtrA(target.m_window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  };
  // WINGETPOS must give back exactly the rectangle WINMOVE set.
  ScriptResult placed = RunScript({TitleLine(target), "WINMOVE($t, '', 100, 120, 400, 300)",
                                   "$pos = WINGETPOS($t)", "$x = $pos[0]", "$y = $pos[1]",
                                   "$w = $pos[2]", "$h = $pos[3]", "WINSETONTOP($t, '', 1)"});
  ExpectGlobals(placed, {{"X", "100"}, {"Y", "120"}, {"W", "400"}, {"H", "300"}});
  // Polled with WaitUntil instead of read once.
  EXPECT_TRUE(driver::WaitUntil(topmost));
  ExpectGlobals(RunScript({TitleLine(target), "WINSETONTOP($t, '', 0)"}), {});
  EXPECT_TRUE(driver::WaitUntil([&topmost] { return !topmost(); }));
  // AFTERCLOSE stays 1 because the target ignores the close; only WINKILL makes the window vanish.
  ScriptResult killed = RunScript({TitleLine(target), "WINCLOSE($t)", "$afterClose = WINEXISTS($t)",
                                   "WINKILL($t)", "$afterKill = WINEXISTS($t)"});
  ExpectGlobals(killed, {{"AFTERCLOSE", "1"}, {"AFTERKILL", "0"}});
  // The killed target must still end with exit code 0.
  std::optional<DWORD> code = target.m_process.WaitForExit();
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, 0u);
}

// A hung program slows the searches that must ask it, but the script goes on: its title is
// still found, its texts are not.
TEST(WindowBuiltinsWine, AHungWindowIsSkippedNotWaitedFor) {
  // The target stops answering 500 ms after start, and the script's DELAY(1000) ensures the hang
  // has begun before any search.
  Target target(UniqueTitle("Hung Target"), "--hang-after 500");
  ASSERT_TRUE(target.Ready());
  ScriptResult result = RunScript({
      TitleLine(target),
      "DELAY(1000)",
      "$title = WINEXISTS($t)",
      "$byText = WINEXISTS($t, 'first edit')",
      "$text = WINGETTEXT($t)",
      "$after = 1",
  });
  // The title is still found, but the text search and WINGETTEXT get nothing; AFTER being 1 shows
  // the script ran to its end instead of waiting on the hung window.
  ExpectGlobals(result, {{"TITLE", "1"}, {"BYTEXT", "0"}, {"TEXT", ""}, {"AFTER", "1"}});
}

}  // namespace
