// The editor's repeat summary and count, the robot Save builds from the dialog's values, and the
// write that renames a robot without ever losing it.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/repeat_options.h"
#include "editor/robot_save.h"
#include "base/files.h"
#include "robot_test_support.h"

namespace {

// RepeatSummary's first argument picks the text: 0 gives "Run N times" with the count, and 1 gives
// the end-key text, whatever the count. RepeatCountFromText reads the leading digits, so "7x"
// gives 7. Text that is empty, zero or negative gives 1. A count too large for the field, even
// "99999999999" which overflows an int, comes back as the top value 999999.
TEST(RepeatOptionsTest, SummaryAndCount) {
  EXPECT_EQ(RepeatSummary(0, 1), "Run 1 times");
  EXPECT_EQ(RepeatSummary(0, 25), "Run 25 times");
  EXPECT_EQ(RepeatSummary(1, 1), "Run until pressing end key");
  const std::pair<const char*, int> counts[] = {{"12", 12},
                                                {"7x", 7},
                                                {"", 1},
                                                {"0", 1},
                                                {"-5", 1},
                                                {"999999", 999999},
                                                {"99999999999", 999999}};
  for (const auto& [text, count] : counts) EXPECT_EQ(RepeatCountFromText(text), count) << text;
}

// Dialog values that pass on their own: a name, a start and end key, and speed choice 0. Each test
// then sets only the fields it checks.
EditorValues Values(const std::string& name) {
  EditorValues values;
  values.m_name = name;
  values.m_startKey = "Ctrl + K";
  values.m_endKey = "<F11>";
  values.m_speedSelection = 0;
  return values;
}

// The saved robot takes its name, repeat settings, speed and similar-window flag from the dialog,
// not from the working robot. Its script lines are rebuilt from the action lines, so the working
// robot's "stale" line is gone and "not an action" is dropped. Its recorded windows are copied
// from the working robot. The enable flag comes out as 1 and the recorded-window flag as 0.
TEST(RobotToSaveTest, TakesTheDialogsValuesAndTranslatesTheActions) {
  Robot working;
  working.m_name = "Old";
  RecWinEntry window;
  window.m_winTitle = "Notepad";
  working.m_recWinEntries.push_back(window);
  working.m_scriptLines = {"stale"};
  EditorValues values = Values("New");
  // Both "\r\n" and "\n" breaks become one blank each, giving "first second third".
  values.m_description = "first\r\nsecond\nthird";
  values.m_repeatOption = 1;
  values.m_repeatTimes = 3;
  // Speed choice 1 becomes kFasterSpeed.
  values.m_speedSelection = 1;
  values.m_useSimilarWin = true;
  values.m_actionLines = {"Mouse Left Click", "not an action", "Wait 200 milliseconds"};
  const Robot robot = RobotToSave(working, values);
  EXPECT_EQ(robot.m_name, "New");
  EXPECT_EQ(robot.m_description, "first second third");
  EXPECT_EQ(robot.m_enable, 1);
  EXPECT_EQ(robot.m_repeatOption, 1);
  EXPECT_EQ(robot.m_repeatTimes, 3);
  EXPECT_EQ(robot.m_speedOption, kFasterSpeed);
  EXPECT_EQ(robot.m_useSimilarWin, 1);
  EXPECT_EQ(robot.m_useRecWin, 0);
  EXPECT_EQ(robot.m_scriptLines,
            (std::vector<std::string>{"MouseClick(\"left\", 1)", "WAIT(200)"}));
  ASSERT_EQ(robot.m_recWinEntries.size(), 1u);
  EXPECT_EQ(robot.m_recWinEntries[0].m_winTitle, "Notepad");
}

// Pictures whose lines were deleted go; the others stay, whatever their lines translate to.
TEST(RobotToSaveTest, PicturesNoLineNamesAreDropped) {
  // A picture stays only if some action line names it. The match ignores letter case, so "Also
  // Kept" keeps "also kept". Kept pictures stay in their order with their stored tolerance, here
  // 3. "gone" is named by no line, so it is dropped.
  Robot working;
  working.m_images = {{"kept", "K", 3}, {"gone", "G", 0}, {"also kept", "A", 0}};
  EditorValues values = Values("R");
  values.m_actionLines = {"Wait for image \"kept\", 5 seconds", "Mouse Left Click",
                          "If image \"Also Kept\" on screen, Then", "Else", "EndIf"};
  const Robot robot = RobotToSave(working, values);
  ASSERT_EQ(robot.m_images.size(), 2u);
  EXPECT_EQ(robot.m_images[0].m_name, "kept");
  EXPECT_EQ(robot.m_images[0].m_tolerance, 3);
  EXPECT_EQ(robot.m_images[1].m_name, "also kept");
  values.m_actionLines.clear();
  // With no action lines, no picture is named, so every picture goes.
  EXPECT_TRUE(RobotToSave(working, values).m_images.empty());
}

TEST(RobotToSaveTest, AStoredThirdSpeedStaysUnlessASpeedIsChosen) {
  Robot working;
  working.m_speedOption = kThirdSpeed;
  EditorValues values = Values("R");
  // Selection -1 means no speed was chosen, so the stored kThirdSpeed stays. Choosing 0 replaces
  // it with kOriginalSpeed.
  values.m_speedSelection = -1;
  EXPECT_EQ(RobotToSave(working, values).m_speedOption, kThirdSpeed);
  values.m_speedSelection = 0;
  EXPECT_EQ(RobotToSave(working, values).m_speedOption, kOriginalSpeed);
}

// Each test here works in the temporary folder given by Folder() and PathOf(). Named gives each
// robot a description, so every saved file has content to compare.
class WriteRobotTest : public TempFolderTest {
 protected:
  Robot Named(const std::string& name) {
    Robot robot;
    robot.m_name = name;
    robot.m_description = name + " robot";
    return robot;
  }
};

TEST_F(WriteRobotTest, ARenameWritesTheNewFileAndThenRemovesTheOld) {
  ASSERT_TRUE(Named("Old").Save(Folder()));
  // WriteRobot returns "" on success and a message otherwise. Its third argument is the robot's
  // old name.
  EXPECT_EQ(WriteRobot(Folder(), Named("New"), "Old"), "");
  EXPECT_TRUE(std::filesystem::exists(PathOf("New.txt")));
  EXPECT_FALSE(std::filesystem::exists(PathOf("Old.txt")));
}

// On Windows both names are one file, which writing alone would leave under its old name.
TEST_F(WriteRobotTest, ANameThatOnlyChangesItsLetterCaseRenamesTheFile) {
  ASSERT_TRUE(Named("Trail").Save(Folder()));
  // After a rename that changes only the letter case, exactly one file is left, named "TRAIL.txt",
  // and its name line reads TRAIL between CRLF line ends.
  EXPECT_EQ(WriteRobot(Folder(), Named("TRAIL"), "Trail"), "");
  EXPECT_EQ(ListTextFiles(Folder()), std::vector<std::string>{"TRAIL.txt"});
  EXPECT_NE(ReadFile("TRAIL.txt").find("\r\nName=TRAIL\r\n"), std::string::npos);
}

// The robot is never in two files: a rename whose old file must stay undoes itself and says so.
TEST_F(WriteRobotTest, ARenameWhoseOldFileCannotBeRemovedLeavesTheRobotAsItWas) {
  ASSERT_TRUE(Named("Old").Save(Folder()));
  const std::string before = ReadFile("Old.txt");
  // Leaving only owner_read takes write permission off Old.txt. The check then expects the exact
  // message, with no New.txt left behind and Old.txt unchanged byte for byte.
  std::filesystem::permissions(PathOf("Old.txt"), std::filesystem::perms::owner_read);
  EXPECT_EQ(
      WriteRobot(Folder(), Named("New"), "Old"),
      "The old file " + PathOf("Old.txt") +
          " could not be removed: it may be read-only or in use. The robot was left as it was.");
  EXPECT_EQ(ListTextFiles(Folder()), std::vector<std::string>{"Old.txt"});
  EXPECT_EQ(ReadFile("Old.txt"), before);
}

TEST_F(WriteRobotTest, ANewRobotCreatesTheMissingFolders) {
  const std::string folder = PathOf("deeper/script");
  // An empty old name means a new robot, and both missing levels of "deeper/script" are created.
  EXPECT_EQ(WriteRobot(folder, Named("New"), ""), "");
  EXPECT_TRUE(std::filesystem::exists(folder + "/New.txt"));
}

TEST_F(WriteRobotTest, AFailedWriteKeepsTheOldRobotAndSaysWhy) {
  ASSERT_TRUE(Named("Old").Save(Folder()));
  const std::string before = ReadFile("Old.txt");
  // A read-only New.txt that already holds other text makes the write fail. Neither file may
  // change: Old.txt is not removed and New.txt keeps its text.
  WriteFile("New.txt", "someone else's");
  std::filesystem::permissions(PathOf("New.txt"), std::filesystem::perms::owner_read);
  const std::string reason = WriteRobot(Folder(), Named("New"), "Old");
  EXPECT_NE(reason.find("New.txt could not be written"), std::string::npos) << reason;
  EXPECT_EQ(ReadFile("Old.txt"), before);
  EXPECT_EQ(ReadFile("New.txt"), "someone else's");
}

TEST_F(WriteRobotTest, AFolderThatCannotBeCreatedIsReported) {
  // A plain file at "plain" means no folder "plain/script" can be made, and the message names the
  // full folder.
  WriteFile("plain", "a file, not a folder");
  EXPECT_EQ(WriteRobot(PathOf("plain/script"), Named("New"), ""),
            "The folder " + PathOf("plain/script") + " could not be created.");
}

}  // namespace
