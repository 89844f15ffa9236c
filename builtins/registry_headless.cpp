// Registry for native runs: there is no registry, so no key opens.
#ifndef _WIN32
#include "builtins/registry_services.h"

namespace builtins {

namespace {

class HeadlessRegistry : public Registry {
 public:
  std::unique_ptr<RegistryKey> Open(const RegistryKeyName&, Access) override { return nullptr; }
  RegistryStatus DeleteTree(const RegistryKeyName&) override { return RegistryStatus::kNotFound; }
};

}  // namespace

std::unique_ptr<Registry> Registry::CreateDefault() { return std::make_unique<HeadlessRegistry>(); }

}  // namespace builtins
#endif
