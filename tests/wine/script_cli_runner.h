// Runs morvanta-script.exe from the bin folder for the tests of the command-line runner, with what
// it writes caught. The calling thread keeps taking its window messages while it waits, so a window
// of the test can receive what the script sends; one run at a time.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

#include "driver/driver.h"
#include "wine/test_window.h"

struct CliResult {
  DWORD m_exitCode = 9999;
  std::string m_out;
  std::string m_err;
};

inline std::string TempFolder() {
  char buffer[MAX_PATH];
  GetTempPathA(MAX_PATH, buffer);
  return buffer;
}

// Writes a script into the temporary folder and gives its path.
inline std::string WriteScript(const std::string& name, const std::string& text) {
  std::string path = TempFolder() + name;
  driver::WriteWholeFile(path, text);
  return path;
}

inline std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// Runs morvanta-script.exe with `arguments` and waits for it (one minute at most; 9998 when it
// had to be ended).
inline CliResult RunCli(const std::string& arguments) {
  constexpr driver::Milliseconds kRunTimeout{60000};
  driver::ProgramRun run;
  std::atomic<bool> ended{false};
  std::thread runner([&] {
    run = driver::RunToEnd(driver::WindowsPath(MORVANTA_BIN_DIR "/morvanta-script.exe"), arguments,
                           kRunTimeout);
    ended = true;
  });
  PollUntil([&ended] { return ended.load(); }, static_cast<DWORD>(kRunTimeout.count()) + 10000);
  runner.join();
  return {run.m_exitCode.value_or(9998), run.m_out, run.m_err};
}
