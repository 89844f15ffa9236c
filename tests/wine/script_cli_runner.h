// Runs morvanta-script.exe from the bin folder with its standard output and error caught in
// files, for the tests of the command-line runner. Single-threaded use; the calling thread keeps
// taking its window messages while it waits, so a window of the test can receive what the script
// sends.
#pragma once

#include <windows.h>

#include <string>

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

inline HANDLE CreateOutput(const std::string& path) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

// Runs morvanta-script.exe with `arguments` and waits for it (one minute at most).
inline CliResult RunCli(const std::string& arguments) {
  constexpr DWORD kRunTimeoutMs = 60000;
  // Fresh files for every run: rewriting one file across runs lost the later runs' error text under Wine.
  static int runs = 0;
  std::string stem = TempFolder() + "cli_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++runs);
  std::string outPath = stem + "_out.txt", errPath = stem + "_err.txt";
  HANDLE out = CreateOutput(outPath), err = CreateOutput(errPath);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = out;
  startup.hStdError = err;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  std::string command = Quoted(driver::WindowsPath(MORVANTA_BIN_DIR "/morvanta-script.exe")) + " " + arguments;
  PROCESS_INFORMATION process{};
  CliResult result;
  if (CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
    auto ended = [&process] { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; };
    if (PollUntil(ended, kRunTimeoutMs)) GetExitCodeProcess(process.hProcess, &result.m_exitCode);
    else TerminateProcess(process.hProcess, 9998);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  CloseHandle(out);
  CloseHandle(err);
  result.m_out = driver::ReadWholeFile(outPath);
  result.m_err = driver::ReadWholeFile(errPath);
  DeleteFileA(outPath.c_str());
  DeleteFileA(errPath.c_str());
  return result;
}
