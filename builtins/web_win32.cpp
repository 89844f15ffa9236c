// WebClient for Windows: each download streams into a new temporary file beside the target on a
// detached worker thread, and replaces the target only when the whole body arrived and nobody
// abandoned it. A worker outlives an abandoned download by at most one time-out and then removes
// its temporary file.
#include <windows.h>

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

#include "base/web_fetch.h"
#include "builtins/web_win32.h"

namespace builtins {

namespace {

constexpr unsigned kDefaultTimeoutMs = 30000;

// What the engine's Download and its worker share.
struct TransferState {
  std::mutex m_mutex;  // held while the target is replaced, and while abandoning
  std::atomic<bool> m_abandoned{false};
  bool m_succeeded = false;  // written before m_finished
  std::atomic<bool> m_finished{false};
};

// A new file beside the target; INVALID_HANDLE_VALUE when none can be made.
HANDLE CreateTemporaryBeside(const std::string& target, std::string& path) {
  constexpr unsigned kAttempts = 1000;
  unsigned first = GetCurrentProcessId() % kAttempts;
  for (unsigned n = first; n < first + kAttempts; ++n) {
    path = target + "." + std::to_string(n) + ".part";
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE file, const char* data, std::size_t size) {
  DWORD written = 0;
  return WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr) && written == size;
}

void Transfer(std::shared_ptr<TransferState> state, const std::string& address,
              const std::string& target, unsigned timeoutMs) {
  std::string temporary;
  HANDLE file = CreateTemporaryBeside(target, temporary);
  bool complete = false;
  if (file != INVALID_HANDLE_VALUE) {
    WebFetchResult fetched = FetchWeb(address, timeoutMs, [&](const char* data, std::size_t size) {
      return !state->m_abandoned && WriteAll(file, data, size);
    });
    complete = fetched.m_status == WebFetchResult::Status::kOk;
    CloseHandle(file);
  }
  {
    std::lock_guard<std::mutex> lock(state->m_mutex);
    bool replaced = complete && !state->m_abandoned &&
                    MoveFileExA(temporary.c_str(), target.c_str(),
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!replaced && file != INVALID_HANDLE_VALUE) DeleteFileA(temporary.c_str());
    state->m_succeeded = replaced;
  }
  state->m_finished = true;
}

class Win32Download : public Download {
 public:
  explicit Win32Download(std::shared_ptr<TransferState> state) : m_state(std::move(state)) {}
  ~Win32Download() override {
    std::lock_guard<std::mutex> lock(m_state->m_mutex);
    m_state->m_abandoned = true;
  }
  bool Finished() override { return m_state->m_finished; }
  bool Succeeded() override { return m_state->m_finished && m_state->m_succeeded; }

 private:
  std::shared_ptr<TransferState> m_state;
};

class WinInetClient : public WebClient {
 public:
  explicit WinInetClient(unsigned timeoutMs) : m_timeoutMs(timeoutMs) {}

  std::unique_ptr<Download> Start(const std::string& address, const std::string& target) override {
    auto state = std::make_shared<TransferState>();
    try {
      std::thread(Transfer, state, address, target, m_timeoutMs).detach();
    } catch (const std::exception&) {
      return nullptr;  // no thread could be made
    }
    return std::make_unique<Win32Download>(state);
  }

 private:
  unsigned m_timeoutMs;
};

}  // namespace

std::unique_ptr<WebClient> CreateWinInetClient(unsigned timeoutMs) {
  return std::make_unique<WinInetClient>(timeoutMs);
}

std::unique_ptr<WebClient> WebClient::CreateDefault() {
  return CreateWinInetClient(kDefaultTimeoutMs);
}

}  // namespace builtins
