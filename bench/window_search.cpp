// The cost of the window search: WINEXISTS by exact title with 50 top-level windows of another
// program open, and the same search with a text to find among the 50 controls of one window,
// asked of each control (text match mode 1) and read from the system (mode 2). Prints the median
// and 95th-percentile microseconds per call. The windows live in a second copy of this program,
// as a searched program's windows would.
//
//   window_search            measure
//   window_search --windows  (the copy that shows the windows until it is closed)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/precise_clock_win32.h"
#include "builtins/table.h"
#include "builtins/window.h"
#include "engine/headless_host.h"
#include "engine/script_engine.h"
#include "runner/script_source.h"

namespace {

constexpr int kTopLevelWindows = 50;
constexpr int kControls = 50;
constexpr int kCalls = 300;
const char kClassName[] = "MorvantaBenchWindow";
const char kControlsTitle[] = "Bench controls";

std::string TopLevelTitle(int i) { return "Bench window " + std::to_string(i); }
std::string ControlText(int i) { return "control text " + std::to_string(i); }

int ShowWindows() {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = kClassName;
  RegisterClassA(&windowClass);
  for (int i = 1; i <= kTopLevelWindows - 1; ++i) {
    CreateWindowExA(0, kClassName, TopLevelTitle(i).c_str(), WS_OVERLAPPED, 0, 0, 200, 100, nullptr,
                    nullptr, windowClass.hInstance, nullptr);
  }
  HWND controls = CreateWindowExA(0, kClassName, kControlsTitle, WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  0, 0, 600, 500, nullptr, nullptr, windowClass.hInstance, nullptr);
  for (int i = 1; i <= kControls; ++i) {
    CreateWindowExA(0, "STATIC", ControlText(i).c_str(), WS_CHILD | WS_VISIBLE, (i % 5) * 110,
                    (i / 5) * 30, 100, 24, controls, nullptr, windowClass.hInstance, nullptr);
  }
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  return 0;
}

struct Bench {
  HeadlessHost m_host{HeadlessHost::Clock::kReal, true};
  ScriptSource m_source{std::vector<std::string>{}};
  ScriptEngine m_engine{m_source, m_host, BuiltinFunctions()};

  // Times WINEXISTS(title, text) under the given match modes; every call must find the window.
  void Measure(const char* what, int titleMode, int textMode, const std::string& title,
               const std::string& text) {
    m_engine.Options().m_winTitleMatchMode = titleMode;
    m_engine.Options().m_winTextMatchMode = textMode;
    ArgList args({Variant::FromString(title), Variant::FromString(text)});
    std::vector<double> micros;
    for (int i = 0; i < kCalls; ++i) {
      Variant result;
      double start = NowMicroseconds();
      builtins::WinExists(m_engine, args, result);
      micros.push_back(NowMicroseconds() - start);
      if (result.AsInt() != 1) {
        std::printf("| %-44s | not found |\n", what);
        return;
      }
    }
    std::sort(micros.begin(), micros.end());
    std::printf("| %-44s | %10.1f | %10.1f |\n", what, micros[micros.size() / 2],
                micros[micros.size() * 95 / 100]);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--windows") return ShowWindows();
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string commandLine = "\"" + std::string(self) + "\" --windows";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    std::printf("cannot start the window program\n");
    return 1;
  }
  for (int i = 0; i < 500 && !FindWindowA(kClassName, kControlsTitle); ++i) Sleep(20);
  Sleep(500);  // the controls too

  Bench bench;
  std::printf("| %-44s | %10s | %10s |\n", "WINEXISTS (microseconds per call)", "median", "p95");
  std::printf("|----------------------------------------------|------------|------------|\n");
  bench.Measure("exact title, 50 top-level windows", 3, 1, TopLevelTitle(1), "");
  bench.Measure("exact title + text, 50 controls, mode 1", 3, 1, kControlsTitle,
                ControlText(kControls));
  bench.Measure("exact title + text, 50 controls, mode 2", 3, 2, kControlsTitle,
                ControlText(kControls));

  TerminateProcess(process.hProcess, 0);
  WaitForSingleObject(process.hProcess, 5000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return 0;
}
