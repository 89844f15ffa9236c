// SystemServices: what the session built-ins need of the operating system (environment, clipboard,
// media-control commands, the wave volume, shutting down, administrator rights). Owned by the
// engine's ServiceRegistry, created on first use; tests put a fake in its place, so that no test
// can log off or shut down. Engine thread only. Windows build: system_win32.cpp, which also closes
// a sound still open under the alias "PlayMe" when the engine goes; native runs: the process
// environment and nothing else (system_headless.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace builtins {

class SystemServices {
 public:
  virtual ~SystemServices() = default;

  // The variable's whole value; false when it is not set.
  virtual bool EnvironmentValue(const std::string& name, std::string& value) = 0;
  // Sets the variable, or removes it when `value` is null.
  virtual bool SetEnvironmentValue(const std::string& name, const std::string* value) = 0;
  // Tells every top-level window that the environment changed.
  virtual bool BroadcastEnvironmentChange() = 0;

  // The clipboard's text; false when it holds none.
  virtual bool ClipboardText(std::string& text) = 0;
  virtual bool SetClipboardText(const std::string& text) = 0;

  // Sends a media-control command string; `reply` receives its answer. False when it failed.
  virtual bool MediaCommand(const std::string& command, std::string& reply) = 0;
  // The default wave device's volume, 0 to 65535 for both channels.
  virtual bool SetWaveVolume(uint16_t volume) = 0;

  // Enables the shutdown privilege and asks the system to log off, shut down or restart with the
  // given flags (logoff 0, shutdown 1, reboot 2, force 4, power off 8).
  virtual bool Shutdown(int flags) = 0;
  virtual bool IsAdmin() = 0;

  static std::unique_ptr<SystemServices> CreateDefault();
};

}  // namespace builtins
