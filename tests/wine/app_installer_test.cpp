// The installer of this tree under Wine: a silent installation into a chosen folder holds the
// programs, the manual, the tips and the example robots, registers the uninstaller with the
// version, and the installed program starts and shows its window (and the installer will not
// replace it while it runs); the silent uninstaller then removes the program and its entries but
// keeps the user's robots.
#include <windows.h>

#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "driver/driver.h"
#include "res/tips_dlg_ids.h"
#include "res/tray_menu_ids.h"

namespace {

#ifdef MORVANTA_INSTALLER

constexpr char kUninstallKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Morvanta";
constexpr DWORD kQuitExitCode = 18;

std::string UninstallEntry(const char* value) {
  char text[MAX_PATH] = {};
  DWORD size = sizeof text;
  if (RegGetValueA(HKEY_CURRENT_USER, kUninstallKey, value, RRF_RT_REG_SZ, nullptr, text, &size) !=
      ERROR_SUCCESS) {
    return "<none>";
  }
  return text;
}

std::string StartMenuShortcut() {
  char programs[MAX_PATH] = {};
  SHGetFolderPathA(nullptr, CSIDL_PROGRAMS, nullptr, SHGFP_TYPE_CURRENT, programs);
  return std::string(programs) + "\\Morvanta.lnk";
}

// Starts the installed program, closes its tip of the day, checks that the installer refuses to
// run meanwhile, and quits the program from the tray.
void StartAndQuit(const std::string& exe, const std::string& installerArguments) {
  driver::Process program = driver::Process::Start(exe, "");
  ASSERT_TRUE(program.Valid());
  HWND main = driver::WaitForWindow({"Morvanta", "#32770", program.Id(), true});
  ASSERT_NE(main, nullptr) << "no main window";
  HWND tips = driver::WaitForWindow({"Tip of the Day", "#32770", program.Id(), true});
  ASSERT_NE(tips, nullptr) << "the installed tips were not shown";
  EXPECT_FALSE(driver::ControlText(tips, IDC_TIP_TEXT).empty());
  ASSERT_TRUE(driver::PressButton(tips, IDOK));
  ASSERT_TRUE(driver::WaitUntil([&] { return !IsWindow(tips); }));
  const driver::ProgramRun again = driver::RunToEnd(
      driver::WindowsPath(MORVANTA_INSTALLER), installerArguments, driver::Milliseconds(120000));
  EXPECT_EQ(again.m_exitCode, std::optional<DWORD>(2)) << "installed over the running program";
  HWND tray = driver::FindChildByClass(main, "MorvantaTrayWnd");
  ASSERT_NE(tray, nullptr);
  ASSERT_TRUE(driver::Post(tray, WM_COMMAND, ID_TRAY_EXIT, 0));
  EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(kQuitExitCode));
}

TEST(Installer, InstallsSilentlyRunsAndUninstallsKeepingTheRobots) {
  driver::TemporaryFolder temporary;
  ASSERT_TRUE(temporary.Ready());
  const std::string folder = temporary.PathOf("Morvanta");
  const std::string arguments = "/S /D=" + folder;
  const driver::ProgramRun install = driver::RunToEnd(driver::WindowsPath(MORVANTA_INSTALLER),
                                                      arguments, driver::Milliseconds(120000));
  ASSERT_EQ(install.m_exitCode, std::optional<DWORD>(0));
  for (const char* file : {"morvanta.exe", "morvanta-script.exe", "automation.dll", "tips.txt",
                           "Help\\howtouse.html", "script\\Type a greeting.txt", "uninstall.exe"}) {
    EXPECT_TRUE(driver::FileExists(folder + "\\" + file)) << file;
  }
  EXPECT_EQ(UninstallEntry("DisplayVersion"), MORVANTA_VERSION);
  EXPECT_EQ(UninstallEntry("InstallLocation"), folder);
  EXPECT_TRUE(driver::FileExists(StartMenuShortcut()));

  ASSERT_NO_FATAL_FAILURE(StartAndQuit(folder + "\\morvanta.exe", arguments));
  const std::string robot = folder + "\\script\\My own robot.txt";
  ASSERT_TRUE(driver::WriteWholeFile(robot, "[General]\r\nName=My own robot\r\n[Script]\r\n"));
  // The settings the program writes beside itself go with it.
  for (const char* settings : {"option.ini", "update.ini"}) {
    ASSERT_TRUE(driver::WriteWholeFile(folder + "\\" + settings, "[Run]\r\n"));
  }

  // The uninstaller runs on from a copy of itself, so its end shows only in what it removed.
  const driver::ProgramRun uninstall = driver::RunToEnd(folder + "\\uninstall.exe", "/S");
  ASSERT_EQ(uninstall.m_exitCode, std::optional<DWORD>(0));
  const char* const removed[] = {
      "morvanta.exe", "morvanta-script.exe", "automation.dll", "tips.txt",
      "Help",         "option.ini",          "update.ini",     "uninstall.exe"};
  auto isRemoved = [&](const char* file) { return !driver::FileExists(folder + "\\" + file); };
  driver::WaitUntil([&] {
    return std::all_of(std::begin(removed), std::end(removed), isRemoved) &&
           UninstallEntry("DisplayVersion") == "<none>" && !driver::FileExists(StartMenuShortcut());
  });
  for (const char* file : removed) EXPECT_TRUE(isRemoved(file)) << file;
  EXPECT_EQ(UninstallEntry("DisplayVersion"), "<none>");
  EXPECT_FALSE(driver::FileExists(StartMenuShortcut()));
  EXPECT_TRUE(driver::FileExists(robot));
  EXPECT_TRUE(driver::FileExists(folder + "\\script\\Type a greeting.txt"));
}

#else

TEST(Installer, IsBuilt) {
  FAIL() << "built without makensis (package nsis), so there is no installer to test";
}

#endif

}  // namespace
