// The feedback windows on a real desktop: the timed message box ends only its own box, pressed
// buttons give their ids, and the splash, progress and tooltip windows appear with their content
// and go away again. Scripts run through the engine on this thread, as the program runs them, so
// the windows they make belong to this thread.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "tests/core/engine_test_support.h"

namespace {

// Upper bound for every wait in this file: PumpUntil's default and the presser thread's search for
// the box both give up after ten seconds, so a window that never appears fails the test instead of
// hanging it.
constexpr int kDeadlineMs = 10000;

// Takes this thread's messages until `condition` holds or the deadline passes.
bool PumpUntil(const std::function<bool()>& condition, int deadlineMs = kDeadlineMs) {
  // The deadline is fixed once, and the condition is tested after each drain of the queue, so a
  // condition already true returns at once, even with a deadline of zero.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
  for (;;) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    // Sleeps at most 10 ms but wakes as soon as any message or input arrives, so the loop neither
    // spins nor reacts late.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

// The buffer starts zeroed, so a failed call gives an empty name; longer names are cut to 63
// characters.
std::string ClassOf(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof(name));
  return name;
}

// Same pattern as ClassOf: an empty string on failure, at most 255 characters of the title.
std::string TextOf(HWND window) {
  char text[256] = {};
  GetWindowTextA(window, text, sizeof(text));
  return text;
}

// Carried through EnumThreadWindows' LPARAM: the class wanted and the windows found so far.
struct ClassSearch {
  std::string m_class;
  std::vector<HWND> m_found;
};

// Exact, case-sensitive match on the class name; returning TRUE lets the enumeration visit every
// window, so all matches are collected, not just the first.
BOOL CALLBACK CollectWindowOfClass(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<ClassSearch*>(data);
  if (ClassOf(window) == search->m_class) search->m_found.push_back(window);
  return TRUE;
}

// This thread's top-level windows of a class.
std::vector<HWND> ThreadWindows(const std::string& className) {
  // EnumThreadWindows visits only this thread's top-level windows, so windows of other threads or
  // processes never count.
  ClassSearch search{className, {}};
  EnumThreadWindows(GetCurrentThreadId(), CollectWindowOfClass, reinterpret_cast<LPARAM>(&search));
  return search.m_found;
}

// Direct children only, in z-order from the first child through its siblings; grandchildren are
// not included.
std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);
  return children;
}

// A client rectangle always starts at 0,0, so right and bottom are the width and height.
void ExpectClientSize(HWND window, LONG width, LONG height) {
  RECT client;
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, width);
  EXPECT_EQ(client.bottom, height);
}

// The window rectangle comes in screen coordinates; mapping its two corners as two POINTs gives
// the child's place in its parent's client area.
RECT ClientRectInParent(HWND child) {
  RECT rect;
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// Each test's scripts run on this thread, given a host of their own (not on the large stack of
// the native tests), so the windows they make live on after the run until the engine goes.
std::unique_ptr<EngineHost> ThisThread() { return std::make_unique<HeadlessHost>(); }

// The decoy, the scripts and the presser thread all find boxes by this title.
constexpr char kBoxTitle[] = "Morvanta feedback box";

// A visible dialog-class window of this thread that is no message box, used to show that a box's
// timeout closes only its own box.
HWND CreateDecoyDialog(const char* title) {
  return CreateWindowExA(0, "#32770", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                         nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

// Nobody answers this 1 second box: the result -1 and at least 900 ms elapsed show the timeout
// ended it, while both decoys, one with the very same class and title, stay open and visible.
TEST(MessageBoxTimeout, EndsOnlyItsOwnBoxAndGivesMinusOne) {
  HWND sameTitle = CreateDecoyDialog(kBoxTitle);
  HWND mainLike = CreateDecoyDialog("Morvanta");
  ASSERT_TRUE(sameTitle && mainLike);
  ScriptRun script(ThisThread());
  auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(script.Run(std::string("$r = MSGBOX(4, \"") + kBoxTitle + "\", \"no answer\", 1)"))
      << script.LastError();
  auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(script.Text("R"), "-1");
  EXPECT_GE(elapsed, std::chrono::milliseconds(900));
  EXPECT_TRUE(IsWindow(sameTitle) && IsWindowVisible(sameTitle));
  EXPECT_TRUE(IsWindow(mainLike) && IsWindowVisible(mainLike));
  DestroyWindow(sameTitle);
  DestroyWindow(mainLike);
}

// Presses `button` in the message box with kBoxTitle as soon as it shows, from another thread.
class ButtonPresser {
 public:
  // The thread starts in the constructor, so it is already searching when the script opens its box
  // on this thread.
  explicit ButtonPresser(int button) : m_thread([this, button] { Press(button); }) {}
  // Joining waits for the press or for the deadline, so the thread never outlives the scope that
  // owns it.
  ~ButtonPresser() { m_thread.join(); }
  bool Pressed() const { return m_pressed; }

 private:
  void Press(int button) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDeadlineMs);
    while (std::chrono::steady_clock::now() < deadline) {
      // Found by class and title among all top-level windows; a box not yet made, or made but not
      // yet visible, is tried again every 10 ms.
      HWND box = FindWindowA("#32770", kBoxTitle);
      HWND control = box ? GetDlgItem(box, button) : nullptr;
      if (control && IsWindowVisible(box)) {
        // Posted rather than sent, so the presser never blocks on the script's thread; the message
        // is the BN_CLICKED notification a real click on that button gives the box.
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                     reinterpret_cast<LPARAM>(control));
        m_pressed = true;
        return;
      }
      Sleep(10);
    }
  }
  // Atomic because the presser thread writes it and the test thread reads it; declared before
  // m_thread so it is set up before the thread can write it.
  std::atomic<bool> m_pressed{false};
  std::thread m_thread;
};

// Flags 4, 3 and 1 give Yes/No, Yes/No/Cancel and OK/Cancel boxes; the result is the pressed
// button's id, e.g. IDNO gives "7". The 30 second timeouts lie far past the presser's deadline, so
// only the press can end those boxes.
TEST(MessageBoxButtons, PressedButtonIdIsTheResult) {
  struct Case {
    int m_flags;
    const char* m_timeout;
    int m_button;
    const char* m_expected;
  } const cases[] = {
      {4, "", IDYES, "6"}, {4, "", IDNO, "7"}, {3, ", 30", IDCANCEL, "2"}, {1, ", 30", IDOK, "1"}};
  for (const Case& c : cases) {
    ScriptRun script(ThisThread());
    bool pressed = false;
    {
      ButtonPresser presser(c.m_button);
      ASSERT_TRUE(script.Run("$r = MSGBOX(" + std::to_string(c.m_flags) + ", \"" + kBoxTitle +
                             "\", \"press\"" + c.m_timeout + ")"))
          << script.LastError();
      // The run returns only once the box has closed, so by here the presser has already set its
      // flag or given up.
      pressed = presser.Pressed();
    }
    EXPECT_TRUE(pressed);
    EXPECT_EQ(script.Text("R"), c.m_expected) << c.m_flags << c.m_timeout;
  }
}

// Window class of the splash and progress windows; OnlyFeedbackWindow finds them by it.
constexpr char kFeedbackClass[] = "PlindaleTaskAutomation v1";

// Null unless exactly one such window exists on this thread, so a window left over from an earlier
// call fails the test.
HWND OnlyFeedbackWindow() {
  std::vector<HWND> windows = ThreadWindows(kFeedbackClass);
  return windows.size() == 1 ? windows.front() : nullptr;
}

// The second SPLASHTEXTON must replace the first: one window only, with the second call's title,
// size, place and text.
TEST(SplashWindow, TextShowsWhereAskedAndIsReplacedAndRemoved) {
  ScriptRun script(ThisThread());
  ASSERT_TRUE(
      script.Run("SPLASHTEXTON(\"First splash\", \"old\")\n"
                 "SPLASHTEXTON(\"Morvanta splash\", \"Hello splash\", 300, 200, 10, 20)"))
      << script.LastError();
  HWND splash = OnlyFeedbackWindow();
  ASSERT_TRUE(splash);
  ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(splash) != 0; }));
  EXPECT_EQ(TextOf(splash), "Morvanta splash");
  // 300 x 200 is the client area asked for, while 10, 20 are checked as the outer frame's left and
  // top.
  ExpectClientSize(splash, 300, 200);
  RECT frame;
  GetWindowRect(splash, &frame);
  EXPECT_EQ(frame.left, 10);
  EXPECT_EQ(frame.top, 20);
  LONG_PTR style = GetWindowLongPtrA(splash, GWL_STYLE);
  // Disabled so it takes no input, yet captioned and kept above other windows.
  EXPECT_TRUE(style & WS_DISABLED);
  EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
  EXPECT_TRUE(GetWindowLongPtrA(splash, GWL_EXSTYLE) & WS_EX_TOPMOST);
  std::vector<HWND> children = Children(splash);
  ASSERT_EQ(children.size(), 1u);
  EXPECT_EQ(TextOf(children[0]), "Hello splash");

  // SPLASHOFF destroys the window before the run returns, so no pumping is needed before these
  // checks.
  ASSERT_TRUE(script.Run("SPLASHOFF()"));
  EXPECT_FALSE(IsWindow(splash));
  EXPECT_TRUE(ThreadWindows(kFeedbackClass).empty());
}

// Each test writes its picture to one file in the current folder and removes it when it ends.
class SplashPicture : public ::testing::Test {
 protected:
  void TearDown() override { std::remove(m_path.c_str()); }
  void Write(const std::string& bytes) { std::ofstream(m_path, std::ios::binary) << bytes; }
  std::string m_path = "morvanta_splash_picture.img";
};

// A 2 x 1 24-bit bitmap and a 1 x 1 GIF.
const std::string kBitmap(
    "BM\x3e\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\2\0\0\0\1\0\0\0\1\0\x18\0\0\0\0\0\x08\0\0\0"
    "\x13\x0b\0\0\x13\x0b\0\0\0\0\0\0\0\0\0\0\0\0\xff\xff\xff\xff\0\0",
    62);
// Both lengths are given explicitly because the bytes contain zeros, which would otherwise end the
// strings early.
const std::string kGif(
    "GIF89a\1\0\1\0\x80\0\0\xff\xff\xff\0\0\0!\xf9\4\1\0\0\0\0,\0\0\0\0\1\0\1\0\0\2\2D\1\0;", 43);

TEST_F(SplashPicture, DecodedPicturesShowAndOthersAreReported) {
  // Each picture gets its own engine, so each first SPLASHIMAGEON starts with no splash.
  for (const std::string* picture : {&kBitmap, &kGif}) {
    Write(*picture);
    ScriptRun script(ThisThread());
    ASSERT_TRUE(script.Run("SPLASHIMAGEON(\"Picture splash\", \"" + m_path + "\", 40, 30)"))
        << script.LastError();
    HWND splash = OnlyFeedbackWindow();
    ASSERT_TRUE(splash);
    std::vector<HWND> children = Children(splash);
    ASSERT_EQ(children.size(), 1u);
    // STM_GETIMAGE returns the static's bitmap handle; non-zero means the file was decoded into a
    // bitmap, the GIF as well.
    EXPECT_TRUE(SendMessageA(children[0], STM_GETIMAGE, IMAGE_BITMAP, 0));

    Write("not a picture at all");
    // Same engine as the shown picture: a file that is no picture fails the run with a message,
    // and the earlier splash is gone afterwards, not left standing.
    EXPECT_FALSE(script.Run("SPLASHIMAGEON(\"Picture splash\", \"" + m_path + "\")"));
    EXPECT_NE(script.LastError().find("The requested picture file could not be loaded."),
              std::string::npos);
    EXPECT_TRUE(ThreadWindows(kFeedbackClass).empty());
  }
}

// PROGRESSSET(40, "", "New main") moves the bar and replaces the main text while the empty sub
// text leaves "Sub text"; the later PROGRESSSET(150) leaves the bar at 40.
TEST(ProgressWindow, LayoutAndUpdates) {
  ScriptRun script(ThisThread());
  ASSERT_TRUE(
      script.Run("PROGRESSON(\"Morvanta progress\", \"Main text\", \"Sub text\")\n"
                 "PROGRESSSET(40, \"\", \"New main\")\nPROGRESSSET(150)"))
      << script.LastError();
  HWND progress = OnlyFeedbackWindow();
  ASSERT_TRUE(progress);
  EXPECT_EQ(TextOf(progress), "Morvanta progress");
  ExpectClientSize(progress, 300, 100);
  std::vector<HWND> children = Children(progress);
  ASSERT_EQ(children.size(), 3u);
  struct Expected {
    const char* m_class;
    LONG m_left, m_top, m_width, m_height;
    const char* m_text;
  } const expected[] = {{"Static", 19, 4, 1280, 24, "New main"},
                        {"msctls_progress32", 20, 30, 260, 20, nullptr},
                        {"Static", 20, 55, 1280, 50, "Sub text"}};
  for (size_t i = 0; i < 3; ++i) {
    HWND child = children[i];
    RECT rect = ClientRectInParent(child);
    EXPECT_STRCASEEQ(ClassOf(child).c_str(), expected[i].m_class);
    EXPECT_EQ(rect.left, expected[i].m_left) << i;
    EXPECT_EQ(rect.top, expected[i].m_top) << i;
    EXPECT_EQ(rect.right - rect.left, expected[i].m_width) << i;
    EXPECT_EQ(rect.bottom - rect.top, expected[i].m_height) << i;
    if (expected[i].m_text) {
      EXPECT_EQ(TextOf(child), expected[i].m_text);
    }
  }
  EXPECT_EQ(SendMessageA(children[1], PBM_GETPOS, 0, 0), 40);
  // With FALSE, PBM_GETRANGE returns the upper limit, so the bar's range ends at 100.
  EXPECT_EQ(SendMessageA(children[1], PBM_GETRANGE, FALSE, 0), 100);

  ASSERT_TRUE(script.Run("PROGRESSOFF()"));
  EXPECT_FALSE(IsWindow(progress));
}

// Empty text hides the tip but keeps its one window; only when the engine goes at the end of the
// scope is the window destroyed.
TEST(ToolTipWindow, ShowsHidesAndGoesWithTheEngine) {
  HWND tip = nullptr;
  {
    ScriptRun script(ThisThread());
    ASSERT_TRUE(script.Run("TOOLTIP(\"Tip text\", 100, 120)")) << script.LastError();
    std::vector<HWND> tips = ThreadWindows(TOOLTIPS_CLASSA);
    ASSERT_EQ(tips.size(), 1u);
    tip = tips.front();
    EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(tip) != 0; }));
    ASSERT_TRUE(script.Run("TOOLTIP(\"\")"));
    EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(tip) == 0; }));
    EXPECT_EQ(ThreadWindows(TOOLTIPS_CLASSA).size(), 1u);
  }
  EXPECT_FALSE(IsWindow(tip));
}

}  // namespace
