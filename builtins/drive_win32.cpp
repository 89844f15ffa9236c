// DriveSystem for Windows: drive types, free space, volume information and labels with critical
// error dialogs switched off for the calling thread, and network mappings through WNet.
#include <windows.h>

#include <vector>

#include "builtins/drive_services.h"

namespace builtins {

namespace {

// An empty floppy or CD drive must not stop a robot with a system dialog.
class NoCriticalErrorDialogs {
 public:
  // Saves the thread's previous error mode and turns off critical-error dialogs. The destructor
  // restores the saved mode when the call's scope ends. Copying is deleted so the restore happens
  // exactly once.
  NoCriticalErrorDialogs() { SetThreadErrorMode(SEM_FAILCRITICALERRORS, &m_previous); }
  ~NoCriticalErrorDialogs() { SetThreadErrorMode(m_previous, nullptr); }
  NoCriticalErrorDialogs(const NoCriticalErrorDialogs&) = delete;
  NoCriticalErrorDialogs& operator=(const NoCriticalErrorDialogs&) = delete;

 private:
  DWORD m_previous = 0;
};

// Maps a WNetUseConnection error onto the script's codes. Both "already assigned" and "already
// remembered" count as device in use, and every unlisted error becomes kOther (1).
DriveMapFailure MapFailureOf(DWORD error) {
  switch (error) {
    case ERROR_ACCESS_DENIED:
      return DriveMapFailure::kAccessDenied;
    case ERROR_ALREADY_ASSIGNED:
    case ERROR_DEVICE_ALREADY_REMEMBERED:
      return DriveMapFailure::kDeviceInUse;
    case ERROR_BAD_DEVICE:
      return DriveMapFailure::kBadDevice;
    case ERROR_BAD_NET_NAME:
      return DriveMapFailure::kBadShare;
    case ERROR_INVALID_PASSWORD:
      return DriveMapFailure::kBadPassword;
    default:
      return DriveMapFailure::kOther;
  }
}

class Win32Drives : public DriveSystem {
 public:
  // DRIVE_UNKNOWN and any unlisted value fall through to kUnknown.
  DriveType Type(const std::string& root) override {
    NoCriticalErrorDialogs quiet;
    switch (GetDriveTypeA(root.c_str())) {
      case DRIVE_NO_ROOT_DIR:
        return DriveType::kNoRoot;
      case DRIVE_REMOVABLE:
        return DriveType::kRemovable;
      case DRIVE_FIXED:
        return DriveType::kFixed;
      case DRIVE_REMOTE:
        return DriveType::kNetwork;
      case DRIVE_CDROM:
        return DriveType::kCdRom;
      case DRIVE_RAMDISK:
        return DriveType::kRamDisk;
      default:
        return DriveType::kUnknown;
    }
  }

  bool Space(const std::string& root, uint64_t& freeBytes, uint64_t& totalBytes) override {
    NoCriticalErrorDialogs quiet;
    ULARGE_INTEGER available, total;
    // `available` is what the calling user may use, which quotas can make smaller than the
    // volume's free space; the total-free output is not requested.
    if (!GetDiskFreeSpaceExA(root.c_str(), &available, &total, nullptr)) return false;
    freeBytes = available.QuadPart;
    totalBytes = total.QuadPart;
    return true;
  }

  // A successful free-space query means the drive is readable. If the volume-information query
  // then fails, the drive is treated as READY rather than read-only. On failure, GetLastError is
  // read right after the failing call, before anything else can overwrite it.
  DriveState Status(const std::string& root) override {
    NoCriticalErrorDialogs quiet;
    ULARGE_INTEGER available, total;
    if (GetDiskFreeSpaceExA(root.c_str(), &available, &total, nullptr)) {
      DWORD flags = 0;
      bool readOnly =
          GetVolumeInformationA(root.c_str(), nullptr, 0, nullptr, nullptr, &flags, nullptr, 0) &&
          (flags & FILE_READ_ONLY_VOLUME) != 0;
      return readOnly ? DriveState::kReadOnly : DriveState::kReady;
    }
    switch (GetLastError()) {
      case ERROR_NOT_READY:
        return DriveState::kNotReady;
      case ERROR_WRITE_PROTECT:
        return DriveState::kReadOnly;
      case ERROR_PATH_NOT_FOUND:
      case ERROR_INVALID_DRIVE:
      case ERROR_INVALID_NAME:
      case ERROR_BAD_NETPATH:
        return DriveState::kInvalid;
      default:
        return DriveState::kUnknown;
    }
  }

  bool Volume(const std::string& root, VolumeInfo& info) override {
    NoCriticalErrorDialogs quiet;
    // Zero-filled so both strings stay terminated even if the call leaves them unwritten.
    char label[MAX_PATH + 1] = {}, fileSystem[MAX_PATH + 1] = {};
    DWORD serial = 0;
    if (!GetVolumeInformationA(root.c_str(), label, sizeof label, &serial, nullptr, nullptr,
                               fileSystem, sizeof fileSystem)) {
      return false;
    }
    info.m_label = label;
    info.m_serial = serial;
    info.m_fileSystem = fileSystem;
    return true;
  }

  bool SetLabel(const std::string& root, const std::string& label) override {
    NoCriticalErrorDialogs quiet;
    return SetVolumeLabelA(root.c_str(), label.c_str()) != 0;
  }

  DriveMapFailure MapAdd(const DriveMapRequest& request, std::string& assigned) override {
    // Copies of the strings are needed because NETRESOURCEA takes non-const char pointers.
    std::string device = request.m_device, share = request.m_share;
    NETRESOURCEA resource{};
    resource.dwType = request.m_printer ? RESOURCETYPE_PRINT : RESOURCETYPE_DISK;
    resource.lpLocalName = device.empty() ? nullptr : &device[0];
    resource.lpRemoteName = &share[0];
    DWORD flags =
        static_cast<DWORD>(request.m_flags) | (request.m_pickDevice ? CONNECT_REDIRECT : 0);
    std::vector<char> access(MAX_PATH);
    for (;;) {
      DWORD size = static_cast<DWORD>(access.size()), outcome = 0;
      DWORD error = WNetUseConnectionA(nullptr, &resource,
                                       request.m_password ? request.m_password->c_str() : nullptr,
                                       request.m_user ? request.m_user->c_str() : nullptr, flags,
                                       request.m_pickDevice ? access.data() : nullptr,
                                       request.m_pickDevice ? &size : nullptr, &outcome);
      // Grows the access buffer and retries when the call reports a larger size. The `size >
      // access.size()` check stops an endless loop if the size did not grow.
      if (error == ERROR_MORE_DATA && size > access.size()) {
        access.resize(size);
        continue;
      }
      if (error != NO_ERROR) return MapFailureOf(error);
      // The picked device is copied only when the outcome says a local device was redirected.
      if (request.m_pickDevice && (outcome & CONNECT_LOCALDRIVE)) assigned = access.data();
      return DriveMapFailure::kNone;
    }
  }

  bool MapDelete(const std::string& device) override {
    // TRUE forces the disconnect even when files are open.
    return WNetCancelConnection2A(device.c_str(), 0, TRUE) == NO_ERROR;
  }

  bool MapGet(const std::string& device, std::string& share) override {
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
      DWORD size = static_cast<DWORD>(buffer.size());
      DWORD error = WNetGetConnectionA(device.c_str(), buffer.data(), &size);
      // Same grow-and-retry rule as in MapAdd, for the share name.
      if (error == ERROR_MORE_DATA && size > buffer.size()) {
        buffer.resize(size);
        continue;
      }
      if (error != NO_ERROR) return false;
      share = buffer.data();
      return true;
    }
  }
};

}  // namespace

std::unique_ptr<DriveSystem> DriveSystem::CreateDefault() {
  return std::make_unique<Win32Drives>();
}

}  // namespace builtins
