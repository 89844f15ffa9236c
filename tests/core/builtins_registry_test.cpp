// Registry and INI built-ins run through the engine against fakes: key names, the value texts
// both ways, deletion answers, enumeration, and INI lines that must stay one line each.
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "builtins/file_services.h"
#include "builtins/ini_services.h"
#include "builtins/registry_services.h"
#include "tests/core/engine_test_support.h"

namespace {

using namespace builtins;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Keys by "machine|hive|subkey" (machine empty for this one), each with values by name.
struct FakeHives {
  // Values are kept in a std::map, so ValueAt and SubKeyAt indices follow sorted name order.
  std::map<std::string, std::map<std::string, RegistryValue>> m_keys;
  // "open", "delete value" and "delete tree" entries, each with the key path, in call order.
  std::vector<std::string> m_log;
  // Makes opening with create access and every Write fail.
  bool m_refuseWrites = false;

  // The hive appears as its integer value; the names test expects 0 for HKLM, 1 for HKCR, 2 for
  // HKCC, 3 for HKCU and 4 for HKU.
  static std::string Path(const RegistryKeyName& name) {
    return name.m_machine + "|" + std::to_string(static_cast<int>(name.m_hive)) + "|" +
           name.m_subKey;
  }
  // HKCU is hive 3 on the local machine.
  static std::string CurrentUser(const std::string& subKey) { return "|3|" + subKey; }
};

class FakeKey : public RegistryKey {
 public:
  FakeKey(FakeHives& hives, std::string path) : m_hives(hives), m_path(std::move(path)) {}
  RegistryStatus Read(const std::string& name, RegistryValue& value) override {
    // operator[] adds an empty entry for this path if none exists.
    auto& values = m_hives.m_keys[m_path];
    auto it = values.find(name);
    if (it == values.end()) return RegistryStatus::kNotFound;
    value = it->second;
    return RegistryStatus::kDone;
  }
  bool Write(const std::string& name, const RegistryValue& value) override {
    if (m_hives.m_refuseWrites) return false;
    m_hives.m_keys[m_path][name] = value;
    return true;
  }
  RegistryStatus DeleteValue(const std::string& name) override {
    m_hives.m_log.push_back("delete value " + name);
    return m_hives.m_keys[m_path].erase(name) ? RegistryStatus::kDone : RegistryStatus::kNotFound;
  }
  // Children are the keys whose path starts with this path plus a backslash and has no further
  // backslash. For Software\T, "k2\deeper" is skipped.
  RegistryStatus SubKeyAt(uint32_t index, std::string& name) override {
    std::vector<std::string> children;
    for (const auto& key : m_hives.m_keys) {
      if (key.first.compare(0, m_path.size() + 1, m_path + "\\") == 0 &&
          key.first.find('\\', m_path.size() + 1) == std::string::npos) {
        children.push_back(key.first.substr(m_path.size() + 1));
      }
    }
    if (index >= children.size()) return RegistryStatus::kNotFound;
    name = children[index];
    return RegistryStatus::kDone;
  }
  // std::next walks the sorted names, so index n costs n steps.
  RegistryStatus ValueAt(uint32_t index, std::string& name) override {
    auto& values = m_hives.m_keys[m_path];
    if (index >= values.size()) return RegistryStatus::kNotFound;
    name = std::next(values.begin(), index)->first;
    return RegistryStatus::kDone;
  }

 private:
  FakeHives& m_hives;
  std::string m_path;
};

class FakeRegistry : public Registry {
 public:
  explicit FakeRegistry(FakeHives& hives) : m_hives(hives) {}
  // Every open is logged first. Create access makes the key exist unless writes are refused. Any
  // other access returns nullptr for a missing key.
  std::unique_ptr<RegistryKey> Open(const RegistryKeyName& name, Access access) override {
    std::string path = FakeHives::Path(name);
    m_hives.m_log.push_back("open " + path);
    if (access == Access::kCreate) {
      if (m_hives.m_refuseWrites) return nullptr;
      m_hives.m_keys[path];
    } else if (!m_hives.m_keys.count(path)) {
      return nullptr;
    }
    return std::make_unique<FakeKey>(m_hives, path);
  }
  // Erases only the exact path; keys below it stay in the map.
  RegistryStatus DeleteTree(const RegistryKeyName& name) override {
    std::string path = FakeHives::Path(name);
    m_hives.m_log.push_back("delete tree " + path);
    return m_hives.m_keys.erase(path) ? RegistryStatus::kDone : RegistryStatus::kNotFound;
  }

 private:
  FakeHives& m_hives;
};

class RegistryBuiltins : public ::testing::Test {
 protected:
  RegistryBuiltins() {
    m_run.m_setUp = [this](ScriptEngine& engine) {
      engine.Services().Set<Registry>(std::make_unique<FakeRegistry>(m_hives));
    };
    // Each test starts with an empty HKCU\Software\T.
    m_hives.m_keys[FakeHives::CurrentUser("Software\\T")];
  }
  void Store(const std::string& name, uint32_t type, const std::string& bytes) {
    m_hives.m_keys[FakeHives::CurrentUser("Software\\T")][name] = RegistryValue{type, bytes};
  }
  RegistryValue Stored(const std::string& name) {
    return m_hives.m_keys[FakeHives::CurrentUser("Software\\T")][name];
  }

  FakeHives m_hives;
  ScriptRun m_run;
};

// A string loses its one trailing NUL, and one without a NUL reads whole. A DWORD is read
// little-endian (2A 00 00 00 is 42, all FF is 4294967295). Binary reads as upper-case hex, and a
// multi-string joins its parts with "\n". Roots may be short or long names in any case, with a
// trailing backslash.
TEST_F(RegistryBuiltins, ValuesAreReadAsTexts) {
  Store("sz", registry_type::kString, std::string("text\0", 5));
  Store("unterminated", registry_type::kString, "abc");
  Store("expand", registry_type::kExpandString, std::string("%TEMP%\\x\0", 9));
  Store("dword", registry_type::kDword, std::string("\x2A\x00\x00\x00", 4));
  Store("big", registry_type::kDword, std::string("\xFF\xFF\xFF\xFF", 4));
  Store("binary", registry_type::kBinary, std::string("\x01\xAB", 2));
  Store("empty", registry_type::kBinary, "");
  Store("multi", registry_type::kMultiString, std::string("one\0two\0\0", 9));
  // Type 11 is not among the types read, so RegRead gives "" with @error -2. A missing value gives
  // -1 and a missing key 1.
  Store("qword", 11, std::string(8, '\x01'));
  ExpectCases(m_run, {
                         {"RegRead('HKCU\\Software\\T', 'sz')", "text", 0},
                         {"RegRead('HKEY_CURRENT_USER\\Software\\T\\', 'unterminated')", "abc", 0},
                         {"RegRead('hkcu\\Software\\T', 'expand')", "%TEMP%\\x", 0},
                         {"RegRead('HKCU\\Software\\T', 'dword')", "42", 0},
                         {"RegRead('HKCU\\Software\\T', 'big')", "4294967295", 0},
                         {"RegRead('HKCU\\Software\\T', 'binary')", "01AB", 0},
                         {"RegRead('HKCU\\Software\\T', 'empty')", "", 0},
                         {"RegRead('HKCU\\Software\\T', 'multi')", "one\ntwo", 0},
                         {"RegRead('HKCU\\Software\\T', 'qword')", "", -2},
                         {"RegRead('HKCU\\Software\\T', 'missing')", "", -1},
                         {"RegRead('HKCU\\Software\\None', 'sz')", "", 1},
                     });
}

// Strings are stored with one NUL added. Multi-strings split at "\n" with a NUL after each part
// plus one more, but an empty one stores no bytes. DWORDs are little-endian (258 = 0x102 gives 02
// 01 00 00, -1 gives four FF). Binary is read from hex in any case.
TEST_F(RegistryBuiltins, ValuesAreWrittenFromTexts) {
  struct Row {
    const char* m_call;
    const char* m_result;
    uint32_t m_type;
    std::string m_bytes;
  };
  const Row rows[] = {
      {"RegWrite('HKCU\\Software\\T', 'v', 'REG_SZ', 'hello')", "1", registry_type::kString,
       std::string("hello\0", 6)},
      {"RegWrite('HKCU\\Software\\T', 'v', 'REG_EXPAND_SZ', '%A%')", "1",
       registry_type::kExpandString, std::string("%A%\0", 4)},
      {"RegWrite('HKCU\\Software\\T', 'v', 'REG_MULTI_SZ', 'a' & @LF & 'bc')", "1",
       registry_type::kMultiString, std::string("a\0bc\0\0", 6)},
      {"RegWrite('HKCU\\Software\\T', 'v', 'REG_MULTI_SZ', '')", "1", registry_type::kMultiString,
       ""},
      {"RegWrite('HKCU\\Software\\T', 'v', 'REG_DWORD', 258)", "1", registry_type::kDword,
       std::string("\x02\x01\0\0", 4)},
      {"RegWrite('HKCU\\Software\\T', 'v', 'REG_DWORD', -1)", "1", registry_type::kDword,
       std::string(4, '\xFF')},
      {"RegWrite('HKCU\\Software\\T', 'v', 'reg_binary', '0aFf10')", "1", registry_type::kBinary,
       std::string("\x0A\xFF\x10", 3)},
      {"RegWrite('HKCU\\Software\\T', 'v', 'REG_BINARY', '')", "1", registry_type::kBinary, ""},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(m_run.Eval(row.m_call).Text(), row.m_result) << row.m_call;
    EXPECT_EQ(Stored("v").m_type, row.m_type) << row.m_call;
    EXPECT_EQ(Stored("v").m_bytes, row.m_bytes) << row.m_call;
  }
  // Bad hexadecimal data stores nothing and creates no key.
  for (const char* call : {"RegWrite('HKCU\\Software\\New', 'v', 'REG_BINARY', '0A1')",
                           "RegWrite('HKCU\\Software\\New', 'v', 'REG_BINARY', '0G')"}) {
    EXPECT_EQ(m_run.Eval(call).Text(), "0") << call;
  }
  // Odd-length or non-hex data must be refused before any create-access open, or the key would now
  // exist.
  EXPECT_EQ(m_hives.m_keys.count(FakeHives::CurrentUser("Software\\New")), 0u);
  // Round trips: what is written reads back as written.
  for (const char* type : {"REG_SZ", "REG_MULTI_SZ", "REG_BINARY", "REG_DWORD"}) {
    // The DWORD is written as text and compared with == against the number read back.
    std::string data = std::string(type) == "REG_DWORD"    ? "'305419896'"
                       : std::string(type) == "REG_BINARY" ? "'00FF7A'"
                                                           : "'x' & @LF & 'y'";
    ASSERT_TRUE(
        m_run.Run({std::string("RegWrite('HKCU\\Software\\T', 'r', '") + type + "', " + data + ")",
                   "$back = RegRead('HKCU\\Software\\T', 'r')", "$same = $back == " + data}))
        << type;
    EXPECT_EQ(m_run.Global("SAME").AsInt(), 1) << type << ": " << m_run.Global("BACK").AsString();
  }
  // With only a key name, RegWrite creates the key and returns 1.
  EXPECT_EQ(m_run.Eval("RegWrite('HKCU\\Software\\Made')").Text(), "1");
  EXPECT_EQ(m_hives.m_keys.count(FakeHives::CurrentUser("Software\\Made")), 1u);
  m_hives.m_refuseWrites = true;
  EXPECT_EQ(m_run.Eval("RegWrite('HKCU\\Software\\T', 'v', 'REG_SZ', 'x')").Text(), "0");
}

// An unknown root, a missing root, an unknown remote hive, an unsupported type name and a type
// without data must all stop the expression with engine message 37.
TEST_F(RegistryBuiltins, UnknownRootsAndTypesAreEngineErrors) {
  for (const char* call : {"RegRead('HKXX\\Software', 'v')", "RegWrite('HKEY_LOCALMACHINE\\x')",
                           "RegDelete('Software\\x')", "RegEnumKey('\\\\pc\\HKZZ\\x', 1)",
                           "RegWrite('HKCU\\Software\\T', 'v', 'REG_QWORD', '1')",
                           "RegWrite('HKCU\\Software\\T', 'v')"}) {
    EXPECT_EQ(m_run.Eval(call).m_message, 37) << call;
  }
}

// A '\\server\' prefix goes to m_machine, a trailing backslash is dropped, and a bare root opens
// with an empty subkey.
TEST_F(RegistryBuiltins, RootsAndRemoteMachinesAreNamed) {
  const std::pair<const char*, const char*> names[] = {
      {"HKLM\\a", "|0|a"},
      {"HKEY_CLASSES_ROOT\\a", "|1|a"},
      {"hkcc\\a", "|2|a"},
      {"HKU\\a\\b\\", "|4|a\\b"},
      {"\\\\server\\HKLM\\Software\\x", "\\\\server|0|Software\\x"},
      {"HKEY_USERS", "|4|"},
  };
  for (const auto& name : names) {
    m_hives.m_log.clear();
    m_run.Eval(std::string("RegRead('") + name.first + "', 'v')");
    // Each RegRead must open its key exactly once.
    EXPECT_THAT(m_hives.m_log, ElementsAre(std::string("open ") + name.second)) << name.first;
  }
}

// Deleting a key or value returns 1 and then 0 once it is gone, and a value in a missing key gives
// 0. Naming only a hive, local or remote, returns 2 and reaches no fake method.
TEST_F(RegistryBuiltins, DeleteAnswersAndNeverDeletesAHive) {
  m_hives.m_keys[FakeHives::CurrentUser("Software\\Gone")];
  Store("v", registry_type::kString, "x");
  const Case cases[] = {
      {"RegDelete('HKCU\\Software\\Gone')", "1", 0},
      {"RegDelete('HKCU\\Software\\Gone')", "0", 0},
      {"RegDelete('HKCU\\Software\\T', 'v')", "1", 0},
      {"RegDelete('HKCU\\Software\\T', 'v')", "0", 0},
      {"RegDelete('HKCU\\Software\\None', 'v')", "0", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(m_run.Eval(c.m_expression).Text(), c.m_text) << c.m_expression;
  m_hives.m_log.clear();
  for (const char* hive :
       {"RegDelete('HKCU')", "RegDelete('HKEY_LOCAL_MACHINE\\')", "RegDelete('\\\\pc\\HKU')"}) {
    EXPECT_EQ(m_run.Eval(hive).Text(), "2") << hive;
  }
  EXPECT_THAT(m_hives.m_log, IsEmpty());
}

// Indices start at 1. Index 0 and one past the end give "" with @error -1, and a missing key gives
// @error 1. Only direct children are listed.
TEST_F(RegistryBuiltins, EnumerationCountsFromOne) {
  m_hives.m_keys[FakeHives::CurrentUser("Software\\T\\k1")];
  m_hives.m_keys[FakeHives::CurrentUser("Software\\T\\k2")];
  m_hives.m_keys[FakeHives::CurrentUser("Software\\T\\k2\\deeper")];
  Store("a", registry_type::kString, "");
  ExpectCases(m_run, {
                         {"RegEnumKey('HKCU\\Software\\T', 1)", "k1", 0},
                         {"RegEnumKey('HKCU\\Software\\T', 2)", "k2", 0},
                         {"RegEnumKey('HKCU\\Software\\T', 3)", "", -1},
                         {"RegEnumKey('HKCU\\Software\\T', 0)", "", -1},
                         {"RegEnumVal('HKCU\\Software\\T', 1)", "a", 0},
                         {"RegEnumVal('HKCU\\Software\\T', 2)", "", -1},
                         {"RegEnumKey('HKCU\\Software\\None', 1)", "", 1},
                         {"RegEnumVal('HKCU\\Software\\None', 1)", "", 1},
                     });
}

// ---- INI -------------------------------------------------------------------------------------

struct IniCalls {
  std::vector<std::string> m_calls;
};

class FakeIni : public IniFiles {
 public:
  explicit FakeIni(IniCalls& calls) : m_calls(calls) {}
  std::string Read(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& fallback) override {
    // Logs the file, bracketed section and key of each read.
    m_calls.m_calls.push_back("read " + file + " [" + section + "] " + key);
    // Only the key "known" has a value; every other key gets the caller's fallback.
    return key == "known" ? "value" : fallback;
  }
  bool Write(const std::string& file, const std::string& section, const std::string& key,
             const std::string& value) override {
    m_calls.m_calls.push_back("write " + file + " [" + section + "] " + key + "=" + value);
    return true;
  }
  bool Delete(const std::string& file, const std::string& section,
              const std::string& key) override {
    m_calls.m_calls.push_back("delete " + file + " [" + section + "] " + key);
    return true;
  }

 private:
  IniCalls& m_calls;
};

class IdentityPaths : public FileSystem {
 public:
  // Prefixes "/full/", so the logs show which names went through FullPath; the other members just
  // return failure or nullptr.
  std::string FullPath(const std::string& path) override { return "/full/" + path; }
  std::unique_ptr<FileSearch> FindFiles(const std::string&, FoundFile&) override { return nullptr; }
  bool Attributes(const std::string&, uint32_t&) override { return false; }
  bool SetAttributes(const std::string&, uint32_t) override { return false; }
  bool SameFile(const std::string&, const std::string&) override { return false; }
  bool Copy(const std::string&, const std::string&, bool) override { return false; }
  bool Move(const std::string&, const std::string&, bool) override { return false; }
  bool Delete(const std::string&) override { return false; }
  bool CreateFolder(const std::string&) override { return false; }
  bool RemoveFolder(const std::string&) override { return false; }
  bool SetCurrentFolder(const std::string&) override { return false; }
  bool GetTime(const std::string&, FileTimeKind, LocalTime&) override { return false; }
  bool SetTime(const std::string&, FileTimeKind, const LocalTime&) override { return false; }
  bool Version(const std::string&, unsigned (&)[4]) override { return false; }
  bool ShortName(const std::string&, std::string&) override { return false; }
  bool LongName(const std::string&, std::string&) override { return false; }
};

// File names go through FullPath with a trailing backslash dropped ('a.ini\' becomes /full/a.ini).
// Any CR or LF in a section, key or value makes IniWrite or IniDelete return 0 before the INI
// service is called. Otherwise the break would put text such as a section header on a line of its
// own.
TEST(IniBuiltins, NamesAreMadeAbsoluteAndLineBreaksAreRefused) {
  IniCalls calls;
  ScriptRun run;
  run.m_setUp = [&calls](ScriptEngine& engine) {
    engine.Services().Set<IniFiles>(std::make_unique<FakeIni>(calls));
    engine.Services().Set<FileSystem>(std::make_unique<IdentityPaths>());
  };
  EXPECT_EQ(run.Eval("IniRead('a.ini\\', 'S', 'known', 'd')").Text(), "value");
  EXPECT_EQ(run.Eval("IniRead('a.ini', 'S', 'other', 'd')").Text(), "d");
  EXPECT_EQ(run.Eval("IniWrite('a.ini', 'S', 'k', 'v')").Text(), "1");
  EXPECT_EQ(run.Eval("IniDelete('a.ini', 'S', 'k')").Text(), "1");
  EXPECT_THAT(calls.m_calls, ElementsAre("read /full/a.ini [S] known", "read /full/a.ini [S] other",
                                         "write /full/a.ini [S] k=v", "delete /full/a.ini [S] k"));
  calls.m_calls.clear();
  for (const char* call :
       {"IniWrite('a.ini', 'S', 'k', 'v' & @CRLF & '[Evil]')",
        "IniWrite('a.ini', 'S' & @LF, 'k', 'v')", "IniWrite('a.ini', 'S', 'k' & @CR & 'x=1', 'v')",
        "IniDelete('a.ini', 'S', 'k' & @LF)", "IniDelete('a.ini', @CR & 'S', 'k')"}) {
    EXPECT_EQ(run.Eval(call).Text(), "0") << call;
  }
  EXPECT_THAT(calls.m_calls, IsEmpty());
}

}  // namespace
