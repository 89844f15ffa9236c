// The robot file: exact bytes written, positional reading with its quirks, safe saving, ticks
// written back (or refused with the reason), the store.
#include <sys/stat.h>

#include <algorithm>

#include "base/files.h"
#include "robot/base64.h"
#include "robot/robot.h"
#include "robot/robot_store.h"
#include "robot/robot_tick.h"
#include "robot_test_support.h"
#include "runner/script_source.h"

namespace {

// Every field holds a value that tests the writer: RepeatTimes is negative, the speed is stored as
// OriginalSpeed=0, the script keeps an empty line and an annotation, and the second window has
// empty text and a zero rectangle.
Robot FullRobot() {
  Robot robot;
  robot.m_name = "Hello World";
  robot.m_startKey = "Ctrl + Shift + F5";
  robot.m_endKey = "Alt + Pause";
  robot.m_description = "Types a greeting";
  robot.m_enable = 7;  // any non-zero value is written as 1
  robot.m_repeatOption = 0;
  robot.m_repeatTimes = -3;
  robot.m_speedOption = kFasterSpeed;
  robot.m_useSimilarWin = 1;
  robot.m_useRecWin = 1;
  robot.m_scriptLines = {"KEYSEND \"Hi\"", "", "WAIT 500 -> At Win [1]", "Comment: done"};
  RecWinEntry first{
      1, nullptr, "Untitled - Notepad", "C:\\Windows\\notepad.exe", {10, 20, 630, -5}};
  RecWinEntry second{2, nullptr, "", "", {0, 0, 0, 0}};
  robot.m_recWinEntries = {first, second};
  return robot;
}

// The exact file for FullRobot: General values in fixed order, the script lines as they stand,
// then each window as four lines WinIndex, WinTitle, WinPath and WinRect, the rectangle as
// left,top,right,bottom. Every line, the last included, ends in CR LF, which later tests rely on
// when they cut the text after "Comment: done\r\n" or append further sections.
const std::string kFullRobotText = CrLf({"[General]",
                                         "Name=Hello World",
                                         "StartKey=Ctrl + Shift + F5",
                                         "EndKey=Alt + Pause",
                                         "Description=Types a greeting",
                                         "Enable=1",
                                         "RepeatOption=0",
                                         "RepeatTimes=-3",
                                         "OriginalSpeed=0",
                                         "UseSimilarWin=1",
                                         "UseRecWin=1",
                                         "[Script]",
                                         "KEYSEND \"Hi\"",
                                         "",
                                         "WAIT 500 -> At Win [1]",
                                         "Comment: done",
                                         "[RecWinInfo]",
                                         "WinIndex=1",
                                         "WinTitle=Untitled - Notepad",
                                         "WinPath=C:\\Windows\\notepad.exe",
                                         "WinRect=10,20,630,-5",
                                         "WinIndex=2",
                                         "WinTitle=",
                                         "WinPath=",
                                         "WinRect=0,0,0,0"});

// Compares field by field; the size checks are ASSERTs, so a length mismatch ends the helper
// before the index loops can read past the shorter list.
void ExpectSameRobot(const Robot& a, const Robot& b) {
  EXPECT_EQ(a.m_name, b.m_name);
  EXPECT_EQ(a.m_startKey, b.m_startKey);
  EXPECT_EQ(a.m_endKey, b.m_endKey);
  EXPECT_EQ(a.m_description, b.m_description);
  EXPECT_EQ(a.m_enable, b.m_enable);
  EXPECT_EQ(a.m_repeatOption, b.m_repeatOption);
  EXPECT_EQ(a.m_repeatTimes, b.m_repeatTimes);
  EXPECT_EQ(a.m_speedOption, b.m_speedOption);
  EXPECT_EQ(a.m_useSimilarWin, b.m_useSimilarWin);
  EXPECT_EQ(a.m_useRecWin, b.m_useRecWin);
  EXPECT_EQ(a.m_scriptLines, b.m_scriptLines);
  ASSERT_EQ(a.m_recWinEntries.size(), b.m_recWinEntries.size());
  for (std::size_t i = 0; i < a.m_recWinEntries.size(); ++i) {
    const RecWinEntry& x = a.m_recWinEntries[i];
    const RecWinEntry& y = b.m_recWinEntries[i];
    EXPECT_EQ(x.m_winIndex, y.m_winIndex);
    EXPECT_EQ(x.m_winTitle, y.m_winTitle);
    EXPECT_EQ(x.m_winPath, y.m_winPath);
    EXPECT_EQ(x.m_winRect.m_left, y.m_winRect.m_left);
    EXPECT_EQ(x.m_winRect.m_top, y.m_winRect.m_top);
    EXPECT_EQ(x.m_winRect.m_right, y.m_winRect.m_right);
    EXPECT_EQ(x.m_winRect.m_bottom, y.m_winRect.m_bottom);
  }
  EXPECT_TRUE(a.m_failurePolicy == b.m_failurePolicy);
  EXPECT_EQ(a.m_targetTimeoutSeconds, b.m_targetTimeoutSeconds);
  ASSERT_EQ(a.m_images.size(), b.m_images.size());
  for (std::size_t i = 0; i < a.m_images.size(); ++i) {
    EXPECT_EQ(a.m_images[i].m_name, b.m_images[i].m_name);
    EXPECT_EQ(a.m_images[i].m_tolerance, b.m_images[i].m_tolerance);
    EXPECT_EQ(a.m_images[i].m_fileBytes, b.m_images[i].m_fileBytes);
  }
}

// Picture files as far as the robot file looks into them: the signature, then any bytes.
const char kPngStart[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff";
// The arrays hold zero bytes, so the strings are built with sizeof minus 1: that keeps the
// embedded zeros and drops only the terminating null, where a plain C-string constructor would
// stop at the first zero.
const char kBmpStart[] = "BM6\0\0\0\0\0\0\0\x36\0\0\0(";
const std::string kPng(kPngStart, sizeof kPngStart - 1);
const std::string kBmp(kBmpStart, sizeof kBmpStart - 1);

using RobotFileTest = TempFolderTest;

// Save names the file after the robot and leaves no ".tmp" file beside it; loading gives back the
// same robot except that Enable reads as the 1 it was written as.
TEST_F(RobotFileTest, SaveWritesExactBytesAndLoadReadsThemBack) {
  const Robot robot = FullRobot();
  ASSERT_TRUE(robot.Save(Folder()));
  EXPECT_EQ(ReadFile("Hello World.txt"), kFullRobotText);
  EXPECT_FALSE(std::filesystem::exists(PathOf("Hello World.txt.tmp")));

  Robot loaded;
  ASSERT_TRUE(loaded.Load(PathOf("Hello World.txt")));
  Robot expected = robot;
  expected.m_enable = 1;
  ExpectSameRobot(loaded, expected);
}

// OriginalSpeed "1", "0" and "2" map to the three speeds; any other text, empty or "00" included,
// loads as the original speed and is written back as "1". A file without UseSimilarWin and
// UseRecWin lines is saved with both at 0, and with no windows no RecWinInfo section is written.
TEST_F(RobotFileTest, NoRecWinSectionWithoutEntriesAndSpeedValuesMapBothWays) {
  struct Case {
    const char* m_stored;
    int m_speed;
    const char* m_written;
  };
  const Case cases[] = {{"1", kOriginalSpeed, "1"}, {"0", kFasterSpeed, "0"},
                        {"2", kThirdSpeed, "2"},    {"7", kOriginalSpeed, "1"},
                        {"", kOriginalSpeed, "1"},  {"00", kOriginalSpeed, "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.m_stored);
    WriteFile("r.txt", CrLf({"[General]", "Name=r", "StartKey=", "EndKey=", "Description=",
                             "Enable=0", "RepeatOption=1", "RepeatTimes=1"}) +
                           "OriginalSpeed=" + c.m_stored + "\r\n" + CrLf({"[Script]", "WAIT 1"}));
    Robot robot;
    ASSERT_TRUE(robot.Load(PathOf("r.txt")));
    EXPECT_EQ(robot.m_speedOption, c.m_speed);
    ASSERT_TRUE(robot.Save(Folder()));
    EXPECT_EQ(ReadFile("r.txt"),
              CrLf({"[General]", "Name=r", "StartKey=", "EndKey=", "Description=", "Enable=0",
                    "RepeatOption=1", "RepeatTimes=1"}) +
                  "OriginalSpeed=" + c.m_written + "\r\n" +
                  CrLf({"UseSimilarWin=0", "UseRecWin=0", "[Script]", "WAIT 1"}));
  }
}

// Files as other versions, other tools or damage leave them; each loads without a crash.
TEST_F(RobotFileTest, PartialAndOddFilesLoadPositionally) {
  struct Case {
    const char* m_label;
    std::string m_text;
    bool m_ok;
    std::string m_name, m_startKey, m_description;
    int m_useSimilarWin, m_useRecWin;
    std::vector<std::string> m_script;
    std::size_t m_entries;
  };
  const std::string general =
      CrLf({"[General]", "Name=Other", "StartKey=F2", "EndKey=F3", "Description=d", "Enable=1",
            "RepeatOption=0", "RepeatTimes=2", "OriginalSpeed=1"});
  // General values are read by position, each taken from its line past the key's length whatever
  // the key says (nine X's stand where "StartKey=" would be), and a line shorter than its key
  // gives an empty value; the name comes from the file name, not the Name line. Section names
  // match in any case, LF line ends work, missing switch lines read as 0, and an incomplete last
  // window group is dropped without failing. A bad WinRect fails the load and keeps only the
  // windows before it: "1,2,3" in the first group leaves none, while a good first group survives a
  // bad second one.
  const Case cases[] = {
      {"name line loses to the file name",
       general + CrLf({"UseSimilarWin=1", "UseRecWin=0", "[Script]", "A"}),
       true,
       "odd",
       "F2",
       "d",
       1,
       0,
       {"A"},
       0},
      {"no RecWin switch lines",
       general + CrLf({"[Script]", "A", "", "B"}),
       true,
       "odd",
       "F2",
       "d",
       0,
       0,
       {"A", "", "B"},
       0},
      {"lower-case section names",
       general + CrLf({"[script]", "A", "[recwininfo]", "WinIndex=1", "WinTitle=t", "WinPath=p",
                       "WinRect=1,2,3,4"}),
       true,
       "odd",
       "F2",
       "d",
       0,
       0,
       {"A"},
       1},
      {"keys are not checked",
       CrLf({"[General]", "Name=x", "XXXXXXXXXShift + F9", "EndKey=", "D"}),
       true,
       "odd",
       "Shift + F9",
       "",
       0,
       0,
       {},
       0},
      {"lines shorter than their keys",
       CrLf({"[General]", "N", "Sta", "", "Desc"}),
       true,
       "odd",
       "",
       "",
       0,
       0,
       {},
       0},
      {"empty file", "", true, "odd", "", "", 0, 0, {}, 0},
      {"LF line ends",
       "[General]\nName=odd\nStartKey=F2\nEndKey=\nDescription=lf\nEnable=1\n"
       "RepeatOption=0\nRepeatTimes=1\nOriginalSpeed=1\n[Script]\nA\n",
       true,
       "odd",
       "F2",
       "lf",
       0,
       0,
       {"A"},
       0},
      {"WinRect with two commas",
       general +
           CrLf({"[Script]", "A", "[RecWinInfo]", "WinIndex=1", "WinTitle=t", "WinPath=p",
                 "WinRect=1,2,3", "WinIndex=2", "WinTitle=u", "WinPath=q", "WinRect=5,6,7,8"}),
       false,
       "odd",
       "F2",
       "d",
       0,
       0,
       {"A"},
       0},
      {"second WinRect malformed keeps the first entry",
       general + CrLf({"[Script]", "[RecWinInfo]", "WinIndex=1", "WinTitle=t", "WinPath=p",
                       "WinRect= 1, 2,3,4px", "WinIndex=2", "WinTitle=u", "WinPath=q", "WinRect="}),
       false,
       "odd",
       "F2",
       "d",
       0,
       0,
       {},
       1},
      {"incomplete last group is dropped",
       general + CrLf({"[Script]", "[RecWinInfo]", "WinIndex=1", "WinTitle=t"}),
       true,
       "odd",
       "F2",
       "d",
       0,
       0,
       {},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.m_label);
    WriteFile("odd.txt", c.m_text);
    Robot robot;
    // A stale script line is set first, so each case also shows that Load clears what the robot
    // held.
    robot.m_scriptLines = {"left over"};
    const LoadResult result = robot.Load(PathOf("odd.txt"));
    EXPECT_EQ(static_cast<bool>(result), c.m_ok);
    EXPECT_EQ(result.m_message, c.m_ok ? "" : "Failed to load robot");
    EXPECT_EQ(robot.m_name, c.m_name);
    EXPECT_EQ(robot.m_startKey, c.m_startKey);
    EXPECT_EQ(robot.m_description, c.m_description);
    EXPECT_EQ(robot.m_useSimilarWin, c.m_useSimilarWin);
    EXPECT_EQ(robot.m_useRecWin, c.m_useRecWin);
    EXPECT_EQ(robot.m_scriptLines, c.m_script);
    EXPECT_EQ(robot.m_recWinEntries.size(), c.m_entries);
  }
}

// WinIndex and WinRect numbers skip leading blanks and stop at the first non-digit, so " 3x" is 3
// and " 2px" is 2, while 99999999999 is clamped to 2147483647. The seven empty General lines give
// empty values without failing the load.
TEST_F(RobotFileTest, WinRectNumbersAllowBlanksAndIgnoreTrailingText) {
  WriteFile("w.txt",
            CrLf({"[General]", "Name=w", "", "", "", "", "", "", "", "[Script]", "[RecWinInfo]",
                  "WinIndex= 3x", "WinTitle=T", "WinPath=P", "WinRect= -1, 2px,3 ,99999999999"}));
  Robot robot;
  ASSERT_TRUE(robot.Load(PathOf("w.txt")));
  ASSERT_EQ(robot.m_recWinEntries.size(), 1u);
  const RecWinEntry& entry = robot.m_recWinEntries[0];
  EXPECT_EQ(entry.m_winIndex, 3);
  EXPECT_EQ(entry.m_winRect.m_left, -1);
  EXPECT_EQ(entry.m_winRect.m_top, 2);
  EXPECT_EQ(entry.m_winRect.m_right, 3);
  EXPECT_EQ(entry.m_winRect.m_bottom, 2147483647);
}

// A missing file fails with no message and leaves a default robot, every field FullRobot set
// cleared.
TEST_F(RobotFileTest, UnreadableFileGivesAnEmptyRobotSilently) {
  Robot robot = FullRobot();
  const LoadResult result = robot.Load(PathOf("missing.txt"));
  EXPECT_FALSE(result);
  EXPECT_EQ(result.m_message, "");
  ExpectSameRobot(robot, Robot());
}

// The same robot saved by other programs; the native code page is Windows-1252, so "\xe9" is e
// acute and "\x80" the euro sign. A file whose text the code page cannot hold is not read.
std::string Utf16(const std::u16string& text, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t c : text) {
    const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

// Each readable encoding must give exactly the robot the ANSI file gives, description included,
// and UTF-8 is recognised with or without its mark. Text that decodes but holds a character
// outside the code page, here Cyrillic, and bytes in no accepted encoding are refused with
// different messages, and either way the robot stays a default one.
TEST_F(RobotFileTest, FilesFromOtherProgramsAreReadInTheCodePageOrNotAtAll) {
  const std::u16string wideText =
      u"[General]\r\nName=x\r\nStartKey=F5\r\nEndKey=F11\r\nDescription=Caf\u00e9 \u20ac\r\n"
      u"Enable=1\r\nRepeatOption=0\r\nRepeatTimes=2\r\nOriginalSpeed=1\r\n[Script]\r\n$x = 1\r\n";
  const std::string ansiText = CrLf({"[General]", "Name=x", "StartKey=F5", "EndKey=F11",
                                     "Description=Caf\xe9 \x80", "Enable=1", "RepeatOption=0",
                                     "RepeatTimes=2", "OriginalSpeed=1", "[Script]", "$x = 1"});
  const std::string utf8Text = CrLf(
      {"[General]", "Name=x", "StartKey=F5", "EndKey=F11", "Description=Caf\xc3\xa9 \xe2\x82\xac",
       "Enable=1", "RepeatOption=0", "RepeatTimes=2", "OriginalSpeed=1", "[Script]", "$x = 1"});
  const std::string notInCodePage =
      " was not read: it holds characters that this system's code page cannot show.";
  const std::string notText =
      " was not read: it is not text in the system's code page, UTF-8 or UTF-16.";
  struct Case {
    const char* m_label;
    std::string m_bytes;
    std::string m_problem;  // empty: read as the ANSI file
  };
  const Case cases[] = {
      {"ANSI", ansiText, ""},
      {"UTF-8", utf8Text, ""},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8Text, ""},
      {"UTF-16", Utf16(wideText, false), ""},
      {"UTF-16 big-endian", Utf16(wideText, true), ""},
      {"UTF-16 Cyrillic", Utf16(wideText + u"\u0416\r\n", false), notInCodePage},
      {"UTF-8 Cyrillic", utf8Text + "\xD0\x96\r\n", notInCodePage},
      {"UTF-8 mark, broken sequence", "\xEF\xBB\xBF" + utf8Text + "\xC3(\r\n", notText},
      {"UTF-16, odd length", Utf16(wideText, false) + "x", notText},
      {"UTF-16 without its mark", Utf16(wideText, false).substr(2), notText},
  };
  Robot expected;
  // The comma expression writes the ANSI file before its path is passed to Load.
  ASSERT_TRUE(expected.Load((WriteFile("x.txt", ansiText), PathOf("x.txt"))));
  EXPECT_EQ(expected.m_description, "Caf\xe9 \x80");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.m_label);
    WriteFile("x.txt", c.m_bytes);
    Robot robot;
    const LoadResult result = robot.Load(PathOf("x.txt"));
    EXPECT_EQ(static_cast<bool>(result), c.m_problem.empty());
    EXPECT_EQ(result.m_message, c.m_problem.empty() ? "" : PathOf("x.txt") + c.m_problem);
    ExpectSameRobot(robot, c.m_problem.empty() ? expected : Robot());
  }
}

// Each CR or LF in a value becomes a space, so a CR LF pair becomes two spaces and the file name
// follows the flattened name; EndKey, after the flattened StartKey, still reads correctly, showing
// that no line shifted.
TEST_F(RobotFileTest, LineBreaksInValuesAreFlattenedSoTheFileReadsBack) {
  Robot robot = FullRobot();
  robot.m_name = "Two\r\nLines";
  robot.m_description = "first\nsecond\rthird";
  robot.m_startKey = "F1\n";
  robot.m_recWinEntries[0].m_winTitle = "a\nb";
  robot.m_scriptLines = {"WAIT 1\nWAIT 2"};
  ASSERT_TRUE(robot.Save(Folder()));
  Robot loaded;
  ASSERT_TRUE(loaded.Load(PathOf("Two  Lines.txt")));
  EXPECT_EQ(loaded.m_name, "Two  Lines");
  EXPECT_EQ(loaded.m_description, "first second third");
  EXPECT_EQ(loaded.m_startKey, "F1 ");
  EXPECT_EQ(loaded.m_endKey, "Alt + Pause");
  EXPECT_EQ(loaded.m_recWinEntries[0].m_winTitle, "a b");
  EXPECT_EQ(loaded.m_scriptLines, std::vector<std::string>{"WAIT 1 WAIT 2"});
}

// Saving over a read-only file fails and leaves its old bytes and no ".tmp" file; saving into a
// missing folder fails without creating the folder.
TEST_F(RobotFileTest, FailedSaveReportsAndKeepsTheOldFile) {
  Robot robot = FullRobot();
  robot.m_name = "kept";
  WriteFile("kept.txt", "old contents\r\n");
  ASSERT_EQ(chmod(PathOf("kept.txt").c_str(), 0444), 0);
  EXPECT_FALSE(robot.Save(Folder()));
  EXPECT_EQ(ReadFile("kept.txt"), "old contents\r\n");
  EXPECT_FALSE(std::filesystem::exists(PathOf("kept.txt.tmp")));

  EXPECT_FALSE(robot.Save(PathOf("no such folder")));
  EXPECT_FALSE(std::filesystem::exists(PathOf("no such folder")));
}

// A tick that cannot reach the file says what the file says and why; only a whole file is written.
TEST_F(RobotFileTest, TickIsWrittenOnlyToAWholeWritableFileAndARefusalSaysWhy) {
  // The unticked and ticked texts differ only in WithKeys' last argument; the tick written is 1,
  // and m_fileEnable reports 0 for the unticked file as read.
  const std::string unticked = RobotFile{"R", {"WAIT(1)"}}.WithKeys("<F5>", "<F11>", 0, 0).Text();
  // The damaged copy ends in a one-number WinRect, which makes the whole load fail.
  const std::string damaged =
      unticked + CrLf({"[RecWinInfo]", "WinIndex=1", "WinTitle=t", "WinPath=p", "WinRect=1"});
  struct Case {
    const char* m_what;
    const std::string* m_text;  // nullptr: no file
    bool m_readOnly;
    const char* m_folder;  // where the tick is written, under the test's folder
    bool m_written;
    int m_fileEnable;
    std::string m_problem;
  };
  // m_fileEnable is -1 when there was no file to read; the damaged case quotes the load's own
  // message inside the refusal.
  const Case cases[] = {
      {"writable", &unticked, false, "", true, 0, ""},
      {"read-only", &unticked, true, "", false, 0, "The file is read-only."},
      {"vanished", nullptr, false, "", false, -1, "The file no longer exists."},
      {"damaged", &damaged, false, "", false, 0,
       "It could not be read whole (Failed to load robot), and writing it would lose the rest."},
      {"folder gone", nullptr, false, "gone", false, -1,
       "The folder " + PathOf("gone") + " no longer exists."},
  };
  const std::string ticked = RobotFile{"R", {"WAIT(1)"}}.WithKeys("<F5>", "<F11>", 0, 1).Text();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.m_what);
    std::filesystem::remove(PathOf("R.txt"));
    if (c.m_text) WriteFile("R.txt", *c.m_text);
    if (c.m_readOnly) {
      ASSERT_EQ(chmod(PathOf("R.txt").c_str(), 0444), 0);
    }
    // An empty folder name means the test's own folder; "gone" is never created, so both the file
    // and its folder are missing.
    const std::string folder = *c.m_folder ? PathOf(c.m_folder) : Folder();
    const TickWrite write = WriteTick(RobotFilePath(folder, "R"), folder, 1);
    EXPECT_EQ(write.m_written, c.m_written);
    EXPECT_EQ(write.m_fileEnable, c.m_fileEnable);
    EXPECT_EQ(write.m_problem, c.m_problem);
    if (c.m_text) {
      // A refused tick leaves the file's bytes as they were.
      EXPECT_EQ(ReadFile("R.txt"), c.m_written ? ticked : *c.m_text);
    }
    if (c.m_readOnly) chmod(PathOf("R.txt").c_str(), 0644);
  }
}

// Pictures follow the windows (a window section is written even without windows), so that
// readers that know no pictures end the script before them; the runner's reader never runs them.
TEST_F(RobotFileTest, PicturesRoundTripAfterTheWindowsAndAreNoScript) {
  const std::vector<RobotImage> images = {{"OK button", kPng, 12}, {"logo", kBmp, 0}};
  // Without windows the script is followed by a bare [RecWinInfo] line and then the pictures;
  // either way the loaded robot, pictures included, equals the saved one apart from Enable.
  for (bool withWindows : {true, false}) {
    SCOPED_TRACE(withWindows);
    Robot robot = FullRobot();
    if (!withWindows) robot.m_recWinEntries.clear();
    robot.m_images = images;
    ASSERT_TRUE(robot.Save(Folder()));
    const std::string pictureLines =
        CrLf({"[Images]", "Image=OK button", "Tolerance=12", "Data=" + EncodeBase64(kPng),
              "Image=logo", "Tolerance=0", "Data=" + EncodeBase64(kBmp)});
    const std::string scriptEnd = "Comment: done\r\n";
    const std::string text = ReadFile("Hello World.txt");
    EXPECT_EQ(text, withWindows ? kFullRobotText + pictureLines
                                : kFullRobotText.substr(
                                      0, kFullRobotText.find(scriptEnd) + scriptEnd.size()) +
                                      "[RecWinInfo]\r\n" + pictureLines);

    Robot loaded;
    ASSERT_TRUE(loaded.Load(PathOf("Hello World.txt")));
    Robot expected = robot;
    expected.m_enable = 1;
    ExpectSameRobot(loaded, expected);

    // The runner's reader sees only statements: the empty and comment lines add none, the second
    // statement keeps the blank before its stripped annotation, and its window list matches the
    // robot's.
    ScriptSource source(std::vector<std::string>{});
    ASSERT_TRUE(source.LoadRobotScript(PathOf("Hello World.txt"), 0));
    source.BuildLineArray();
    ASSERT_EQ(source.LineCount(), 2);  // no picture line is added to the script's two statements
    EXPECT_EQ(*source.Line(2), "WAIT 500 ");
    EXPECT_EQ(source.RecWinEntries().size(), robot.m_recWinEntries.size());

    // Rewriting the tick keeps the picture lines.
    const TickWrite tick = WriteTick(PathOf("Hello World.txt"), Folder(), 0);
    ASSERT_TRUE(tick.m_written);
    EXPECT_EQ(ReadFile("Hello World.txt").find(pictureLines) != std::string::npos, true);
  }
}

// Each damaged picture is left out and named; the rest of the robot, the other pictures included,
// stays.
TEST_F(RobotFileTest, DamagedPicturesAreRefusedByNameAndNothingElseIsLost) {
  struct Case {
    const char* m_what;
    std::vector<std::string> m_lines;  // the lines between the good pictures "a" and "z"
    const char* m_refused;             // as the message quotes them
  };
  const std::string png = "Data=" + EncodeBase64(kPng);
  // A picture is refused when its base64 is invalid or cut short, its bytes start with neither the
  // PNG nor the BMP signature, its tolerance is not a number from 0 to 255 (256 and -1 fail, 255
  // passes for "z"), a line is missing, out of order or unknown, or its name is empty or already
  // taken in other letter case ("A" after "a"). In the last case "b" fails on its tolerance and
  // "c" on its missing one, and both are named.
  const Case cases[] = {
      {"not base64", {"Image=b", "Tolerance=1", "Data=iVBOR*w0K"}, "\"b\""},
      {"base64 cut short", {"Image=b", "Tolerance=1", png.substr(0, png.size() - 1)}, "\"b\""},
      {"neither PNG nor BMP",
       {"Image=b", "Tolerance=1", "Data=" + EncodeBase64("GIF89a......")},
       "\"b\""},
      {"tolerance too high", {"Image=b", "Tolerance=256", png}, "\"b\""},
      {"tolerance not a number", {"Image=b", "Tolerance=-1", png}, "\"b\""},
      {"data missing", {"Image=b", "Tolerance=1"}, "\"b\""},
      {"lines out of order", {"Image=b", png, "Tolerance=1"}, "\"b\""},
      {"an unknown line", {"Image=b", "Tolerance=1", "Colour=red", png}, "\"b\""},
      {"empty name", {"Image=", "Tolerance=1", png}, "\"\""},
      {"name taken, in other letters", {"Image=A", "Tolerance=1", png}, "\"A\""},
      {"two damaged",
       {"Image=b", "Tolerance=x", png, "Image=c", "Data=" + EncodeBase64(kBmp)},
       "\"b\", \"c\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.m_what);
    RobotFile file{"pics", {"WAIT(1)"}};
    // A good window group comes first, then the good picture "a"; the case's lines follow and the
    // good picture "z" closes the section.
    file.m_recWinInfo = {"WinIndex=1", "WinTitle=t", "WinPath=p",   "WinRect=1,2,3,4",
                         "[Images]",   "Image=a",    "Tolerance=3", png};
    file.m_recWinInfo.insert(file.m_recWinInfo.end(), c.m_lines.begin(), c.m_lines.end());
    file.m_recWinInfo.insert(file.m_recWinInfo.end(),
                             {"Image=z", "Tolerance=255", "Data=" + EncodeBase64(kBmp)});
    WriteFile("pics.txt", file.Text());
    Robot robot;
    const LoadResult result = robot.Load(PathOf("pics.txt"));
    EXPECT_FALSE(result);
    // A single quoted name holds no comma, so a comma marks several refused pictures and the
    // plural wording.
    const bool several = std::string(c.m_refused).find(',') != std::string::npos;
    EXPECT_EQ(result.m_message, "The robot file " + PathOf("pics.txt") +
                                    " holds damaged picture data; the robot was loaded without " +
                                    (several ? "the pictures " : "the picture ") + c.m_refused +
                                    ".");
    EXPECT_EQ(robot.m_scriptLines, std::vector<std::string>{"WAIT(1)"});
    EXPECT_EQ(robot.m_recWinEntries.size(), 1u);
    ASSERT_EQ(robot.m_images.size(), 2u);
    EXPECT_EQ(robot.m_images[0].m_name, "a");
    EXPECT_EQ(robot.m_images[0].m_tolerance, 3);
    EXPECT_EQ(robot.m_images[0].m_fileBytes, kPng);
    EXPECT_EQ(robot.m_images[1].m_name, "z");
    EXPECT_EQ(robot.m_images[1].m_fileBytes, kBmp);
  }
}

// Fills FailurePolicy in its field order, action, retries, gap and tag, with 3, 1 and an empty tag
// by default.
FailurePolicy Policy(FailureAction action, int retries = 3, int gap = 1, std::string tag = "") {
  return FailurePolicy{action, retries, gap, std::move(tag)};
}

// Only the settings that differ from the defaults are written, in a section of their own after
// the windows (a window section is written even without windows, so that readers that know no
// settings end the script before them) and before the pictures; all of it reads back.
TEST_F(RobotFileTest, SettingsRoundTripAfterTheWindowsOnlyWhenNotTheDefaults) {
  struct Case {
    const char* m_what;
    FailurePolicy m_policy;
    int m_timeout;
    std::vector<std::string> m_lines;  // the settings section as written; none for the defaults
  };
  // Only an action other than stop or a time-out other than 10 writes a [Settings] section, and
  // stop writes no retry figures even when they differ. A goto tag is everything after the first
  // comma, its own comma and blank included. Variant 1, without windows, writes the bare
  // [RecWinInfo] line only when settings follow it; variant 2 puts the pictures after the
  // settings.
  const Case cases[] = {
      {"defaults", Policy(FailureAction::kStop), 10, {}},
      {"stop keeps no retry figures", Policy(FailureAction::kStop, 7, 9), 10, {}},
      {"retry", Policy(FailureAction::kRetry, 5, 1), 10, {"[Settings]", "OnFailure=retry,5,1"}},
      {"retry at once",
       Policy(FailureAction::kRetry, 100, 0),
       10,
       {"[Settings]", "OnFailure=retry,100,0"}},
      {"skip", Policy(FailureAction::kSkip), 10, {"[Settings]", "OnFailure=skip"}},
      {"goto",
       Policy(FailureAction::kGoto, 3, 1, "retry, here"),
       10,
       {"[Settings]", "OnFailure=goto,retry, here"}},
      {"time-out alone", Policy(FailureAction::kStop), 30, {"[Settings]", "TargetTimeout=30"}},
      {"both",
       Policy(FailureAction::kSkip),
       1,
       {"[Settings]", "OnFailure=skip", "TargetTimeout=1"}},
  };
  const std::vector<RobotImage> images = {{"OK button", kPng, 12}};
  const std::string scriptEnd = "Comment: done\r\n";
  const std::string pictureLines =
      CrLf({"[Images]", "Image=OK button", "Tolerance=12", "Data=" + EncodeBase64(kPng)});
  for (const Case& c : cases) {
    for (int variant = 0; variant < 3; ++variant) {  // with windows; without; with pictures too
      SCOPED_TRACE(std::string(c.m_what) + " variant " + std::to_string(variant));
      Robot robot = FullRobot();
      robot.m_failurePolicy = c.m_policy;
      robot.m_targetTimeoutSeconds = c.m_timeout;
      if (variant == 1) robot.m_recWinEntries.clear();
      if (variant == 2) robot.m_images = images;
      ASSERT_TRUE(robot.Save(Folder()));
      std::string expected = kFullRobotText;
      if (variant == 1) {
        expected = expected.substr(0, expected.find(scriptEnd) + scriptEnd.size());
        if (!c.m_lines.empty()) expected += "[RecWinInfo]\r\n";
      }
      expected += CrLf(c.m_lines);
      if (variant == 2) expected += pictureLines;
      EXPECT_EQ(ReadFile("Hello World.txt"), expected);

      Robot loaded;
      ASSERT_TRUE(loaded.Load(PathOf("Hello World.txt")));
      Robot same = robot;
      same.m_enable = 1;
      // A stop policy reads back as the default policy, since its retry figures were never
      // written.
      if (c.m_policy.m_action == FailureAction::kStop) same.m_failurePolicy = FailurePolicy();
      ExpectSameRobot(loaded, same);

      ScriptSource source(std::vector<std::string>{});
      ASSERT_TRUE(source.LoadRobotScript(PathOf("Hello World.txt"), 0));
      source.BuildLineArray();
      // Settings add no statement for the runner.
      EXPECT_EQ(source.LineCount(), 2);  // no settings line is added to the two statements
      EXPECT_EQ(source.RecWinEntries().size(), robot.m_recWinEntries.size());
    }
  }
}

// A settings line that cannot be read is named and changes nothing; numbers out of range are
// clamped; the rest of the robot, its pictures included, loads.
TEST_F(RobotFileTest, DamagedSettingsAreNamedAndOddNumbersClamped) {
  struct Case {
    std::vector<std::string> m_lines;  // the lines after [Settings]
    FailurePolicy m_policy;
    int m_timeout;
    const char* m_refused;  // as the message quotes them; "" when all was read
  };
  // Action names and keys are read in any case, with blanks allowed after commas, and out-of-range
  // numbers clamp: retries 0 becomes 1 and 500 becomes 100, a gap of 7200 becomes 3600, and
  // time-outs 0 and 99999999999 become 1 and 3600. Blank lines are skipped. A retry with one
  // number, a negative count, an empty goto tag, skip with a figure or an unknown action leaves
  // stop in place, while other lines still apply: TargetTimeout=20 and a later OnFailure=skip
  // survive the refused lines.
  const Case cases[] = {
      {{"OnFailure=RETRY, 0, 7200", "targettimeout=0"},
       Policy(FailureAction::kRetry, 1, 3600),
       1,
       ""},
      {{"OnFailure=retry,500,1", "TargetTimeout=99999999999"},
       Policy(FailureAction::kRetry, 100, 1),
       3600,
       ""},
      {{"", "OnFailure=Skip", ""}, Policy(FailureAction::kSkip), 10, ""},
      {{"OnFailure=retry,5"}, Policy(FailureAction::kStop), 10, "\"OnFailure=retry,5\""},
      {{"OnFailure=retry,-1,1"}, Policy(FailureAction::kStop), 10, "\"OnFailure=retry,-1,1\""},
      {{"OnFailure=goto,"}, Policy(FailureAction::kStop), 10, "\"OnFailure=goto,\""},
      {{"OnFailure=skip,2"}, Policy(FailureAction::kStop), 10, "\"OnFailure=skip,2\""},
      {{"OnFailure=panic", "TargetTimeout=20"},
       Policy(FailureAction::kStop),
       20,
       "\"OnFailure=panic\""},
      {{"TargetTimeout=soon", "Colour=red", "OnFailure=skip"},
       Policy(FailureAction::kSkip),
       10,
       "\"TargetTimeout=soon\", \"Colour=red\""},
  };
  const std::string png = "Data=" + EncodeBase64(kPng);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.m_lines.empty() ? "" : c.m_lines[0]);
    RobotFile file{"odd", {"WAIT(1)"}};
    file.m_recWinInfo = {"WinIndex=1", "WinTitle=t", "WinPath=p", "WinRect=1,2,3,4", "[Settings]"};
    file.m_recWinInfo.insert(file.m_recWinInfo.end(), c.m_lines.begin(), c.m_lines.end());
    file.m_recWinInfo.insert(file.m_recWinInfo.end(), {"[Images]", "Image=a", "Tolerance=3", png});
    WriteFile("odd.txt", file.Text());
    Robot robot;
    const LoadResult result = robot.Load(PathOf("odd.txt"));
    const std::string refused = c.m_refused;
    EXPECT_EQ(static_cast<bool>(result), refused.empty());
    // Refused lines may hold commas themselves, so several are told apart by the quote, comma and
    // blank that join them.
    const bool several = refused.find("\", ") != std::string::npos;
    EXPECT_EQ(result.m_message,
              refused.empty() ? ""
                              : "The robot file " + PathOf("odd.txt") +
                                    " holds settings that cannot be read; the robot was loaded "
                                    "with the defaults in place of " +
                                    (several ? "the lines " : "the line ") + refused + ".");
    EXPECT_TRUE(robot.m_failurePolicy == c.m_policy);
    EXPECT_EQ(robot.m_targetTimeoutSeconds, c.m_timeout);
    EXPECT_EQ(robot.m_scriptLines, std::vector<std::string>{"WAIT(1)"});
    EXPECT_EQ(robot.m_recWinEntries.size(), 1u);
    EXPECT_EQ(robot.m_images.size(), 1u);
  }
}

// Dots, a 200-character name, names differing only in case, a leading dot and runs of blanks each
// save and load back under the exact name.
TEST_F(RobotFileTest, AwkwardNamesSaveAndLoadUnderTheirOwnName) {
  const std::string names[] = {"v1.2.final", std::string(200, 'n'), "Case", "CASE", ".hidden",
                               "a b  c"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    Robot robot;
    robot.m_name = name;
    robot.m_scriptLines = {"WAIT 1"};
    ASSERT_TRUE(robot.Save(Folder()));
    Robot loaded;
    ASSERT_TRUE(loaded.Load(RobotFilePath(Folder(), name)));
    EXPECT_EQ(loaded.m_name, name);
  }
  Robot tooLong;
  tooLong.m_name = std::string(300, 'x');  // longer than any file name may be
  EXPECT_FALSE(tooLong.Save(Folder()));
}

// Padding is required, so "Zg" and "Zg=" are refused, as are extra padding, a character outside
// the alphabet, padding before the end and a trailing CR; a refusal is std::nullopt, not a partial
// result. The known pairs cover each remainder length and the bytes 0xFF, 0xFE and zero.
TEST(Base64Test, EncodesAndDecodesEveryLengthAndRefusesWhatIsNotBase64) {
  const std::pair<std::string, std::string> known[] = {{"", ""},
                                                       {"f", "Zg=="},
                                                       {"fo", "Zm8="},
                                                       {"foo", "Zm9v"},
                                                       {"foob", "Zm9vYg=="},
                                                       {"fooba", "Zm9vYmE="},
                                                       {std::string("\xff\xfe\0", 3), "//4A"}};
  for (const auto& [bytes, text] : known) {
    EXPECT_EQ(EncodeBase64(bytes), text);
    EXPECT_EQ(DecodeBase64(text), bytes);
  }
  for (const char* bad : {"Zg=", "Zg", "Z===", "Zm9v!A==", "Zg==Zm8=", "Zm=v", "Zm9v\r"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(DecodeBase64(bad), std::nullopt);
  }
}

// Both backslash and slash separate folders; only a dot after the last separator counts
// ("dir.d\\file" gives "file"), no dot keeps the whole name, and a path ending in a separator
// gives "".
TEST(RobotPathTest, BaseNameIsBetweenLastSeparatorAndLastDot) {
  struct Case {
    const char* m_path;
    const char* m_base;
  };
  const Case cases[] = {{"C:\\x\\script\\My Robot.txt", "My Robot"},
                        {"/tmp/a.b.txt", "a.b"},
                        {"noext", "noext"},
                        {"dir.d\\file", "file"},
                        {"", ""},
                        {"C:\\x\\", ""}};
  for (const Case& c : cases) EXPECT_EQ(BaseNameOfPath(c.m_path), c.m_base) << c.m_path;
}

using RobotStoreTest = TempFolderTest;

// LoadAll takes files whose extension is .txt in any case, skips other files and a folder named
// like one, and keeps a robot that loaded only partly, named after its file, while reporting the
// failure. The foreign file gives only its message, and the robot appended before LoadAll is not
// among the two left afterwards. Messages and names are sorted so the comparison does not depend
// on their order.
TEST_F(RobotStoreTest, LoadAllTakesTextFilesOnlyAndKeepsPartialOnes) {
  Robot a;
  a.m_name = "alpha";
  ASSERT_TRUE(a.Save(Folder()));
  WriteFile("broken.TXT",
            CrLf({"[General]", "", "", "", "", "", "", "", "", "[Script]", "[RecWinInfo]",
                  "WinIndex=1", "WinTitle=", "WinPath=", "WinRect=1"}));
  WriteFile("notes.md", "not a robot");
  WriteFile("foreign.txt", "[General]\r\nName=\xD0\x96\r\n");  // UTF-8 beyond the code page: no row
  std::filesystem::create_directory(PathOf("folder.txt"));

  RobotStore store;
  store.Append(FullRobot());
  std::vector<std::string> messages = store.LoadAll(Folder());
  std::vector<std::string> expected = {
      "Failed to load robot",
      PathOf("foreign.txt") +
          " was not read: it holds characters that this system's code page cannot show."};
  std::sort(messages.begin(), messages.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(messages, expected);
  ASSERT_EQ(store.Count(), 2u);
  std::vector<std::string> names = {store.At(0).m_name, store.At(1).m_name};
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"alpha", "broken"}));
}

// Replace and RemoveAt with an index past the end change nothing; At past the end, here index 2 of
// two, gives a robot with an empty name.
TEST(RobotStoreOperationsTest, ReplaceRemoveAndAtKeepOrderAndIgnoreBadIndexes) {
  RobotStore store;
  for (const char* name : {"a", "b", "c"}) {
    Robot robot;
    robot.m_name = name;
    store.Append(robot);
  }
  Robot replacement;
  replacement.m_name = "B";
  store.Replace(1, replacement);
  store.Replace(9, replacement);
  store.RemoveAt(0);
  store.RemoveAt(9);
  ASSERT_EQ(store.Count(), 2u);
  EXPECT_EQ(store.At(0).m_name, "B");
  EXPECT_EQ(store.At(1).m_name, "c");
  EXPECT_EQ(store.At(2).m_name, "");
}

}  // namespace
