// Recording: sequences of hook events at given times, with the lines and window entries they
// give; the filters, the pauses, move thinning and its mark, window numbering, hidden recording,
// the pictures kept around presses when clicks are remembered, and the tidying at Stop.
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "recorder/action_recorder.h"
#include "recorder/recording_cleanup.h"

namespace {

// The handles only need to be distinct and are never dereferenced.
WindowHandle Handle(std::uintptr_t value) { return reinterpret_cast<WindowHandle>(value); }

const WindowHandle kToolbar = Handle(0x10);
const WindowHandle kFirstNotepad = Handle(0x20);
const WindowHandle kSecondNotepad = Handle(0x30);
const WindowHandle kCalculator = Handle(0x40);
// kNoDescription is never added to FakeDesktop, so DescribeWindow returns nullopt for it.
const WindowHandle kNoDescription = Handle(0x50);

// The tests set the clock, the foreground window and capture failure between events; windows are
// described from a fixed map.
class FakeDesktop : public RecordingDesktop {
 public:
  FakeDesktop() {
    Add(kToolbar, "Record keyboard and mouse actions", "C:\\Morvanta\\morvanta.exe");
    Add(kFirstNotepad, "a.txt - Notepad", "C:\\Windows\\notepad.exe");
    Add(kSecondNotepad, "b.txt - Notepad", "C:\\Windows\\notepad.exe");
    Add(kCalculator, "Calculator", "C:\\Windows\\calc.exe");
  }
  // Record sets m_now before each hook message, so the recorder reads each event's own time.
  uint32_t TickMs() override { return m_now; }
  bool IsToolbarWindow(WindowHandle window) override { return window == kToolbar; }
  bool ToolbarIsForeground() override { return m_foreground == kToolbar; }
  WindowHandle ForegroundWindow() override { return m_foreground; }
  // A window missing from the map has no description, which the recorder sees as nullopt.
  std::optional<RecWinEntry> DescribeWindow(WindowHandle window) override {
    const auto found = m_windows.find(window);
    if (found == m_windows.end()) return std::nullopt;
    return found->second;
  }
  // At 1024 x 768, pictures near the bottom-left corner get cut off.
  PixelRect ScreenBounds() override { return {0, 0, 1024, 768}; }
  // Each pixel holds its own screen position, with no alpha, as a capture may leave it.
  bool CaptureScreen(const PixelRect& rect, PixelImage& pixels) override {
    // The count includes attempts that fail.
    ++m_captures;
    if (m_captureFails) return false;
    pixels.m_width = rect.m_width;
    pixels.m_height = rect.m_height;
    pixels.m_pixels.clear();
    for (int y = rect.m_top; y < rect.m_top + rect.m_height; ++y) {
      for (int x = rect.m_left; x < rect.m_left + rect.m_width; ++x)
        pixels.m_pixels.push_back(static_cast<uint32_t>(x << 12 | y));
    }
    return true;
  }
  // "WxH at X,Y", the size and the screen place of the top-left pixel; "not opaque" when a pixel
  // lacks its alpha.
  std::string EncodePng(const PixelImage& pixels) override {
    // A pixel with anything other than 0xFF in its top byte counts as lacking alpha.
    if (std::any_of(pixels.m_pixels.begin(), pixels.m_pixels.end(),
                    [](uint32_t pixel) { return pixel >> 24 != 0xFF; })) {
      return "not opaque";
    }
    // The first pixel is turned back into its place: its bits above the twelfth give x, and its
    // low 12 bits give y.
    const uint32_t first = pixels.m_pixels.at(0) & 0xFFFFFF;
    return std::to_string(pixels.m_width) + "x" + std::to_string(pixels.m_height) + " at " +
           std::to_string(first >> 12) + "," + std::to_string(first & 0xFFF);
  }

  uint32_t m_now = 0;
  // By default, keys go to the first window, which is also the default window for clicks.
  WindowHandle m_foreground = kFirstNotepad;
  int m_captures = 0;
  bool m_captureFails = false;

 private:
  void Add(WindowHandle window, const char* title, const char* path) {
    RecWinEntry entry;
    entry.m_window = window;
    entry.m_winTitle = title;
    entry.m_winPath = path;
    // Every window has the same rect, which the entry test checks through m_right.
    entry.m_winRect = {10, 20, 310, 220};
    m_windows[window] = entry;
  }
  std::map<WindowHandle, RecWinEntry> m_windows;
};

// One hook event at a time in milliseconds, or a change of the foreground window.
struct Event {
  enum class Kind { kMouse, kKey, kForeground };
  uint32_t m_at;
  Kind m_kind;
  unsigned m_code;
  // For moves this holds x and y packed together; for buttons, the window handle; for the wheel,
  // 120 up and 0 down; for keys, the transition in the high word; for foreground events, the new
  // window.
  std::intptr_t m_lParam;
};

// Each half keeps 16 bits in two's complement, so -5 packs as 0xFFFB. The negative-position case
// passes only if the recorder reads the halves back as signed.
std::intptr_t Pack(int low, int high) {
  return static_cast<std::intptr_t>(static_cast<uint16_t>(low) |
                                    (static_cast<uint32_t>(static_cast<uint16_t>(high)) << 16));
}
Event Move(uint32_t at, int x, int y) { return {at, Event::Kind::kMouse, kMouseMove, Pack(x, y)}; }
Event Mouse(uint32_t at, unsigned message, WindowHandle window = kFirstNotepad) {
  return {at, Event::Kind::kMouse, message, reinterpret_cast<std::intptr_t>(window)};
}
Event Wheel(uint32_t at, bool up) { return {at, Event::Kind::kMouse, kMouseWheel, up ? 120 : 0}; }
Event Press(uint32_t at, unsigned key) {
  return {at, Event::Kind::kKey, key, Pack(0, kKeyPressed)};
}
Event Release(uint32_t at, unsigned key) {
  return {at, Event::Kind::kKey, key, Pack(0, kKeyReleased)};
}
// A foreground event carries no time: Record only swaps the desktop's foreground window and
// neither moves the clock nor calls the recorder.
Event Foreground(WindowHandle window) {
  return {0, Event::Kind::kForeground, 0, reinterpret_cast<std::intptr_t>(window)};
}

// 17 and 18 are the generic Ctrl and Alt, and 162 and 165 are the left Ctrl and right Alt forms.
// The codes 160, 163 and 164 appear raw below.
constexpr unsigned kCtrl = 17, kAlt = 18, kTab = 9, kLeftCtrl = 162, kRightAlt = 165;

struct Recording {
  std::vector<std::string> m_lines;
  std::vector<RecWinEntry> m_entries;
  std::vector<RobotImage> m_pictures;
  // m_captures counts screen reads, including failed ones, so a test can tell when the recorder
  // read the screen.
  int m_captures = 0;
};

// Tests fill this positionally, so the field order matters: {false, true, true} means hidden and
// finished, and {false, false, false, true, true} means remembered clicks with every capture
// failing.
struct Mode {
  bool m_detailMoves = false;
  bool m_hidden = false;
  bool m_finish = false;  // stop the recording after the events
  bool m_rememberClicks = false;
  bool m_captureFails = false;
};

// Starts at time 0 and plays the events.
Recording Record(const std::vector<Event>& events, Mode mode = Mode()) {
  // Each call uses a fresh desktop and recorder, and the clock stays at 0 until the first event.
  FakeDesktop desktop;
  desktop.m_captureFails = mode.m_captureFails;
  ActionRecorder recorder(desktop);
  recorder.Start(mode.m_detailMoves, mode.m_rememberClicks);
  // Hidden mode is set after Start, so its dropping of releases applies to this recording.
  if (mode.m_hidden) recorder.SwallowFirstReleases();
  for (const Event& event : events) {
    if (event.m_kind == Event::Kind::kForeground) {
      desktop.m_foreground = reinterpret_cast<WindowHandle>(event.m_lParam);
      continue;
    }
    desktop.m_now = event.m_at;
    if (event.m_kind == Event::Kind::kMouse) {
      recorder.OnMouseMessage(event.m_code, event.m_lParam);
    } else {
      recorder.OnKeyMessage(event.m_code, event.m_lParam);
    }
  }
  // Without Finish, the lines are checked as recorded, before any tidying.
  if (mode.m_finish) recorder.Finish();
  return {recorder.Lines(), recorder.Entries(), recorder.Pictures(), desktop.m_captures};
}

const std::string kMark = "=> [remove on faster speed]";

struct Case {
  const char* m_name;
  std::vector<Event> m_events;
  std::vector<std::string> m_lines;
};

// Each case is recorded from scratch in the same mode.
void ExpectLines(const std::vector<Case>& cases, Mode mode = Mode()) {
  for (const Case& c : cases) {
    const Recording recording = Record(c.m_events, mode);
    EXPECT_EQ(recording.m_lines, c.m_lines) << c.m_name;
    // When clicks are remembered, captures and pictures are expected, so only the lines are
    // compared.
    if (mode.m_rememberClicks) continue;
    // Off, the screen is never read and no picture is kept.
    EXPECT_EQ(recording.m_captures, 0) << c.m_name;
    EXPECT_TRUE(recording.m_pictures.empty()) << c.m_name;
  }
}

// Moves at 0, 30 and 100: the first is kept, the second is marked, and the 70 ms gap gives a
// marked wait. A gap of 50 ms adds nothing and 51 ms adds a wait. A move 10 ms after a written one
// waits until a click writes it unmarked. After a click, the moves at 70, 80 and 100 give the
// first unmarked and 7, 7 marked, and 6, 6 is dropped.
TEST(ActionRecorderTest, MovesAreThinnedAndMarkedForTheFasterSpeed) {
  ExpectLines({
      {"a first move is kept, the moves after it are marked, a pause between them gives a marked "
       "wait",
       {Move(0, 1, 1), Move(30, 2, 2), Move(100, 3, 3)},
       {"Mouse move to 1, 1", "Mouse move to 2, 2" + kMark, "Wait 70 milliseconds" + kMark,
        "Mouse move to 3, 3" + kMark}},
      {"a pause of 50 ms gives no wait, 51 ms does",
       {Move(0, 1, 1), Move(50, 2, 2), Move(101, 3, 3)},
       {"Mouse move to 1, 1", "Mouse move to 2, 2" + kMark, "Wait 51 milliseconds" + kMark,
        "Mouse move to 3, 3" + kMark}},
      {"a move within 20 ms of the last written one writes nothing; a click writes it unmarked",
       {Move(0, 1, 1), Move(30, 2, 2), Move(40, 3, 3), Mouse(45, kLeftButtonDown)},
       {"Mouse move to 1, 1", "Mouse move to 2, 2" + kMark, "Mouse move to 3, 3",
        "Mouse Left Down At Win [0]"}},
      {"a click replaces the marked copy of the pending move with the unmarked one",
       {Move(0, 1, 1), Move(30, 2, 2), Mouse(45, kLeftButtonDown)},
       {"Mouse move to 1, 1", "Mouse move to 2, 2", "Mouse Left Down At Win [0]"}},
      {"a move after a click is the first of a new run, unmarked",
       {Move(0, 1, 1), Mouse(60, kLeftButtonDown), Move(70, 5, 5), Move(80, 6, 6), Move(100, 7, 7)},
       {"Mouse move to 1, 1", "Wait 60 milliseconds", "Mouse Left Down At Win [0]",
        "Mouse move to 5, 5", "Mouse move to 7, 7" + kMark}},
      {"a move to where the pointer already is records nothing, and its time goes to the next line",
       {Move(0, 1, 1), Mouse(10, kLeftButtonDown), Mouse(20, kLeftButtonUp), Move(25, 1, 1),
        Move(100, 1, 1), Mouse(200, kLeftButtonDown)},
       {"Mouse move to 1, 1", "Mouse Left Down At Win [0]", "Mouse Left Up",
        "Wait 180 milliseconds", "Mouse Left Down"}},
      {"positions left of and above the primary monitor stay negative",
       {Move(0, -5, -1080)},
       {"Mouse move to -5, -1080"}},
      {"a key press writes the pending move first, so the pointer's place is kept",
       {Move(0, 1, 1), Move(30, 2, 2), Move(35, 3, 3), Press(40, 'A')},
       {"Mouse move to 1, 1", "Mouse move to 2, 2" + kMark, "Mouse move to 3, 3",
        "Key Down A At Win [0]"}},
  });
  // In detail mode, moves only 5 ms apart are all written, and still marked after the first.
  ExpectLines(
      {{"detail moves: every move is written",
        {Move(0, 1, 1), Move(5, 2, 2), Move(10, 3, 3)},
        {"Mouse move to 1, 1", "Mouse move to 2, 2" + kMark, "Mouse move to 3, 3" + kMark}}},
      {true, false, false});
}

// Ups and downs 50 ms apart get no wait, while 150 and 60 ms do. Only the first click names its
// window, and the non-client right buttons are written as Right. Left-out messages do not reset
// the clock, so the second "Left Up" waits 200 ms from time 0; a left-out first message at 500
// still starts it.
TEST(ActionRecorderTest, ClicksWheelAndPausesBetweenMouseEvents) {
  ExpectLines({
      {"buttons, client and non-client, with the pauses of 51 ms or more",
       {Mouse(0, kLeftButtonDown), Mouse(50, kLeftButtonUp), Mouse(200, kNonClientRightButtonDown),
        Mouse(260, kNonClientRightButtonUp), Mouse(300, kLeftButtonDoubleClick)},
       {"Mouse Left Down At Win [0]", "Mouse Left Up", "Wait 150 milliseconds", "Mouse Right Down",
        "Wait 60 milliseconds", "Mouse Right Up", "Mouse Double Click"}},
      {"the wheel's direction",
       {Wheel(0, true), Wheel(100, false)},
       {"Mouse Scroll Up", "Wait 100 milliseconds", "Mouse Scroll Down"}},
      {"middle buttons and right double clicks are left out and do not move the clock",
       {Mouse(0, kLeftButtonUp), Mouse(100, 0x0207), Mouse(150, 0x0206), Mouse(200, kLeftButtonUp)},
       {"Mouse Left Up", "Wait 200 milliseconds", "Mouse Left Up"}},
      {"as the very first event, a left-out message starts the clock",
       {Mouse(500, 0x0207), Mouse(600, kLeftButtonUp)},
       {"Wait 100 milliseconds", "Mouse Left Up"}},
  });
}

// Before a key, up to 200 ms gives no wait. Here 201 and 500 ms before a press are marked, while
// 800 and 1000 ms are kept unmarked, and 500 ms before a release is unmarked. Tab is followed by a
// fixed 200 ms wait in place of its measured 10 ms. The 300 ms wait is measured from B at 0, past
// the left-out keys.
TEST(ActionRecorderTest, KeysWithTheirPauses) {
  ExpectLines({
      {"1000 ms before a press: a kept wait",
       {Move(0, 1, 1), Press(1000, 'A'), Release(1100, 'A')},
       {"Mouse move to 1, 1", "Wait 1000 milliseconds", "Key Down A At Win [0]", "Key Up A"}},
      {"500 ms before a press is marked, before a release it is not",
       {Release(0, 'B'), Press(500, 'A'), Release(1000, 'A')},
       {"Key Up B", "Wait 500 milliseconds" + kMark, "Key Down A At Win [0]",
        "Wait 500 milliseconds", "Key Up A"}},
      {"200 ms gives no wait, 201 does, 800 is kept",
       {Release(0, 'B'), Press(200, 'A'), Press(401, 'C'), Press(1201, 'D')},
       {"Key Up B", "Key Down A At Win [0]", "Wait 201 milliseconds" + kMark, "Key Down C",
        "Wait 800 milliseconds", "Key Down D"}},
      {"Tab is followed by a fixed wait",
       {Press(0, kTab), Release(10, kTab)},
       {"Key Down <Tab> At Win [0]", "Wait 200 milliseconds", "Key Up <Tab>"}},
      {"keys without a name, and other transitions, are left out and do not move the clock",
       {Release(0, 'B'),
        Press(100, 0xFF),
        Press(150, 0x16),
        Release(200, 0xFF),
        {250, Event::Kind::kKey, 'C', Pack(0, 0x0104)},
        Press(300, 'A')},
       {"Key Up B", "Wait 300 milliseconds" + kMark, "Key Down A At Win [0]"}},
  });
}

// Toolbar clicks are dropped and do not move the clock, so the wait of 300 is measured from the
// move at 0. While the toolbar is in front, the wheel and A are dropped. The click at 140 counts,
// and C, 10 ms later, gets no wait and no window suffix.
TEST(ActionRecorderTest, TheToolbarItselfIsNotRecorded) {
  ExpectLines({
      {"clicks on the toolbar are left out, moves over it are not",
       {Move(0, 1, 1), Mouse(100, kLeftButtonDown, kToolbar), Mouse(150, kLeftButtonUp, kToolbar),
        Move(300, 2, 2)},
       {"Mouse move to 1, 1", "Wait 300 milliseconds" + kMark, "Mouse move to 2, 2" + kMark}},
      {"while the toolbar is in front, the wheel and keys are left out; a click elsewhere leaves "
       "it and counts",
       {Release(0, 'B'), Foreground(kToolbar), Wheel(120, true), Press(130, 'A'),
        Mouse(140, kLeftButtonDown), Foreground(kFirstNotepad), Press(150, 'C')},
       {"Key Up B", "Wait 140 milliseconds", "Mouse Left Down At Win [0]", "Key Down C"}},
  });
}

// In hidden mode, the releases of R and of each Ctrl and Alt form are dropped before anything
// else. They do not start the clock either, since the press at 600 has no wait before it. The
// later release of Ctrl is kept.
TEST(ActionRecorderTest, HiddenRecordingDropsTheReleasesOfItsHotkey) {
  ExpectLines(
      {
          {"the releases of Ctrl, Alt and R before anything else",
           {Release(0, 'R'), Release(5, kAlt), Release(10, kLeftCtrl), Release(12, kRightAlt),
            Release(20, kCtrl), Press(600, 'A'), Release(700, 'A'), Release(800, kCtrl)},
           {"Key Down A At Win [0]", "Key Up A", "Key Up <Ctrl>"}},
          {"only before any other event",
           {Press(0, 'A'), Release(100, 'R')},
           {"Key Down A At Win [0]", "Key Up R"}},
          {"another key's release ends the dropping",
           {Release(0, 'X'), Release(100, 'R')},
           {"Key Up X", "Key Up R"}},
      },
      {false, true, false});
  // A recorder that is not hidden keeps the first release of R.
  ExpectLines({{"toolbar mode keeps them", {Release(0, 'R')}, {"Key Up R"}}});
}

// An entry is added each time an event's window differs from the one before. Clicks use the window
// in the message, and keys use the foreground. Windows are numbered within their program path: the
// two files 1 and 2, the other program 1. The window with no description gets no entry and no
// suffix.
TEST(ActionRecorderTest, EachChangeOfWindowAddsAnEntryNumberedWithinItsProgram) {
  const Recording recording =
      Record({Mouse(0, kLeftButtonDown), Mouse(10, kLeftButtonUp), Mouse(20, kLeftButtonDown),
              Mouse(30, kRightButtonDown, kSecondNotepad),
              Mouse(40, kLeftButtonDown, kFirstNotepad), Mouse(50, kLeftButtonDown, kNoDescription),
              Foreground(kCalculator), Press(60, 'A'), Foreground(kSecondNotepad), Press(70, 'B')});
  const std::vector<std::string> lines = {"Mouse Left Down At Win [0]",
                                          "Mouse Left Up",
                                          "Mouse Left Down",
                                          "Mouse Right Down At Win [1]",
                                          "Mouse Left Down At Win [2]",
                                          "Mouse Left Down",
                                          "Key Down A At Win [3]",
                                          "Key Down B At Win [4]"};
  EXPECT_EQ(recording.m_lines, lines);
  struct Expected {
    WindowHandle m_window;
    int m_winIndex;
    const char* m_title;
  };
  const Expected expected[] = {{kFirstNotepad, 1, "a.txt - Notepad"},
                               {kSecondNotepad, 2, "b.txt - Notepad"},
                               {kFirstNotepad, 1, "a.txt - Notepad"},
                               {kCalculator, 1, "Calculator"},
                               {kSecondNotepad, 2, "b.txt - Notepad"}};
  ASSERT_EQ(recording.m_entries.size(), std::size(expected));
  for (std::size_t i = 0; i < recording.m_entries.size(); ++i) {
    EXPECT_EQ(recording.m_entries[i].m_window, expected[i].m_window) << i;
    EXPECT_EQ(recording.m_entries[i].m_winIndex, expected[i].m_winIndex) << i;
    EXPECT_EQ(recording.m_entries[i].m_winTitle, expected[i].m_title) << i;
    EXPECT_EQ(recording.m_entries[i].m_winRect.m_right, 310) << i;
  }
}

// The first start, with clicks remembered, kept one picture. The second Start clears the lines,
// the entries and the pictures.
TEST(ActionRecorderTest, StartEmptiesAnEarlierResult) {
  FakeDesktop desktop;
  ActionRecorder recorder(desktop);
  recorder.Start(false, true);
  recorder.OnMouseMessage(kMouseMove, Pack(5, 5));
  recorder.OnMouseMessage(kLeftButtonDown, reinterpret_cast<std::intptr_t>(kFirstNotepad));
  ASSERT_EQ(recorder.Pictures().size(), 1u);
  recorder.Start(false, true);
  EXPECT_TRUE(recorder.Lines().empty());
  EXPECT_TRUE(recorder.Entries().empty());
  EXPECT_TRUE(recorder.Pictures().empty());
}

// The hidden recording's first releases are dropped. Finish removes the stopping presses of Ctrl,
// Alt and S, and the wait of 1550 ms before them, from the end. The move at 130 loses its mark
// because a wait follows it. The 7, 7 move before the press is unmarked.
TEST(ActionRecorderTest, FinishTidiesAHiddenRecordingEndedByItsHotkey) {
  const Recording recording =
      Record({Release(0, 'R'), Release(1, kCtrl), Release(2, kAlt), Move(100, 5, 5),
              Move(130, 6, 6), Move(300, 7, 7), Press(400, 'A'), Release(450, 'A'),
              Press(2000, kCtrl), Press(2100, kAlt), Press(2300, 'S')},
             {false, true, true});
  const std::vector<std::string> expected = {
      "Mouse move to 5, 5", "Mouse move to 6, 6",    "Wait 170 milliseconds" + kMark,
      "Mouse move to 7, 7", "Key Down A At Win [0]", "Key Up A"};
  EXPECT_EQ(recording.m_lines, expected);
}

// The hook reports the left and right keys; every form of Ctrl and Alt released before the first
// action goes, and other keys' releases stay.
TEST(ActionRecorderTest, FinishDropsLeadingReleasesOfCtrlAndAltInTheFormsTheHookReports) {
  // Every Ctrl and Alt form released at time 0, followed by a right Alt release, is removed by
  // Finish. The 1000 ms wait before C is still measured from time 0. A leading Shift release, code
  // 160, stays as "<L Shift>".
  const std::vector<Event> typed = {Press(1000, 'C'), Release(1100, 'C'),
                                    Mouse(1110, kLeftButtonUp)};
  const std::vector<std::string> lines = {"Wait 1000 milliseconds", "Key Down C At Win [0]",
                                          "Key Up C", "Mouse Left Up"};
  for (unsigned key : {kCtrl, kAlt, kLeftCtrl, 163u, 164u, kRightAlt}) {
    std::vector<Event> events = {Release(0, key), Release(0, kRightAlt)};
    events.insert(events.end(), typed.begin(), typed.end());
    EXPECT_EQ(Record(events, {false, false, true}).m_lines, lines) << key;
  }
  std::vector<Event> afterShift = {Release(0, 160)};
  afterShift.insert(afterShift.end(), typed.begin(), typed.end());
  std::vector<std::string> kept = lines;
  kept.insert(kept.begin(), "Key Up <L Shift>");
  EXPECT_EQ(Record(afterShift, {false, false, true}).m_lines, kept);
}

std::string Target(const std::string& name, const std::string& place) {
  return "Mouse move to target \"" + name + "\" at " + place;
}

// A 48 x 48 picture is centred on where the pointer arrived. At 300, 200 its top-left corner is
// 276, 176, so the point inside it is 24, 24. From that same picture, a press at 310, 205 gives
// point 34, 29. At 5, 760 the picture is cut to x 0 to 28 and y 736 to 767, which gives point 5,
// 24.
TEST(ActionRecorderTest, RememberedClicksAimAtAPictureTakenAsThePointerArrived) {
  const Mode remember{false, false, false, true};
  ExpectLines(
      {
          {"the move before a press becomes the target line and takes the window's suffix",
           {Move(0, 300, 200), Mouse(100, kLeftButtonDown), Mouse(150, kLeftButtonUp)},
           {Target("Click1", "300, 200, point 24, 24 At Win [0]"), "Wait 100 milliseconds",
            "Mouse Left Down", "Mouse Left Up"}},
          {"moves before it keep their marks for the faster speed",
           {Move(0, 1, 1), Move(30, 200, 200), Move(40, 300, 200), Mouse(45, kLeftButtonDown)},
           {"Mouse move to 1, 1", "Mouse move to 200, 200" + kMark,
            Target("Click1", "300, 200, point 24, 24 At Win [0]"), "Mouse Left Down"}},
          {"right presses and double clicks aim too; a press in the same window has no suffix",
           {Move(0, 300, 200), Mouse(10, kRightButtonDown), Mouse(20, kRightButtonUp),
            Move(30, 400, 200), Mouse(40, kLeftButtonDoubleClick)},
           {Target("Click1", "300, 200, point 24, 24 At Win [0]"), "Mouse Right Down",
            "Mouse Right Up", Target("Click2", "400, 200, point 24, 24"), "Mouse Double Click"}},
          {"releases and the wheel do not aim, nor a press with no move before it",
           {Move(0, 300, 200), Mouse(10, kLeftButtonUp), Move(20, 310, 200), Wheel(30, true),
            Mouse(40, kLeftButtonDown), Mouse(50, kLeftButtonUp),
            Mouse(60, kLeftButtonDoubleClick)},
           {"Mouse move to 300, 200", "Mouse Left Up", "Mouse move to 310, 200", "Mouse Scroll Up",
            "Mouse Left Down At Win [0]", "Mouse Left Up", "Mouse Double Click"}},
          {"near the screen's corner the picture is cut and the point is off its centre",
           {Move(0, 5, 760), Mouse(10, kLeftButtonDown)},
           {Target("Click1", "5, 760, point 5, 24 At Win [0]"), "Mouse Left Down"}},
          {"a press a few pixels from where the pointer arrived uses that earlier picture",
           {Move(0, 300, 200), Move(100, 310, 205), Mouse(110, kLeftButtonDown)},
           {"Mouse move to 300, 200", "Wait 100 milliseconds" + kMark,
            Target("Click1", "310, 205, point 34, 29 At Win [0]"), "Mouse Left Down"}},
      },
      remember);

  // The arrival at 300 is read. A move to 320, 20 px away and more than a quarter of 48, is read
  // again. The move to 321 is read again when the 10 ms old picture is 290 ms old. The move to 322
  // reuses that picture, and the corner move makes four reads. The first picture starts at 321 -
  // 24 = 297, 176.
  const Recording recording =
      Record({Move(0, 300, 200), Move(10, 320, 200), Move(300, 321, 200), Move(310, 322, 200),
              Mouse(400, kLeftButtonDown), Mouse(410, kLeftButtonUp), Move(420, 5, 760),
              Mouse(430, kLeftButtonDown)},
             remember);
  EXPECT_EQ(recording.m_captures, 4)
      << "read on arrival, again a quarter picture away, again when old, and at the corner";
  ASSERT_EQ(recording.m_pictures.size(), 2u);
  EXPECT_EQ(recording.m_pictures[0].m_name, "Click1");
  EXPECT_EQ(recording.m_pictures[0].m_fileBytes, "48x48 at 297,176");
  EXPECT_EQ(recording.m_pictures[0].m_tolerance, 16);
  EXPECT_EQ(recording.m_pictures[1].m_name, "Click2");
  EXPECT_EQ(recording.m_pictures[1].m_fileBytes, "29x32 at 0,736");
}

// A press with no capture holding its point has the screen read then; a screen that cannot be
// read leaves the plain move.
TEST(ActionRecorderTest, APressWithoutAPictureKeepsThePlainMove) {
  // The capture on arrival fails, so the press reads the screen itself, making two reads, and
  // still aims.
  FakeDesktop desktop;
  ActionRecorder recorder(desktop);
  recorder.Start(false, true);
  desktop.m_captureFails = true;
  recorder.OnMouseMessage(kMouseMove, Pack(300, 200));
  desktop.m_captureFails = false;
  recorder.OnMouseMessage(kLeftButtonDown, reinterpret_cast<std::intptr_t>(kFirstNotepad));
  EXPECT_EQ(recorder.Lines().front(), Target("Click1", "300, 200, point 24, 24 At Win [0]"));
  EXPECT_EQ(desktop.m_captures, 2);

  // When every read fails, the press keeps the plain move line with its window suffix, and no
  // picture is kept.
  const Recording failed =
      Record({Move(0, 300, 200), Mouse(10, kLeftButtonDown)}, {false, false, false, true, true});
  const std::vector<std::string> plain = {"Mouse move to 300, 200", "Mouse Left Down At Win [0]"};
  EXPECT_EQ(failed.m_lines, plain);
  EXPECT_TRUE(failed.m_pictures.empty());
}

TEST(RecordingCleanupTest, StopRulesInOrder) {
  struct CleanupCase {
    const char* m_name;
    std::vector<std::string> m_lines;
    std::vector<std::string> m_expected;
  };
  const CleanupCase cases[] = {
      {"a press without a later release goes; one with a release stays",
       {"Key Down A At Win [0]", "Key Down <Shift>", "Key Up A", "Key Down B", "Mouse Left Down",
        "Mouse Left Up"},
       {"Key Down A At Win [0]", "Key Up A", "Mouse Left Down", "Mouse Left Up"}},
      {"a release that is the very last line does not count; it stays",
       {"Mouse Left Up", "Key Down A", "Key Up A"},
       {"Mouse Left Up", "Key Up A"}},
      {"a bracketed press without its '>' is left alone",
       {"Key Down <Shift", "Mouse Left Up"},
       {"Key Down <Shift", "Mouse Left Up"}},
      {"releases of Ctrl and Alt at the start go, over waits, up to the first other line",
       {"Key Up <Ctrl>", "Wait 300 milliseconds", "Key Up <Alt>", "Mouse Left Up", "Key Up <Ctrl>",
        "Mouse Left Up"},
       {"Wait 300 milliseconds", "Mouse Left Up", "Key Up <Ctrl>", "Mouse Left Up"}},
      {"waits and presses at the end go",
       {"Mouse Left Up", "Key Down <Ctrl> At Win [1]", "Wait 400 milliseconds", "Key Down <Shift"},
       {"Mouse Left Up"}},
      {"a move before a wait loses its mark; one before anything else keeps it",
       {"Wait 90 milliseconds", "Mouse move to 1, 2" + kMark, "Wait 60 milliseconds" + kMark,
        "Mouse move to 3, 4" + kMark, "Mouse Left Up"},
       {"Wait 90 milliseconds", "Mouse move to 1, 2", "Wait 60 milliseconds" + kMark,
        "Mouse move to 3, 4" + kMark, "Mouse Left Up"}},
      {"an empty recording", {}, {}},
  };
  for (const CleanupCase& c : cases) {
    std::vector<std::string> lines = c.m_lines;
    // CleanUpRecordedLines changes the vector in place; the expected lists show which lines it
    // drops, which it keeps and which marks it strips.
    CleanUpRecordedLines(lines);
    EXPECT_EQ(lines, c.m_expected) << c.m_name;
  }
}

}  // namespace
