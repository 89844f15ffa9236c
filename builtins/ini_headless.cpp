// IniFiles for native runs: there are no private-profile functions, so reads give the default
// and writes fail.
#ifndef _WIN32
#include "builtins/ini_services.h"

namespace builtins {

namespace {

class HeadlessIniFiles : public IniFiles {
 public:
  std::string Read(const std::string&, const std::string&, const std::string&,
                   const std::string& fallback) override {
    return fallback;
  }
  bool Write(const std::string&, const std::string&, const std::string&,
             const std::string&) override {
    return false;
  }
  bool Delete(const std::string&, const std::string&, const std::string&) override { return false; }
};

}  // namespace

std::unique_ptr<IniFiles> IniFiles::CreateDefault() { return std::make_unique<HeadlessIniFiles>(); }

}  // namespace builtins
#endif
