// DriveSystem for native runs: there are no drive letters or network mappings, so no drive has
// a root and every query fails.
#ifndef _WIN32
#include "builtins/drive_services.h"

namespace builtins {

namespace {

class HeadlessDrives : public DriveSystem {
 public:
  DriveType Type(const std::string&) override { return DriveType::kNoRoot; }
  bool Space(const std::string&, uint64_t&, uint64_t&) override { return false; }
  DriveState Status(const std::string&) override { return DriveState::kInvalid; }
  bool Volume(const std::string&, VolumeInfo&) override { return false; }
  bool SetLabel(const std::string&, const std::string&) override { return false; }
  DriveMapFailure MapAdd(const DriveMapRequest&, std::string&) override {
    return DriveMapFailure::kBadDevice;
  }
  bool MapDelete(const std::string&) override { return false; }
  bool MapGet(const std::string&, std::string&) override { return false; }
};

}  // namespace

std::unique_ptr<DriveSystem> DriveSystem::CreateDefault() {
  return std::make_unique<HeadlessDrives>();
}

}  // namespace builtins
#endif
