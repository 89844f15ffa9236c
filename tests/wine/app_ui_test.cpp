// End-to-end tests of the main window's start-up tips and help under Wine: the tips dialog shows a
// tip from tips.txt, its "Do not show this again" box decides whether option.ini turns them off,
// and Help opens the manual beside the program, or, with no manual at all, says where help can be
// found. The help links of the recorder and the insert pages open the manual's getting-started
// page, once for a double-click.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "driver/driver.h"
#include "res/color_compare_page_ids.h"
#include "res/main_dlg_ids.h"
#include "res/mouse_input_page_ids.h"
#include "res/recorder_dlg_ids.h"
#include "res/tips_dlg_ids.h"
#include "res/tray_menu_ids.h"
#include "wine/app_fixture.h"
#include "wine/copying_browser.h"

namespace {

constexpr char kTip[] = "Tick a robot to enable its hotkeys.";
constexpr char kHelpNotFound[] =
    "Help file not found. Please visit https://www.morvanta.example/support";

class AppTips : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    std::ofstream(m_sandbox.PathOf("tips.txt"), std::ios::binary) << "\r\n" << kTip << "\r\n";
  }

  // The option file's contents, or "(none)" when there is none.
  std::string OptionFile() const {
    std::ifstream file(m_sandbox.PathOf("option.ini"), std::ios::binary);
    if (!file) return "(none)";
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }
};

TEST_F(AppTips, DoNotShowAgainWritesTheOptionFileAndOnlyThen) {
  struct Case {
    bool tick;
    const char* optionFile;
  } const cases[] = {{true, "showtip=0\n"}, {false, "(none)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tick ? "ticked" : "not ticked");
    DeleteFileA(m_sandbox.PathOf("option.ini").c_str());
    ASSERT_NO_FATAL_FAILURE(StartFirst());
    HWND tips = driver::WaitForWindow({"Tip of the Day", "#32770", m_first->Id(), true});
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(driver::ControlText(tips, IDC_TIP_TEXT), kTip);  // the blank line is no tip
    if (c.tick) driver::Send(GetDlgItem(tips, IDC_TIP_DONT_SHOW), BM_SETCHECK, BST_CHECKED, 0);
    ASSERT_TRUE(driver::PressButton(tips, IDOK));
    ASSERT_TRUE(driver::WaitUntil([&] { return !IsWindow(tips); }));
    // The quit is handled after the answer has been written.
    TrayCommand(ID_TRAY_EXIT);
    ExpectQuitsNormally(*m_first);
    EXPECT_EQ(OptionFile(), c.optionFile);
  }
}

using AppHelp = AppFixture;

TEST_F(AppHelp, WithoutAnyManualSaysWhereHelpIs) {
  ASSERT_NO_FATAL_FAILURE(StartFirst());
  ASSERT_TRUE(driver::Post(m_main, WM_COMMAND, IDC_HELP_BUTTON, 0));
  HWND message = driver::WaitForWindowShowing(m_first->Id(), kHelpNotFound);
  ASSERT_NE(message, nullptr);
  ASSERT_TRUE(driver::Post(message, WM_COMMAND, IDOK, 0));
  ASSERT_TRUE(driver::WaitUntil([&] { return !IsWindow(message); }));
  TrayCommand(ID_TRAY_EXIT);
  ExpectQuitsNormally(*m_first);
}

TEST_F(AppHelp, OpensTheManualBesideTheProgram) {
  constexpr char kManual[] = "<html><title>Morvanta Help</title></html>";
  ASSERT_TRUE(CreateDirectoryA(m_sandbox.PathOf("Help").c_str(), nullptr));
  std::ofstream(m_sandbox.PathOf("Help\\index.html"), std::ios::binary) << kManual;
  const std::string opened = m_sandbox.PathOf("opened.html");
  CopyingBrowser browser(".html", opened);
  ASSERT_TRUE(browser.Ready());
  ASSERT_NO_FATAL_FAILURE(StartFirst());
  ASSERT_TRUE(driver::Post(m_main, WM_COMMAND, IDC_HELP_BUTTON, 0));
  ASSERT_TRUE(driver::WaitUntil([&] { return driver::ReadWholeFile(opened) == kManual; }));
  EXPECT_EQ(driver::FindWindowShowing(m_first->Id(), kHelpNotFound), nullptr);
  TrayCommand(ID_TRAY_EXIT);
  ExpectQuitsNormally(*m_first);
}

constexpr char kGettingStarted[] = "<html><title>Getting started</title></html>";
constexpr char kContents[] = "<html><title>Contents</title></html>";
using AppHelpLinks = AppFixture;

// The recorder's Help and the mouse and colour pages' help links open the manual's getting-started
// page; without it, its contents page.
TEST_F(AppHelpLinks, OpenTheGettingStartedPageOrElseTheContents) {
  ASSERT_TRUE(CreateDirectoryA(m_sandbox.PathOf("Help").c_str(), nullptr));
  const std::string gettingStarted = m_sandbox.PathOf("Help\\howtouse.html");
  std::ofstream(gettingStarted, std::ios::binary) << kGettingStarted;
  std::ofstream(m_sandbox.PathOf("Help\\index.html"), std::ios::binary) << kContents;
  const std::string opened = m_sandbox.PathOf("opened.html");
  CopyingBrowser browser(".html", opened);
  ASSERT_TRUE(browser.Ready());
  const auto expectOpens = [&](HWND dialog, int link, const char* page) {
    DeleteFileA(opened.c_str());
    ASSERT_TRUE(driver::PressButton(dialog, link));
    EXPECT_TRUE(driver::WaitUntil([&] { return driver::ReadWholeFile(opened) == page; })) << link;
  };
  ASSERT_NO_FATAL_FAILURE(StartFirst());
  HWND toolbar = OpenToolbarFromRecordRobot();
  ASSERT_NE(toolbar, nullptr);
  expectOpens(toolbar, IDC_RECORDER_HELP, kGettingStarted);
  ASSERT_TRUE(driver::PressButton(toolbar, IDCANCEL));
  HWND editor = driver::WaitForWindow({"Add Robot", "#32770", m_first->Id(), true});
  ASSERT_NE(editor, nullptr);
  HWND mousePage = driver::FindDialogHolding(editor, IDC_MOUSE_HELP_LINK);
  HWND colourPage = driver::FindDialogHolding(editor, IDC_COLOR_HELP_LINK);
  expectOpens(mousePage, IDC_MOUSE_HELP_LINK, kGettingStarted);
  expectOpens(colourPage, IDC_COLOR_HELP_LINK, kGettingStarted);
  ASSERT_TRUE(DeleteFileA(gettingStarted.c_str()));
  expectOpens(colourPage, IDC_COLOR_HELP_LINK, kContents);
}

// A double-click on the Help link is one click: with no manual it says so once. The check box's
// tick, sent after the clicks, shows they have all been handled.
TEST_F(AppHelpLinks, ADoubleClickOpensOnce) {
  ASSERT_NO_FATAL_FAILURE(StartFirst());
  HWND toolbar = OpenToolbarFromRecordRobot();
  ASSERT_NE(toolbar, nullptr);
  HWND help = GetDlgItem(toolbar, IDC_RECORDER_HELP);
  for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}) {
    ASSERT_TRUE(
        driver::Post(help, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(2, 2)));
  }
  HWND detailMoves = GetDlgItem(toolbar, IDC_RECORDER_DETAIL_MOVES);
  ASSERT_TRUE(driver::Post(detailMoves, BM_SETCHECK, BST_CHECKED, 0));
  ASSERT_TRUE(driver::WaitUntil([&] {
    return driver::Send(detailMoves, BM_GETCHECK, 0, 0, driver::Milliseconds(100)) == BST_CHECKED;
  }));
  const std::string saying = "Unable to load web " + m_sandbox.Folder() + "\\Help\\index.html.";
  int boxes = 0;
  for (HWND window = GetTopWindow(nullptr); window != nullptr;
       window = GetWindow(window, GW_HWNDNEXT)) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == m_first->Id() && driver::ControlText(window, 0xFFFF) == saying) ++boxes;
  }
  EXPECT_EQ(boxes, 1);
}

}  // namespace
