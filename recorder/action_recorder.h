// Turns the input events of one recording into action lines and recorded-window entries: the
// pauses between events become Wait lines, mouse moves are thinned and marked for the faster
// speed, and each change of target window adds an entry. When asked to remember what is clicked,
// it also keeps a picture around each press, so that the run can find the target again. The
// platform side feeds it the hook library's messages and answers its questions through
// RecordingDesktop. One object per recording; user-interface thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "builtins/pixel_image.h"
#include "builtins/pixel_services.h"
#include "recorder/hook/hook_messages.h"
#include "robot/rec_win_entry.h"
#include "robot/robot_image.h"

// The hook library's mouse message identifiers, as it passes them in wParam.
enum MouseMessage : unsigned {
  kMouseMove = 0x0200,
  kLeftButtonDown = 0x0201,
  kLeftButtonUp = 0x0202,
  kLeftButtonDoubleClick = 0x0203,
  kRightButtonDown = 0x0204,
  kRightButtonUp = 0x0205,
  kMouseWheel = 0x020A,
  kNonClientMouseMove = 0x00A0,
  kNonClientLeftButtonDown = 0x00A1,
  kNonClientLeftButtonUp = 0x00A2,
  kNonClientLeftButtonDoubleClick = 0x00A3,
  kNonClientRightButtonDown = 0x00A4,
  kNonClientRightButtonUp = 0x00A5,
};

// What the recorder asks of the desktop while it records. Called only from the recorder's own
// calls, on the same thread.
class RecordingDesktop {
 public:
  virtual ~RecordingDesktop() = default;
  // Milliseconds from an arbitrary start; wraps like a 32-bit tick count.
  virtual uint32_t TickMs() = 0;
  // Whether the window is the recording toolbar or one of its children.
  virtual bool IsToolbarWindow(WindowHandle window) = 0;
  virtual bool ToolbarIsForeground() = 0;
  virtual WindowHandle ForegroundWindow() = 0;
  // The top-level window that holds `window`, described as a recorded window (handle, title,
  // program path or fixed shell name, rectangle); nullopt when it has no such description.
  virtual std::optional<RecWinEntry> DescribeWindow(WindowHandle window) = 0;
  // The part of the plane all monitors cover.
  virtual PixelRect ScreenBounds() = 0;
  // The pixels of `rect`, which lies inside ScreenBounds(), read at once; false when they cannot
  // be read.
  virtual bool CaptureScreen(const PixelRect& rect, PixelImage& pixels) = 0;
  // The picture as the bytes of a PNG file; the empty text when it cannot be encoded.
  virtual std::string EncodePng(const PixelImage& pixels) = 0;
};

class ActionRecorder {
 public:
  // Borrows the desktop, which must outlive the recorder.
  explicit ActionRecorder(RecordingDesktop& desktop) : m_desktop(desktop) {}

  // Empties the result and starts the clocks. With `detailMoves`, every mouse move is written;
  // with `rememberClicks`, the move before each press becomes a move to a target picture.
  void Start(bool detailMoves, bool rememberClicks);
  // Hidden recording starts while the keys of its hotkey are still held: their releases before
  // any other event are dropped.
  void SwallowFirstReleases() { m_swallowFirstReleases = true; }

  // One event of the hook library: wParam and lParam of its mouse or keyboard message.
  void OnMouseMessage(unsigned message, std::intptr_t lParam);
  void OnKeyMessage(unsigned virtualKey, std::intptr_t lParam);

  // Tidies the lines when the recording stops: presses without a release, releases of the
  // modifiers that started it, the waits and presses at its end, and the moves before a pause.
  void Finish();

  const std::vector<std::string>& Lines() const { return m_lines; }
  const std::vector<RecWinEntry>& Entries() const { return m_entries; }
  // The pictures the target lines name ("Click1", "Click2", ... in their order).
  const std::vector<RobotImage>& Pictures() const { return m_pictures; }

 private:
  // Pixels read around the pointer, and the point they were read around.
  struct Capture {
    PixelRect m_area;
    PixelImage m_pixels;
    int m_x = 0;
    int m_y = 0;
    uint32_t m_time = 0;
  };

  // The pause since the last handled event; 0 for the very first event, which starts the clocks.
  uint32_t TakePause(uint32_t now);
  void OnMove(std::intptr_t lParam, uint32_t now, uint32_t pause);
  // A click or wheel turn: the pending move, the pause before it, then its line.
  void AppendMouseAction(uint32_t pause, const std::string& line);
  void OnKeyPress(unsigned virtualKey, const std::string& keyName, uint32_t pause);
  void OnKeyRelease(const std::string& keyName, uint32_t pause);
  void AppendWait(uint32_t pause, bool marked);
  // Writes the latest unwritten move unmarked, replacing the same move written with the mark.
  void FlushPendingMove();
  // Adds an entry when `window` differs from the last one recorded; the suffix naming the new
  // entry (" At Win [n]"), else the empty text.
  std::string IdentifyWindow(WindowHandle window);
  int WinIndexFor(const RecWinEntry& described) const;
  bool LastLineIsMove() const;
  // Reads the screen around a point the pointer reached, unless the latest capture is recent and
  // read around a point near enough.
  void CaptureOnArrival(int x, int y, uint32_t now);
  // The pixels around (x, y), clipped to the screen; nullopt when they cannot be read.
  std::optional<Capture> CaptureAround(int x, int y, uint32_t now);
  // Replaces the move line just written with a move to a picture of what lies under the pointer,
  // carrying `windowSuffix`; false (nothing changed) when there is no such line or no picture.
  bool AimAtPress(const std::string& windowSuffix);

  RecordingDesktop& m_desktop;
  std::vector<std::string> m_lines;
  std::vector<RecWinEntry> m_entries;
  std::vector<RobotImage> m_pictures;
  std::optional<Capture> m_capture;  // the latest, while clicks are remembered
  std::string m_pendingMove;
  bool m_firstEvent = true;
  bool m_swallowFirstReleases = false;
  bool m_detailMoves = false;
  bool m_rememberClicks = false;
  uint32_t m_lastEventTime = 0;
  uint32_t m_lastLineTime = 0;
  int m_pointerX = 0;  // where the latest move went
  int m_pointerY = 0;
  bool m_pointerKnown = false;  // whether a move was seen since the start
};
