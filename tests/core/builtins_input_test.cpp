// Keystrokes, mouse, pixels and pauses, driven through recording fakes of the input services:
// key strings to key events, the end-of-run release, mouse arithmetic, colour modes, Adler-32
// checksums and the faster-speed WAIT.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "builtins/click_target_run.h"
#include "builtins/input_clock.h"
#include "builtins/keyboard.h"
#include "builtins/mouse_services.h"
#include "builtins/mouse.h"
#include "builtins/pixel_scan.h"
#include "builtins/pixel_services.h"
#include "builtins/robot_images.h"
#include "builtins/screen_area.h"
#include "builtins/send_keys.h"
#include "tests/core/engine_test_support.h"
#include "tests/core/image_test_support.h"
#include "tests/core/recording_clock_support.h"
#include "tests/core/window_tree_support.h"

namespace {

// Everything the fakes saw, in order, as short words: "+A" key down, "-A" key up, "*" marks an
// extended key, "~5" a pause of 5 ms (when pauses are recorded).
struct Trace {
  std::vector<std::string> m_events;
  bool m_pauses = false;
  std::string Text() const {
    std::string text;
    for (const std::string& event : m_events) text += (text.empty() ? "" : " ") + event;
    return text;
  }
};

// Turns a virtual-key code into the short word the trace shows. The names table is checked first,
// then digits and capital letters stand for themselves, then 0x60 to 0x69 become Num0 to Num9, and
// anything else prints as upper-case hex, so 0x65 gives "Num5" and 0xDB gives "0xDB". Lower-case
// letter codes are never matched as letters: 0x61 falls in the keypad range and reads as "Num1".
std::string KeyWord(int vk) {
  // Built once on first call and shared by every later lookup.
  static const std::map<int, std::string> kNames = {
      {0x09, "Tab"},  {0x0D, "Enter"}, {0x10, "Shift"}, {0x11, "Ctrl"}, {0x12, "Alt"},
      {0x14, "Caps"}, {0x24, "Home"},  {0x25, "Left"},  {0x5B, "Win"}};
  auto it = kNames.find(vk);
  if (it != kNames.end()) return it->second;
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
    return std::string(1, static_cast<char>(vk));
  if (vk >= 0x60 && vk <= 0x69) return "Num" + std::to_string(vk - 0x60);
  // std::hex prints no leading zeros, so single-digit codes would read as "0x9"; the codes that
  // need names are covered by the table above.
  std::ostringstream hex;
  hex << "0x" << std::uppercase << std::hex << vk;
  return hex.str();
}

// Keyboard fake that writes each injected key as "+" or "-", each posted key as a "post" word, and
// keeps its own caps-lock toggle. It can also be told to fail on one key's press.
class FakeKeyboard : public KeyboardPort {
 public:
  explicit FakeKeyboard(Trace& trace, std::string layout = "00000409")
      : m_trace(trace), m_layout(std::move(layout)) {}
  // Maps characters through the US table, except that on any layout other than the default it
  // reports a dead key at 0xC0 for the backquote.
  int KeyScan(char ch) override {
    // A layout that has the grave dead key where a US keyboard has the backquote.
    if (ch == '`' && m_layout != "00000409") return 0xC0;
    return UsLayoutKeyScan(ch);
  }
  // Returns the virtual key unchanged, so any scan code the sender asks for equals the key code.
  int ScanCode(int vk) override { return vk; }
  std::string LayoutName() override { return m_layout; }
  // The failure check comes before recording, so a failed press leaves no "+" word. Releases never
  // fail, which lets the tests see every key that was pressed before the failure being let go.
  void SendKey(int vk, int, bool up, bool extended) override {
    if (vk == m_failOn && !up) throw std::runtime_error("injection failed");
    m_trace.m_events.push_back((up ? "-" : "+") + KeyWord(vk) + (extended ? "*" : ""));
    // Only a press flips caps lock, as a toggle key does. ToggleState below reads the result, so
    // the sender's store-and-restore can be observed.
    if (vk == 0x14 && !up) m_capsLock = !m_capsLock;
  }
  // The target prints in decimal because std::hex is set only after it. From there hex stays in
  // force for both the message and lParam, giving words such as "post7:104,A,20410001".
  void PostKey(WindowRef target, unsigned message, int vk, uint32_t lParam) override {
    std::ostringstream post;
    post << "post" << target << ":" << std::hex << message << "," << KeyWord(vk) << "," << lParam;
    m_trace.m_events.push_back(post.str());
  }
  // Caps lock is the only key with a toggle state here. Every other key reads as off.
  bool ToggleState(int vk) override { return vk == 0x14 && m_capsLock; }
  // Lets a test pretend the user is holding a key, such as Ctrl in the lifted-modifier test.
  bool IsDown(int vk) override { return m_physicallyDown.count(vk) != 0; }
  // The window and focus calls do nothing: every window counts as foreground and has no parent.
  void ClearKeyState(int) override {}
  void AttachInput(WindowRef, bool) override {}
  WindowRef ParentOf(WindowRef) override { return 0; }
  bool IsForeground(WindowRef) override { return true; }
  void ForceActivate(WindowRef) override {}

  // Public so tests can set a starting caps-lock state, a key whose press throws (-1 matches
  // none), and physically held keys.
  bool m_capsLock = false;
  int m_failOn = -1;
  std::set<int> m_physicallyDown;

 private:
  Trace& m_trace;
  std::string m_layout;
};

// Mouse fake that records moves, button presses, wheel turns and input blocking. The cursor,
// screen size, foreground origin and cursor shape are fixed values that only a test can change.
class FakeMouse : public MousePort {
 public:
  explicit FakeMouse(Trace& trace) : m_trace(trace) {}
  void MoveAbsolute(int x, int y) override {
    m_trace.m_events.push_back("move" + std::to_string(x) + "," + std::to_string(y));
  }
  void Button(MouseButton button, bool down) override {
    // The button's enum value indexes this array, so its order sets which letter each button
    // prints.
    const char* names[] = {"L", "R", "M"};
    m_trace.m_events.push_back((down ? "+" : "-") + std::string(names[static_cast<int>(button)]));
  }
  void Wheel(int delta) override { m_trace.m_events.push_back("wheel" + std::to_string(delta)); }
  // The reported cursor never follows MoveAbsolute. MOUSEGETPOS therefore reads (10, 20) even
  // after a move.
  bool CursorPos(int& x, int& y) override {
    x = m_cursorX;
    y = m_cursorY;
    return true;
  }
  void ScreenSize(int& width, int& height) override {
    width = m_width;
    height = m_height;
  }
  // The fixed origin (100, 50) is what the relative coordinate modes add. In the image test it
  // turns screen (120, 30) into 20,-20.
  bool ForegroundOrigin(int& left, int& top) override {
    left = 100;
    top = 50;
    return true;
  }
  // The value MOUSEGETCURSOR is expected to return, checked as "5".
  int CursorShape() override { return 5; }
  // Recording both directions is what lets the end-of-run test see BLOCKINPUT(1) undone as
  // "unblock".
  bool BlockInput(bool block) override {
    m_trace.m_events.push_back(block ? "block" : "unblock");
    return true;
  }

  // The screen size feeds the absolute-coordinate arithmetic. The one-pixel test sets both sides
  // to 1.
  int m_cursorX = 10, m_cursorY = 20, m_width = 1024, m_height = 768;

 private:
  Trace& m_trace;
};

// A capture made of single-pixel reads, each turned from 0xBBGGRR into 0xRRGGBB as a DIB holds it.
bool CaptureByPixels(ScreenReader& reader, const PixelRect& rect, PixelImage& image) {
  // The size is set before filling, and rows run top to bottom, left to right, so pixel i lies at
  // (i % width, i / width). Off-screen pixels are copied as whatever At returns, and the capture
  // never fails.
  image.m_width = rect.m_width;
  image.m_height = rect.m_height;
  image.m_pixels.clear();
  for (int y = rect.m_top; y < rect.m_top + rect.m_height; ++y) {
    for (int x = rect.m_left; x < rect.m_left + rect.m_width; ++x) {
      const uint32_t pixel = reader.At(x, y);
      // For example, a screen value of 0xC89664 (red 100, green 150, blue 200) is stored as
      // 0x6496C8.
      image.m_pixels.push_back(pixel_scan::SwapRedBlue(pixel));
    }
  }
  return true;
}

// A screen of known pixels (0xBBGGRR); every other pixel reads as off the screen.
class FakeScreen : public ScreenPixels {
 public:
  // Keyed by (x, y) and holding colours as 0xBBGGRR. Tests fill it directly before running a
  // script.
  std::map<std::pair<int, int>, uint32_t> m_pixels;
  // When false, Open returns nullptr. CHECKCOLOR then answers 0 and sets error code 1.
  bool m_readable = true;
  std::unique_ptr<ScreenReader> Open() override {
    // The reader keeps a reference to the screen's map rather than a copy, so it sees pixels set
    // before each read. It must not outlive its FakeScreen.
    struct Reader : ScreenReader {
      const std::map<std::pair<int, int>, uint32_t>& m_pixels;
      explicit Reader(const std::map<std::pair<int, int>, uint32_t>& pixels) : m_pixels(pixels) {}
      uint32_t At(int x, int y) override {
        auto it = m_pixels.find({x, y});
        // Unknown pixels read as 0xFFFFFFFF. That is why CHECKCOLOR on the unpainted (6, 6)
        // matches white.
        return it == m_pixels.end() ? 0xFFFFFFFFu : it->second;
      }
      // The same 1024 x 768 size that FakeMouse reports.
      PixelRect Bounds() override { return {0, 0, 1024, 768}; }
      bool Capture(const PixelRect& rect, PixelImage& image) override {
        return CaptureByPixels(*this, rect, image);
      }
    };
    if (!m_readable) return nullptr;
    return std::make_unique<Reader>(m_pixels);
  }
};

// The sender alone, for key strings.
struct Sender {
  // Declared first so the keyboard and clock below get a trace that already exists. Member order
  // here is construction order.
  Trace m_trace;
  // This default is replaced by the constructor's initializer, which passes the layout.
  FakeKeyboard m_keyboard{m_trace};
  // No host is given, so this clock only records pauses into the trace, and only while m_pauses is
  // true.
  RecordingClock m_clock{m_trace.m_events, nullptr, &m_trace.m_pauses};
  // Built last, from the keyboard and clock above it.
  SendKeys m_keys{m_keyboard, m_clock};
  explicit Sender(const std::string& layout = "00000409") : m_keyboard(m_trace, layout) {}
};

// A script run with every input service faked.
struct InputRun : ScriptRun {
  // The fakes are handed to the engine's services, which own them afterwards. The raw pointers
  // below let tests reach them.
  Trace m_trace;
  FakeKeyboard* m_keyboard;
  FakeMouse* m_mouse;
  FakeScreen* m_screen;

  InputRun() {
    auto keyboard = std::make_unique<FakeKeyboard>(m_trace);
    auto mouse = std::make_unique<FakeMouse>(m_trace);
    auto screen = std::make_unique<FakeScreen>();
    m_keyboard = keyboard.get();
    m_mouse = mouse.get();
    m_screen = screen.get();
    // Each Set takes ownership, so only the pointers saved above remain for the test.
    Engine().Services().Set<KeyboardPort>(std::move(keyboard));
    Engine().Services().Set<MousePort>(std::move(mouse));
    Engine().Services().Set<ScreenPixels>(std::move(screen));
    // Unlike Sender's clock, this one is given the run's host. The WAIT tests read elapsed time
    // from Host().TickMs().
    Engine().Services().Set<InputClock>(
        std::make_unique<RecordingClock>(m_trace.m_events, &Host(), &m_trace.m_pauses));
    // Window 7 is titled "Target", so CONTROLSEND('Target', ...) posts to 7.
    Engine().Services().Set<WindowSystem>(std::make_unique<FakeWindows>(
        std::vector<FakeWindow>{{1, 0, "Editor", "Editor"}, {7, 0, "Target", "Target"}}, 1));
  }
};

// Each case starts from a fresh Sender with 5 ms after each release and 1 ms after each press.
// Modifiers come off in reverse order, "*" marks keys sent as extended, a count of 0 or below
// still sends once, and bytes above 0x7F go out as Alt plus keypad digits.
TEST(SendKeysTest, KeyStringsBecomeKeyEvents) {
  struct Case {
    const char* keys;
    const char* events;
  };
  const Case cases[] = {
      {"ab", "+A -A +B -B"},
      {"A", "+Shift +A -A -Shift"},
      {"+ab", "+Shift +A -A -Shift +B -B"},  // a one-shot modifier applies to one key
      {"^a", "+Ctrl +A -A -Ctrl"},
      {"#!+^a", "+Win +Shift +Ctrl +Alt +A -A -Alt -Ctrl -Shift -Win"},
      {"{ENTER 0}", "+Enter -Enter"},
      {"{ENTER -3}", "+Enter -Enter"},
      {"+{TAB 3}", "+Shift +Tab -Tab +Tab -Tab +Tab -Tab -Shift"},
      {"{home}{LEFT}", "+Home* -Home* +Left* -Left*"},
      {"{NUMPADENTER}", "+Enter* -Enter*"},
      {"{SHIFTDOWN}ab{SHIFTUP}", "+Shift +A -A +B -B -Shift"},
      {"{SHIFTDOWN}{SHIFTDOWN}{SHIFTUP}{SHIFTUP}", "+Shift -Shift"},
      {"{SHIFTDOWN}A{SHIFTUP}", "+Shift +A -A -Shift"},  // the held Shift serves the capital
      {"{a down}{A down}{a up}", "+A +A -A"},
      {"{ASC 065}", "+Alt +Num0 -Num0 +Num6 -Num6 +Num5 -Num5 -Alt"},
      {"{ALT}", "+Alt -Alt"},
      {"abc{", "+A -A +B -B +C -C +Shift +0xDB -0xDB -Shift"},
      {"{}}", "+Shift +0xDD -0xDD -Shift"},
      {"{{}{!}", "+Shift +0xDB -0xDB -Shift +Shift +1 -1 -Shift"},
      {"{}", ""},
      {"{xyz 2}", "+X -X +X -X"},       // a name not in the table types its first character
      {"\xC0", "+Shift +A -A -Shift"},  // an English layout has no dead keys: the plain letter
      {"\xE9", "+Alt +Num1 -Num1 +Num3 -Num3 +Num0 -Num0 -Alt"},  // typed by its keypad code
      {"\x80", ""},
  };
  // A fresh sender per case keeps held modifiers and caps lock from carrying into the next case.
  for (const Case& c : cases) {
    Sender sender;
    sender.m_keys.Configure({5, 1, false, false});
    // Target 0 sends system-wide through SendKey. A window number, as in the next test, posts
    // instead.
    sender.m_keys.Send(c.keys, 0);
    EXPECT_EQ(sender.m_trace.Text(), c.events) << c.keys;
  }
}

// In raw mode "+" and "{" are typed as characters, each with its own Shift, instead of being read
// as a modifier and a brace group.
TEST(SendKeysTest, RawModeAndTargetedSends) {
  Sender raw;
  raw.m_keys.Configure({5, 1, false, false});
  raw.m_keys.SendRaw("+{", 0);
  EXPECT_EQ(raw.m_trace.Text(), "+Shift +0xBB -0xBB -Shift +Shift +0xDB -0xDB -Shift");

  // Posted to window 7: Alt alone makes system keys; the modifier itself goes out system-wide.
  Sender targeted;
  targeted.m_keys.Configure({5, 1, false, false});
  // Only the letter is posted to window 7, as a down and up pair. The Alt stays a system-wide
  // SendKey around it.
  targeted.m_keys.Send("!a", 7);
  EXPECT_EQ(targeted.m_trace.Text(), "+Alt post7:104,A,20410001 post7:105,A,e0410001 -Alt");
}

// The French layout name makes the fake report a dead key at 0xC0, so the sender presses it before
// the shifted letter. The same byte on the default layout gives only the shifted letter.
TEST(SendKeysTest, DeadKeysComposeOnLayoutsThatHaveThem) {
  Sender french("0000040C");
  french.m_keys.Configure({5, 1, false, false});
  french.m_keys.Send("\xC0", 0);
  EXPECT_EQ(french.m_trace.Text(), "+0xC0 -0xC0 +Shift +A -A -Shift");
}

// Setting the third setting to true stores caps lock and turns it off for the send. In wasOn the
// send switches it off with "+Caps -Caps", types lower case, then switches it back on.
TEST(SendKeysTest, CapsLockIsStoredAndRestoredAroundASend) {
  Sender wasOn;
  wasOn.m_keyboard.m_capsLock = true;
  wasOn.m_keys.Configure({5, 1, true, false});
  wasOn.m_keys.Send("ab", 0);
  EXPECT_EQ(wasOn.m_trace.Text(), "+Caps -Caps +A -A +B -B +Caps -Caps");
  EXPECT_TRUE(wasOn.m_keyboard.m_capsLock);

  Sender wasOff;
  wasOff.m_keys.Configure({5, 1, true, false});
  // A caps-lock change made inside the send is undone when the stored state is put back.
  wasOff.m_keys.Send("{CAPSLOCK on}", 0);
  EXPECT_FALSE(wasOff.m_keyboard.m_capsLock);

  Sender unstored;
  unstored.m_keys.Configure({5, 1, false, false});
  unstored.m_keys.Send("{CAPSLOCK on}", 0);
  // Without storing, the change the key string asked for stays.
  EXPECT_TRUE(unstored.m_keyboard.m_capsLock);
}

// With {7, 3}, each press is followed by a 3 ms pause and each release by a 7 ms pause, Shift
// included.
TEST(SendKeysTest, DelaysFollowTheSettings) {
  Sender sender;
  sender.m_trace.m_pauses = true;
  sender.m_keys.Configure({7, 3, false, false});
  sender.m_keys.Send("+a", 0);
  EXPECT_EQ(sender.m_trace.Text(), "+Shift ~3 +A ~3 -A ~7 -Shift ~7");
}

TEST(SendKeysTest, PhysicallyHeldModifiersAreLiftedAndCutSendsReleaseWhatTheyPressed) {
  Sender lifted;
  // Ctrl is reported as held, so the sender lifts it first ("-Ctrl") and does not press it again
  // afterwards.
  lifted.m_keyboard.m_physicallyDown = {0x11};
  lifted.m_keys.Configure({5, 1, false, false});
  lifted.m_keys.Send("a", 0);
  EXPECT_EQ(lifted.m_trace.Text(), "-Ctrl +A -A");

  Sender cut;
  // The press of B throws, so it never reaches the trace. The Shift pressed for it must still be
  // released before the exception leaves Send.
  cut.m_keyboard.m_failOn = 'B';
  cut.m_keys.Configure({5, 1, false, false});
  EXPECT_THROW(cut.m_keys.Send("+ab", 0), std::runtime_error);
  // A second send after a failure starts with no leftover state: it presses and releases its own
  // Shift around the failing B.
  EXPECT_THROW(cut.m_keys.Send("+b", 0), std::runtime_error);
  EXPECT_EQ(cut.m_trace.Text(), "+Shift +A -A -Shift +Shift -Shift");
}

// ParseHotkey needs the keyboard to look up characters. A capital letter sets Shift by itself. A
// bare modifier name, an unclosed "<", an unknown name or a lone modifier all fail.
TEST(SendKeysTest, HotkeyStrings) {
  struct Case {
    const char* text;
    bool ok;
    int virtualKey;
    bool shift, ctrl, alt, win;
  };
  const Case cases[] = {
      {"^!<F5>", true, 0x74, false, true, true, false},
      {"#<enter>", true, 0x0D, false, false, false, true},
      {"+a", true, 'A', true, false, false, false},
      {"^A", true, 'A', true, true, false, false},  // the layout's Shift for a capital
      {"<ALT>", false, 0, false, false, false, false},
      {"^<F5", false, 0, false, false, false, false},
      {"<NOSUCHKEY>", false, 0, false, false, false, false},
      {"^", false, 0, false, false, false, false},
  };
  // One keyboard serves every case, because parsing sends nothing.
  Trace trace;
  FakeKeyboard keyboard(trace);
  for (const Case& c : cases) {
    // A fresh result each time, so fields cannot leak from the previous case.
    ParsedHotkey hotkey;
    ASSERT_EQ(SendKeys::ParseHotkey(c.text, keyboard, hotkey), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(hotkey.m_virtualKey, c.virtualKey) << c.text;
    EXPECT_EQ(hotkey.m_shift, c.shift) << c.text;
    EXPECT_EQ(hotkey.m_ctrl, c.ctrl) << c.text;
    EXPECT_EQ(hotkey.m_alt, c.alt) << c.text;
    EXPECT_EQ(hotkey.m_win, c.win) << c.text;
  }
}

// $b with a count of 0 sends nothing yet returns 1. A missing window gives 0 and no events for
// both KEYSEND and CONTROLSEND. The harness reads $a back under the name "A".
TEST(KeyBuiltinsTest, KeyNamesCountsAndMissingWindows) {
  InputRun run;
  ASSERT_TRUE(
      run.Load({"$a = KEYSEND('', '', '', '<Enter>', 2)", "$b = KEYSEND('', '', '', 'A', 0)",
                "$c = KEYSEND('Nowhere', '', '', 'A')", "$d = CONTROLSEND('Nowhere', '', '', 'x')",
                "$e = CONTROLSEND('Target', '', '', 'x')", "$f = SEND('{', 1)"}));
  run.Execute();
  EXPECT_EQ(run.m_trace.Text(),
            "+Enter -Enter +Enter -Enter post7:100,X,580001 post7:101,X,c0580001 +Shift +0xDB "
            "-0xDB -Shift");
  for (auto [name, value] :
       {std::pair{"A", "1"}, {"B", "1"}, {"C", "0"}, {"D", "0"}, {"E", "1"}, {"F", "1"}}) {
    EXPECT_EQ(run.Text(name), value) << name;
  }
}

// The holds press A, Ctrl and the right button and block input. Every ending must release them in
// the order Ctrl, A, R, then unblock, whether the script ends, exits, fails, is stopped or the
// host quits.
TEST(InputRunEndTest, NothingStaysPressedOrBlockedHoweverTheRunEnds) {
  const std::vector<std::string> holds = {"KEYDOWN('', '', '', 'A')", "SEND('{CTRLDOWN}')",
                                          "MOUSEDOWN('right')", "BLOCKINPUT(1)"};
  struct Case {
    const char* name;
    std::string last;  // appended after the holds
  };
  const Case cases[] = {{"end", ""},
                        {"exit", "Exit"},
                        {"error", "$x = 1 +* 2"},
                        {"stop", "DELAY(1000)"},
                        {"quit", "DELAY(1000)"}};
  for (const Case& c : cases) {
    InputRun run;
    // Both events fire at 500 ms, in the middle of the DELAY(1000) that is the case's last line.
    if (std::string(c.name) == "stop") run.Host().At(500, [&run] { run.Engine().Stop(); });
    if (std::string(c.name) == "quit") run.Host().At(500, [&run] { run.Host().PostQuit(); });
    std::vector<std::string> lines = holds;
    lines.push_back(c.last);
    // Runs only in the "end" case. There "+Z -Z" appears before the releases.
    lines.push_back("SEND('z')");  // must not run after an ending
    ASSERT_TRUE(run.Load(lines));
    run.Execute();
    std::string expected = "+A +Ctrl +R block -Ctrl -A -R unblock";
    if (c.last.empty()) expected = "+A +Ctrl +R block +Z -Z -Ctrl -A -R unblock";
    EXPECT_EQ(run.m_trace.Text(), expected) << c.name;
  }
}

// Moves are given in 0..65536 units over the 1024 x 768 screen: (0, 0) becomes 1,1 and (1023, 767)
// becomes 65536,65536. In mode 0, (0, 0) is the window origin (100, 50). The relative move of 10
// from the cursor (10, 20) lands on (20, 20).
TEST(MouseBuiltinsTest, MovesClicksAndTheAbsoluteArithmetic) {
  struct Case {
    std::string line;
    const char* events;
  };
  const Case cases[] = {
      {"MOUSEMOVE(0, 0)", "move1,1"},
      {"MOUSEMOVE(1023, 767)", "move65536,65536"},
      {"MOUSEMOVE(2000000000, -2000000000)", "move2147483647,-2147483648"},  // 64-bit, clamped
      {"OPT('MouseCoordMode', 0)\nMOUSEMOVE(0, 0)", "move6407,4273"},        // from (100, 50)
      {"OPT('MouseCoordMode', 0)\nMOUSERELATIVEMOVE(10, 0)",
       "move1282,1709"},  // from the cursor (10, 20)
      {"MOUSECLICK('Right', 2)", "+R -R +R -R"},
      {"MOUSECLICK('left', 0)", ""},
      {"MOUSEDOUBLECLICK('middle')", "+M -M +M -M"},
      {"MOUSEWHEEL('up', 2)\nMOUSEWHEEL('x')", "wheel120 wheel120 wheel-120"},
      // Speed 0 jumps to the start, then eases from the cursor (10, 20) at speed 2: half the way
      // each step, at least 32.
      {"MOUSECLICKDRAG('left', 0, 0, 1023, 0, 0)",
       "move1,1 +L move33088,855 move49312,428 move57424,215 move61480,108 move63508,55 "
       "move64522,23 "
       "move65029,1 move65282,1 move65409,1 move65472,1 move65504,1 move65536,1 -L"},
  };
  // Each case gets a fresh run. Cases holding "\n" are split into separate script lines.
  for (const Case& c : cases) {
    InputRun run;
    std::vector<std::string> lines;
    std::istringstream text(c.line);
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    ASSERT_TRUE(run.Load(lines));
    run.Execute();
    EXPECT_EQ(run.m_trace.Text(), c.events) << c.line;
  }

  // On a one-pixel screen x = 1 still maps to 65536 and y = 0 to 1. The position read back is the
  // fake's fixed cursor.
  InputRun tiny;  // a one-pixel screen must not divide by zero
  tiny.m_mouse->m_width = tiny.m_mouse->m_height = 1;
  ASSERT_TRUE(tiny.Load({"MOUSEMOVE(1, 0)", "$p = MOUSEGETPOS()", "$c = MOUSEGETCURSOR()"}));
  tiny.Execute();
  EXPECT_EQ(tiny.m_trace.Text(), "move65536,1");
  EXPECT_EQ(tiny.ElementsText("P"), "10,20");
  EXPECT_EQ(tiny.Text("C"), "5");
}

// With the pixel at red 100, green 150 and blue 200, mode 1 inverts mode 0's answer. Mode 2
// accepts 119 and 131 but not 120, so its limit per channel is at least 19 and below 20.
TEST(PixelBuiltinsTest, CheckColorModes) {
  struct Case {
    const char* call;
    const char* result;
  };
  // The pixel at (5, 5) is red 100, green 150, blue 200.
  const Case cases[] = {
      {"CHECKCOLOR(5, 5, 100, 150, 200, 0)", "1"},
      {"CHECKCOLOR(5, 5, 100, 150, 201, 0)", "0"},
      {"CHECKCOLOR(5, 5, 100, 150, 201, 1)", "1"},
      {"CHECKCOLOR(5, 5, 100, 150, 200, 1)", "0"},
      {"CHECKCOLOR(5, 5, 119, 131, 200, 2)", "1"},
      {"CHECKCOLOR(5, 5, 120, 150, 200, 2)", "0"},
      {"CHECKCOLOR(5, 5, 0, 0, 0, 3)", "1"},
      {"CHECKCOLOR(6, 6, 255, 255, 255, 0)", "1"},  // off screen
  };
  for (const Case& c : cases) {
    InputRun run;
    // Stored as 0xBBGGRR, so 0x64 is the red 100 and 0xC8 the blue 200.
    run.m_screen->m_pixels[{5, 5}] = 0xC89664;
    ASSERT_TRUE(run.Load({std::string("$r = ") + c.call}));
    run.Execute();
    EXPECT_EQ(run.Text("R"), c.result) << c.call;
  }

  // Coordinates of -1, -1 read the pixel under the fake's cursor.
  InputRun cursor;  // -1, -1 is the cursor (10, 20)
  cursor.m_screen->m_pixels[{10, 20}] = 0x000000;
  ASSERT_TRUE(cursor.Load({"$r = CHECKCOLOR(-1, -1, 0, 0, 0, 0)"}));
  cursor.Execute();
  EXPECT_EQ(cursor.Text("R"), "1");

  InputRun unreadable;
  // With no reader the call still returns, answering 0 and leaving error code 1.
  unreadable.m_screen->m_readable = false;
  ASSERT_TRUE(unreadable.Load({"$r = CHECKCOLOR(5, 5, 1, 2, 3, 1)"}));
  unreadable.Execute();
  EXPECT_EQ(unreadable.Text("R"), "0");
  EXPECT_EQ(unreadable.Engine().ErrorCode(), 1);
}

// The BGR value 0x0000FF comes back as 0xFF0000, the same as in ColorMode 1's BGR value.
// PixelCoordMode 0 shifts (0, 0) to (100, 50). Pixel 0x123456 reads as 0x563412, two blue steps
// from 0x563414, so shade 2 finds it at 2,2. With no shade the search returns 1 and sets error 1.
// A shade of 300 matches the first pixel.
TEST(PixelBuiltinsTest, ColourModesSearchAndChecksum) {
  InputRun run;
  run.m_screen->m_pixels = {{{100, 50}, 0x0000FF}, {{102, 52}, 0x123456}, {{103, 52}, 0x010203}};
  ASSERT_TRUE(run.Load(
      {"$red = PIXELGETCOLOR(100, 50)", "OPT('ColorMode', 1)", "$bgr = PIXELGETCOLOR(100, 50)",
       "OPT('ColorMode', 0)", "OPT('PixelCoordMode', 0)", "$rel = PIXELGETCOLOR(0, 0)",
       "$found = PIXELSEARCH(0, 0, 5, 5, 0x563414, 2)", "$any = PIXELSEARCH(0, 0, 5, 5, 0, 300)",
       "$none = PIXELSEARCH(0, 0, 5, 5, 0x563414)"}));
  run.Execute();
  EXPECT_EQ(run.Text("RED"), std::to_string(0xFF0000));
  EXPECT_EQ(run.Text("BGR"), std::to_string(0x0000FF));
  EXPECT_EQ(run.Text("REL"), std::to_string(0xFF0000));
  EXPECT_EQ(run.ElementsText("FOUND"), "2,2");
  EXPECT_EQ(run.Text("NONE"), "1");
  EXPECT_EQ(run.Engine().ErrorCode(), 1);
  EXPECT_EQ(run.ElementsText("ANY"), "0,0");

  // The bytes "Wikipedia" as red, green, blue of one column of three pixels: Adler-32 0x11E60398.
  InputRun checksum;
  // Each value puts the first byte in red, the second in green and the third in blue.
  // PIXELCHECKSUM(0, 0, 0, 2) covers the column of three pixels, both ends included.
  checksum.m_screen->m_pixels = {{{0, 0}, 'W' | 'i' << 8 | 'k' << 16},
                                 {{0, 1}, 'i' | 'p' << 8 | 'e' << 16},
                                 {{0, 2}, 'd' | 'i' << 8 | 'a' << 16}};
  ASSERT_TRUE(checksum.Load({"$sum = PIXELCHECKSUM(0, 0, 0, 2)"}));
  checksum.Execute();
  EXPECT_EQ(checksum.Text("SUM"), std::to_string(0x11E60398));
}

// A screen of 120 x 80 pixels whose origin lies left of and above the primary monitor's, every
// pixel a colour of its own; off it pixels read 0xFFFFFFFF, as the system's GetPixel answers.
class PaintedScreen : public ScreenReader {
 public:
  // Covers x from -30 to 89 and y from -20 to 59, so spans can start left of and above zero.
  static constexpr PixelRect kBounds = {-30, -20, 120, 80};
  uint32_t At(int x, int y) override {
    if (x < kBounds.m_left || y < kBounds.m_top || x >= kBounds.m_left + kBounds.m_width ||
        y >= kBounds.m_top + kBounds.m_height) {
      return 0xFFFFFFFFu;
    }
    // Red is (x + 30) * 2, green is (y + 20) * 3, and both stay below 256 inside the bounds. Blue
    // is (x * 7 + y * 13) & 0xFF. At (10, 5) that gives 80, 75 and 135 (0x87), the colour 0x874B50
    // that the cases search for.
    return static_cast<uint32_t>((x + 30) * 2 | (y + 20) * 3 << 8 |
                                 ((x * 7 + y * 13) & 0xFF) << 16);
  }
  PixelRect Bounds() override { return kBounds; }
  bool Capture(const PixelRect& rect, PixelImage& image) override {
    return CaptureByPixels(*this, rect, image);
  }
};

// For each span one ScreenArea grab must answer Search and Checksum exactly as reading the live
// screen pixel by pixel does. This covers spans off the screen, reversed spans, single pixels,
// larger steps and shades.
TEST(PixelBuiltinsTest, OneCaptureReadsAsPixelByPixel) {
  struct Case {
    pixel_scan::Span span;
    uint32_t wanted;  // 0xBBGGRR
    int shade, step;
  };
  // The colour at (10, 5) is red 80, green 75, blue 135; the corner (-30, -20) is 0, 0, 0x6E.
  const Case cases[] = {
      {{-40, -30, 100, 70}, 0x874B50, 0, 1},  // the whole screen and beyond: found inside
      {{-40, -30, 100, 70},
       0xFFFFFF,
       0,
       1},  // off-screen pixels are white: found left of the screen
      {{-30, -20, 89, 59}, 0xFFFFFF, 0, 1},      // exactly the screen: no white
      {{80, 50, 120, 90}, 0x010203, 3, 2},       // over the bottom-right corner
      {{-35, -25, -28, -18}, 0x6E0000, 0, 1},    // over the top-left corner
      {{200, 200, 210, 205}, 0x000000, 255, 1},  // wholly off the screen
      {{10, 5, 0, 0}, 0x874B50, 0, 1},           // reversed: nothing is read
      {{10, 5, 10, 5}, 0x874B50, 0, 1},          // one pixel
      {{-30, -20, 89, 59},
       0x874B50,
       4,
       7},  // a step that passes the pixel, a shade that finds a neighbour
      {{-30, -20, 89, 59}, 0x30C0F0, 10, 3},
  };
  for (const Case& c : cases) {
    PaintedScreen screen;
    ScreenArea area;
    // The span is given as left, top, right, bottom with both ends included: (-30, -20) to (89,
    // 59) is exactly the 120 x 80 screen.
    ASSERT_TRUE(area.Grab(screen, c.span.m_left, c.span.m_top, c.span.m_right, c.span.m_bottom));
    const pixel_scan::LiveScreen live{screen};
    // Both start at -1, so a failed search on either side must leave equal values too.
    int64_t liveX = -1, liveY = -1, grabbedX = -1, grabbedY = -1;
    const bool liveFound =
        pixel_scan::Search(live, c.span, c.wanted, c.shade, c.step, liveX, liveY);
    const bool grabbedFound =
        pixel_scan::Search(area, c.span, c.wanted, c.shade, c.step, grabbedX, grabbedY);
    const std::string where = std::to_string(c.span.m_left) + "," + std::to_string(c.span.m_top);
    EXPECT_EQ(grabbedFound, liveFound) << where;
    EXPECT_EQ(grabbedX, liveX) << where;
    EXPECT_EQ(grabbedY, liveY) << where;
    EXPECT_EQ(pixel_scan::Checksum(area, c.span), pixel_scan::Checksum(live, c.span)) << where;
    // A reversed span reads nothing, so its corners have no pixel to compare.
    const bool empty = c.span.m_left > c.span.m_right || c.span.m_top > c.span.m_bottom;
    for (int64_t x : {c.span.m_left, c.span.m_right}) {
      for (int64_t y : {c.span.m_top, c.span.m_bottom}) {
        if (empty) continue;
        // Only the colour bits are compared, because the top byte of a capture and of a live read
        // may differ.
        EXPECT_EQ(area.At(x, y) & 0xFFFFFF, live.At(x, y) & 0xFFFFFF) << x << "," << y;
      }
    }
  }
}

// A screen that shows `m_shown` at (0, 0) and nothing else.
class PictureScreen : public ScreenPixels {
 public:
  // A 200 x 100 grey picture is all the screen shows. The runs paint over it.
  PixelImage m_shown = Canvas(200, 100, 0xFF808080u);
  std::unique_ptr<ScreenReader> Open() override { return std::make_unique<PictureReader>(m_shown); }
};

// A run whose screen shows a 6 x 4 picture of two colours at (120, 30), and whose robot keeps it
// as "Button" (tolerance 0), a little darker as "Dim" (tolerance 8), and with its border in
// 0xFF0080 as "Framed".
struct ImageRun : InputRun {
  PictureScreen* m_picture;
  // Paints a 6 x 4 picture at (120, 30) with a 2 x 2 light centre at (122, 31). ScreenPixels is
  // then replaced, so searches read this picture.
  ImageRun() {
    auto screen = std::make_unique<PictureScreen>();
    m_picture = screen.get();
    Paint(m_picture->m_shown, 120, 30, 6, 4, 0xFF2050A0u);
    Paint(m_picture->m_shown, 122, 31, 2, 2, 0xFFF0F0F0u);
    Engine().Services().Set<ScreenPixels>(std::move(screen));
    PixelImage dim = Cut(m_picture->m_shown, 120, 30, 6, 4);
    // Every channel in the cut is at least 0x20, so taking 8 from each changes only that channel.
    for (uint32_t& pixel : dim.m_pixels) pixel -= 0x00080808u;
    // Shares only the light centre with the screen. It matches only when 0xFF0080 is declared
    // transparent.
    PixelImage framed = Canvas(6, 4, 0xFFFF0080u);
    Paint(framed, 2, 1, 2, 2, 0xFFF0F0F0u);
    // Each stored picture carries its own tolerance. "Broken" is not a readable BMP, which gives
    // error 2 when it is used.
    Engine().Services().Get<RobotImages>().Set(
        {{"Button", BmpBytes(Cut(m_picture->m_shown, 120, 30, 6, 4)), 0},
         {"Dim", BmpBytes(dim), 8},
         {"Framed", BmpBytes(framed), 0},
         {"Broken", "BM..", 0}});
  }
};

TEST(ImageBuiltinsTest, SearchFindsStoredAndFilePictures) {
  // The file is written while one run exists, then closed and searched from later runs. It is
  // removed after the cases.
  const std::string file = ::testing::TempDir() + "morvanta_image_test.bmp";
  {
    ImageRun shown;
    // The unnamed stream is destroyed at the end of this statement, which writes the bytes out and
    // closes the file.
    std::ofstream(file, std::ios::binary) << BmpBytes(Cut(shown.m_picture->m_shown, 120, 30, 6, 4));
  }
  struct Case {
    std::string call;
    const char* result;
    int error;
  };
  // The end coordinates are included, so ending at x = 124 leaves no room for the 6-wide picture
  // at 120. Error 1 means not found and error 2 means unreadable. In ColorMode 1 the transparent
  // colour is given as BGR 0x8000FF.
  const Case cases[] = {
      {"IMAGESEARCH('button', 0, 0, 199, 99)", "120,30", 0},  // the name without regard to case
      {"IMAGESEARCH('" + file + "', 100, 20, 130, 40)", "120,30", 0},
      {"IMAGESEARCH('Button', 121, 0, 199, 99)", "0", 1},  // starts right of it
      {"IMAGESEARCH('Button', 0, 0, 124, 99)", "0", 1},    // ends inside it
      {"IMAGESEARCH('Dim', 0, 0, 199, 99)", "120,30", 0},  // its own tolerance
      {"IMAGESEARCH('Dim', 0, 0, 199, 99, 7)", "0", 1},    // a smaller one given
      {"IMAGESEARCH('Framed', 0, 0, 199, 99)", "0", 1},
      {"IMAGESEARCH('Framed', 0, 0, 199, 99, -1, 0xFF0080)", "120,30",
       0},  // only the light centre must match
      {"OPT('ColorMode', 1)\n$r = IMAGESEARCH('Framed', 0, 0, 199, 99, 0, 0x8000FF)", "120,30", 0},
      {"IMAGESEARCH('Broken', 0, 0, 199, 99)", "0", 2},
      {"IMAGESEARCH('no such image', 0, 0, 199, 99)", "0", 2},
      {"IMAGEEXISTS('Button')", "1", 0},
      {"IMAGEEXISTS('Dim', 0)", "0", 0},
      {"IMAGEEXISTS('Broken')", "0", 2},
  };
  for (const Case& c : cases) {
    ImageRun run;
    // A case that holds a newline carries its own assignment, so no "$r = " is added. @ERROR is
    // read on the next line.
    ASSERT_TRUE(run.Load(
        {(c.call.find('\n') == std::string::npos ? "$r = " : "") + c.call, "$e = @ERROR"}));
    run.Execute();
    // A found place comes back as an array "x,y", and a miss as the plain value 0.
    EXPECT_EQ(run.Global("R").IsArray() ? run.ElementsText("R") : run.Text("R"), c.result)
        << c.call;
    EXPECT_EQ(run.Text("E"), std::to_string(c.error)) << c.call;
  }
  std::remove(file.c_str());

  // In mode 0 the search box runs from -100, -50 to 99, 49 around the origin (100, 50), which is
  // screen (0, 0) to (199, 99). The picture at screen (120, 30) is reported as 20,-20.
  ImageRun relative;  // PixelCoordMode 0: relative to the foreground window at (100, 50)
  ASSERT_TRUE(
      relative.Load({"OPT('PixelCoordMode', 0)", "$r = IMAGESEARCH('Button', -100, -50, 99, 49)"}));
  relative.Execute();
  EXPECT_EQ(relative.ElementsText("R"), "20,-20");
}

// IMAGEMOVE moves to the picture's centre: 120 + 6 / 2 = 123 and 30 + 4 / 2 = 32. 'Dim' given a
// tolerance of 0 is not found and returns 0 with @ERROR 1.
TEST(ImageBuiltinsTest, MoveAndWaitEndTheRunWhenAskedTo) {
  ImageRun move;
  ASSERT_TRUE(
      move.Load({"$r = IMAGEMOVE('Button')", "$missing = IMAGEMOVE('Dim', 0, 0)", "$e = @ERROR"}));
  move.Execute();
  EXPECT_EQ(move.Text("R"), "1");
  EXPECT_EQ(move.Text("MISSING"), "0");
  EXPECT_EQ(move.Text("E"), "1");
  EXPECT_EQ(move.m_trace.Text(), "move" +
                                     std::to_string(builtins::NormalizedCoordinate(123, 1024)) +
                                     "," + std::to_string(builtins::NormalizedCoordinate(32, 768)));

  struct Case {
    const char* line;
    const char* result;  // of $r, or "" when the line ends the run
    int message;
  };
  // A third argument of 1 waits for the picture to go: Button stays, so this returns 0 and sets
  // @ERROR 1. A third argument of 2 turns a time-out or an unreadable picture into a message that
  // ends the run.
  const Case cases[] = {
      {"$r = IMAGEWAIT('Button', 1)", "1", 0},
      {"$r = IMAGEWAIT('Button', 0.1, 1) & @ERROR", "01", 0},  // it never goes
      {"$r = IMAGEWAIT('Dim', 0.1, 0, 0)", "0", 0},
      {"$r = IMAGEWAIT('Dim', 0.1, 2, 0)", "", kMessageImageWaitTimedOut},
      {"$r = IMAGEWAIT('Broken', 1, 2)", "", kMessageImageUnreadable},
      {"$r = IMAGEMOVE('Dim', 2, 0)", "", kMessageImageNotOnScreen},
  };
  for (const Case& c : cases) {
    ImageRun run;
    ASSERT_TRUE(run.Load({c.line, "$after = 1"}));
    run.Execute();
    // A reported message must name the picture in LastError and stop the run before "$after = 1".
    EXPECT_EQ(run.ReportedMessage(), c.message) << c.line;
    if (c.message != 0) {
      EXPECT_NE(run.LastError().find("Image: \""), std::string::npos) << run.LastError();
      EXPECT_FALSE(run.Has("AFTER")) << c.line;
    } else {
      EXPECT_EQ(run.Text("R"), c.result) << c.line;
    }
  }

  // Stop fires at 50 ms during a wait of 5 s. The run ends with no message and well under a second
  // on the clock.
  ImageRun stopped;  // the end hotkey during the wait: the run ends, with no error
  stopped.Host().At(50, [&stopped] { stopped.Engine().Stop(); });
  ASSERT_TRUE(stopped.Load({"$r = IMAGEWAIT('Dim', 5, 2, 0)", "$after = 1"}));
  stopped.Execute();
  EXPECT_EQ(stopped.ReportedMessage(), 0);
  EXPECT_FALSE(stopped.Has("AFTER"));
  EXPECT_LT(stopped.Host().TickMs(), 1000u);
}

// A recorded click's target on the screen of ImageRun, whose button shows at (120, 30): the window
// the recorded-window check found last limits the search (window 1 covers (10, 20) to (110, 70),
// window 5 is gone), the run's time-out bounds it, and only the robot's own pictures are taken.
TEST(ImageBuiltinsTest, MoveToTargetGoesWhereThePictureShowsOrEndsTheRun) {
  // Builds the expected trace word with the same normalisation the mouse code uses for the fake's
  // 1024 x 768 screen.
  const auto moveTo = [](int x, int y) {
    return "move" + std::to_string(builtins::NormalizedCoordinate(x, 1024)) + "," +
           std::to_string(builtins::NormalizedCoordinate(y, 768));
  };
  struct Case {
    const char* line;
    WindowRef window;
    int timeoutSeconds;
    std::string moved;  // the pointer's moves, "" when the line ends the run
    int message;
    uint32_t ms;  // the fake clock when the run ended
  };
  const std::string file = ::testing::TempDir() + "morvanta_target_test.bmp";
  // The last two numbers are the point's offset inside the picture: found at (120, 30) with offset
  // (1, 1), the pointer goes to (121, 31). Window 1 leaves out (120, 30), so the search fails
  // after the time-out, 3000 ms on the clock for 3 s or at once for 0. Naming the picture's own
  // place with 123, 32, 3, 2 still succeeds. Window 5 no longer exists and limits nothing.
  const Case cases[] = {
      {"MouseMoveToTarget('Button', 123, 32, 3, 2)", 0, 10, moveTo(123, 32), 0, 2},
      {"MouseMoveToTarget('button', 41, 61, 1, 1)", 0, 10, moveTo(121, 31), 0, 2},
      {"MouseMoveToTarget('Dim', 41, 61, 1, 1)", 0, 10, moveTo(121, 31), 0, 2},
      {"MouseMoveToTarget('Button', 41, 61, 1, 1)", 5, 10, moveTo(121, 31), 0, 2},
      {"MouseMoveToTarget('Button', 41, 61, 1, 1)", 1, 3, "", kMessageClickTargetNotFound, 3000},
      {"MouseMoveToTarget('Button', 123, 32, 3, 2)", 1, 3, moveTo(123, 32), 0, 2},
      {"MouseMoveToTarget('Button', 41, 61, 1, 1)", 1, 0, "", kMessageClickTargetNotFound, 0},
      {"MouseMoveToTarget('Broken', 41, 61, 1, 1)", 0, 10, "", kMessageImageUnreadable, 0},
      {"MouseMoveToTarget('Nothing', 41, 61, 1, 1)", 0, 10, "", kMessageImageUnreadable, 0},
      {"MouseMoveToTarget('FILE', 123, 32, 3, 2)", 0, 10, "", kMessageImageUnreadable, 0},
  };
  for (const Case& c : cases) {
    ImageRun run;
    // Rewritten for every case so 'FILE' names a real BMP of the button. It is still refused,
    // since only stored pictures count.
    std::ofstream(file, std::ios::binary) << BmpBytes(Cut(run.m_picture->m_shown, 120, 30, 6, 4));
    run.Define("FILE", file);
    // The time-out and the recorded window are set before the script runs, and the search reads
    // both.
    run.Engine().Services().Get<ClickTargetRun>().Start(c.timeoutSeconds);
    run.Engine().Services().Get<ClickTargetRun>().SetRecWinWindow(c.window);
    ASSERT_TRUE(run.Load({"$a = 1", c.line, "$after = 1"}));
    run.Execute();
    EXPECT_EQ(run.ReportedMessage(), c.message) << c.line;
    EXPECT_EQ(run.m_trace.Text(), c.moved) << c.line;
    EXPECT_EQ(run.Host().TickMs(), c.ms) << c.line;
    EXPECT_EQ(run.Has("AFTER"), c.message == 0) << c.line;
    if (c.message != 0) {
      const std::string& line = run.Source().TextOf(2);
      const std::size_t open = line.find('\'') + 1;
      EXPECT_EQ(run.LastError().rfind("Line 2:", 0), 0u) << run.LastError();
      EXPECT_NE(run.LastError().find("Image: \"" + line.substr(open, line.find('\'', open) - open) +
                                     "\""),
                std::string::npos)
          << run.LastError();
    }
  }
  std::remove(file.c_str());

  // Window 1 keeps the button out of reach, so the search is still running when Stop fires at 250
  // ms. It ends with no move and no message.
  ImageRun stopped;  // the end hotkey during the search: the run ends at once, with no error
  stopped.Host().At(250, [&stopped] { stopped.Engine().Stop(); });
  ASSERT_TRUE(stopped.Load({"MouseMoveToTarget('Button', 41, 61, 1, 1)", "$after = 1"}));
  stopped.Engine().Services().Get<ClickTargetRun>().SetRecWinWindow(1);
  stopped.Execute();
  EXPECT_EQ(stopped.ReportedMessage(), 0);
  EXPECT_FALSE(stopped.Has("AFTER"));
  EXPECT_EQ(stopped.m_trace.Text(), "");
  EXPECT_LT(stopped.Host().TickMs(), 400u);
}

// At speed 1, waits up to 200 ms are skipped and 201 is kept. At speed 2, 50 ms is skipped. A
// negative wait takes no time at any speed.
TEST(WaitBuiltinsTest, FasterSpeedSkipsShortWaits) {
  struct Case {
    int speed;
    int ms;
    uint32_t waited;
  };
  const Case cases[] = {{0, 150, 150}, {1, 150, 0}, {1, 200, 0},
                        {1, 201, 201}, {2, 50, 0},  {0, -5, 0}};
  for (const Case& c : cases) {
    InputRun run;
    run.Source().SetSpeedOption(c.speed);
    ASSERT_TRUE(run.Load({"WAIT(" + std::to_string(c.ms) + ")"}));
    run.Execute();
    EXPECT_EQ(run.Host().TickMs(), c.waited) << c.speed << " " << c.ms;
  }

  // Without a timer WAITLONG still pauses, and pumps meanwhile.
  InputRun longWait;
  ASSERT_TRUE(longWait.Load({"WAITLONG(300)"}));
  longWait.Execute();
  EXPECT_GE(longWait.Host().TickMs(), 300u);
  EXPECT_GT(longWait.Host().PumpCount(), 10);
}

}  // namespace
