// SystemServices for native runs: the process environment; no clipboard, sound, volume or
// shutdown; administrator means the superuser.
#ifndef _WIN32
#include <unistd.h>

#include <cstdlib>

#include "builtins/system_services.h"

namespace builtins {

namespace {

class HeadlessSystem : public SystemServices {
 public:
  bool EnvironmentValue(const std::string& name, std::string& value) override {
    const char* found = std::getenv(name.c_str());
    value = found ? found : "";
    return found != nullptr;
  }
  bool SetEnvironmentValue(const std::string& name, const std::string* value) override {
    if (name.empty() || name.find('=') != std::string::npos) return false;
    return (value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str())) == 0;
  }
  // There are no windows to tell.
  bool BroadcastEnvironmentChange() override { return true; }
  bool ClipboardText(std::string&) override { return false; }
  bool SetClipboardText(const std::string&) override { return false; }
  bool MediaCommand(const std::string&, std::string&) override { return false; }
  bool SetWaveVolume(uint16_t) override { return false; }
  bool Shutdown(int) override { return false; }
  bool IsAdmin() override { return geteuid() == 0; }
};

}  // namespace

std::unique_ptr<SystemServices> SystemServices::CreateDefault() {
  return std::make_unique<HeadlessSystem>();
}

}  // namespace builtins
#endif
