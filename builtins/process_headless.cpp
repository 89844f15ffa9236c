// ProcessSystem for native runs: programs start through /bin/sh in the asked folder, the process
// list comes from /proc, and priorities map to nice values. Programs started without waiting are
// reaped on later calls, so they leave no zombies behind.
#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "builtins/process_services.h"

namespace builtins {

namespace {

// Nice values indexed by PriorityClass: idle maps to 19, normal to 0, realtime to -20; values
// below 0 usually need privilege, and setpriority then fails.
constexpr int kNiceValues[] = {19, 10, 0, -5, -10, -20};

class PosixProgram : public StartedProgram {
 public:
  explicit PosixProgram(pid_t id) : m_id(id) {}
  bool Ended(uint32_t& exitCode) override {
    int status = 0;
    // WNOHANG makes waitpid return 0 while the child runs; any other result, including -1 for a
    // child already reaped, counts as not ended.
    if (waitpid(m_id, &status, WNOHANG) != m_id) return false;
    // A child killed by a signal reports 128 plus the signal number, as shells do; SIGKILL (9)
    // gives 137.
    exitCode = WIFEXITED(status) ? static_cast<uint32_t>(WEXITSTATUS(status))
                                 : 128u + static_cast<uint32_t>(WTERMSIG(status));
    return true;
  }

 private:
  pid_t m_id;
};

std::string ExecutableName(const std::string& id) {
  std::error_code error;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/" + id + "/exe", error);
  if (!error) return exe.filename().string();
  // When the exe link cannot be read, the comm file supplies the name instead; both failing yields
  // an empty name.
  std::string name;
  std::getline(std::ifstream("/proc/" + id + "/comm"), name);
  return name;
}

class PosixProcessSystem : public ProcessSystem {
 public:
  StartOutcome Start(const StartRequest& request, bool keep) override {
    // Reap runs first so that unwaited children that have ended are collected on every Start.
    Reap();
    StartOutcome outcome;
    struct stat folder {};
    // The folder is checked in the parent so a missing folder yields error text instead of a child
    // that exits with 127.
    if (!request.m_folder.empty() &&
        (stat(request.m_folder.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode))) {
      outcome.m_errorText = "The folder does not exist.";
      return outcome;
    }
    pid_t id = fork();
    if (id < 0) {
      outcome.m_errorText = std::strerror(errno);
      return outcome;
    }
    if (id == 0) {
      // In the child only chdir, execl and _exit run; 127 is the exit code for a failed chdir or
      // exec.
      if (!request.m_folder.empty() && chdir(request.m_folder.c_str()) != 0) _exit(127);
      execl("/bin/sh", "sh", "-c", request.m_commandLine.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    outcome.m_started = true;
    outcome.m_processId = static_cast<uint32_t>(id);
    // With keep, PosixProgram's waitpid reaps the child; otherwise its pid is queued for Reap.
    if (keep)
      outcome.m_program = std::make_unique<PosixProgram>(id);
    else
      m_unwaited.push_back(id);
    return outcome;
  }

  bool List(std::vector<ProcessEntry>& processes) override {
    Reap();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
      std::string id = entry.path().filename().string();
      // Only all-digit /proc entries are processes; names such as "self" are skipped.
      if (id.find_first_not_of("0123456789") != std::string::npos) continue;
      processes.push_back({static_cast<uint32_t>(std::stoul(id)), ExecutableName(id)});
    }
    // An error opening or walking /proc gives false; entries already pushed stay in the vector.
    return !error;
  }

  bool Terminate(uint32_t id) override { return kill(static_cast<pid_t>(id), SIGKILL) == 0; }

  bool SetPriority(uint32_t id, PriorityClass priority) override {
    return setpriority(PRIO_PROCESS, static_cast<id_t>(id),
                       kNiceValues[static_cast<int>(priority)]) == 0;
  }

 private:
  void Reap() {
    for (auto it = m_unwaited.begin(); it != m_unwaited.end();) {
      // waitpid returns 0 for a child still running, so it is kept; a reaped child or an error
      // drops the pid.
      it = waitpid(*it, nullptr, WNOHANG) == 0 ? it + 1 : m_unwaited.erase(it);
    }
  }

  std::vector<pid_t> m_unwaited;
};

}  // namespace

std::unique_ptr<ProcessSystem> ProcessSystem::CreateDefault() {
  return std::make_unique<PosixProcessSystem>();
}

}  // namespace builtins
#endif
