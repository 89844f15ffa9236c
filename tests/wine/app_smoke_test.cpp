// The program's main path in two short runs, for stages that cannot afford every end-to-end test
// (the 32-bit one runs under emulation): it starts and shows its window with the robot list and
// quits from the tray, and a robot run with "-a" types into Wine's Notepad; both end with the
// program's exit code.
#include <gtest/gtest.h>

#include <string>

#include "driver/driver.h"
#include "res/main_dlg_ids.h"
#include "res/tray_menu_ids.h"
#include "robot/action_line.h"
#include "wine/app_fixture.h"

namespace {

constexpr char kRobot[] = "Notepad greeting";

class AppSmoke : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    std::vector<std::string> lines;
    for (const char* action : {"Input text Hello from a robot", "Key Press <Enter>, 2 times",
                               "Input text second line"}) {
      lines.push_back(ActionTextToScript(action));
    }
    const std::string robot = RobotFile{kRobot, lines, 1, "types a greeting"}.Text();
    ASSERT_TRUE(m_sandbox.WriteScriptFile(std::string(kRobot) + ".txt", robot));
  }
};

// The list is read across processes, through structures whose layout differs between 32 and 64
// bits.
TEST_F(AppSmoke, ShowsItsRobotsAndQuitsFromTheTray) {
  StartFirst();
  driver::ListView rows(GetDlgItem(m_main, IDC_ROBOT_LIST), m_first->Id());
  ASSERT_TRUE(driver::WaitUntil([&] { return rows.RowCount() == 1; }));
  EXPECT_EQ(rows.RowOf(kRobot), 0);
  EXPECT_EQ(rows.Text(0, 4), "types a greeting");
  TrayCommand(ID_TRAY_EXIT);
  ExpectQuitsNormally(*m_first);
}

// The window shows, hides as the run starts, and the keys go to Notepad, active again.
TEST_F(AppSmoke, RunSwitchTypesIntoNotepadAndQuits) {
  ASSERT_NO_FATAL_FAILURE(StartNotepadInFront());
  HWND edit = m_notepadText;
  ASSERT_TRUE(driver::ParkPointer());
  driver::Process program = Start(std::string("-a \"") + kRobot + "\"");
  ASSERT_TRUE(program.Valid());
  ExpectQuitsNormally(program);
  const std::string expected = "Hello from a robot\r\n\r\nsecond line";
  EXPECT_TRUE(driver::WaitUntil([&] { return driver::WindowText(edit) == expected; }))
      << driver::WindowText(edit);
}

}  // namespace
