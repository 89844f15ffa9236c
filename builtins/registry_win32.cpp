// Registry for Windows: local hives, or a remote machine's through RegConnectRegistryA. Values
// and names are read whole, however long, by asking the system for their sizes.
#include <windows.h>

#include <vector>

#include "builtins/registry_services.h"

namespace builtins {

namespace {

// Maps the hive enum to its predefined root handle. kCurrentUser, and any value outside the listed
// cases, reaches HKEY_CURRENT_USER through the default branch.
HKEY HiveKey(RegistryHive hive) {
  switch (hive) {
    case RegistryHive::kLocalMachine:
      return HKEY_LOCAL_MACHINE;
    case RegistryHive::kClassesRoot:
      return HKEY_CLASSES_ROOT;
    case RegistryHive::kCurrentConfig:
      return HKEY_CURRENT_CONFIG;
    case RegistryHive::kUsers:
      return HKEY_USERS;
    default:
      return HKEY_CURRENT_USER;
  }
}

// A hive, connected to a remote machine when the name asks for one; closes the connection.
class Hive {
 public:
  // m_key starts as the local root, so a name with no machine returns at once with nothing to
  // close. For a remote name, m_key becomes the connected handle, or null when RegConnectRegistryA
  // fails; callers test Key() for null before using it. m_remote keeps what the call wrote, so the
  // destructor closes only a remote connection and never a predefined local root.
  explicit Hive(const RegistryKeyName& name) : m_key(HiveKey(name.m_hive)) {
    if (name.m_machine.empty()) return;
    HKEY remote = nullptr;
    m_key = RegConnectRegistryA(name.m_machine.c_str(), m_key, &remote) == ERROR_SUCCESS ? remote
                                                                                         : nullptr;
    m_remote = remote;
  }
  ~Hive() {
    if (m_remote) RegCloseKey(m_remote);
  }
  Hive(const Hive&) = delete;
  Hive& operator=(const Hive&) = delete;
  HKEY Key() const { return m_key; }

 private:
  HKEY m_key;
  HKEY m_remote = nullptr;
};

// Folds Win32 error codes into three statuses. Both "file not found" and "no more items" become
// kNotFound, which is how enumerating past the last index reports its end. Every other non-success
// code is kFailed.
RegistryStatus StatusOf(LONG error) {
  if (error == ERROR_SUCCESS) return RegistryStatus::kDone;
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_ITEMS ? RegistryStatus::kNotFound
                                                                       : RegistryStatus::kFailed;
}

enum class NameKind { kSubKey, kValue };

// The name at an index, in a buffer as long as the key's longest name.
RegistryStatus NameAt(HKEY key, NameKind kind, DWORD index, std::string& name) {
  DWORD longestKey = 0, longestValue = 0;
  // RegQueryInfoKeyA reports the longest subkey and value name lengths in characters, without the
  // terminator; the +1 makes room for it. For example, a longest subkey name of 10 gives an
  // 11-char buffer, and 11 is passed in as length. The sizes are asked again on every call, so a
  // walk over n names queries the key n times.
  LONG error = RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, &longestKey, nullptr,
                                nullptr, &longestValue, nullptr, nullptr, nullptr);
  if (error != ERROR_SUCCESS) return StatusOf(error);
  std::vector<char> buffer((kind == NameKind::kSubKey ? longestKey : longestValue) + 1);
  DWORD length = static_cast<DWORD>(buffer.size());
  error =
      kind == NameKind::kSubKey
          ? RegEnumKeyExA(key, index, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr)
          : RegEnumValueA(key, index, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr);
  // On success the enum calls write back the name length without the terminator, so assign copies
  // exactly the name. On any other status the caller's string is left as it was.
  if (error == ERROR_SUCCESS) name.assign(buffer.data(), length);
  return StatusOf(error);
}

// Deletes every subkey below `key`, deepest first.
bool DeleteSubKeys(HKEY key) {
  std::string child;
  // The loop always asks for index 0, because each pass deletes that child and the remaining
  // subkeys shift down. It stops on the first status other than kDone, whether that is kNotFound
  // or kFailed.
  while (NameAt(key, NameKind::kSubKey, 0, child) == RegistryStatus::kDone) {
    HKEY opened = nullptr;
    // The child is opened with the same rights Win32Registry uses for deletion, enough to list its
    // own subkeys. Recursion empties it first, because RegDeleteKeyA removes only a key that has
    // no subkeys.
    if (RegOpenKeyExA(key, child.c_str(), 0, KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE,
                      &opened) != ERROR_SUCCESS) {
      return false;
    }
    bool emptied = DeleteSubKeys(opened);
    RegCloseKey(opened);
    // Any failure stops the walk at once and returns false. Keys already deleted deeper down stay
    // deleted. DeleteTree turns false into kFailed.
    if (!emptied || RegDeleteKeyA(key, child.c_str()) != ERROR_SUCCESS) return false;
  }
  return true;
}

// Owns the handle Win32Registry::Open passes in and closes it when destroyed.
class Win32RegistryKey : public RegistryKey {
 public:
  explicit Win32RegistryKey(HKEY key) : m_key(key) {}
  ~Win32RegistryKey() override { RegCloseKey(m_key); }

  RegistryStatus Read(const std::string& name, RegistryValue& value) override {
    // Reads in two passes. The first query, with no buffer, returns the type and byte size. The
    // second reads into a buffer of that size. ERROR_MORE_DATA means the value grew between the
    // two calls, so the loop asks for the size again. The buffer keeps one spare byte, so even a
    // zero-size value gets real storage, but only `size` bytes are offered to the call.
    for (;;) {
      DWORD type = 0, size = 0;
      LONG error = RegQueryValueExA(m_key, name.c_str(), nullptr, &type, nullptr, &size);
      if (error != ERROR_SUCCESS) return StatusOf(error);
      std::vector<BYTE> bytes(size + 1);
      DWORD read = size;
      error = RegQueryValueExA(m_key, name.c_str(), nullptr, &type, bytes.data(), &read);
      if (error == ERROR_MORE_DATA) continue;  // the value grew in between
      if (error != ERROR_SUCCESS) return StatusOf(error);
      value.m_type = type;
      // Exactly `read` bytes are kept, the count the second call reports. A stored string
      // therefore keeps any trailing null it was written with.
      value.m_bytes.assign(reinterpret_cast<const char*>(bytes.data()), read);
      return RegistryStatus::kDone;
    }
  }

  // Type and bytes are passed through unchanged, with the string's byte count as the size. A
  // caller who wants a null-terminated string value must put the terminator in m_bytes.
  bool Write(const std::string& name, const RegistryValue& value) override {
    return RegSetValueExA(m_key, name.c_str(), 0, value.m_type,
                          reinterpret_cast<const BYTE*>(value.m_bytes.data()),
                          static_cast<DWORD>(value.m_bytes.size())) == ERROR_SUCCESS;
  }

  RegistryStatus DeleteValue(const std::string& name) override {
    return StatusOf(RegDeleteValueA(m_key, name.c_str()));
  }

  RegistryStatus SubKeyAt(uint32_t index, std::string& name) override {
    return NameAt(m_key, NameKind::kSubKey, index, name);
  }

  RegistryStatus ValueAt(uint32_t index, std::string& name) override {
    return NameAt(m_key, NameKind::kValue, index, name);
  }

 private:
  HKEY m_key;
};

class Win32Registry : public Registry {
 public:
  // The Hive lives only for this call. kCreate uses RegCreateKeyExA with KEY_WRITE, which opens an
  // existing key or creates it along with any missing parents. kRead opens with KEY_READ. kDelete
  // adds the create-subkey and set-value rights. Any error returns null, without telling "not
  // found" apart from other failures.
  std::unique_ptr<RegistryKey> Open(const RegistryKeyName& name, Access access) override {
    Hive hive(name);
    if (!hive.Key()) return nullptr;
    HKEY key = nullptr;
    LONG error;
    if (access == Access::kCreate) {
      error = RegCreateKeyExA(hive.Key(), name.m_subKey.c_str(), 0, nullptr,
                              REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr);
    } else {
      REGSAM rights =
          access == Access::kRead ? KEY_READ : KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE;
      error = RegOpenKeyExA(hive.Key(), name.m_subKey.c_str(), 0, rights, &key);
    }
    if (error != ERROR_SUCCESS) return nullptr;
    return std::make_unique<Win32RegistryKey>(key);
  }

  // kNotFound covers both a failed remote connection and a key that cannot be opened for any
  // reason. The subkeys go first, deepest first. The key's handle is then closed, and the key
  // itself is deleted by name from the hive root. A failure after opening gives kFailed, and
  // whatever was already removed stays removed.
  RegistryStatus DeleteTree(const RegistryKeyName& name) override {
    Hive hive(name);
    HKEY key = nullptr;
    if (!hive.Key() ||
        RegOpenKeyExA(hive.Key(), name.m_subKey.c_str(), 0,
                      KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE, &key) != ERROR_SUCCESS) {
      return RegistryStatus::kNotFound;
    }
    bool emptied = DeleteSubKeys(key);
    RegCloseKey(key);
    if (!emptied || RegDeleteKeyA(hive.Key(), name.m_subKey.c_str()) != ERROR_SUCCESS)
      return RegistryStatus::kFailed;
    return RegistryStatus::kDone;
  }
};

}  // namespace

std::unique_ptr<Registry> Registry::CreateDefault() { return std::make_unique<Win32Registry>(); }

}  // namespace builtins
