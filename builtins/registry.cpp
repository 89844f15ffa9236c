// Registry built-ins: REGREAD, REGWRITE, REGDELETE, REGENUMKEY, REGENUMVAL. Key names, value
// types and the texts values are read as and written from.
#include <cstdint>

#include "builtins/file.h"
#include "builtins/registry_services.h"
#include "engine/builtin_context.h"
#include "base/text_util.h"

namespace {

using builtins::Registry;
using builtins::RegistryHive;
using builtins::RegistryKeyName;
using builtins::RegistryStatus;
using builtins::RegistryValue;
namespace registry_type = builtins::registry_type;

// Uppercase digits, so binary values read back as text such as "0A1F".
constexpr char kHexDigits[] = "0123456789ABCDEF";

struct HiveName {
  const char* m_long;
  const char* m_short;
  RegistryHive m_hive;
};

// A root matches either its long or its short name, in any case.
constexpr HiveName kHives[] = {
    {"HKEY_LOCAL_MACHINE", "HKLM", RegistryHive::kLocalMachine},
    {"HKEY_CLASSES_ROOT", "HKCR", RegistryHive::kClassesRoot},
    {"HKEY_CURRENT_CONFIG", "HKCC", RegistryHive::kCurrentConfig},
    {"HKEY_CURRENT_USER", "HKCU", RegistryHive::kCurrentUser},
    {"HKEY_USERS", "HKU", RegistryHive::kUsers},
};

struct TypeName {
  const char* m_name;
  uint32_t m_type;
};

// The only type names REGWRITE accepts, in any case.
constexpr TypeName kTypes[] = {
    {"REG_SZ", registry_type::kString},
    {"REG_EXPAND_SZ", registry_type::kExpandString},
    {"REG_MULTI_SZ", registry_type::kMultiString},
    {"REG_DWORD", registry_type::kDword},
    {"REG_BINARY", registry_type::kBinary},
};

// "\\machine\ROOT\sub\key\": false for an unknown root.
bool ParseKeyName(std::string text, RegistryKeyName& key) {
  while (!text.empty() && text.back() == '\\') text.pop_back();
  // A leading "\\" names a remote machine: "\\srv\HKLM\Software\" gives machine "\\srv", root
  // "HKLM" and subkey "Software"; with no backslash after the machine the root is empty and
  // parsing fails.
  if (text.compare(0, 2, "\\\\") == 0) {
    size_t end = text.find('\\', 2);
    key.m_machine = text.substr(0, end);
    text = end == std::string::npos ? std::string() : text.substr(end + 1);
  }
  size_t slash = text.find('\\');
  std::string root = text.substr(0, slash);
  // Without a backslash the whole text is the root, so "HKCU" gives an empty subkey.
  key.m_subKey = slash == std::string::npos ? std::string() : text.substr(slash + 1);
  for (const HiveName& hive : kHives) {
    if (EqualsNoCase(root, hive.m_long) || EqualsNoCase(root, hive.m_short)) {
      key.m_hive = hive.m_hive;
      return true;
    }
  }
  // On false, key may already hold a machine and subkey; callers report the error and do not use
  // it.
  return false;
}

int ReportBadKey(BuiltinContext& context) {
  return context.ReportError(kMessageBadKey, BuiltinContext::kNoColumn);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool HexToBytes(const std::string& digits, std::string& bytes) {
  // An odd digit count is refused, so "ABC" fails; an empty text gives empty bytes and succeeds.
  if (digits.size() % 2 != 0) return false;
  bytes.clear();
  for (size_t i = 0; i < digits.size(); i += 2) {
    int high = HexValue(digits[i]), low = HexValue(digits[i + 1]);
    if (high < 0 || low < 0) return false;
    // "1F" gives high 1 and low 15, the single byte 0x1F.
    bytes += static_cast<char>(high << 4 | low);
  }
  return true;
}

std::string BytesToHex(const std::string& bytes) {
  std::string digits;
  for (unsigned char byte : bytes) {
    digits += kHexDigits[byte >> 4];
    digits += kHexDigits[byte & 0xF];
  }
  return digits;
}

// Bytes 01 02 00 00 give 0x201, 513; a value shorter than 4 bytes reads as though padded with zero
// bytes.
uint32_t LittleEndianDword(const std::string& bytes) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4 && i < bytes.size(); ++i)
    value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  return value;
}

// The value as a script reads it; false for a type the script cannot read.
bool DecodeValue(const RegistryValue& value, Variant& result) {
  std::string text = value.m_bytes;
  switch (value.m_type) {
    case registry_type::kString:
    case registry_type::kExpandString:
      // The text stops at the first NUL, so the stored terminator and anything after it are
      // dropped.
      result.SetString(text.substr(0, text.find('\0')));
      return true;
    case registry_type::kDword:
      SetUnsigned(result, LittleEndianDword(text));
      return true;
    case registry_type::kBinary:
      result.SetString(BytesToHex(text));
      return true;
    case registry_type::kMultiString:
      while (!text.empty() && text.back() == '\0') text.pop_back();
      for (char& c : text) {
        if (c == '\0') c = '\n';
      }
      result.SetString(text);
      return true;
    default:
      // Any other type makes RegRead set error code -2.
      return false;
  }
}

enum class Encoding { kDone, kBadType, kBadData };

Encoding EncodeValue(const std::string& typeName, const Variant& data, RegistryValue& value) {
  const TypeName* type = nullptr;
  for (const TypeName& entry : kTypes) {
    // The loop does not break; the names are distinct, so at most one entry matches.
    if (EqualsNoCase(typeName, entry.m_name)) type = &entry;
  }
  if (!type) return Encoding::kBadType;
  value.m_type = type->m_type;
  const std::string& text = data.AsString();
  switch (type->m_type) {
    case registry_type::kDword: {
      // Stored little-endian: 258 becomes 02 01 00 00, and -1 wraps to FF FF FF FF.
      uint32_t number = static_cast<uint32_t>(data.AsInt());
      value.m_bytes.clear();
      for (int i = 0; i < 4; ++i) value.m_bytes += static_cast<char>(number >> (8 * i) & 0xFF);
      return Encoding::kDone;
    }
    case registry_type::kBinary:
      // Text that is not whole hex pairs gives kBadData, and REGWRITE then returns 0 without
      // opening the key.
      return HexToBytes(text, value.m_bytes) ? Encoding::kDone : Encoding::kBadData;
    case registry_type::kMultiString:
      value.m_bytes = text;
      for (char& c : value.m_bytes) {
        if (c == '\n') c = '\0';
      }
      // "a\nb" becomes "a\0b\0\0"; an empty text stays empty with no terminator.
      if (!text.empty()) value.m_bytes += std::string(2, '\0');
      return Encoding::kDone;
    default:
      // REG_SZ and REG_EXPAND_SZ are stored with one terminating NUL.
      value.m_bytes = text + '\0';
      return Encoding::kDone;
  }
}

Registry& RegistryOf(BuiltinContext& context) { return context.Services().Get<Registry>(); }

// REGDELETE's answer: 1 deleted, 0 not found, 2 failed.
int DeleteResult(RegistryStatus status) {
  // Any status other than kDone or kNotFound counts as failure, 2.
  return status == RegistryStatus::kDone ? 1 : status == RegistryStatus::kNotFound ? 0 : 2;
}

enum class Listing { kSubKeys, kValues };

int EnumerateName(BuiltinContext& context, const ArgList& args, Variant& result, Listing listing) {
  RegistryKeyName name;
  if (!ParseKeyName(ArgText(args, 0), name)) return ReportBadKey(context);
  // The result is preset to "" so every failure below returns empty text.
  result.SetString("");
  std::unique_ptr<builtins::RegistryKey> key =
      RegistryOf(context).Open(name, Registry::Access::kRead);
  if (!key) {
    context.SetErrorCode(1);
    return 0;
  }
  int instance = ArgInt(args, 1);
  std::string found;
  RegistryStatus status = RegistryStatus::kNotFound;
  // Instances are 1-based; an instance below 1 leaves kNotFound, so error code -1 is set without
  // asking the key.
  if (instance >= 1) {
    uint32_t index = static_cast<uint32_t>(instance - 1);
    status =
        listing == Listing::kSubKeys ? key->SubKeyAt(index, found) : key->ValueAt(index, found);
  }
  if (status == RegistryStatus::kDone)
    result.SetString(found);
  else
    context.SetErrorCode(status == RegistryStatus::kNotFound ? -1 : 1);
  return 0;
}

}  // namespace

namespace builtins {

int RegRead(BuiltinContext& context, const ArgList& args, Variant& result) {
  RegistryKeyName name;
  if (!ParseKeyName(ArgText(args, 0), name)) return ReportBadKey(context);
  result.SetString("");
  std::unique_ptr<RegistryKey> key = RegistryOf(context).Open(name, Registry::Access::kRead);
  if (!key) {
    context.SetErrorCode(1);
    return 0;
  }
  RegistryValue value;
  RegistryStatus status = key->Read(ArgText(args, 1), value);
  if (status != RegistryStatus::kDone) {
    // Error code -1 means the value is missing, 1 another read failure, and -2 (below) a type
    // DecodeValue cannot read.
    context.SetErrorCode(status == RegistryStatus::kNotFound ? -1 : 1);
  } else if (!DecodeValue(value, result)) {
    context.SetErrorCode(-2);
  }
  return 0;
}

int RegWrite(BuiltinContext& context, const ArgList& args, Variant& result) {
  RegistryKeyName name;
  if (!ParseKeyName(ArgText(args, 0), name)) return ReportBadKey(context);
  RegistryValue value;
  // With only the key name given, the key is created or opened and no value is written.
  bool withValue = args.Size() > 1;
  if (withValue) {
    Encoding encoding = EncodeValue(ArgText(args, 2), args[3], value);
    // An unknown type name is reported with the same bad-key message as an unknown root.
    if (encoding == Encoding::kBadType) return ReportBadKey(context);
    if (encoding == Encoding::kBadData) {
      result.SetInt(0);
      return 0;
    }
  }
  std::unique_ptr<RegistryKey> key = RegistryOf(context).Open(name, Registry::Access::kCreate);
  // Success needs the key open and, when a value was given, the write to succeed.
  bool written = key && (!withValue || key->Write(ArgText(args, 1), value));
  result.SetInt(written ? 1 : 0);
  return 0;
}

// Deleting a whole hive is never what a script means: a key name without a subkey is refused.
int RegDelete(BuiltinContext& context, const ArgList& args, Variant& result) {
  RegistryKeyName name;
  if (!ParseKeyName(ArgText(args, 0), name)) return ReportBadKey(context);
  // Without a value name the whole key tree is deleted.
  if (!args.Has(1)) {
    // A bare root such as "HKLM" has an empty subkey and gives 2 without touching the registry.
    if (name.m_subKey.empty()) {
      result.SetInt(2);
      return 0;
    }
    result.SetInt(DeleteResult(RegistryOf(context).DeleteTree(name)));
    return 0;
  }
  std::unique_ptr<RegistryKey> key = RegistryOf(context).Open(name, Registry::Access::kDelete);
  // A key that cannot be opened for deletion gives 0, the same answer as not found.
  if (!key) {
    result.SetInt(0);
    return 0;
  }
  result.SetInt(DeleteResult(key->DeleteValue(ArgText(args, 1))));
  return 0;
}

int RegEnumKey(BuiltinContext& context, const ArgList& args, Variant& result) {
  return EnumerateName(context, args, result, Listing::kSubKeys);
}

int RegEnumVal(BuiltinContext& context, const ArgList& args, Variant& result) {
  return EnumerateName(context, args, result, Listing::kValues);
}

}  // namespace builtins
