// The option file's "showtip=" line: only exactly "0" turns the start-up tips off, and what is
// written reads back the same.
#include <gtest/gtest.h>

#include "robot/show_tips_option.h"
#include "robot_test_support.h"

namespace {

class ShowTipsOptionTest : public TempFolderTest {
 protected:
  std::string OptionFile() const { return PathOf("option.ini"); }
};

TEST_F(ShowTipsOptionTest, OnlyExactlyZeroTurnsTipsOff) {
  struct Case {
    const char* contents;
    bool showTips;
  } const cases[] = {
      {"showtip=0\n", false},
      {"showtip=0\r\n", false},  // written by an editor with Windows line ends
      {"showtip=0", false},      // no final line end
      {"showtip=1\n", true},
      {"showtip=2\n", true},
      {"showtip=\n", true},
      {"showtip=00\n", true},
      {"showtip=0 \n", true},
      {"other=0\n", true},
      {"", true},
      {"showtip=0\nshowtip=1\n", true},  // the last line wins
      {"x=1\nshowtip=0\n", false},
  };
  for (const Case& c : cases) {
    WriteFile("option.ini", c.contents);
    EXPECT_EQ(ReadShowTips(OptionFile()), c.showTips) << c.contents;
  }
}

TEST_F(ShowTipsOptionTest, MissingFileKeepsTips) { EXPECT_TRUE(ReadShowTips(OptionFile())); }

// Only the showtip line changes: the error box time-out of command-line runs lives in this file
// too.
TEST_F(ShowTipsOptionTest, WriteReplacesItsLineKeepsTheOthersAndReadsBack) {
  ASSERT_TRUE(WriteShowTips(OptionFile(), false));
  EXPECT_EQ(ReadFile("option.ini"), "showtip=0\n");
  WriteFile("option.ini", "showtip=0\r\n[Run]\r\nErrorBoxTimeout=30\r\nshowtip=0\n");
  ASSERT_TRUE(WriteShowTips(OptionFile(), true));
  EXPECT_EQ(ReadFile("option.ini"), "showtip=1\n[Run]\nErrorBoxTimeout=30\n");
  EXPECT_TRUE(ReadShowTips(OptionFile()));
}

TEST_F(ShowTipsOptionTest, UnwritableFileIsReported) {
  EXPECT_FALSE(WriteShowTips(PathOf("missing/option.ini"), false));
}

}  // namespace
