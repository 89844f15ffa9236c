// The test driver: starts the program in a sandbox, finds its windows, reads their text, sends
// messages and synthetic input, reads the screen and waits for exit. Every wait polls with a
// deadline. Used by the end-to-end tests and by morvanta-driver.exe; single-threaded use.
#pragma once

#include <windows.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace driver {

using Milliseconds = std::chrono::milliseconds;
constexpr Milliseconds kDefaultTimeout{20000};

// Polls `condition` until it holds or the timeout passes; reports whether it held.
template <class Condition>
bool WaitUntil(Condition condition, Milliseconds timeout = kDefaultTimeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    Sleep(20);
  }
}

// A Windows path for a path given in Unix form (as the build passes them), through drive Z:.
std::string WindowsPath(const std::string& path);

// A whole file's bytes; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);
// Writes `contents` as the whole file; false when it cannot be written.
bool WriteWholeFile(const std::string& path, const std::string& contents);
bool FileExists(const std::string& path);

// A new, empty folder in the temporary folder, removed with everything in it when the object dies.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  bool Ready() const { return !m_folder.empty(); }
  const std::string& Path() const { return m_folder; }
  std::string PathOf(const std::string& name) const { return m_folder + "\\" + name; }

 private:
  std::string m_folder;
};

// A temporary copy of the bin folder's programs with an empty "script" folder beside them;
// removed, with everything in it, when the object dies.
class Sandbox {
 public:
  Sandbox(const std::string& binFolder, const std::vector<std::string>& programs);
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  bool Ready() const { return m_ready; }
  const std::string& Folder() const { return m_folder; }
  std::string ScriptFolder() const { return m_folder + "\\script"; }
  std::string PathOf(const std::string& name) const { return m_folder + "\\" + name; }
  // Writes a file into the script folder; false when it cannot be written.
  bool WriteScriptFile(const std::string& name, const std::string& contents) const;
  std::string ReadScriptFile(const std::string& name) const;

 private:
  std::string m_folder;
  bool m_ready = false;
};

// What a program run to its end left: its exit code (nullopt when it did not end in time and was
// ended) and what it wrote to standard output and standard error.
struct ProgramRun {
  std::optional<DWORD> m_exitCode;
  std::string m_out;
  std::string m_err;
};
// Runs `program` with the command line `"program" arguments` and waits for its end.
ProgramRun RunToEnd(const std::string& program, const std::string& arguments,
                    Milliseconds timeout = kDefaultTimeout);

// A started or opened process. The destructor ends it if it still runs, so a failed test never
// leaves a program behind.
class Process {
 public:
  // Starts `program` with the command line `"program" arguments`, in the program's folder.
  static Process Start(const std::string& program, const std::string& arguments);
  static Process Open(DWORD processId);
  Process(Process&& other) noexcept;
  Process& operator=(Process&&) = delete;
  ~Process();

  bool Valid() const { return m_handle != nullptr; }
  DWORD Id() const { return m_id; }
  bool IsRunning() const;
  // The exit code once the process has ended, nullopt if it still runs at the deadline.
  std::optional<DWORD> WaitForExit(Milliseconds timeout = kDefaultTimeout) const;
  // Lets the process run on after this object dies.
  void Release();

 private:
  friend ProgramRun RunToEnd(const std::string&, const std::string&, Milliseconds);
  Process(HANDLE handle, DWORD id) : m_handle(handle), m_id(id) {}
  HANDLE m_handle = nullptr;
  DWORD m_id = 0;
};

// What a top-level window must match: empty texts and a zero process id match anything.
struct WindowQuery {
  std::string m_title;
  std::string m_className;
  DWORD m_processId = 0;
  bool m_visibleOnly = false;
};

HWND FindTopWindow(const WindowQuery& query);
HWND WaitForWindow(const WindowQuery& query, Milliseconds timeout = kDefaultTimeout);
// A top-level window of the process with a child control showing exactly `text` (a message box).
HWND FindWindowShowing(DWORD processId, const std::string& text);
HWND WaitForWindowShowing(DWORD processId, const std::string& text,
                          Milliseconds timeout = kDefaultTimeout);
HWND FindChildByClass(HWND parent, const std::string& className);
// The child dialog, at any depth below `parent`, that holds a control with the identifier: one
// page among several whose controls share identifiers.
HWND FindDialogHolding(HWND parent, int controlId);
// The screen point at the middle of a window.
POINT CentreOf(HWND window);

std::string WindowText(HWND window);
// The control that has the keyboard focus in the thread of `window`; nullptr when none has.
HWND FocusedWindow(HWND window);
std::string ControlText(HWND dialog, int controlId);
bool IsShown(HWND window);
bool WaitForShown(HWND window, bool shown, Milliseconds timeout = kDefaultTimeout);

// A top-level window of the test process, with its own thread and message loop so that it
// answers while the test waits: a program under test can find, activate, move and click it. It
// counts the left clicks in its client area, keeps where the last one landed and the characters
// typed into it. Closed and its thread ended when the object dies; its counters may be read from
// the test's thread.
class TargetWindow {
 public:
  TargetWindow(const std::string& title, const RECT& rect);
  ~TargetWindow();
  TargetWindow(const TargetWindow&) = delete;
  TargetWindow& operator=(const TargetWindow&) = delete;

  HWND Handle() const { return m_window; }
  bool IsOpen() const { return m_window != nullptr; }
  int Clicks() const { return m_clicks; }
  // The screen point of the last left click; {-1, -1} before the first.
  POINT LastClick() const { return {m_lastClickX, m_lastClickY}; }
  std::string Typed() const;
  RECT Rect() const;
  void Close();

 private:
  void Serve(const std::string& title, const RECT& rect, HANDLE created);
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  std::atomic<HWND> m_window{nullptr};
  std::atomic<int> m_clicks{0};
  std::atomic<LONG> m_lastClickX{-1};
  std::atomic<LONG> m_lastClickY{-1};
  mutable std::mutex m_typedMutex;
  std::string m_typed;
  std::thread m_thread;
};

// Memory in another process, for messages that carry pointers (list views, the folder browser)
// to reach it. Freed when the object dies.
class RemoteMemory {
 public:
  static constexpr SIZE_T kSize = 4096;
  explicit RemoteMemory(DWORD processId);
  ~RemoteMemory();
  RemoteMemory(const RemoteMemory&) = delete;
  RemoteMemory& operator=(const RemoteMemory&) = delete;

  bool Valid() const { return m_memory != nullptr; }
  // The address in the other process of the byte at `offset`.
  LPARAM At(SIZE_T offset = 0) const { return reinterpret_cast<LPARAM>(m_memory + offset); }
  bool Write(const void* data, SIZE_T size, SIZE_T offset = 0);
  bool Read(void* data, SIZE_T size, SIZE_T offset = 0) const;

 private:
  HANDLE m_process = nullptr;
  char* m_memory = nullptr;
};

// A report-style list view of another process: its rows, their texts and check boxes.
class ListView {
 public:
  ListView(HWND list, DWORD processId) : m_list(list), m_memory(processId) {}

  int RowCount() const;
  std::string Text(int row, int column);
  // The first row whose `column` shows `text`; -1 when none does.
  int RowOf(const std::string& text, int column = 1);
  bool IsTicked(int row) const;
  bool SetState(int row, UINT state, UINT mask);
  // The screen point at the middle of the row's check box; nullopt when the row has none.
  std::optional<POINT> CheckBoxPoint(int row);

 private:
  HWND m_list;
  RemoteMemory m_memory;
};

// Sends with a time-out, so a hung target cannot hang the test; nullopt when it did not answer.
std::optional<LRESULT> Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                            Milliseconds timeout = kDefaultTimeout);
bool Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Presses a dialog's button the way a click does: posts its command.
bool PressButton(HWND dialog, int buttonId);

// Synthetic input through SendInput: a key pressed and released, a left click at a screen point.
bool PressKey(WORD virtualKey);
// Presses the keys in order and releases them in reverse order: a chord such as Ctrl+Shift+F7.
// The pointer is parked first (below), so that a window appearing meanwhile cannot lift the
// chord's modifiers.
bool PressChord(const std::vector<WORD>& virtualKeys);
// Presses the chord again each second until `condition` holds or the timeout passes. Only for
// keys that may harmlessly be pressed twice, such as the start key of a robot whose run ignores
// further presses of it.
template <class Condition>
bool PressChordUntil(const std::vector<WORD>& virtualKeys, Condition condition,
                     Milliseconds timeout = kDefaultTimeout) {
  return WaitUntil(
      [&] { return PressChord(virtualKeys) && WaitUntil(condition, Milliseconds(1000)); }, timeout);
}
// The chord with the pointer held at a screen point, for hotkeys that read the pointer. Only where
// no window appears under that point meanwhile (see ParkPointer).
bool PressChordAt(int x, int y, const std::vector<WORD>& virtualKeys);
// Moves the pointer to the screen's bottom-right corner, where no window of the program appears.
// Wine's X11 driver takes the key state from the X server whenever the pointer enters one of its
// windows (a window appearing under it is enough); the X server knows nothing of keys sent with
// SendInput, so a modifier held by a chord would be released before the chord's last key.
bool ParkPointer();
// Moves the pointer to a screen point and waits until the X server has it there too. Wine answers
// GetCursorPos from the X server once its own position is 100 ms old, so only a later read tells.
// Until then a Wine window that sees the pointer may hand an older place back to the system, where
// a later click or a hotkey that reads the pointer lands; a pointer held by a menu left open never
// gets there.
bool MovePointerSettled(int x, int y);
// MovePointerSettled to where ParkPointer puts it.
bool ParkPointerSettled();
bool ClickAt(int x, int y);
// One key pressed or released, for keys held across other input.
bool SendKey(WORD virtualKey, bool up);
// Presses the left button at one point, moves to the other in steps and lets go there.
bool DragFromTo(int fromX, int fromY, int toX, int toY);
POINT CursorPosition();
// The screen's colour at a point, as 0xRRGGBB.
unsigned PixelAt(int x, int y);
// The whole screen as a 24-bit bitmap file, for looking at a failure; false when not written.
bool SaveScreenshot(const std::string& path);

}  // namespace driver
