// SystemServices for Windows: environment variables read whole, the clipboard's CF_TEXT, media
// control strings, the wave volume, ExitWindowsEx after enabling the shutdown privilege, and the
// service-database lock as the test of administrator rights.
#include <windows.h>

#include <mmsystem.h>

#include <cstring>
#include <vector>

#include "builtins/system_services.h"

namespace builtins {

namespace {

constexpr UINT kBroadcastTimeoutMs = 15000;
// Twenty tries 10 ms apart give another program about 200 ms to let the clipboard go.
constexpr int kClipboardAttempts = 20;
constexpr char kSoundAlias[] = "PlayMe";

// Another program may hold the clipboard for a moment.
bool OpenClipboardSoon() {
  for (int attempt = 0; attempt < kClipboardAttempts; ++attempt) {
    if (OpenClipboard(nullptr)) return true;
    Sleep(10);
  }
  return false;
}

bool EnableShutdownPrivilege() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
    return false;
  TOKEN_PRIVILEGES privileges{};
  privileges.PrivilegeCount = 1;
  privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  // AdjustTokenPrivileges also succeeds when the privilege could not be assigned, reporting that
  // through GetLastError, so success needs both the call and ERROR_SUCCESS.
  bool enabled = LookupPrivilegeValueA(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid) &&
                 AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr) &&
                 GetLastError() == ERROR_SUCCESS;
  // The token is closed whether or not the privilege was enabled.
  CloseHandle(token);
  return enabled;
}

class Win32System : public SystemServices {
 public:
  ~Win32System() override {
    std::string mode;
    // The status query fails when nothing is open under the alias, so close is sent only for a
    // sound still open.
    if (MediaCommand(std::string("status ") + kSoundAlias + " mode", mode)) {
      MediaCommand(std::string("close ") + kSoundAlias, mode);
    }
  }

  bool EnvironmentValue(const std::string& name, std::string& value) override {
    for (int attempt = 0; attempt < 3; ++attempt) {
      // An empty variable also gives size 0; clearing the last error first lets only
      // ERROR_ENVVAR_NOT_FOUND mean unset.
      SetLastError(ERROR_SUCCESS);
      DWORD size = GetEnvironmentVariableA(name.c_str(), nullptr, 0);
      if (size == 0) {
        value.clear();
        return GetLastError() != ERROR_ENVVAR_NOT_FOUND;
      }
      std::vector<char> buffer(size);
      DWORD length = GetEnvironmentVariableA(name.c_str(), buffer.data(), size);
      // The first call counts the terminator and the second does not, so "abc" gives size 4 and
      // length 3; a length not below size means the value grew between the calls, and the loop
      // asks again, three times at most.
      if (length < size) {
        value.assign(buffer.data(), length);
        return true;
      }
    }
    return false;
  }

  bool SetEnvironmentValue(const std::string& name, const std::string* value) override {
    return SetEnvironmentVariableA(name.c_str(), value ? value->c_str() : nullptr) != 0;
  }

  bool BroadcastEnvironmentChange() override {
    DWORD_PTR answer = 0;
    // WM_WININICHANGE with "Environment" tells programs to reread the environment; SMTO_BLOCK
    // waits for each answer, and the timeout applies to each window in turn.
    return SendMessageTimeoutA(HWND_BROADCAST, WM_WININICHANGE, 0,
                               reinterpret_cast<LPARAM>("Environment"), SMTO_BLOCK,
                               kBroadcastTimeoutMs, &answer) != 0;
  }

  bool ClipboardText(std::string& text) override {
    if (!OpenClipboardSoon()) return false;
    bool found = false;
    HANDLE data = GetClipboardData(CF_TEXT);
    const char* locked = data ? static_cast<const char*>(GlobalLock(data)) : nullptr;
    if (locked) {
      // The text ends at its terminator, or at the end of its memory if another program left none.
      SIZE_T size = GlobalSize(data);
      const void* end = std::memchr(locked, '\0', size);
      text.assign(locked, end ? static_cast<const char*>(end) - locked : size);
      GlobalUnlock(data);
      found = true;
    }
    // The clipboard is closed whether or not text was found.
    CloseClipboard();
    return found;
  }

  bool SetClipboardText(const std::string& text) override {
    // The size includes the terminator, which the copy below carries too.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    char* locked = memory ? static_cast<char*>(GlobalLock(memory)) : nullptr;
    if (!locked) {
      if (memory) GlobalFree(memory);
      return false;
    }
    std::memcpy(locked, text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    bool placed = OpenClipboardSoon() && EmptyClipboard() && SetClipboardData(CF_TEXT, memory);
    CloseClipboard();
    // Once SetClipboardData succeeds the clipboard owns the memory, so it is freed only when
    // placing failed.
    if (!placed) GlobalFree(memory);
    return placed;
  }

  bool MediaCommand(const std::string& command, std::string& reply) override {
    // Zeroed so the reply is empty when the device writes nothing.
    char answer[1024] = {};
    bool done = mciSendStringA(command.c_str(), answer, sizeof answer, nullptr) == 0;
    reply = answer;
    return done;
  }

  bool SetWaveVolume(uint16_t volume) override {
    // The low word sets the left channel and the high word the right, so 32767 becomes 0x7FFF7FFF.
    return waveOutSetVolume(nullptr, static_cast<DWORD>(volume) << 16 | volume) == MMSYSERR_NOERROR;
  }

  bool Shutdown(int flags) override {
    return EnableShutdownPrivilege() &&
           ExitWindowsEx(static_cast<UINT>(flags),
                         SHTDN_REASON_MAJOR_OTHER | SHTDN_REASON_FLAG_PLANNED) != 0;
  }

  bool IsAdmin() override {
    // Only callers with administrator rights get SC_MANAGER_LOCK access; a lock held by someone
    // else still proves that access, and a lock taken here is released at once.
    SC_HANDLE manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_LOCK);
    if (!manager) return false;
    SC_LOCK lock = LockServiceDatabase(manager);
    bool admin = lock != nullptr || GetLastError() == ERROR_SERVICE_DATABASE_LOCKED;
    if (lock) UnlockServiceDatabase(lock);
    CloseServiceHandle(manager);
    return admin;
  }
};

}  // namespace

std::unique_ptr<SystemServices> SystemServices::CreateDefault() {
  return std::make_unique<Win32System>();
}

}  // namespace builtins
