// morvanta-script.exe on one script for each family of built-ins (tests/wine/families/): every
// global it prints must equal what the native runner printed for the same script. The values that
// only a desktop can give are the exception: they must describe the test's own window, on which
// the desktop script also types and clicks. Run against the 32-bit build this is where a fault of
// 32-bit code alone would show: x87 arithmetic, the C library's formatting, a calling convention,
// a structure's packing or a truncated pointer.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "driver/driver.h"
#include "wine/script_cli_runner.h"
#include "wine/test_window.h"

namespace {

// Each global with every line the dump gives it (arrays have a line per element), in dump order.
using Globals = std::vector<std::pair<std::string, std::string>>;

// The globals in a run's output. A native run prints its message boxes before the globals.
Globals ParseGlobals(const std::string& output) {
  Globals globals;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] != '$') {
      if (!globals.empty()) globals.back().second += line + "\n";  // a string value's next line
      continue;
    }
    std::string name = line.substr(1, line.find_first_of("[ ") - 1);
    if (globals.empty() || globals.back().first != name) globals.emplace_back(name, "");
    globals.back().second += line + "\n";
  }
  return globals;
}

std::string Join(const Globals& globals) {
  std::string text;
  for (const auto& global : globals) text += global.second;
  return text;
}

std::string FamilyScript(const std::string& family) {
  return driver::WindowsPath(MORVANTA_SOURCE_DIR "/tests/wine/families/" + family + ".txt");
}

// Runs the family's script and compares its globals with the native runner's, where the globals
// named in `fromDesktop` take the dump lines given there instead.
void ExpectNativeGlobals(const std::string& family, const Globals& fromDesktop = {}) {
  std::string native =
      driver::ReadWholeFile(driver::WindowsPath(MORVANTA_NATIVE_GLOBALS_DIR "/" + family + ".txt"));
  ASSERT_FALSE(native.empty()) << "no native globals for " << family;
  Globals expected = ParseGlobals(native);
  for (const auto& desktop : fromDesktop) {
    for (auto& global : expected) {
      if (global.first == desktop.first) global.second = desktop.second;
    }
  }
  CliResult result = RunCli("--dump-globals " + Quoted(FamilyScript(family)));
  EXPECT_EQ(result.m_exitCode, 0u) << result.m_err;
  EXPECT_EQ(result.m_err, "");
  EXPECT_EQ(Join(ParseGlobals(result.m_out)), Join(expected));
}

class ScriptFamilies : public testing::TestWithParam<const char*> {};

TEST_P(ScriptFamilies, GlobalsMatchTheNativeRunner) { ExpectNativeGlobals(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Portable, ScriptFamilies,
                         testing::Values("strings", "numbers", "arrays", "functions", "macros",
                                         "feedback"));

// Keys, pointer and pixels: desktop.txt aims at the test window's fixed place and colours.
TEST(ScriptFamiliesOnTheDesktop, TypesClicksAndReadsTheTestsWindow) {
  static_assert(TestWindow::kLeft == 200 && TestWindow::kTop == 150 && TestWindow::kWidth == 400 &&
                    TestWindow::kHeight == 300,
                "desktop.txt names these places");
  // A window appearing under the pointer makes Wine drop held keys such as the script's Shift.
  ASSERT_TRUE(driver::ParkPointerSettled());
  TestWindow window;
  ASSERT_TRUE(PollUntil([&window] { return window.Ready(); }));
  HDC screen = GetDC(nullptr);
  bool painted = PollUntil([screen] {
    return GetPixel(screen, TestWindow::kBlueX, TestWindow::kPaintTop + 10) == RGB(0, 128, 255);
  });
  ReleaseDC(nullptr, screen);
  ASSERT_TRUE(painted);
  ExpectNativeGlobals(
      "desktop", {{"KEYSENT", "$KEYSENT = 1\n"},
                  {"POSITION", "$POSITION = array[2]\n$POSITION[0] = 300\n$POSITION[1] = 250\n"},
                  {"RELATIVE", "$RELATIVE = array[2]\n$RELATIVE[0] = 250\n$RELATIVE[1] = 270\n"},
                  {"INWINDOW", "$INWINDOW = array[2]\n$INWINDOW[0] = 50\n$INWINDOW[1] = 120\n"},
                  {"RED", "$RED = 1\n"},
                  {"NOTRED", "$NOTRED = 1\n"},
                  {"NEARBLUE", "$NEARBLUE = 1\n"},
                  {"FARBLUE", "$FARBLUE = 0\n"},
                  {"COLOUR", "$COLOUR = " + std::to_string(0x0080FF) + "\n"},
                  {"FOUND", "$FOUND = array[2]\n$FOUND[0] = 400\n$FOUND[1] = 350\n"}});
  const std::string typed = "Typed! 123\r\nzzq{BS}~|ABc";
  EXPECT_TRUE(PollUntil([&window, &typed] { return window.EditText() == typed; }))
      << window.EditText();
  EXPECT_TRUE(PollUntil([&window] { return window.m_clicks == 2; })) << window.m_clicks;
}

}  // namespace
