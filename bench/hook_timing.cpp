// The recording hook's cost to the user's input: automation.dll's hooks installed for a window of
// this program whose thread handles each event as the recorder does (remembering what is clicked:
// the screen read around the pointer as it arrives, a PNG kept at each press), while another
// thread injects mouse moves and clicks with SendInput. A low-level hook holds each event until
// its callback returns on the hook thread, so the time SendInput takes bounds the callback's; the
// same events without the hooks give what the system itself takes. Prints the median and 99th
// percentile of that time in microseconds: without hooks, and with them without and with the
// pictures. Run from the folder that holds automation.dll (bench/hook_timing).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

#include "bench/precise_clock_win32.h"
#include "recorder/action_recorder.h"
#include "recorder/hook/hook_messages.h"
#include "recorder/hook_library_win32.h"
#include "recorder/recording_screen_win32.h"

namespace {

constexpr int kEvents = 3000;
constexpr int kClickEvery = 20;  // one press and release after this many moves
constexpr int kStep = 16;        // pixels between moves: each one reads the screen again
constexpr RECT kWindow = {100, 100, 500, 400};
constexpr RECT kArea = {120, 160, 480, 380};  // the moves and clicks: inside the client area
constexpr char kClassName[] = "MorvantaHookTiming";

// The recorder's desktop for a window that is no toolbar and records no window.
class BenchDesktop : public RecordingDesktop {
 public:
  uint32_t TickMs() override { return GetTickCount(); }
  bool IsToolbarWindow(WindowHandle) override { return false; }
  bool ToolbarIsForeground() override { return false; }
  WindowHandle ForegroundWindow() override { return nullptr; }
  std::optional<RecWinEntry> DescribeWindow(WindowHandle) override { return std::nullopt; }
  PixelRect ScreenBounds() override { return m_screen.Bounds(); }
  bool CaptureScreen(const PixelRect& rect, PixelImage& pixels) override {
    return m_screen.Capture(rect, pixels);
  }
  std::string EncodePng(const PixelImage& pixels) override { return m_screen.EncodePng(pixels); }

 private:
  RecordingScreen m_screen;
};

BenchDesktop g_desktop;
ActionRecorder g_recorder(g_desktop);

LRESULT CALLBACK BenchWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kMouseEventMessage) {
    g_recorder.OnMouseMessage(static_cast<unsigned>(wParam), lParam);
    return 0;
  }
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(window, message, wParam, lParam);
}

INPUT MouseInput(DWORD flags, int x = 0, int y = 0) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  if (flags & MOUSEEVENTF_MOVE) {
    // Absolute coordinates span the primary screen as 0..65535.
    input.mi.dx = MulDiv(x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  }
  return input;
}

// The microseconds each SendInput of the run took.
std::vector<double> InjectEvents(HWND window) {
  std::vector<double> times;
  times.reserve(kEvents);
  const int columns = (kArea.right - kArea.left) / kStep;
  const int rows = (kArea.bottom - kArea.top) / kStep;
  for (int i = 0; static_cast<int>(times.size()) < kEvents; ++i) {
    std::vector<INPUT> inputs;
    if (i % (kClickEvery + 2) == kClickEvery) {
      inputs.push_back(MouseInput(MOUSEEVENTF_LEFTDOWN));
    } else if (i % (kClickEvery + 2) == kClickEvery + 1) {
      inputs.push_back(MouseInput(MOUSEEVENTF_LEFTUP));
    } else {
      const int x = kArea.left + (i % columns) * kStep;
      const int y = kArea.top + (i / columns % rows) * kStep;
      inputs.push_back(MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, x, y));
    }
    const double start = NowMicroseconds();
    SendInput(1, inputs.data(), sizeof(INPUT));
    times.push_back(NowMicroseconds() - start);
  }
  PostMessageA(window, WM_CLOSE, 0, 0);
  return times;
}

double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
  return values[at];
}

enum class Hooks { kNone, kRecording, kRememberingClicks };

// One run of the events, with the hooks installed unless `hooks` is kNone; false when the library
// or window is missing.
bool TimeRun(HINSTANCE instance, Hooks hooks, const char* label) {
  HWND window = CreateWindowExA(0, kClassName, "Hook timing", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                kWindow.left, kWindow.top, kWindow.right - kWindow.left,
                                kWindow.bottom - kWindow.top, nullptr, nullptr, instance, nullptr);
  HookLibrary hook;
  if (window == nullptr || !hook.Load()) {
    std::fprintf(stderr, "%s\n", window == nullptr ? "no window" : "no automation.dll");
    return false;
  }
  g_recorder.Start(false, hooks == Hooks::kRememberingClicks);
  if (hooks != Hooks::kNone) hook.InstallHook(window);
  std::vector<double> times;
  std::thread sender([&] { times = InjectEvents(window); });
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  sender.join();
  hook.Unload();
  std::printf("%-28s %8.0f %8.0f %8zu\n", label, Percentile(times, 0.5), Percentile(times, 0.99),
              g_recorder.Pictures().size());
  return true;
}

}  // namespace

int main() {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = BenchWindowProc;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = kClassName;
  RegisterClassA(&windowClass);
  std::printf("%d events (a click after every %d moves), SendInput time in microseconds\n", kEvents,
              kClickEvery);
  std::printf("%-28s %8s %8s %8s\n", "", "median", "p99", "pictures");
  const bool ran = TimeRun(instance, Hooks::kNone, "no hook (Wine's own cost)") &&
                   TimeRun(instance, Hooks::kRecording, "recording") &&
                   TimeRun(instance, Hooks::kRememberingClicks, "remembering clicks");
  return ran ? 0 : 1;
}
