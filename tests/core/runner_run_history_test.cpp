// The run history: its line format and outcome summary, the file's retention and failure
// counting, the screenshots' names and retention, reading error boxes, and the locked-desktop
// guard's decision.
#include <optional>
#include <string>

#include "base/files.h"
#include "runner/run_history.h"
#include "runner/run_history_writer.h"
#include "robot_test_support.h"

namespace {

// Builds a record whose fields all follow from whether `message` is empty. With no message it is
// finished at step 0 with no picture. With a message it is an error at step 14, with a picture
// named after the end time and the robot. For example, SampleRecord("r", "boom", {...}) stays an
// error even with handled failures.
RunRecord SampleRecord(const std::string& robot, const std::string& message = "",
                       std::vector<HandledFailure> handled = {}) {
  RunRecord record;
  record.m_start = "2026-12-13T03:00:05";
  record.m_end = "2026-12-13T03:00:09";
  record.m_robot = robot;
  record.m_trigger = RunTrigger::kCommandLine;
  record.m_passes = 2;
  record.m_outcome = message.empty() ? RunOutcome::kFinished : RunOutcome::kError;
  record.m_step = message.empty() ? 0 : 14;
  record.m_message = message;
  record.m_picture = message.empty() ? "" : "2026-12-13T03-00-09 " + robot + ".png";
  record.m_handled = std::move(handled);
  // The handled-failures outcome only replaces a plain finish, so a record with both handled
  // failures and a message stays an error, as the "handled, then an error" case needs.
  if (message.empty() && !record.m_handled.empty())
    record.m_outcome = RunOutcome::kFinishedWithHandledFailures;
  return record;
}

// Every record, whatever tabs, CR, LF, backslashes or 8-bit bytes its texts carry, must format to
// one line and parse back equal to itself.
TEST(RunRecordTest, AwkwardTextsSurviveTheRoundTripOnOneLine) {
  const RunRecord records[] = {
      SampleRecord("daily report"),
      SampleRecord("tab\there", "Unknown function name.\tcolumn\r\nnext line\nlast"),
      SampleRecord("back\\slash\\t not a tab", "ends with a backslash\\"),
      SampleRecord("", "\n"),
      SampleRecord("\xe9t\xe9 \xc3\xa9t\xc3\xa9", "8-bit and UTF-8 bytes pass through"),
      SampleRecord("handled", "",
                   {{4, "Waiting for the image timed out.\n\nImage: \"OK\"", "retried 2 times"},
                    {9, "tab\there \\t back\\slash\r\n", "went to TAG a\tb\\"},
                    {0, "", "skipped"}}),
      SampleRecord("handled, then an error", "boom", {{2, "\n", "skipped"}}),
  };
  for (const RunRecord& record : records) {
    SCOPED_TRACE(record.m_robot);
    const std::string line = FormatRunRecord(record);
    // The history file is read line by line, so a raw CR or LF inside a field would split one
    // record into two.
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
    // Nine tabs means exactly ten columns, so any tab inside a text has to be written escaped;
    // otherwise the column count would shift.
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 9);
    EXPECT_EQ(ParseRunRecord(line), record);
  }
  // Each of the nine outcomes with each of the four triggers, 36 pairs in all, round-trips, so
  // every value has a written form that parses back to itself.
  RunRecord every = SampleRecord("x");
  for (RunOutcome outcome :
       {RunOutcome::kFinished, RunOutcome::kEndKey, RunOutcome::kQuit, RunOutcome::kError,
        RunOutcome::kFinishedWithHandledFailures, RunOutcome::kDesktopLocked,
        RunOutcome::kAlreadyRunning, RunOutcome::kNoSuchRobot, RunOutcome::kNotAnswering}) {
    for (RunTrigger trigger : {RunTrigger::kWindow, RunTrigger::kHotkey, RunTrigger::kCommandLine,
                               RunTrigger::kEditor}) {
      every.m_outcome = outcome;
      every.m_trigger = trigger;
      EXPECT_EQ(ParseRunRecord(FormatRunRecord(every)), every);
    }
  }
}

// Pins the column order: start, end, robot, trigger words, passes, outcome words, step, message,
// picture, handled failures. A record without handled failures still ends in a tab before an empty
// last column. Handled entries are step, message and action joined by an escaped tab, and entries
// are joined by an escaped newline.
TEST(RunRecordTest, TheSampleLineReadsAsDocumented) {
  EXPECT_EQ(FormatRunRecord(SampleRecord("daily report", "Unknown function name.")),
            "2026-12-13T03:00:05\t2026-12-13T03:00:09\tdaily report\tcommand line\t2\terror\t14\t"
            "Unknown function name.\t2026-12-13T03-00-09 daily report.png\t");
  EXPECT_EQ(FormatRunRecord(
                SampleRecord("daily report", "",
                             {{4, "Timed out.", "skipped"}, {9, "Not found.", "retried 2 times"}})),
            "2026-12-13T03:00:05\t2026-12-13T03:00:09\tdaily report\tcommand line\t2\t"
            "finished with handled failures\t0\t\t\t"
            "4\\tTimed out.\\tskipped\\n9\\tNot found.\\tretried 2 times");
}

// Lines written before the handled failures' column, and that column's header, still read.
TEST(RunRecordTest, OlderLinesWithoutHandledFailuresStillRead) {
  // Nine columns with no trailing tab; it parses as a record with an empty handled-failures list.
  const std::string older =
      "2026-12-13T03:00:05\t2026-12-13T03:00:09\tdaily report\tcommand line\t2\terror\t14\t"
      "Unknown function name.\t2026-12-13T03-00-09 daily report.png";
  EXPECT_EQ(ParseRunRecord(older), SampleRecord("daily report", "Unknown function name."));
  // Both the older nine-column header and the current one count as headers, so reading skips
  // either kind.
  EXPECT_TRUE(
      IsRunRecordHeader("start\tend\trobot\tstarted by\tpasses\toutcome\tstep\tmessage\tpicture"));
  EXPECT_TRUE(IsRunRecordHeader(RunRecordHeader()));
  // A data line must not be mistaken for a header, or its record would be lost.
  EXPECT_FALSE(IsRunRecordHeader(older));
}

TEST(RunRecordTest, DamagedLinesAreRefused) {
  const std::string good = FormatRunRecord(SampleRecord("r"));
  // Refused in turn: a header, an empty line, eleven columns, and eight columns (cut at the
  // second-to-last tab). Then a handled entry missing its action, a non-numeric handled step, and
  // a bad escape in either column. Then a trailing lone backslash, an unknown trigger, an unknown
  // outcome, negative passes, passes with trailing letters, and passes too large for an int.
  const std::string damaged[] = {
      RunRecordHeader(),
      "",
      good + "\textra",
      good.substr(0, good.rfind('\t', good.rfind('\t') - 1)),
      "s\te\tr\twindow\t1\tfinished\t0\t\t\t4\\tstep without its action",
      "s\te\tr\twindow\t1\tfinished\t0\t\t\tfour\\tmessage\\tskipped",
      "s\te\tr\twindow\t1\tfinished\t0\t\t\t4\\tbad escape \\\\q\\tskipped",
      "s\te\tr\twindow\t1\tfinished\t0\tbad escape \\q\t",
      "s\te\tr\twindow\t1\tfinished\t0\ttrailing backslash \\\t",
      "s\te\tr\tby mail\t1\tfinished\t0\t\t",
      "s\te\tr\twindow\t1\texploded\t0\t\t",
      "s\te\tr\twindow\t-1\tfinished\t0\t\t",
      "s\te\tr\twindow\t1x\tfinished\t0\t\t",
      "s\te\tr\twindow\t99999999999\tfinished\t0\t\t",
  };
  for (const std::string& line : damaged) {
    SCOPED_TRACE(line);
    EXPECT_EQ(ParseRunRecord(line), std::nullopt);
  }
}

// The history dialog's outcome column: an error's step and the first line of its message follow
// its words; other outcomes are their words alone.
TEST(RunRecordTest, TheOutcomeSummaryAddsAnErrorsStepAndFirstLine) {
  struct Case {
    RunOutcome m_outcome;
    int m_step;
    const char* m_message;
    const char* m_summary;
  };
  // The summary keeps only text before the first CR or LF. A message that starts with a break
  // drops the colon entirely, giving "error in step 3". Step 0 leaves out "in step". Not-started
  // outcomes ignore both step and message.
  const Case cases[] = {
      {RunOutcome::kFinished, 0, "", "finished"},
      {RunOutcome::kEndKey, 0, "", "stopped by the end key"},
      {RunOutcome::kError, 2, "Error in expression.", "error in step 2: Error in expression."},
      {RunOutcome::kError, 0, "Unknown function name.", "error: Unknown function name."},
      {RunOutcome::kError, 14, "first\r\nsecond", "error in step 14: first"},
      {RunOutcome::kError, 14, "first\nsecond", "error in step 14: first"},
      {RunOutcome::kError, 3, "\rsecond", "error in step 3"},
      {RunOutcome::kError, 0, "", "error"},
      {RunOutcome::kNoSuchRobot, 4, "ignored", "not started: no such robot"},
      {RunOutcome::kNotAnswering, 0, "No window of the running Morvanta was found.",
       "not started: the running Morvanta does not answer"},
  };
  for (const Case& c : cases) {
    RunRecord record;
    record.m_outcome = c.m_outcome;
    record.m_step = c.m_step;
    record.m_message = c.m_message;
    EXPECT_EQ(RunOutcomeSummary(record), c.m_summary) << c.m_summary;
  }
}

// The dialog's details: the handled failures in the order they happened, then the error that
// stopped the run, each message whole with its line breaks as an edit control shows them.
TEST(RunRecordTest, TheDetailsGiveEveryFailureInFull) {
  struct Case {
    RunRecord m_record;
    const char* m_details;
  };
  // Entries are separated by a blank line (CRLF CRLF). A bare LF inside a message becomes CRLF,
  // while an existing CRLF is left alone. Handled failures come first, and the stopping error
  // follows, labelled "the run stopped" at its step. A plain finish gives an empty string.
  const Case cases[] = {
      {SampleRecord("quiet"), ""},
      {SampleRecord("boom", "Unknown function name."),
       "Step 14, the run stopped: Unknown function name."},
      {SampleRecord("handled", "",
                    {{4, "Waiting for the image timed out.\n\nImage: \"OK\"", "retried 2 times"},
                     {9, "Cannot find window.\r\nAdvice.", "skipped"}}),
       "Step 4, retried 2 times: Waiting for the image timed out.\r\n\r\nImage: \"OK\"\r\n\r\n"
       "Step 9, skipped: Cannot find window.\r\nAdvice."},
      {SampleRecord("both", "Out of memory.", {{2, "Timed out.", "went to TAG retry"}}),
       "Step 2, went to TAG retry: Timed out.\r\n\r\nStep 14, the run stopped: Out of memory."},
  };
  for (const Case& c : cases) EXPECT_EQ(RunRecordDetails(c.m_record), c.m_details) << c.m_details;
}

// The history lives in a "runs" subfolder of the temp folder, which starts out missing; tests
// either create it or let Add create it.
class RunHistoryTest : public TempFolderTest {
 public:
  std::string RunsFolder() const { return PathOf("runs"); }
  RunHistory m_history{PathOf("runs")};
};

// Add creates the folder and file itself. A hand-written line between records stays in the file
// but is skipped on reading. Add must leave no temporary file beside the history.
TEST_F(RunHistoryTest, RecordsAreReadNewestFirstAndDamagedLinesAreKeptButSkipped) {
  EXPECT_TRUE(m_history.ReadNewestFirst().empty());  // no folder yet
  ASSERT_TRUE(m_history.Add(SampleRecord("first")));
  // Appends a line that does not parse, ended with CRLF like the records around it.
  WriteFile("runs/history.tsv", ReadFile("runs/history.tsv") + "written by hand\r\n");
  ASSERT_TRUE(m_history.Add(SampleRecord("second", "boom")));
  const std::vector<RunRecord> records = m_history.ReadNewestFirst();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0], SampleRecord("second", "boom"));
  EXPECT_EQ(records[1], SampleRecord("first"));
  const std::string text = ReadFile("runs/history.tsv");
  // rfind with position 0 returning 0 is a starts-with check: the file opens with the current
  // header and CRLF.
  EXPECT_EQ(text.rfind(RunRecordHeader() + "\r\n", 0), 0u);
  EXPECT_NE(text.find("written by hand\r\n"), std::string::npos);
  EXPECT_FALSE(PathExists(m_history.FilePath() + ".tmp"));
}

// A file under the older nine-column header gets the current header when a record is added, and
// its old nine-column record still reads.
TEST_F(RunHistoryTest, AnOlderFileKeepsItsRecordsUnderTheNewHeader) {
  ASSERT_TRUE(CreateFolderPath(RunsFolder()));
  WriteFile("runs/history.tsv",
            "start\tend\trobot\tstarted by\tpasses\toutcome\tstep\tmessage\tpicture\r\n"
            "2026-12-13T03:00:05\t2026-12-13T03:00:09\told\tcommand line\t2\tfinished\t0\t\t\r\n");
  const RunRecord handled = SampleRecord("new", "", {{3, "Timed out.", "skipped"}});
  ASSERT_TRUE(m_history.Add(handled));
  const std::vector<RunRecord> records = m_history.ReadNewestFirst();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0], handled);
  EXPECT_EQ(records[1], SampleRecord("old"));
  const std::string text = ReadFile("runs/history.tsv");
  // The current header must be followed directly by a record line, not by the old header kept as a
  // second line.
  EXPECT_EQ(text.rfind(RunRecordHeader() + "\r\n2026", 0), 0u) << text;
}

// The file is filled to exactly kKeptRecords records, named "0" oldest upward. One more Add must
// push out "0" alone, leaving "newest" first and "1" last.
TEST_F(RunHistoryTest, OnlyTheNewestThousandRecordsAreKept) {
  std::string text = RunRecordHeader() + "\r\n";
  for (std::size_t i = 0; i < RunHistory::kKeptRecords; ++i)
    text += FormatRunRecord(SampleRecord(std::to_string(i))) + "\r\n";
  ASSERT_TRUE(CreateFolderPath(RunsFolder()));
  WriteFile("runs/history.tsv", text);
  ASSERT_TRUE(m_history.Add(SampleRecord("newest")));
  const std::vector<RunRecord> records = m_history.ReadNewestFirst();
  ASSERT_EQ(records.size(), RunHistory::kKeptRecords);
  EXPECT_EQ(records.front().m_robot, "newest");
  EXPECT_EQ(records.back().m_robot, "1");  // "0" was the oldest
}

// "runs" is a regular file, so the folder cannot be made. Each Add returns false and adds one to
// WriteFailures, and the blocking file's content is left as it was.
TEST_F(RunHistoryTest, AHistoryThatCannotBeWrittenCountsItsFailures) {
  WriteFile("runs", "a file where the folder should be");
  EXPECT_FALSE(m_history.Add(SampleRecord("a")));
  EXPECT_FALSE(m_history.Add(SampleRecord("b")));
  EXPECT_EQ(m_history.WriteFailures(), 2);
  EXPECT_EQ(ReadFile("runs"), "a file where the folder should be");
}

// A name is the start time with colons turned to hyphens, a space, then the robot. Characters such
// as < > ? become underscores. Path-like robots with either separator keep only the file name
// without its .txt, while the dotted name with no path keeps its dot.
TEST_F(RunHistoryTest, PictureNamesSortByTimeAreSafeAndNeverReused) {
  struct Case {
    const char* m_robot;
    const char* m_name;
  };
  const Case cases[] = {
      {"daily report", "2026-12-13T03-00-05 daily report.png"},
      {"v1.2 <beta>?", "2026-12-13T03-00-05 v1.2 _beta__.png"},
      {"C:\\scripts\\nightly.txt", "2026-12-13T03-00-05 nightly.png"},
      {"/home/me/nightly.txt", "2026-12-13T03-00-05 nightly.png"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(m_history.NewPictureName("2026-12-13T03:00:05", c.m_robot), c.m_name);
  // Once that name exists in the folder, the next request for it gets " (2)" before ".png".
  WriteFile("runs/2026-12-13T03-00-05 nightly.png", "taken");
  EXPECT_EQ(m_history.NewPictureName("2026-12-13T03:00:05", "nightly"),
            "2026-12-13T03-00-05 nightly (2).png");
}

// kKeptPictures + 3 pictures are written with zero-padded days, so name order matches age.
// PrunePictures must delete exactly the three oldest by name and leave the non-png history file
// alone.
TEST_F(RunHistoryTest, OnlyTheNewestFiftyPicturesAreKept) {
  ASSERT_TRUE(CreateFolderPath(RunsFolder()));
  const int total = static_cast<int>(RunHistory::kKeptPictures) + 3;
  for (int i = 0; i < total; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "runs/2026-12-%02d robot.png", i + 1);
    WriteFile(name, "png");
  }
  WriteFile("runs/history.tsv", "kept");
  m_history.PrunePictures();
  const std::vector<std::string> left = ListFilesWithExtension(RunsFolder(), ".png");
  EXPECT_EQ(left.size(), RunHistory::kKeptPictures);
  for (const char* gone :
       {"2026-12-01 robot.png", "2026-12-02 robot.png", "2026-12-03 robot.png"}) {
    EXPECT_FALSE(PathExists(JoinPath(RunsFolder(), gone))) << gone;
  }
  EXPECT_TRUE(PathExists(JoinPath(RunsFolder(), "2026-12-04 robot.png")));
  EXPECT_TRUE(PathExists(JoinPath(RunsFolder(), "history.tsv")));
}

// The step comes from the leading "Line N", even when a file note follows the number. The message
// is everything after "Error: ", blank lines included. Text without either part gives step 0 and
// the whole text as the message.
TEST(ErrorBoxTest, StepAndMessageAreReadFromTheBox) {
  struct Case {
    const char* m_box;
    int m_step;
    const char* m_message;
  };
  const Case cases[] = {
      {"Line 3:\n\nFOO(\n^ ERROR\n\nError: Unknown function name.", 3, "Unknown function name."},
      {"Line 12  (File \"C:\\inc.txt\"):\n\nRUN(x)\n\nError: Unable to execute the external "
       "program.\n\nThe system "
       "cannot find the file specified.",
       12, "Unable to execute the external program.\n\nThe system cannot find the file specified."},
      {"Something else went wrong", 0, "Something else went wrong"},
  };
  for (const Case& c : cases) {
    const ErrorBoxFacts facts = ReadErrorBox(c.m_box);
    EXPECT_EQ(facts.m_step, c.m_step) << c.m_box;
    EXPECT_EQ(facts.m_message, c.m_message) << c.m_box;
  }
}

// Returns whatever m_name the test sets, nullopt included, so InputReachesApplications can be
// driven without a real desktop.
class FakeDesktop : public InputDesktop {
 public:
  std::optional<std::string> InputDesktopName() override { return m_name; }
  std::optional<std::string> m_name;
};

// Only the name "Default", compared without regard to case, lets input through. Any other desktop
// name, or no name at all, blocks it.
TEST(InputDesktopTest, OnlyTheUsersOwnDesktopPassesInputOn) {
  const std::pair<std::optional<std::string>, bool> cases[] = {{"Default", true},
                                                               {"default", true},
                                                               {"Winlogon", false},
                                                               {"Screen-saver", false},
                                                               {std::nullopt, false}};
  for (const auto& [name, reaches] : cases) {
    FakeDesktop desktop;
    desktop.m_name = name;
    EXPECT_EQ(InputReachesApplications(desktop), reaches) << name.value_or("(cannot be opened)");
  }
}

}  // namespace
