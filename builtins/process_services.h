// ProcessSystem: what the run and process built-ins need of the operating system (starting
// programs, the process list, ending processes, priorities). Owned by the engine's
// ServiceRegistry, created on first use; tests put a fake in its place. Engine thread only. A
// StartedProgram owns the started process's handle and must not outlive the ProcessSystem.
// Windows build: process_win32.cpp; native runs: POSIX processes (process_headless.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace builtins {

struct ProcessEntry {
  uint32_t m_id = 0;
  std::string m_exeName;  // the executable's file name with its extension
};

// RUNASSET's credentials; the logon option is 0, 1 (with profile) or 2 (network only).
struct RunAsCredentials {
  std::string m_user;
  std::string m_domain;
  std::string m_password;
  int m_logonOption = 1;
};

struct StartRequest {
  std::string m_commandLine;
  std::string m_folder;  // "" for the current folder
  int m_showFlag = 1;
  const RunAsCredentials* m_credentials = nullptr;  // null: as this user
};

// A started program that RUNWAIT waits for.
class StartedProgram {
 public:
  virtual ~StartedProgram() = default;
  // True once the process has ended; `exitCode` then holds its exit code, whatever its value.
  virtual bool Ended(uint32_t& exitCode) = 0;
};

struct StartOutcome {
  bool m_started = false;
  uint32_t m_processId = 0;
  std::string m_errorText;                    // the system's text for a failure
  std::unique_ptr<StartedProgram> m_program;  // when asked to keep it
};

// PROCESSSETPRIORITY's classes 0 to 5.
enum class PriorityClass { kIdle, kBelowNormal, kNormal, kAboveNormal, kHigh, kRealtime };

class ProcessSystem {
 public:
  virtual ~ProcessSystem() = default;

  // Starts the command line; with `keep` the outcome holds the program for waiting.
  virtual StartOutcome Start(const StartRequest& request, bool keep) = 0;
  // The running processes; false when the list cannot be had.
  virtual bool List(std::vector<ProcessEntry>& processes) = 0;
  virtual bool Terminate(uint32_t id) = 0;
  virtual bool SetPriority(uint32_t id, PriorityClass priority) = 0;

  static std::unique_ptr<ProcessSystem> CreateDefault();
};

}  // namespace builtins
