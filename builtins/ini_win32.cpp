// IniFiles for Windows: the private-profile functions, read into a buffer that grows until the
// whole value fits, and a flush after every change.
#include <windows.h>

#include <vector>

#include "builtins/ini_services.h"

namespace builtins {

namespace {

class Win32IniFiles : public IniFiles {
 public:
  std::string Read(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& fallback) override {
    for (DWORD size = 4096;; size *= 2) {
      std::vector<char> buffer(size);
      DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), fallback.c_str(),
                                              buffer.data(), size, file.c_str());
      // A value that filled the buffer may have been cut: read it again with more room.
      if (length + 1 < size || size >= (1u << 26)) return std::string(buffer.data(), length);
    }
  }

  bool Write(const std::string& file, const std::string& section, const std::string& key,
             const std::string& value) override {
    return Flushed(file, WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(),
                                                    file.c_str()));
  }

  bool Delete(const std::string& file, const std::string& section,
              const std::string& key) override {
    return Flushed(file,
                   WritePrivateProfileStringA(section.c_str(), key.c_str(), nullptr, file.c_str()));
  }

 private:
  // The system may cache profile files; all names empty writes the cache out.
  static bool Flushed(const std::string& file, BOOL written) {
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, file.c_str());
    return written != FALSE;
  }
};

}  // namespace

std::unique_ptr<IniFiles> IniFiles::CreateDefault() { return std::make_unique<Win32IniFiles>(); }

}  // namespace builtins
