// Registry: the system registry behind the REG* built-ins, local or on a remote machine. Owned by
// the engine's ServiceRegistry, created on first use; tests put a fake in its place. Engine
// thread only; an opened RegistryKey closes itself when destroyed and must not outlive the
// Registry. Windows build: registry_win32.cpp; native runs have no registry
// (registry_headless.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace builtins {

enum class RegistryHive { kLocalMachine, kClassesRoot, kCurrentConfig, kCurrentUser, kUsers };

struct RegistryKeyName {
  std::string m_machine;  // "" for this machine
  RegistryHive m_hive = RegistryHive::kCurrentUser;
  std::string m_subKey;  // "" for the hive itself
};

// The value types, with the numbers the system gives them.
namespace registry_type {
constexpr uint32_t kString = 1;
constexpr uint32_t kExpandString = 2;
constexpr uint32_t kBinary = 3;
constexpr uint32_t kDword = 4;
constexpr uint32_t kMultiString = 7;
}  // namespace registry_type

struct RegistryValue {
  uint32_t m_type = registry_type::kString;
  std::string m_bytes;  // the stored bytes, as stored
};

enum class RegistryStatus { kDone, kNotFound, kFailed };

class RegistryKey {
 public:
  virtual ~RegistryKey() = default;
  // The whole value, however long.
  virtual RegistryStatus Read(const std::string& name, RegistryValue& value) = 0;
  virtual bool Write(const std::string& name, const RegistryValue& value) = 0;
  virtual RegistryStatus DeleteValue(const std::string& name) = 0;
  // The name of the subkey or value at a 0-based index; kNotFound past the last.
  virtual RegistryStatus SubKeyAt(uint32_t index, std::string& name) = 0;
  virtual RegistryStatus ValueAt(uint32_t index, std::string& name) = 0;
};

class Registry {
 public:
  enum class Access { kRead, kCreate, kDelete };
  virtual ~Registry() = default;
  // Opens the key (kCreate creates it and any missing parents); null when that fails.
  virtual std::unique_ptr<RegistryKey> Open(const RegistryKeyName& key, Access access) = 0;
  // Deletes a key below a hive with all its subkeys: kNotFound when it cannot be opened.
  virtual RegistryStatus DeleteTree(const RegistryKeyName& key) = 0;

  static std::unique_ptr<Registry> CreateDefault();
};

}  // namespace builtins
