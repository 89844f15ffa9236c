// Started and opened processes, ended by their owner's destructor unless released.
#include <vector>

#include "driver.h"

namespace driver {

namespace {

// The destructor waits at most this long after terminating a process.
constexpr DWORD kEndWaitMs = 5000;

// The handle is inheritable so the child can receive it as its standard output or error;
// CreateProcessA passes TRUE for inheritance below.
HANDLE CreateInheritedOutput(const std::string& path) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

// Fresh output files for every run: rewriting one file across runs lost the later runs' error
// text under Wine.
ProgramRun RunToEnd(const std::string& program, const std::string& arguments,
                    Milliseconds timeout) {
  // The folder and both files are removed when RunToEnd returns, after their contents have been
  // read.
  TemporaryFolder folder;
  std::string outPath = folder.PathOf("out.txt"), errPath = folder.PathOf("err.txt");
  HANDLE out = CreateInheritedOutput(outPath), err = CreateInheritedOutput(errPath);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = out;
  startup.hStdError = err;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  // The program path is quoted so spaces in it survive; the arguments are appended as they are.
  std::string commandLine = "\"" + program + "\" " + arguments;
  PROCESS_INFORMATION info{};
  ProgramRun run;
  if (CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                     &startup, &info)) {
    CloseHandle(info.hThread);
    // Process takes ownership of the handle. If the run outlives the time-out, m_exitCode stays
    // empty and the destructor terminates the child.
    Process process(info.hProcess, info.dwProcessId);
    run.m_exitCode = process.WaitForExit(timeout);
  }
  // The test's copies of the handles are closed before the files are read. If CreateProcessA
  // failed, the files are read as they were created.
  CloseHandle(out);
  CloseHandle(err);
  run.m_out = ReadWholeFile(outPath);
  run.m_err = ReadWholeFile(errPath);
  return run;
}

Process Process::Start(const std::string& program, const std::string& arguments) {
  std::string commandLine = "\"" + program + "\"";
  if (!arguments.empty()) commandLine += " " + arguments;
  // CreateProcessA may write into its command line, so it gets a writable, zero-terminated copy
  // rather than the string's buffer.
  std::vector<char> mutableLine(commandLine.begin(), commandLine.end());
  mutableLine.push_back('\0');
  // The program's own folder becomes its working directory.
  std::string folder = program.substr(0, program.find_last_of("\\/"));
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessA(program.c_str(), mutableLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &startup, &info)) {
    // On failure the result holds no handle and id 0.
    return Process(nullptr, 0);
  }
  CloseHandle(info.hThread);
  return Process(info.hProcess, info.dwProcessId);
}

// These rights allow exactly what Process does: wait for it, read its exit code and terminate it.
Process Process::Open(DWORD processId) {
  HANDLE handle = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE,
                              FALSE, processId);
  return Process(handle, handle != nullptr ? processId : 0);
}

// The moved-from object gets a null handle, so its destructor does nothing.
Process::Process(Process&& other) noexcept : m_handle(other.m_handle), m_id(other.m_id) {
  other.m_handle = nullptr;
}

// A process still running when its owner goes away is terminated with exit code 1, then given up
// to kEndWaitMs to end before the handle is closed.
Process::~Process() {
  if (m_handle == nullptr) return;
  if (IsRunning()) {
    TerminateProcess(m_handle, 1);
    WaitForSingleObject(m_handle, kEndWaitMs);
  }
  CloseHandle(m_handle);
}

bool Process::IsRunning() const {
  // A zero wait returns WAIT_TIMEOUT only while the process runs; a failed wait counts as not
  // running.
  return m_handle != nullptr && WaitForSingleObject(m_handle, 0) == WAIT_TIMEOUT;
}

// Returns nothing when there is no handle, when the process is still running at the time-out, or
// when the exit code cannot be read.
std::optional<DWORD> Process::WaitForExit(Milliseconds timeout) const {
  if (m_handle == nullptr || !WaitUntil([this] { return !IsRunning(); }, timeout))
    return std::nullopt;
  DWORD code = 0;
  if (!GetExitCodeProcess(m_handle, &code)) return std::nullopt;
  return code;
}

// Closes the handle without ending the process; the object then holds no handle, so its destructor
// does nothing.
void Process::Release() {
  if (m_handle != nullptr) CloseHandle(m_handle);
  m_handle = nullptr;
}

}  // namespace driver
