// IniFiles: the system's private-profile functions behind the INI built-ins. Owned by the
// engine's ServiceRegistry, created on first use; tests put a fake in its place. Engine thread
// only. File names arrive as full paths. Windows build: ini_win32.cpp; native runs have no
// profile functions (ini_headless.cpp: reads give the default, writes fail).
#pragma once

#include <memory>
#include <string>

namespace builtins {

class IniFiles {
 public:
  virtual ~IniFiles() = default;
  // The value of the key, or `fallback` when the file, section or key is missing.
  virtual std::string Read(const std::string& file, const std::string& section,
                           const std::string& key, const std::string& fallback) = 0;
  // Writes and flushes the file.
  virtual bool Write(const std::string& file, const std::string& section, const std::string& key,
                     const std::string& value) = 0;
  // Removes the key and flushes the file.
  virtual bool Delete(const std::string& file, const std::string& section,
                      const std::string& key) = 0;

  static std::unique_ptr<IniFiles> CreateDefault();
};

}  // namespace builtins
