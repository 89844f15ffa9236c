// dcm.ini: whether deleting action rows asks first.
#include <gtest/gtest.h>

#include "editor/delete_confirmation.h"
#include "robot_test_support.h"

namespace {

class DeleteConfirmationTest : public TempFolderTest {};

TEST_F(DeleteConfirmationTest, OnlyAFirstShowcofmLineOfExactlyZeroStopsTheQuestion) {
  struct Case {
    const char* m_file;
    bool m_ask;
  };
  const Case cases[] = {
      {"showcofm=0\r\n", false},
      {"showcofm=0", false},
      {"other=1\nshowcofm=0\n", false},
      {"showcofm=1\r\n", true},
      {"showcofm=0 \r\n", true},
      {"showcofm=1\nshowcofm=0\n", true},
      {"", true},
  };
  for (const Case& c : cases) {
    WriteFile("dcm.ini", c.m_file);
    EXPECT_EQ(ReadAskBeforeDelete(PathOf("dcm.ini")), c.m_ask) << c.m_file;
  }
  EXPECT_TRUE(ReadAskBeforeDelete(PathOf("missing.ini")));
}

TEST_F(DeleteConfirmationTest, WritingReplacesTheFileWithOneLine) {
  WriteFile("dcm.ini", "showcofm=1\r\nmore\r\n");
  ASSERT_TRUE(WriteAskBeforeDelete(PathOf("dcm.ini"), false));
  EXPECT_EQ(ReadFile("dcm.ini"), "showcofm=0\r\n");
  EXPECT_FALSE(ReadAskBeforeDelete(PathOf("dcm.ini")));
}

}  // namespace
