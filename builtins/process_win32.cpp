// ProcessSystem for Windows: CreateProcessA (or CreateProcessWithLogonW with run-as credentials),
// the tool-help process snapshot, TerminateProcess and SetPriorityClass.
#include <windows.h>

#include <tlhelp32.h>

#include "builtins/process_services.h"
#include "base/wide_text_win32.h"

namespace builtins {

namespace {

// Indexed by PriorityClass, so the order must match the enum from kIdle to kRealtime.
constexpr DWORD kPriorityClasses[] = {IDLE_PRIORITY_CLASS,   BELOW_NORMAL_PRIORITY_CLASS,
                                      NORMAL_PRIORITY_CLASS, ABOVE_NORMAL_PRIORITY_CLASS,
                                      HIGH_PRIORITY_CLASS,   REALTIME_PRIORITY_CLASS};

// The system's text for an error code, without its line end.
std::string ErrorText(DWORD error) {
  char* text = nullptr;
  // With ALLOCATE_BUFFER the system allocates the text and stores its address through the pointer,
  // hence the cast of &text; it is freed with LocalFree below.
  DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  // Without system text the message becomes "Error 5." style; trailing CR and LF are then
  // stripped.
  std::string message = length ? std::string(text, length) : "Error " + std::to_string(error) + ".";
  if (text) LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
  return message;
}

class Win32Program : public StartedProgram {
 public:
  // Owns the process handle handed over by Start and closes it when destroyed.
  explicit Win32Program(HANDLE process) : m_process(process) {}
  ~Win32Program() override { CloseHandle(m_process); }
  bool Ended(uint32_t& exitCode) override {
    DWORD code = 0;
    // A zero timeout tests whether the process has ended without blocking; the exit code is read
    // only after it ends, so a real exit code of STILL_ACTIVE (259) is not mistaken for a running
    // program.
    if (WaitForSingleObject(m_process, 0) != WAIT_OBJECT_0 || !GetExitCodeProcess(m_process, &code))
      return false;
    exitCode = code;
    return true;
  }

 private:
  HANDLE m_process;
};

BOOL CreateAsUser(const StartRequest& request, PROCESS_INFORMATION& info) {
  // Called only when the request carries credentials.
  const RunAsCredentials& credentials = *request.m_credentials;
  // The ANSI texts are widened for the wide API; the command line lives in a writable wstring
  // because CreateProcessWithLogonW may write into that buffer.
  std::wstring commandLine = WideFromAnsi(request.m_commandLine),
               folder = WideFromAnsi(request.m_folder);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  // The show flag takes effect only because STARTF_USESHOWWINDOW is set.
  startup.wShowWindow = static_cast<WORD>(request.m_showFlag);
  // The logon option passes straight through as the logon flags, so 1 loads the profile and 2 uses
  // the credentials for the network only.
  return CreateProcessWithLogonW(
      WideFromAnsi(credentials.m_user).c_str(), WideFromAnsi(credentials.m_domain).c_str(),
      WideFromAnsi(credentials.m_password).c_str(), static_cast<DWORD>(credentials.m_logonOption),
      nullptr, &commandLine[0], 0, nullptr, folder.empty() ? nullptr : folder.c_str(), &startup,
      &info);
}

BOOL CreateAsThisUser(const StartRequest& request, PROCESS_INFORMATION& info) {
  // A copy is needed because CreateProcessA may modify its command-line buffer.
  std::string commandLine = request.m_commandLine;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(request.m_showFlag);
  // No handles are inherited; an empty folder becomes null so the child starts in the current
  // folder.
  return CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                        request.m_folder.empty() ? nullptr : request.m_folder.c_str(), &startup,
                        &info);
}

// Opens a process with the given rights, closes it when done.
class OpenedProcess {
 public:
  // OpenProcess gives null on failure, such as a missing id or refused rights; callers test Get()
  // first.
  OpenedProcess(uint32_t id, DWORD rights) : m_handle(OpenProcess(rights, FALSE, id)) {}
  ~OpenedProcess() {
    if (m_handle) CloseHandle(m_handle);
  }
  OpenedProcess(const OpenedProcess&) = delete;
  OpenedProcess& operator=(const OpenedProcess&) = delete;
  HANDLE Get() const { return m_handle; }

 private:
  HANDLE m_handle;
};

class Win32ProcessSystem : public ProcessSystem {
 public:
  StartOutcome Start(const StartRequest& request, bool keep) override {
    PROCESS_INFORMATION info{};
    StartOutcome outcome;
    if (!(request.m_credentials ? CreateAsUser(request, info) : CreateAsThisUser(request, info))) {
      // GetLastError is read right after the failed call, before any other call can change it.
      outcome.m_errorText = ErrorText(GetLastError());
      return outcome;
    }
    // The thread handle is never used and is closed at once; the process handle is kept only with
    // keep.
    CloseHandle(info.hThread);
    outcome.m_started = true;
    outcome.m_processId = info.dwProcessId;
    if (keep)
      outcome.m_program = std::make_unique<Win32Program>(info.hProcess);
    else
      CloseHandle(info.hProcess);
    return outcome;
  }

  bool List(std::vector<ProcessEntry>& processes) override {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return false;
    PROCESSENTRY32 entry{};
    // dwSize must be set before Process32First, or the walk fails at its first step.
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more;
         more = Process32Next(snapshot, &entry)) {
      // szExeFile holds only the file name, which FindProcess compares after NameOfPath.
      processes.push_back({entry.th32ProcessID, entry.szExeFile});
    }
    CloseHandle(snapshot);
    // An empty snapshot still counts as a listed, empty process list.
    return true;
  }

  bool Terminate(uint32_t id) override {
    OpenedProcess process(id, PROCESS_TERMINATE);
    // The ended process gets exit code 0.
    return process.Get() && TerminateProcess(process.Get(), 0);
  }

  bool SetPriority(uint32_t id, PriorityClass priority) override {
    OpenedProcess process(id, PROCESS_SET_INFORMATION);
    return process.Get() &&
           SetPriorityClass(process.Get(), kPriorityClasses[static_cast<int>(priority)]);
  }
};

}  // namespace

std::unique_ptr<ProcessSystem> ProcessSystem::CreateDefault() {
  return std::make_unique<Win32ProcessSystem>();
}

}  // namespace builtins
