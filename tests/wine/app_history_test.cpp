// End-to-end tests of the run history under Wine: a failing "-a" run leaves its record and a
// screenshot before its error box shows, the end key leaves "stopped by the end key", option.ini's
// ErrorBoxTimeout= lets a failing "-a" run end by itself, and the Run History dialog lists the
// runs newest first, with the selected run's failures below, opened from the tray and from the
// Options dialog.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "builtins/image_decoder.h"
#include "driver/driver.h"
#include "res/main_dlg_ids.h"
#include "res/options_dlg_ids.h"
#include "res/run_history_dlg_ids.h"
#include "res/tray_menu_ids.h"
#include "runner/run_history.h"
#include "wine/app_fixture.h"

namespace {

constexpr char kErrorCaption[] = "Internal Error";
const std::vector<std::string> kBrokenLines = {"Comment: the sum below is broken", "$y = 1 +* 2"};

// The screenshot at `path` is a PNG file; its size and its pixel at `point` as 0xRRGGBB, read back
// through the system's decoder.
bool DecodePng(const std::string& path, POINT point, PixelImage& picture) {
  char signature[4] = {};
  std::ifstream(path, std::ios::binary).read(signature, sizeof signature);
  if (std::string(signature, sizeof signature) != "\x89PNG") return false;
  if (!ImageDecoder::CreateDefault()->DecodeFile(path, picture)) return false;
  return point.x >= 0 && point.y >= 0 && point.x < picture.m_width && point.y < picture.m_height;
}

class AppHistory : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    ASSERT_TRUE(m_sandbox.WriteScriptFile("Broken.txt", RobotFile{"Broken", kBrokenLines}.Text()));
  }

  std::vector<RunRecord> Records() { return m_history.ReadNewestFirst(); }

  HWND WaitForErrorBox(const driver::Process& process) {
    return driver::WaitForWindow({kErrorCaption, "#32770", process.Id(), true});
  }

  // The dialog shows the clean run above the broken one before it; then it is closed.
  void ExpectHistoryDialogListsBothRuns() {
    HWND dialog = driver::WaitForWindow({"Run History", "#32770", m_first->Id(), true});
    ASSERT_NE(dialog, nullptr);
    driver::ListView rows(GetDlgItem(dialog, IDC_HISTORY_LIST), m_first->Id());
    ASSERT_TRUE(driver::WaitUntil([&] { return rows.RowCount() == 2; }));
    EXPECT_EQ(rows.Text(0, 1), "Clean");
    EXPECT_EQ(rows.Text(0, 2), "command line");
    EXPECT_EQ(rows.Text(0, 3), "finished");
    EXPECT_EQ(rows.Text(1, 1), "Broken");
    EXPECT_EQ(rows.Text(1, 3), "error in step 2: Error in expression.");
    EXPECT_EQ(rows.Text(1, 4), "");
    EXPECT_LE(rows.Text(1, 0), rows.Text(0, 0));
    // The selected run's failures in full below the list.
    HWND details = GetDlgItem(dialog, IDC_HISTORY_DETAILS);
    EXPECT_EQ(driver::WindowText(details), "");
    ASSERT_TRUE(rows.SetState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED));
    EXPECT_TRUE(driver::WaitUntil([&] {
      return driver::WindowText(details) == "Step 2, the run stopped: Error in expression.";
    })) << driver::WindowText(details);
    ASSERT_TRUE(driver::PressButton(dialog, IDCANCEL));
    ASSERT_TRUE(driver::WaitUntil([&] { return !IsWindow(dialog); }));
  }

  RunHistory m_history{m_sandbox.PathOf("runs")};
};

// The record and the picture are there while the box is up; the picture shows the whole screen
// as it was, a window of the test included.
TEST_F(AppHistory, FailingRunSwitchLeavesItsRecordAndAPictureBeforeTheBox) {
  const RECT targetRect{40, 40, 240, 140};
  driver::TargetWindow target("History witness", targetRect);
  ASSERT_TRUE(target.IsOpen());
  const POINT inTarget{140, 90};
  ASSERT_TRUE(
      driver::WaitUntil([&] { return driver::PixelAt(inTarget.x, inTarget.y) == 0xFFFFFF; }));

  driver::Process run = Start("-a broken");
  HWND box = WaitForErrorBox(run);
  ASSERT_NE(box, nullptr);
  const std::vector<RunRecord> records = Records();
  ASSERT_EQ(records.size(), 1u) << "no record when the box appeared";
  const RunRecord& record = records.front();
  EXPECT_EQ(record.m_robot, "Broken");
  EXPECT_EQ(record.m_trigger, RunTrigger::kCommandLine);
  EXPECT_EQ(record.m_outcome, RunOutcome::kError);
  EXPECT_EQ(record.m_step, 2);
  EXPECT_EQ(record.m_message, "Error in expression.");
  EXPECT_EQ(record.m_passes, 0);
  EXPECT_LE(record.m_start, record.m_end);
  ASSERT_FALSE(record.m_picture.empty());

  PixelImage picture;
  ASSERT_TRUE(DecodePng(m_history.Folder() + "\\" + record.m_picture, inTarget, picture));
  EXPECT_EQ(picture.m_width, GetSystemMetrics(SM_CXVIRTUALSCREEN));
  EXPECT_EQ(picture.m_height, GetSystemMetrics(SM_CYVIRTUALSCREEN));
  EXPECT_EQ(picture.At(inTarget.x, inTarget.y) & 0xFFFFFF, driver::PixelAt(inTarget.x, inTarget.y));

  ASSERT_TRUE(driver::PressButton(box, IDOK));
  ExpectQuitsNormally(run);
  EXPECT_EQ(Records().size(), 1u);  // one run, one record
}

TEST_F(AppHistory, ErrorBoxTimeoutEndsAFailingRunSwitchByItself) {
  ASSERT_TRUE(driver::WriteWholeFile(m_sandbox.PathOf("option.ini"),
                                     "showtip=0\r\n[Run]\r\nErrorBoxTimeout=2\r\n"));
  driver::Process run = Start("-a broken");
  ASSERT_NE(WaitForErrorBox(run), nullptr);
  ExpectQuitsNormally(run);
  const std::vector<RunRecord> records = Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records.front().m_outcome, RunOutcome::kError);
}

TEST_F(AppHistory, EndKeyLeavesStoppedByTheEndKey) {
  ASSERT_TRUE(m_sandbox.WriteScriptFile(
      "Loop.txt",
      RobotFile{"Loop", {"SplashTextOn(\"Long wait\", \"waiting\")", "WAITLONG(300000)"}}
          .WithKeys("Ctrl + Shift + <F8>", "Ctrl + Shift + <F9>", 1)
          .Text()));
  StartFirst();
  ASSERT_TRUE(driver::PressChord({VK_CONTROL, VK_SHIFT, VK_F8}));
  ASSERT_NE(driver::WaitForWindow({"Long wait", "", m_first->Id(), true}), nullptr)
      << "the loop did not start";
  ASSERT_TRUE(driver::PressChord({VK_CONTROL, VK_SHIFT, VK_F9}));
  ASSERT_TRUE(driver::WaitUntil([&] { return !Records().empty(); }))
      << "the end key left no record";
  const RunRecord record = Records().front();
  EXPECT_EQ(record.m_robot, "Loop");
  EXPECT_EQ(record.m_trigger, RunTrigger::kHotkey);
  EXPECT_EQ(std::string(RunOutcomeText(record.m_outcome)), "stopped by the end key");
  EXPECT_EQ(record.m_passes, 0);
  TrayCommand(ID_TRAY_EXIT);
  ExpectQuitsNormally(*m_first);
}

TEST_F(AppHistory, RunHistoryDialogListsTheRunsNewestFirst) {
  driver::Process run = Start("-a broken");
  HWND box = WaitForErrorBox(run);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(driver::PressButton(box, IDOK));
  ExpectQuitsNormally(run);
  ASSERT_TRUE(m_sandbox.WriteScriptFile("Clean.txt", RobotFile{"Clean", {"$x = 1"}, 2}.Text()));
  ExpectQuitsNormally(Start("-a clean"));

  StartFirst();
  // From the tray, then from the Options dialog.
  TrayCommand(ID_TRAY_RUN_HISTORY);
  ExpectHistoryDialogListsBothRuns();
  ASSERT_TRUE(driver::PressButton(m_main, IDC_OPTIONS));
  HWND options = driver::WaitForWindow({"Options", "#32770", m_first->Id(), true});
  ASSERT_NE(options, nullptr);
  ASSERT_TRUE(driver::PressButton(options, IDC_OPTIONS_RUN_HISTORY));
  ExpectHistoryDialogListsBothRuns();
  ASSERT_TRUE(driver::PressButton(options, IDOK));
  ASSERT_TRUE(driver::WaitUntil([&] { return !IsWindow(options); }));
  TrayCommand(ID_TRAY_EXIT);
  ExpectQuitsNormally(*m_first);
}

}  // namespace
