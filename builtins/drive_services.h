// DriveSystem: what the drive built-ins need of the operating system (drive types, space, volume
// information, labels, network drive mappings). Owned by the engine's ServiceRegistry, created on
// first use; tests put a fake in its place. Engine thread only. Roots arrive with their trailing
// separator ("C:\"). The Windows build (drive_win32.cpp) never lets an empty drive show a system
// dialog; native runs have no drive letters (drive_headless.cpp: no drive has a root).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace builtins {

enum class DriveType { kNoRoot, kUnknown, kRemovable, kFixed, kNetwork, kCdRom, kRamDisk };
enum class DriveState { kReady, kInvalid, kReadOnly, kNotReady, kUnknown };

struct VolumeInfo {
  std::string m_label;
  uint32_t m_serial = 0;
  std::string m_fileSystem;
};

struct DriveMapRequest {
  std::string m_device;  // "" for none
  std::string m_share;
  bool m_printer = false;     // an "LPT" device
  bool m_pickDevice = false;  // "*": the system picks a device
  int m_flags = 0;
  const std::string* m_user = nullptr;      // null when not given
  const std::string* m_password = nullptr;  // null when not given
};

// Why a mapping failed; the values are the script's error codes.
enum class DriveMapFailure {
  kNone = 0,
  kOther = 1,
  kAccessDenied = 2,
  kDeviceInUse = 3,
  kBadDevice = 4,
  kBadShare = 5,
  kBadPassword = 6
};

class DriveSystem {
 public:
  virtual ~DriveSystem() = default;

  virtual DriveType Type(const std::string& root) = 0;
  // Bytes free to the caller and in total.
  virtual bool Space(const std::string& root, uint64_t& freeBytes, uint64_t& totalBytes) = 0;
  virtual DriveState Status(const std::string& root) = 0;
  virtual bool Volume(const std::string& root, VolumeInfo& info) = 0;
  virtual bool SetLabel(const std::string& root, const std::string& label) = 0;

  // `assigned` receives the device the system picked, when it says.
  virtual DriveMapFailure MapAdd(const DriveMapRequest& request, std::string& assigned) = 0;
  virtual bool MapDelete(const std::string& device) = 0;
  virtual bool MapGet(const std::string& device, std::string& share) = 0;

  static std::unique_ptr<DriveSystem> CreateDefault();
};

}  // namespace builtins
