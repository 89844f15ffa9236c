// morvanta-driver: the test driver's calls from the command line, for scripts and manual use.
// Prints its result on standard output; exit status 0 on success, 1 on failure, 2 on bad usage.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "driver.h"

namespace {

using Arguments = std::vector<std::string>;

// strtoull with base 0 reads decimal, "0x" hex and leading-zero octal, so "0x1F" gives 31 and
// "017" gives 15; text that is not a number gives 0, and no error is reported.
unsigned long long Number(const std::string& text) {
  return std::strtoull(text.c_str(), nullptr, 0);
}

// Turns a number typed on the command line back into a handle, so a value printed by PrintWindow,
// such as 0x1a2b, can be passed to a later command.
HWND WindowArg(const std::string& text) {
  return reinterpret_cast<HWND>(static_cast<uintptr_t>(Number(text)));
}

// The time-out is optional and comes at a fixed index for each command; for "wait-exit 1234 500",
// index 1 gives 500 ms, and when that argument is absent kDefaultTimeout is used.
driver::Milliseconds TimeoutArg(const Arguments& args, size_t index) {
  return index < args.size() ? driver::Milliseconds(Number(args[index])) : driver::kDefaultTimeout;
}

// A null handle means nothing was found: exit 1 and print nothing. Otherwise the handle is printed
// in hex so it can be read back through WindowArg.
int PrintWindow(HWND window) {
  if (window == nullptr) return 1;
  std::printf("0x%llx\n", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(window)));
  return 0;
}

int PrintText(const std::string& text) {
  std::printf("%s\n", text.c_str());
  return 0;
}

// args[0] is the program and the rest are joined with single spaces, so "start /bin/a.exe x y"
// passes "x y". An argument that itself holds spaces loses its boundaries.
int Start(const Arguments& args) {
  std::string arguments;
  for (size_t i = 1; i < args.size(); ++i) arguments += (i > 1 ? " " : "") + args[i];
  driver::Process process = driver::Process::Start(driver::WindowsPath(args[0]), arguments);
  if (!process.Valid()) return 1;
  std::printf("%lu\n", process.Id());
  // Release closes the handle without ending the process. Otherwise the Process destructor would
  // terminate the program it just started, because it is still running.
  process.Release();
  return 0;
}

int WaitWindow(const Arguments& args) {
  // A missing CLASS becomes an empty string, which Matches treats as any class. Process id 0
  // matches any process, and false lets hidden windows match too.
  driver::WindowQuery query{args[0], args.size() > 1 ? args[1] : "", 0, false};
  return PrintWindow(driver::WaitForWindow(query, TimeoutArg(args, 2)));
}

int WaitText(const Arguments& args) {
  // Prints the top-level window of PID that has a child control whose text equals TEXT exactly,
  // not the control itself.
  return PrintWindow(driver::WaitForWindowShowing(static_cast<DWORD>(Number(args[0])), args[1],
                                                  TimeoutArg(args, 2)));
}

int Child(const Arguments& args) {
  return PrintWindow(driver::FindChildByClass(WindowArg(args[0]), args[1]));
}

// Always exits 0, even when the text is empty because the handle is stale or the window hung.
int Text(const Arguments& args) { return PrintText(driver::WindowText(WindowArg(args[0]))); }

// ID is the dialog control id, which GetDlgItem turns into the control whose text is read.
int ControlText(const Arguments& args) {
  return PrintText(driver::ControlText(WindowArg(args[0]), static_cast<int>(Number(args[1]))));
}

int Send(const Arguments& args) {
  // The message goes through SendMessageTimeout with the default time-out. It fails with exit 1
  // when the window does not answer in time, rather than blocking the driver.
  auto result =
      driver::Send(WindowArg(args[0]), static_cast<UINT>(Number(args[1])),
                   static_cast<WPARAM>(Number(args[2])), static_cast<LPARAM>(Number(args[3])));
  if (!result) return 1;
  // LRESULT is printed as a signed value, so a result of -1 prints as -1 and not as a large
  // unsigned number.
  std::printf("%lld\n", static_cast<long long>(*result));
  return 0;
}

// A post only queues the message, so exit 0 says nothing about whether the window handled it.
int Post(const Arguments& args) {
  return driver::Post(WindowArg(args[0]), static_cast<UINT>(Number(args[1])),
                      static_cast<WPARAM>(Number(args[2])), static_cast<LPARAM>(Number(args[3])))
             ? 0
             : 1;
}

// Posts the WM_COMMAND notification that a click on the button would send; it does not move the
// pointer.
int Press(const Arguments& args) {
  return driver::PressButton(WindowArg(args[0]), static_cast<int>(Number(args[1]))) ? 0 : 1;
}

// Sends one down and one up event for the virtual key to whatever window has focus.
int Key(const Arguments& args) {
  return driver::PressKey(static_cast<WORD>(Number(args[0]))) ? 0 : 1;
}

// X and Y are screen coordinates.
int Click(const Arguments& args) {
  return driver::ClickAt(static_cast<int>(Number(args[0])), static_cast<int>(Number(args[1]))) ? 0
                                                                                               : 1;
}

int Cursor(const Arguments&) {
  POINT point = driver::CursorPosition();
  std::printf("%ld %ld\n", point.x, point.y);
  return 0;
}

// GetClientRect gives the client area with its own origin at 0,0, so right and bottom are its
// width and height. ClientToScreen gives the screen origin. For an origin of (100, 200) and a 300
// by 150 client area, this prints "100 200 400 350".
int ClientRect(const Arguments& args) {
  HWND window = WindowArg(args[0]);
  RECT rect = {};
  POINT origin = {0, 0};
  if (!GetClientRect(window, &rect) || !ClientToScreen(window, &origin)) return 1;
  std::printf("%ld %ld %ld %ld\n", origin.x, origin.y, origin.x + rect.right,
              origin.y + rect.bottom);
  return 0;
}

// PixelAt packs red into the high byte, so %06x prints RRGGBB; pure red prints ff0000.
int Pixel(const Arguments& args) {
  std::printf("%06x\n", driver::PixelAt(static_cast<int>(Number(args[0])),
                                        static_cast<int>(Number(args[1]))));
  return 0;
}

// When no process has that id, or it cannot be opened, the handle is null and WaitForExit returns
// nothing, so the result is exit 1.
int WaitExit(const Arguments& args) {
  driver::Process process = driver::Process::Open(static_cast<DWORD>(Number(args[0])));
  auto code = process.WaitForExit(TimeoutArg(args, 1));
  // Release must come before the early return, or the destructor would terminate a process that is
  // still running after the time-out.
  process.Release();  // opened, not started here: never end it
  if (!code) return 1;
  std::printf("%lu\n", *code);
  return 0;
}

// Every argument is a key; the pointer is parked before the chord is sent.
int Chord(const Arguments& args) {
  std::vector<WORD> keys;
  for (const std::string& key : args) keys.push_back(static_cast<WORD>(Number(key)));
  return driver::PressChord(keys) ? 0 : 1;
}

int Screenshot(const Arguments& args) { return driver::SaveScreenshot(args[0]) ? 0 : 1; }

// m_minArgs counts only the arguments after the command name. Extra arguments are ignored by every
// command except start and chord.
struct Command {
  const char* m_name;
  size_t m_minArgs;
  int (*m_run)(const Arguments&);
  const char* m_usage;
};

// The table is searched linearly by exact name, and its order is also the order Usage prints.
const Command kCommands[] = {
    {"start", 1, Start, "start PROGRAM [ARGUMENTS...]   prints the process id"},
    {"wait-window", 1, WaitWindow, "wait-window TITLE [CLASS] [TIMEOUT-MS]   prints the window"},
    {"wait-text", 2, WaitText, "wait-text PID TEXT [TIMEOUT-MS]   a window of PID showing TEXT"},
    {"child", 2, Child, "child HWND CLASS   prints the first child window of that class"},
    {"text", 1, Text, "text HWND"},
    {"control-text", 2, ControlText, "control-text HWND ID"},
    {"send", 4, Send, "send HWND MESSAGE WPARAM LPARAM   prints the result"},
    {"post", 4, Post, "post HWND MESSAGE WPARAM LPARAM"},
    {"press", 2, Press, "press HWND BUTTON-ID"},
    {"key", 1, Key, "key VIRTUAL-KEY"},
    {"chord", 1, Chord, "chord VIRTUAL-KEY...   pressed in order, released in reverse"},
    {"click", 2, Click, "click X Y"},
    {"cursor", 0, Cursor, "cursor   prints X Y"},
    {"pixel", 2, Pixel, "pixel X Y   prints RRGGBB"},
    {"screenshot", 1, Screenshot, "screenshot FILE   the screen as a bitmap file"},
    {"client-rect", 1, ClientRect,
     "client-rect HWND   the client area on the screen: LEFT TOP RIGHT BOTTOM"},
    {"wait-exit", 1, WaitExit, "wait-exit PID [TIMEOUT-MS]   prints the exit code"},
};

// Usage goes to standard error and returns 2, the bad-usage status, whichever way it was reached.
int Usage() {
  std::fprintf(stderr, "usage: morvanta-driver COMMAND [ARGUMENTS]; numbers may be hex (0x...)\n");
  for (const Command& command : kCommands) std::fprintf(stderr, "  %s\n", command.m_usage);
  return 2;
}

}  // namespace

// argv[1] is the command, and args holds only what follows it. A missing command, an unknown name
// or too few arguments all end in Usage.
int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  Arguments args(argv + 2, argv + argc);
  for (const Command& command : kCommands) {
    if (command.m_name != std::string(argv[1])) continue;
    return args.size() < command.m_minArgs ? Usage() : command.m_run(args);
  }
  return Usage();
}
