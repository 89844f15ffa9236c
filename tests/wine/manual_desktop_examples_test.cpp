// The manual's examples that need the Windows desktop: each runs in this process on the program's
// Windows host, with the real window, input and file services, and must give what the manual
// says. The native manual_test runs all the others. A dialog that an example opens (a file or
// folder dialog) is cancelled after a second, as a person at the computer might.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "driver/driver.h"
#include "engine/host.h"
#include "manual/example_run.h"
#include "manual/manual_book.h"

namespace {

BOOL CALLBACK CancelOwnDialog(HWND window, LPARAM) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  char className[16] = {};
  GetClassNameA(window, className, sizeof className);
  if (process == GetCurrentProcessId() && IsWindowVisible(window) &&
      std::string(className) == "#32770") {
    PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
  }
  return TRUE;
}

// Cancels this process's dialogs once a second while it lives.
class DialogCanceller {
 public:
  DialogCanceller() : m_thread([this] { Run(); }) {}
  ~DialogCanceller() {
    m_stop = true;
    m_thread.join();
  }
  DialogCanceller(const DialogCanceller&) = delete;
  DialogCanceller& operator=(const DialogCanceller&) = delete;

 private:
  void Run() {
    while (!m_stop) {
      std::this_thread::sleep_for(std::chrono::seconds(1));
      EnumWindows(CancelOwnDialog, 0);
    }
  }

  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

BOOL CALLBACK EscapeVisibleMenu(HWND window, LPARAM found) {
  char className[16] = {};
  GetClassNameA(window, className, sizeof className);
  if (std::string(className) == "#32768" && IsWindowVisible(window)) {
    PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
    *reinterpret_cast<bool*>(found) = true;
  }
  return TRUE;
}

// Wine's desktop answers the taskbar's minimize-all command by opening its start menu, which holds
// the pointer until it closes: later tests could no longer move it. Closes any menu left open.
bool CloseMenusLeftOpen() {
  return driver::WaitUntil([] {
    bool found = false;
    EnumWindows(EscapeVisibleMenu, reinterpret_cast<LPARAM>(&found));
    return !found;
  });
}

// Programs that Wine starts on the examples' behalf (its desktop process, the shell's helpers) get
// this process's standard handles and may outlive the test, holding its output open. While the
// examples run, the standard handles point nowhere; the C library keeps writing where it did.
class StandardHandlesNowhere {
 public:
  StandardHandlesNowhere()
      : m_nowhere(CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                              nullptr)) {
    for (DWORD which : kHandles) {
      m_saved.push_back(GetStdHandle(which));
      SetStdHandle(which, m_nowhere);
    }
  }
  ~StandardHandlesNowhere() {
    for (size_t i = 0; i < m_saved.size(); ++i) SetStdHandle(kHandles[i], m_saved[i]);
    if (m_nowhere != INVALID_HANDLE_VALUE) CloseHandle(m_nowhere);
  }
  StandardHandlesNowhere(const StandardHandlesNowhere&) = delete;
  StandardHandlesNowhere& operator=(const StandardHandlesNowhere&) = delete;

 private:
  static constexpr DWORD kHandles[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  HANDLE m_nowhere;
  std::vector<HANDLE> m_saved;
};

TEST(ManualDesktopExamples, EveryDesktopExampleGivesWhatTheManualSays) {
  StandardHandlesNowhere quiet;
  std::vector<std::string> problems;
  const manual::Book book =
      manual::ReadBook(driver::WindowsPath(MORVANTA_SOURCE_DIR "/docs/manual"), problems);
  ASSERT_EQ(problems, std::vector<std::string>());
  std::unique_ptr<EngineHost> host = CreatePlatformHost(true);
  DialogCanceller canceller;
  int ran = 0;
  for (const manual::DocPage& page : book.m_pages) {
    for (const manual::PageExample& example : manual::ExamplesOf(page)) {
      if (!example.m_example->m_desktop) continue;
      ++ran;
      const std::string difference = manual::RunExample(*example.m_example, *host);
      EXPECT_EQ(difference, "") << page.m_id << ".txt:" << example.m_example->m_sourceLine << " ("
                                << example.m_entry << ") gave instead:\n"
                                << difference;
      EXPECT_TRUE(CloseMenusLeftOpen()) << page.m_id << ".txt:" << example.m_example->m_sourceLine;
    }
  }
  EXPECT_GT(ran, 0);
  EXPECT_TRUE(driver::ParkPointerSettled()) << "the examples left the pointer held";
}

}  // namespace
