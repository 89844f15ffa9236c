// Feedback and timing built-ins on the headless host: the timer arithmetic and memory figures
// through fake counters, and how the window built-ins read their arguments, seen through a
// recording stand-in for the windows.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "builtins/counters_services.h"
#include "builtins/feedback_services.h"
#include "tests/core/engine_test_support.h"

namespace {

class FakeCounters : public SystemCounters {
 public:
  bool PerformanceCounter(int64_t& value) override {
    value = m_now;
    return m_hasCounter;
  }
  bool PerformanceFrequency(int64_t& ticksPerSecond) override {
    ticksPerSecond = m_frequency;
    return m_hasCounter;
  }
  bool Memory(MemoryFigures& figures) override {
    figures = m_memory;
    return true;
  }
  int64_t m_now = 0;
  int64_t m_frequency = 1000;
  bool m_hasCounter = true;
  MemoryFigures m_memory;
};

FakeCounters& UseFakeCounters(ScriptRun& run) {
  auto counters = std::make_unique<FakeCounters>();
  FakeCounters& fake = *counters;
  run.Engine().Services().Set<SystemCounters>(std::move(counters));
  return fake;
}

// TIMERDIFF and TIMERSTOP give (now - start) * 1000 / frequency milliseconds. In the first row,
// 5000 - 1000 = 4000 ticks at 2000 per second is 2000 ms. In the second, 1 tick at 3 per second is
// 333.3 ms. The third starts at 3000000000, which is past the 32-bit signed range, and 1 tick at a
// million per second gives 0.001 ms.
TEST(Timer, InitGivesTheCounterAndDiffTheMillisecondsSinceIt) {
  struct Case {
    int64_t m_start, m_now, m_frequency;
    double m_expectedMs;
  } const cases[] = {{1000, 5000, 2000, 2000.0},
                     {7, 8, 3, 1000.0 / 3},
                     {3000000000LL, 3000000001LL, 1000000, 0.001}};
  for (const Case& c : cases) {
    ScriptRun run;
    FakeCounters& counters = UseFakeCounters(run);
    counters.m_frequency = c.m_frequency;
    counters.m_now = c.m_start;
    // The counter is set before this run so that $t and $s take c.m_start. Both pairs of calls
    // must come out the same.
    ASSERT_TRUE(run.Run("$t = TIMERINIT()\n$s = TIMERSTART()")) << run.LastError();
    // The counter never moves by itself, so time passes only here. $t and $s survive into the
    // second Run because globals stay on the same ScriptRun.
    counters.m_now = c.m_now;
    ASSERT_TRUE(run.Run("$d = TIMERDIFF($t)\n$e = TIMERSTOP($s)")) << run.LastError();
    EXPECT_DOUBLE_EQ(run.Global("T").AsDouble(), static_cast<double>(c.m_start));
    EXPECT_DOUBLE_EQ(run.Global("D").AsDouble(), c.m_expectedMs);
    EXPECT_DOUBLE_EQ(run.Global("E").AsDouble(), c.m_expectedMs);
  }
}

// No counters are installed here, so the host's own counter is read. The bounds are kept loose
// because the elapsed time is real.
TEST(Timer, RealCounterMeasuresASmallPositiveTime) {
  ScriptRun run;
  ASSERT_TRUE(run.Run("$d = TIMERDIFF(TIMERINIT())")) << run.LastError();
  EXPECT_GT(run.Global("D").AsDouble(), 0.0);
  EXPECT_LT(run.Global("D").AsDouble(), 1000.0);
}

// When the counter reports failure, both TIMERINIT and TIMERDIFF fail with message 13. The run
// stops at that line, so $after is never created.
TEST(Timer, MissingCounterIsReported) {
  for (const char* script : {"$t = TIMERINIT()", "$d = TIMERDIFF(0)\n$after = 1"}) {
    ScriptRun run;
    UseFakeCounters(run).m_hasCounter = false;
    EXPECT_FALSE(run.Run(script)) << script;
    EXPECT_EQ(run.LastMessage(), 13) << script;
    EXPECT_EQ(run.Engine().Variables().Find("AFTER"), nullptr);
  }
  // A frequency of 0 also ends the run with message 13, so the difference is never divided by
  // zero.
  ScriptRun zeroFrequency;
  UseFakeCounters(zeroFrequency).m_frequency = 0;
  EXPECT_FALSE(zeroFrequency.Run("$d = TIMERDIFF(0)"));
  EXPECT_EQ(zeroFrequency.LastMessage(), 13);
}

// MEMGETSTATS gives back a 7-element array. The first figure passes through unchanged and each of
// the other six is divided by 1024.
TEST(MemGetStats, SevenFiguresInKilobytesWithFractions) {
  ScriptRun run;
  // The values follow the aggregate order of MemoryFigures. Dividing by 1024 gives 1536 → 1.5,
  // 1024 → 1, 5 << 40 → 5368709120, 512 → 0.5, 2048 → 2, and 1 → 0.0009765625.
  UseFakeCounters(run).m_memory = {42, 1536, 1024, 5ULL << 40, 512, 2048, 1};
  ASSERT_TRUE(
      run.Run("$m = MEMGETSTATS()\n$n = UBOUND($m)\n$load = $m[0]\n$tp = $m[1]\n$ap = $m[2]\n"
              "$tf = $m[3]\n$af = $m[4]\n$tv = $m[5]\n$av = $m[6]"))
      << run.LastError();
  EXPECT_EQ(run.Global("N").AsInt(), 7);
  EXPECT_EQ(run.Text("LOAD"), "42");
  EXPECT_EQ(run.Text("TP"), "1.5");
  EXPECT_EQ(run.Text("AP"), "1");
  EXPECT_EQ(run.Global("TF").AsDouble(), 5368709120.0);  // 5 TB: no 32-bit wrap
  EXPECT_EQ(run.Text("AF"), "0.5");
  EXPECT_EQ(run.Text("TV"), "2");
  EXPECT_EQ(run.Text("AV"), "0.0009765625");
}

// Only checks that the figures from the real host are in a sane order, because their values vary
// from machine to machine.
TEST(MemGetStats, RealFiguresAreConsistent) {
  ScriptRun run;
  ASSERT_TRUE(run.Run(
      "$m = MEMGETSTATS()\n$ok = $m[1] > 0 And $m[2] <= $m[1] And $m[0] >= 0 And $m[0] <= 100"))
      << run.LastError();
  EXPECT_EQ(run.Text("OK"), "1");
}

// Records every call as one line of text.
class RecordingUi : public FeedbackUi {
 public:
  // The log keeps the flags, title|text and time-out in milliseconds. The returned m_answer is the
  // value the script's MSGBOX call gets.
  int ShowMessageBox(int flags, const std::string& title, const std::string& text,
                     int timeoutMs) override {
    Log("box " + std::to_string(flags) + " " + title + "|" + text + " " +
        std::to_string(timeoutMs));
    return m_answer;
  }
  // A coordinate that was not given is written as "-", so an omitted argument can be told apart
  // from an explicit -1.
  void ToolTip(const std::string& text, std::optional<int> x, std::optional<int> y) override {
    Log("tip " + text + " " + Coordinate(x) + "," + Coordinate(y));
  }
  // Only the lengths of title and text are logged, so the cut to the limits can be checked without
  // 300-character expectations.
  void TrayTip(const std::string& title, const std::string& text, int timeoutMs,
               int iconFlags) override {
    Log("tray " + std::to_string(title.size()) + " " + std::to_string(text.size()) + " " +
        std::to_string(timeoutMs) + " " + std::to_string(iconFlags));
  }
  // The alignment is logged as the integer value of its enum, which is how the expectations check
  // the option bits.
  void ShowSplashText(const SplashTextRequest& request) override {
    Log("splash " + request.m_title + "|" + request.m_text + " " + Describe(request.m_placement) +
        " align" + std::to_string(static_cast<int>(request.m_align)) + " font '" +
        request.m_fontName + "' " + std::to_string(request.m_fontPoints) + " " +
        std::to_string(request.m_fontWeight));
  }
  // Returning m_pictureDecodes lets a test make the decoding fail after the file was read.
  bool ShowSplashPicture(const SplashPictureRequest& request) override {
    Log("picture " + request.m_title + " " + std::to_string(request.m_pictureBytes.size()) + " " +
        Describe(request.m_placement));
    return m_pictureDecodes;
  }
  void CloseSplash() override { Log("splash off"); }
  // Sets m_progress, which HasProgress reports. The expected logs show that PROGRESSSET writes
  // nothing while it is false.
  void ShowProgress(const ProgressRequest& request) override {
    m_progress = true;
    Log("progress " + request.m_title + "|" + request.m_mainText + "|" + request.m_subText + " " +
        Describe(request.m_placement));
  }
  bool HasProgress() const override { return m_progress; }
  void SetProgressPercent(int percent) override { Log("percent " + std::to_string(percent)); }
  void SetProgressMainText(const std::string& text) override { Log("main '" + text + "'"); }
  void SetProgressSubText(const std::string& text) override { Log("sub '" + text + "'"); }
  void CloseProgress() override {
    m_progress = false;
    Log("progress off");
  }

  std::string m_log;
  // 6 is the answer unless a test sets its own, as the MSGBOX test does with 7.
  int m_answer = 6;
  bool m_pictureDecodes = true;
  bool m_progress = false;

 private:
  // Each call ends with a newline, so an expected log is a run of newline-terminated lines, or ""
  // when nothing was called.
  void Log(const std::string& line) { m_log += line + "\n"; }
  static std::string Coordinate(std::optional<int> value) {
    return value ? std::to_string(*value) : "-";
  }
  // Only the style flags that are set are appended, so a plain window ends right after its
  // position.
  static std::string Describe(const FeedbackPlacement& p) {
    return std::to_string(p.m_clientWidth) + "x" + std::to_string(p.m_clientHeight) + " at " +
           Coordinate(p.m_x) + "," + Coordinate(p.m_y) + (p.m_caption ? " caption" : "") +
           (p.m_topmost ? " topmost" : "") + (p.m_enabled ? " enabled" : "");
  }
};

// The reference is taken before the move, because `ui` is empty afterwards. The engine's services
// then own the object.
RecordingUi& UseRecordingUi(ScriptRun& run) {
  auto ui = std::make_unique<RecordingUi>();
  RecordingUi& recording = *ui;
  run.Engine().Services().Set<FeedbackUi>(std::move(ui));
  return recording;
}

struct UiCase {
  const char* m_script;
  const char* m_expectedLog;
};

// Each case gets a fresh ScriptRun and UI, so logs never carry over from one case to the next. The
// whole log text is compared at once.
void ExpectLogs(const UiCase* begin, const UiCase* end) {
  for (const UiCase* c = begin; c != end; ++c) {
    ScriptRun run;
    RecordingUi& ui = UseRecordingUi(run);
    EXPECT_TRUE(run.Run(c->m_script)) << c->m_script << "\n" << run.LastError();
    EXPECT_EQ(ui.m_log, c->m_expectedLog) << c->m_script;
  }
}

// The time-out is given in seconds and passed on in milliseconds: 2 becomes 2000, -5 becomes 0,
// and 9999999 is clamped to 2147483647 instead of overflowing int. TOOLTIP passes omitted
// coordinates as absent but keeps an explicit -1. TRAYTIP turns 3 seconds into 3000 and defaults
// the icon to 0.
TEST(FeedbackArguments, MessageBoxToolTipAndTrayTip) {
  static const UiCase cases[] = {
      {"$r = MSGBOX(4, \"T\", \"x\")", "box 4 T|x 0\n"},
      {"$r = MSGBOX(36, \"T\", \"x\", 2)", "box 36 T|x 2000\n"},
      {"$r = MSGBOX(0, \"T\", \"x\", -5)", "box 0 T|x 0\n"},
      {"$r = MSGBOX(0, \"T\", \"x\", 9999999)", "box 0 T|x 2147483647\n"},
      {"TOOLTIP(\"hi\")\nTOOLTIP(\"hi\", 10)\nTOOLTIP(\"\", -1, 20)",
       "tip hi -,-\ntip hi 10,-\ntip  -1,20\n"},
      {"TRAYTIP(\"t\", \"x\", 3)", "tray 1 1 3000 0\n"},
  };
  ExpectLogs(std::begin(cases), std::end(cases));

  ScriptRun run;
  // MSGBOX hands the UI's answer straight back to the script.
  UseRecordingUi(run).m_answer = 7;
  ASSERT_TRUE(run.Run("$r = MSGBOX(4, \"T\", \"x\")"));
  EXPECT_EQ(run.Text("R"), "7");
}

// 300 characters are cut to 63 for the title and 255 for the text. The 1-second time-out becomes
// 1000.
TEST(FeedbackArguments, TrayTipCutsTitleAndTextToTheirLimits) {
  ScriptRun run;
  RecordingUi& ui = UseRecordingUi(run);
  ASSERT_TRUE(run.Run("$t = \"\"\nFor $i = 1 To 300\n$t = $t & \"a\"\nNext\nTRAYTIP($t, $t, 1, 2)"))
      << run.LastError();
  EXPECT_EQ(ui.m_log, "tray 63 255 1000 2\n");
}

// The defaults are 500x400, no position, caption and topmost, align 0, and font '' 12 400. A -1
// size or coordinate keeps the default. Options 1 + 2 + 16 log only "enabled", 4 gives align1, 8
// gives align2, and 12 falls back to align0. Size 5 and weight 1001 fall back to 12 and 400, while
// 6 and 0 are kept.
TEST(FeedbackArguments, SplashTextSizePositionStyleAndFont) {
  static const UiCase cases[] = {
      {"SPLASHTEXTON(\"T\", \"x\")",
       "splash T|x 500x400 at -,- caption topmost align0 font '' 12 400\n"},
      {"SPLASHTEXTON(\"T\", \"x\", 200, -1, 5, -1, -1, \"Arial\", 20, 700)",
       "splash T|x 200x400 at 5,- caption topmost align0 font 'Arial' 20 700\n"},
      {"SPLASHTEXTON(\"T\", \"x\", -1, 50, -1, 7, 1 + 2 + 16, \"\", 5, 1001)",
       "splash T|x 500x50 at -,7 enabled align0 font '' 12 400\n"},
      {"SPLASHTEXTON(\"T\", \"x\", 1, 1, 0, 0, 4)",
       "splash T|x 1x1 at 0,0 caption topmost align1 font '' 12 400\n"},
      {"SPLASHTEXTON(\"T\", \"x\", 1, 1, 0, 0, 8, \"\", 6, 0)",
       "splash T|x 1x1 at 0,0 caption topmost align2 font '' 6 0\n"},
      {"SPLASHTEXTON(\"T\", \"x\", 1, 1, 0, 0, 12)",
       "splash T|x 1x1 at 0,0 caption topmost align0 font '' 12 400\n"},
      {"SPLASHOFF()", "splash off\n"},
  };
  ExpectLogs(std::begin(cases), std::end(cases));
}

// PROGRESSSET before PROGRESSON or after PROGRESSOFF logs nothing. So do the percents 150 and -1.
// An empty second argument logs no sub line, yet an empty third argument is passed on as main ''.
// Options 3 drop caption and topmost.
TEST(FeedbackArguments, ProgressWindowAndItsUpdates) {
  static const UiCase cases[] = {
      {"PROGRESSSET(50, \"s\", \"m\")", ""},
      {"PROGRESSON(\"T\", \"m\")\nPROGRESSSET(150)\nPROGRESSSET(-1)\nPROGRESSSET(50, "
       "\"\")\nPROGRESSSET(100, "
       "\"s\", \"\")\nPROGRESSOFF()\nPROGRESSSET(1)",
       "progress T|m| 300x100 at -,- caption topmost\npercent 50\npercent 100\nsub 's'\nmain "
       "''\nprogress off\n"},
      {"PROGRESSON(\"T\", \"m\", \"s\", 10, 20, 3)", "progress T|m|s 300x100 at 10,20\n"},
  };
  ExpectLogs(std::begin(cases), std::end(cases));
}

class SplashPicture : public ::testing::Test {
 protected:
  // The picture file is removed after every test, so one test's file never reaches the next.
  void TearDown() override { std::remove(m_path.c_str()); }
  void WriteFile(const std::string& bytes) { std::ofstream(m_path, std::ios::binary) << bytes; }
  std::string m_path = ::testing::TempDir() + "morvanta_splash_picture.gif";
};

TEST_F(SplashPicture, FileIsReadWholeAndHandedOver) {
  // The length is given explicitly so the embedded NUL byte is written too. The log's "8" shows
  // the file reached the UI whole.
  WriteFile(std::string("GIF89a\0\1", 8));
  ScriptRun run;
  RecordingUi& ui = UseRecordingUi(run);
  ASSERT_TRUE(run.Run("SPLASHIMAGEON(\"T\", \"" + m_path + "\", 30, 40, 1, 2, 2)"))
      << run.LastError();
  // SPLASHIMAGEON closes any splash first. Options 2 leave only the caption.
  EXPECT_EQ(ui.m_log, "splash off\npicture T 8 30x40 at 1,2 caption\n");
}

TEST_F(SplashPicture, MissingOrUndecodableFileIsReportedAndLeavesNoSplash) {
  WriteFile("not a picture");
  // No recording UI is installed in this loop, so the headless windows reject both the undecodable
  // file and the missing one with message 47. The run stops before $after.
  for (const std::string& path : {m_path, m_path + ".missing"}) {
    ScriptRun run;  // the headless windows check the picture's signature
    EXPECT_FALSE(run.Run("SPLASHIMAGEON(\"T\", \"" + path + "\")\n$after = 1")) << path;
    EXPECT_EQ(run.LastMessage(), 47) << path;
    EXPECT_EQ(run.Engine().Variables().Find("AFTER"), nullptr);
  }
  ScriptRun run;
  RecordingUi& ui = UseRecordingUi(run);
  ui.m_pictureDecodes = false;
  EXPECT_FALSE(run.Run("SPLASHIMAGEON(\"T\", \"" + m_path + "\")"));
  EXPECT_EQ(run.LastMessage(), 47);
  // Position 0 means the close of the old splash comes first, even though the picture then fails.
  EXPECT_EQ(ui.m_log.find("splash off\n"), 0u);
}

// No recording UI is installed, so the headless host answers by itself. Per the table, 0 → 1, 4 →
// 6, 4 + 256 → 7, 3 + 512 → 2, 1 + 512 → 1, and a 2-second time-out → -1.
TEST(HeadlessMessageBox, AnswersWithTheDefaultButtonOrTimesOut) {
  struct Case {
    const char* m_call;
    int m_expected;
  } const cases[] = {{"MSGBOX(0, \"T\", \"x\")", 1},       {"MSGBOX(4, \"T\", \"x\")", 6},
                     {"MSGBOX(4 + 256, \"T\", \"x\")", 7}, {"MSGBOX(3 + 512, \"T\", \"x\")", 2},
                     {"MSGBOX(1 + 512, \"T\", \"x\")", 1}, {"MSGBOX(4, \"T\", \"x\", 2)", -1}};
  for (const Case& c : cases) {
    ScriptRun run;
    ASSERT_TRUE(run.Run(std::string("$r = ") + c.m_call)) << run.LastError();
    EXPECT_EQ(run.Global("R").AsInt(), c.m_expected) << c.m_call;
  }
}

}  // namespace
