// Keystrokes, mouse, pixels and long waits against real windows of this test, through scripts
// run in-process: typed text read back from an EDIT control, cursor positions, a button click,
// colours of a painted window, and WAITLONG ending with the run.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "builtins/pixel_scan.h"
#include "builtins/robot_images.h"
#include "builtins/screen_area.h"
#include "driver/driver.h"
#include "robot/action_line.h"
#include "runner/robot_runner.h"
#include "runner/script_engine_run.h"
#include "tests/core/engine_test_support.h"
#include "tests/core/image_test_support.h"
#include "tests/core/robot_file_text.h"
#include "wine/test_window.h"

namespace {

// The engine's host with a real message pump; `m_onPump` lets a test act during a run.
class PumpingHost : public HeadlessHost {
 public:
  PumpingHost() : HeadlessHost(Clock::kReal, true) {}
  bool PumpMessages(std::vector<int>&) override {
    PumpAll();
    if (m_onPump) m_onPump();
    return false;
  }
  std::function<void()> m_onPump;
};

class InputWineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(PollUntil([this] { return m_window.Ready(); }));
  }
  PumpingHost& Host() { return static_cast<PumpingHost&>(m_script.Host()); }
  // The window's red and blue areas are on the screen: a freshly shown window paints a moment
  // after it reports itself ready.
  static bool Painted() {
    HDC screen = GetDC(nullptr);
    const int y = TestWindow::kPaintTop + 10;
    const bool painted = PollUntil([screen, y] {
      return GetPixel(screen, TestWindow::kRedX, y) == RGB(255, 0, 0) &&
             GetPixel(screen, TestWindow::kBlueX, y) == RGB(0, 128, 255);
    });
    ReleaseDC(nullptr, screen);
    return painted;
  }
  TestWindow m_window;
  ScriptRun m_script{std::make_unique<PumpingHost>()};
};

TEST_F(InputWineTest, TypedTextArrivesExactlyAsSent) {
  EXPECT_TRUE(m_script.Run({"SEND('Hello, World{!} 123{ENTER}')", "SEND('{x 3}+y{SPACE}{[}]')",
                            "KEYSEND('', '', '', 'Z', 2)", "SEND('q{BS}', 1)", "SEND('r{BS}~|')",
                            "SEND('{SHIFTDOWN}ab{SHIFTUP}c')"}));
  const std::string expected = "Hello, World! 123\r\nxxxY []zzq{BS}~|ABc";
  EXPECT_TRUE(PollUntil([this, &expected] { return m_window.EditText() == expected; }))
      << m_window.EditText();
  EXPECT_EQ(GetAsyncKeyState(VK_SHIFT) & 0x8000, 0);
}

TEST_F(InputWineTest, HeldKeysAreReleasedWhenTheRunEnds) {
  EXPECT_TRUE(m_script.Run({"SEND('{SHIFTDOWN}a')", "KEYDOWN('', '', '', '<Ctrl>')"}));
  EXPECT_TRUE(PollUntil([this] { return m_window.EditText() == "A"; })) << m_window.EditText();
  EXPECT_TRUE(PollUntil([] {
    return (GetAsyncKeyState(VK_SHIFT) & 0x8000) == 0 &&
           (GetAsyncKeyState(VK_CONTROL) & 0x8000) == 0;
  }));
}

TEST_F(InputWineTest, MouseMovesLandWhereAskedAndClicksReachTheButton) {
  auto cursorAt = [](int x, int y) {
    return [x, y] {
      POINT point = {};
      GetCursorPos(&point);
      return point.x == x && point.y == y;
    };
  };
  EXPECT_TRUE(m_script.Run({"MOUSEMOVE(300, 250)"}));
  EXPECT_TRUE(PollUntil(cursorAt(300, 250)));
  EXPECT_TRUE(m_script.Run({"MOUSERELATIVEMOVE(-50, 20)", "$p = MOUSEGETPOS()"}));
  EXPECT_TRUE(PollUntil(cursorAt(250, 270)));
  EXPECT_EQ(m_script.ElementsText("P"), "250,270");
  EXPECT_TRUE(
      m_script.Run({"OPT('MouseCoordMode', 0)", "MOUSEMOVE(60, 140)", "MOUSECLICK('left', 2)"}));
  EXPECT_TRUE(PollUntil(cursorAt(TestWindow::kLeft + 60, TestWindow::kTop + 140)));
  EXPECT_TRUE(PollUntil([this] { return m_window.m_clicks == 2; })) << m_window.m_clicks;
}

TEST_F(InputWineTest, ColoursOfAPaintedWindow) {
  ASSERT_TRUE(Painted());
  const std::string red = std::to_string(TestWindow::kRedX),
                    blue = std::to_string(TestWindow::kBlueX);
  const std::string y = std::to_string(TestWindow::kPaintTop + 10);
  EXPECT_TRUE(m_script.Run({"$equal = CHECKCOLOR(" + red + ", " + y + ", 255, 0, 0, 0)",
                            "$unequal = CHECKCOLOR(" + blue + ", " + y + ", 255, 0, 0, 1)",
                            "$near = CHECKCOLOR(" + blue + ", " + y + ", 10, 140, 240, 2)",
                            "$far = CHECKCOLOR(" + blue + ", " + y + ", 20, 128, 255, 2)",
                            "$colour = PIXELGETCOLOR(" + blue + ", " + y + ")",
                            "$found = PIXELSEARCH(" + std::to_string(TestWindow::kLeft) + ", " +
                                std::to_string(TestWindow::kPaintTop) + ", " +
                                std::to_string(TestWindow::kLeft + TestWindow::kWidth - 1) + ", " +
                                std::to_string(TestWindow::kTop + TestWindow::kHeight - 1) +
                                ", 0x0080FF)"}));
  EXPECT_EQ(m_script.Text("EQUAL"), "1");
  EXPECT_EQ(m_script.Text("UNEQUAL"), "1");
  EXPECT_EQ(m_script.Text("NEAR"), "1");
  EXPECT_EQ(m_script.Text("FAR"), "0");
  EXPECT_EQ(m_script.Text("COLOUR"), std::to_string(0x0080FF));
  EXPECT_EQ(m_script.ElementsText("FOUND"),
            std::to_string(TestWindow::kLeft + TestWindow::kWidth / 2) + "," +
                std::to_string(TestWindow::kPaintTop));
}

// One capture answers as GetPixel does, pixel by pixel: over the painted window, its edges and the
// screen's edges, where pixels off the screen read as invalid.
TEST_F(InputWineTest, OneCaptureReadsAsGetPixel) {
  ASSERT_TRUE(Painted());
  const int64_t width = GetSystemMetrics(SM_CXVIRTUALSCREEN),
                height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  const pixel_scan::Span spans[] = {
      {TestWindow::kLeft - 5, TestWindow::kPaintTop - 5, TestWindow::kLeft + TestWindow::kWidth + 4,
       TestWindow::kTop + TestWindow::kHeight + 4},
      {-8, -6, 20, 10},
      {width - 10, height - 7, width + 5, height + 3},
  };
  std::unique_ptr<ScreenReader> screen = ScreenPixels::CreateDefault()->Open();
  ASSERT_TRUE(screen);
  const pixel_scan::LiveScreen live{*screen};
  for (const pixel_scan::Span& span : spans) {
    ScreenArea area;
    ASSERT_TRUE(area.Grab(*screen, span.m_left, span.m_top, span.m_right, span.m_bottom));
    int differing = 0;
    for (int64_t x = span.m_left; x <= span.m_right; ++x) {
      for (int64_t y = span.m_top; y <= span.m_bottom; ++y)
        differing += area.At(x, y) != live.At(x, y);
    }
    EXPECT_EQ(differing, 0) << span.m_left << "," << span.m_top;
    EXPECT_EQ(pixel_scan::Checksum(area, span), pixel_scan::Checksum(live, span))
        << span.m_left << "," << span.m_top;
  }
}

// A PNG of 4 x 2 pixels: red, red, blue, blue over a wholly transparent green, red, blue, blue.
const char kBorderPng[] =
    "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x04\x00\x00\x00"
    "\x02\x08\x06"
    "\x00\x00\x00\x7F\xA8\x7D\x63\x00\x00\x00\x17\x49\x44\x41\x54\x78\x9C\x63\xF8\xCF\xC0\xF0\x1F"
    "\x84\x19"
    "\x1A\xFE\x43\x30\x03\x0C\x41\x05\x00\x14\x37\x10\xF2\xF5\xC7\xD6\x64\x00\x00\x00\x00\x49\x45"
    "\x4E\x44"
    "\xAE\x42\x60\x82";

// A piece of the painted window, saved as a BMP file or kept as a robot's image, is found by the
// system's picture decoder and the matcher, and the pointer goes to its centre; so is a PNG whose
// transparent pixel matches anything.
TEST_F(InputWineTest, APictureOfTheWindowIsFoundAndPointedAt) {
  ASSERT_TRUE(Painted());
  // 20 x 10 across the border of red and blue: every height of the painted area shows it, so the
  // first place, row by row, is the area's top.
  const int border = TestWindow::kLeft + TestWindow::kWidth / 2;
  std::unique_ptr<ScreenReader> screen = ScreenPixels::CreateDefault()->Open();
  ASSERT_TRUE(screen);
  ScreenArea piece;
  ASSERT_TRUE(piece.Grab(*screen, border - 10, TestWindow::kPaintTop + 30, border + 9,
                         TestWindow::kPaintTop + 39));
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  const std::string file = std::string(folder) + "morvanta border.bmp";
  std::ofstream(file, std::ios::binary) << BmpBytes(piece.Pixels());
  m_script.Engine().Services().Get<RobotImages>().Set(
      {{"Border", BmpBytes(piece.Pixels()), 0},
       {"Corner", std::string(kBorderPng, sizeof kBorderPng - 1), 0}});
  const std::string window = std::to_string(TestWindow::kLeft) + ", " +
                             std::to_string(TestWindow::kTop) + ", " +
                             std::to_string(TestWindow::kLeft + TestWindow::kWidth - 1) + ", " +
                             std::to_string(TestWindow::kTop + TestWindow::kHeight - 1);
  EXPECT_TRUE(m_script.Run({"$named = IMAGESEARCH('border', " + window + ")",
                            "$png = IMAGESEARCH('Corner', " + window + ")"}));
  EXPECT_EQ(m_script.ElementsText("NAMED"),
            std::to_string(border - 10) + "," + std::to_string(TestWindow::kPaintTop));
  EXPECT_EQ(m_script.ElementsText("PNG"),
            std::to_string(border - 2) + "," + std::to_string(TestWindow::kPaintTop));
  EXPECT_TRUE(
      m_script.Run({"$at = IMAGESEARCH('" + file + "', " + std::to_string(TestWindow::kLeft) +
                        ", " + std::to_string(TestWindow::kTop) + ", " +
                        std::to_string(TestWindow::kLeft + TestWindow::kWidth - 1) + ", " +
                        std::to_string(TestWindow::kTop + TestWindow::kHeight - 1) + ")",
                    "$moved = IMAGEMOVE('" + file + "')", "$p = MOUSEGETPOS()",
                    "$gone = IMAGEWAIT('" + file + "', 0.2, 1)"}));
  DeleteFileA(file.c_str());
  EXPECT_EQ(m_script.ElementsText("AT"),
            std::to_string(border - 10) + "," + std::to_string(TestWindow::kPaintTop));
  EXPECT_EQ(m_script.Text("MOVED"), "1");
  EXPECT_EQ(m_script.ElementsText("P"),
            std::to_string(border) + "," + std::to_string(TestWindow::kPaintTop + 5));
  EXPECT_EQ(m_script.Text("GONE"), "0");
}

TEST_F(InputWineTest, LongWaitsRunOnTheTimerAndEndWithTheRun) {
  DWORD start = GetTickCount();
  EXPECT_TRUE(m_script.Run({"WAITLONG(300)", "$after = 1"}));
  DWORD waited = GetTickCount() - start;
  EXPECT_GE(waited, 290u);
  EXPECT_LT(waited, 3000u);
  EXPECT_EQ(m_script.Text("AFTER"), "1");

  // Stopped during a long wait: the run ends at once and the timer no longer counts as pending.
  int pumps = 0;
  Host().m_onPump = [this, &pumps] {
    if (++pumps == 10) m_script.Engine().Stop();
  };
  start = GetTickCount();
  EXPECT_TRUE(m_script.Run({"WAITLONG(60000)", "$late = 1"}));
  EXPECT_LT(GetTickCount() - start, 5000u);
  EXPECT_FALSE(m_script.Engine().LongWaitPending());
  EXPECT_FALSE(m_script.Has("LATE"));
}

// Wine's Notepad, started and ended by the test that owns it.
class Notepad {
 public:
  Notepad() {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    char commandLine[] = "notepad.exe";
    m_started = CreateProcessA(nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &m_process) != 0;
  }
  ~Notepad() {
    if (!m_started) return;
    TerminateProcess(m_process.hProcess, 0);
    WaitForSingleObject(m_process.hProcess, kPollMs);
    CloseHandle(m_process.hThread);
    CloseHandle(m_process.hProcess);
  }
  Notepad(const Notepad&) = delete;
  Notepad& operator=(const Notepad&) = delete;

  // Its main window, once shown, and the edit control inside it.
  bool FindWindows() {
    m_window = driver::FindTopWindow({"", "", m_process.dwProcessId, true});
    m_edit = m_window ? FindWindowExA(m_window, nullptr, "Edit", nullptr) : nullptr;
    return m_edit != nullptr;
  }
  std::string Text() {
    char text[1024] = {};
    SendMessageA(m_edit, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
  }

  bool m_started = false;
  PROCESS_INFORMATION m_process = {};
  HWND m_window = nullptr, m_edit = nullptr;
};

TEST(RobotIntoNotepadTest, InputTextAndKeyPressLinesTypeIntoNotepad) {
  // Notepad must not appear under the pointer, or Wine resets the key state (and a typed Shift).
  ASSERT_TRUE(driver::ParkPointer());
  Notepad notepad;
  ASSERT_TRUE(notepad.m_started);
  ASSERT_TRUE(PollUntil([&notepad] { return notepad.FindWindows(); }));
  SetForegroundWindow(notepad.m_window);
  ASSERT_TRUE(PollUntil([&notepad] { return GetForegroundWindow() == notepad.m_window; }));

  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  const std::string path = std::string(folder) + "Notepad greeting.txt";
  RobotFile robot{"Notepad greeting"};
  robot.m_enable = 1;
  robot.m_originalSpeed = 0;
  for (const char* action :
       {"Input text Hello from a robot", "Key Press <Enter>, 2 times", "Input text second line"}) {
    robot.m_script.push_back(ActionTextToScript(action));
  }
  std::ofstream(path, std::ios::binary) << robot.Text();
  ScriptRun script{std::make_unique<PumpingHost>()};
  std::vector<std::string> messages;
  ScriptEngineRun run(script.Engine(), script.Source(),
                      [&messages](const std::string& text) { messages.push_back(text); });
  RobotRunner runner(script.Source(), run, folder);
  ASSERT_TRUE(runner.RunRobotFile(path));
  EXPECT_TRUE(messages.empty());
  const std::string expected = "Hello from a robot\r\n\r\nsecond line";
  EXPECT_TRUE(PollUntil([&notepad, &expected] { return notepad.Text() == expected; }))
      << notepad.Text();
  DeleteFileA(path.c_str());
}

}  // namespace
