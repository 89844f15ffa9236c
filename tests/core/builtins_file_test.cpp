// File and folder built-ins run through the engine: the name helpers as tables, copies, moves,
// deletions, attributes, times and folder operations against an in-memory disk that logs every
// change, and the handle built-ins against real files in a private temporary folder.
#include <fnmatch.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "builtins/file_names.h"
#include "builtins/file_services.h"
#include "builtins/shell_services.h"
#include "tests/core/engine_test_support.h"

namespace {

using namespace builtins;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// ---- the name helpers ------------------------------------------------------------------------

TEST(FileNames, WildcardDestinationNames) {
  struct Row {
    const char* m_destination;
    const char* m_source;
    const char* m_expected;
  };
  // A "*" before the dot takes the source's name before its last dot, and a "*" after the dot
  // takes the source's extension. So "*.b*k" on "a.txt" gives "a.btxtk", and "*.gz" on
  // "archive.tar.gz" keeps "archive.tar" as the name part. "*", "*.*" and "*." keep the source
  // name whole, including "noext". "x*" adds the whole source name. A name without any "*" is used
  // as given.
  const Row rows[] = {
      {"*.bak", "a.txt", "a.bak"},
      {"*.*", "a.txt", "a.txt"},
      {"*", "a.txt", "a.txt"},
      {"new_*.bak", "report.txt", "new_report.bak"},
      {"x*", "a.txt", "xa.txt"},
      {"*.", "a.txt", "a.txt"},
      {"*.*", "noext", "noext"},
      {"*.b*k", "a.txt", "a.btxtk"},
      {"**.bak", "a.txt", "a.bak"},
      {"*.gz", "archive.tar.gz", "archive.tar.gz"},
      {"fixed.txt", "a.doc", "fixed.txt"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(WildcardDestinationName(row.m_destination, row.m_source), row.m_expected)
        << row.m_destination << " <- " << row.m_source;
  }
}

// Nine bits each map to one letter, always written in the fixed order RASHNDOCT. A reparse point
// writes no letter.
TEST(FileNames, AttributeLettersBothWays) {
  EXPECT_EQ(AttributeLetters(0x1 | 0x2 | 0x4 | 0x10 | 0x20 | 0x80 | 0x100 | 0x800 | 0x1000),
            "RASHNDOCT");
  EXPECT_EQ(AttributeLetters(file_attribute::kHidden | file_attribute::kDirectory), "HD");
  EXPECT_EQ(AttributeLetters(file_attribute::kReparsePoint), "");
  struct Row {
    const char* m_text;
    bool m_valid;
    uint32_t m_added;
    uint32_t m_removed;
  };
  // In a change string, '+' adds and '-' removes, and letters with no sign count as added ("RA").
  // Lower case is accepted. An unknown letter, D, C or a space makes the whole string invalid,
  // while "" is valid and changes nothing.
  const Row rows[] = {
      {"+R", true, file_attribute::kReadOnly, 0},
      {"RA", true, file_attribute::kReadOnly | file_attribute::kArchive, 0},
      {"-h+s", true, file_attribute::kSystem, file_attribute::kHidden},
      {"+N-OT", true, file_attribute::kNormal,
       file_attribute::kOffline | file_attribute::kTemporary},
      {"", true, 0, 0},
      {"+RX", false, 0, 0},
      {"+D", false, 0, 0},
      {"+C", false, 0, 0},
      {"R A", false, 0, 0},
  };
  for (const Row& row : rows) {
    uint32_t added = 0, removed = 0;
    EXPECT_EQ(ParseAttributeChanges(row.m_text, added, removed), row.m_valid) << row.m_text;
    // The outputs are checked only for valid strings.
    if (!row.m_valid) continue;
    EXPECT_EQ(added, row.m_added) << row.m_text;
    EXPECT_EQ(removed, row.m_removed) << row.m_text;
  }
}

TEST(FileNames, TimeStrings) {
  struct Row {
    const char* m_text;
    bool m_valid;
    int m_parts[6];
  };
  // At least four digits for the year are needed. Missing parts become January 1 at 00:00:00, and
  // a lone trailing digit as in "20041" still parses to January. Fewer than four digits or any
  // non-digit fails.
  const Row rows[] = {
      {"2004", true, {2004, 1, 1, 0, 0, 0}},
      {"20040229", true, {2004, 2, 29, 0, 0, 0}},
      {"20041231235958", true, {2004, 12, 31, 23, 59, 58}},
      {"200412312359", true, {2004, 12, 31, 23, 59, 0}},
      {"20041", true, {2004, 1, 1, 0, 0, 0}},
      {"200", false, {}},
      {"20a4", false, {}},
      {"2004x1", false, {}},
  };
  for (const Row& row : rows) {
    LocalTime time;
    ASSERT_EQ(ParseTimeString(row.m_text, time), row.m_valid) << row.m_text;
    if (!row.m_valid) continue;
    // The parts are compared as vectors so a failure prints all six fields.
    int parts[] = {time.m_year, time.m_month,  time.m_day,
                   time.m_hour, time.m_minute, time.m_second};
    EXPECT_EQ(std::vector<int>(parts, parts + 6), std::vector<int>(row.m_parts, row.m_parts + 6))
        << row.m_text;
  }
}

TEST(FileNames, RootsAndPathParts) {
  // Empty paths, drive roots with or without a separator, "/", and "\\server\share", with or
  // without a trailing backslash, all count as roots. So does "\\server" by itself.
  for (const char* root :
       {"", "C:\\", "c:", "C:/", "/", "\\\\server\\share", "\\\\server\\share\\", "\\\\server"}) {
    EXPECT_TRUE(IsRootPath(root)) << root;
  }
  for (const char* path : {"C:\\a", "/tmp", "\\\\server\\share\\x", "a", "C:\\a\\"}) {
    EXPECT_FALSE(IsRootPath(path)) << path;
  }
  EXPECT_EQ(FolderOfPath("C:\\data\\a.txt"), "C:\\data");
  // A drive root keeps its backslash, so the folder of "C:\a.txt" is "C:\" rather than "C:".
  EXPECT_EQ(FolderOfPath("C:\\a.txt"), "C:\\");
  EXPECT_EQ(NameOfPath("C:\\data\\*.txt"), "*.txt");
  EXPECT_EQ(NameOfPath("C:\\"), "");
  // The drive compares case-blind, and UNC shares compare the same whether written with "\" or
  // "/".
  EXPECT_EQ(DriveOfPath("C:\\data"), DriveOfPath("c:\\other"));
  EXPECT_NE(DriveOfPath("C:\\data"), DriveOfPath("D:\\data"));
  EXPECT_EQ(DriveOfPath("\\\\Server\\Share\\x"), DriveOfPath("//server/share/y"));
}

// ---- an in-memory disk -----------------------------------------------------------------------

struct FakeEntry {
  bool m_folder = false;
  std::string m_content;
  // A new entry is archive-only, which is why a folder reads back as "AD" and d.txt keeps "A".
  uint32_t m_attributes = file_attribute::kArchive;
  // One slot for each FileTimeKind, indexed by its integer value.
  LocalTime m_times[3];
};

// Paths are kept as the built-ins build them: "/" separated, absolute.
struct FakeDisk {
  // std::map keeps the paths sorted, so FindFiles and the log list a.txt before b.txt before
  // sub.txt.
  std::map<std::string, FakeEntry> m_entries;
  std::vector<std::string> m_log;  // every change, in order

  // operator[] creates the entry when it is missing, so parents are not needed for setup.
  void AddFolder(const std::string& path) { m_entries[path].m_folder = true; }
  void AddFile(const std::string& path, const std::string& content) {
    m_entries[path].m_content = content;
  }
  bool Has(const std::string& path) const { return m_entries.count(path) != 0; }
  // A missing path gives "(missing)" so that content checks fail with a readable value.
  std::string Content(const std::string& path) const {
    auto it = m_entries.find(path);
    return it == m_entries.end() ? "(missing)" : it->second.m_content;
  }
};

class FakeSearch : public FileSearch {
 public:
  explicit FakeSearch(std::vector<FoundFile> found) : m_found(std::move(found)) {}
  // Hands the found entries out once each, in order, and returns false after the last.
  bool Next(FoundFile& found) override {
    if (m_next >= m_found.size()) return false;
    found = m_found[m_next++];
    return true;
  }

 private:
  std::vector<FoundFile> m_found;
  size_t m_next = 0;
};

// Every changing call logs before it checks anything. An empty log therefore proves the built-in
// never made the call at all.
class FakeFiles : public FileSystem {
 public:
  explicit FakeFiles(FakeDisk& disk) : m_disk(disk) {}

  // Absolute paths ("/x" or "C:\x") come back normalised, relative ones below "/cwd".
  std::string FullPath(const std::string& path) override {
    // A path counts as absolute when it starts with "/" or has ':' as its second character.
    // Everything else is put below "/cwd".
    bool absolute = !path.empty() && (path[0] == '/' || (path.size() > 1 && path[1] == ':'));
    // lexically_normal folds ".." away, so "/data/.." and "/data/../" both become "/". On this
    // platform a backslash is not a separator, so "C:\src" passes through unchanged.
    std::string full =
        std::filesystem::path(absolute ? path : "/cwd/" + path).lexically_normal().string();
    // "/data/" comes out of normalising with its slash, so it is cut here. "/" alone stays as it
    // is.
    if (full.size() > 1 && full.back() == '/') full.pop_back();
    return full;
  }

  // Only direct children of the pattern's folder are matched. Folders are included and carry
  // kDirectory.
  std::unique_ptr<FileSearch> FindFiles(const std::string& pattern, FoundFile& first) override {
    std::string folder = FolderOfPath(pattern), mask = NameOfPath(pattern);
    // fnmatch needs a dot for "*.*", so this makes "*.*" match names without one too.
    if (mask == "*.*") mask = "*";
    std::vector<FoundFile> found;
    for (const auto& entry : m_disk.m_entries) {
      std::string name = NameOfPath(entry.first);
      if (FolderOfPath(entry.first) != folder || fnmatch(mask.c_str(), name.c_str(), 0) != 0)
        continue;
      found.push_back({name, AttributesOf(entry.second), entry.second.m_content.size()});
    }
    auto search = std::make_unique<FakeSearch>(found);
    // With no match the search yields nullptr. Otherwise `first` already holds the first entry and
    // the returned search continues from the second.
    if (!search->Next(first)) return nullptr;
    return search;
  }

  bool Attributes(const std::string& path, uint32_t& attributes) override {
    auto it = m_disk.m_entries.find(path);
    if (it == m_disk.m_entries.end()) return false;
    attributes = AttributesOf(it->second);
    return true;
  }
  bool SetAttributes(const std::string& path, uint32_t attributes) override {
    m_disk.m_log.push_back("attrib " + path + " " + AttributeLetters(attributes));
    // kDirectory is stripped before storing because AttributesOf adds it back for folders. The log
    // keeps it, as in "attrib /data/sub.txt RD".
    m_disk.m_entries[path].m_attributes = attributes & ~file_attribute::kDirectory;
    return true;
  }
  // Equal strings count as the same file, so the built-in must turn "a.txt" and "/cwd/a.txt" into
  // one full path before asking.
  bool SameFile(const std::string& a, const std::string& b) override { return a == b; }
  bool Copy(const std::string& from, const std::string& to, bool replace) override {
    m_disk.m_log.push_back("copy " + from + " " + to + (replace ? " replace" : ""));
    // Fails when the source is missing, when the target exists without replace, or when the
    // target's folder is missing.
    if (!m_disk.Has(from) || (m_disk.Has(to) && !replace) || !m_disk.Has(FolderOfPath(to)))
      return false;
    // The whole entry is copied, attributes and times included.
    m_disk.m_entries[to] = m_disk.m_entries[from];
    return true;
  }
  bool Move(const std::string& from, const std::string& to, bool replace) override {
    m_disk.m_log.push_back("move " + from + " " + to + (replace ? " replace" : ""));
    if (!m_disk.Has(from) || (m_disk.Has(to) && !replace) || !m_disk.Has(FolderOfPath(to)))
      return false;
    m_disk.m_entries[to] = m_disk.m_entries[from];
    m_disk.m_entries.erase(from);
    return true;
  }
  // Returns true only when the path existed. It removes a folder's own entry but nothing below it.
  bool Delete(const std::string& path) override {
    m_disk.m_log.push_back("delete " + path);
    return m_disk.m_entries.erase(path) != 0;
  }
  // Fails when the path exists or its parent is missing or is a file. That forces DirCreate to
  // make each level in turn.
  bool CreateFolder(const std::string& path) override {
    m_disk.m_log.push_back("mkdir " + path);
    auto parent = m_disk.m_entries.find(FolderOfPath(path));
    if (m_disk.Has(path) || parent == m_disk.m_entries.end() || !parent->second.m_folder)
      return false;
    m_disk.AddFolder(path);
    return true;
  }
  // Erases only the folder's own entry, leaving its children in the map.
  bool RemoveFolder(const std::string& path) override {
    m_disk.m_log.push_back("rmdir " + path);
    return m_disk.m_entries.erase(path) != 0;
  }
  // Only checks that the folder exists. FullPath keeps resolving relative names below "/cwd".
  bool SetCurrentFolder(const std::string& path) override { return m_disk.Has(path); }
  bool GetTime(const std::string& path, FileTimeKind kind, LocalTime& time) override {
    if (!m_disk.Has(path)) return false;
    time = m_disk.m_entries[path].m_times[static_cast<int>(kind)];
    return true;
  }
  bool SetTime(const std::string& path, FileTimeKind kind, const LocalTime& time) override {
    // 64 bytes hold the kind and all six fields for any int values.
    char text[64];
    std::snprintf(text, sizeof text, " %d %04d-%02d-%02d %02d:%02d:%02d", static_cast<int>(kind),
                  time.m_year, time.m_month, time.m_day, time.m_hour, time.m_minute, time.m_second);
    m_disk.m_log.push_back("time " + path + text);
    m_disk.m_entries[path].m_times[static_cast<int>(kind)] = time;
    return true;
  }
  bool Version(const std::string& path, unsigned (&parts)[4]) override {
    if (path != "/bin/app.exe") return false;
    parts[0] = 1, parts[1] = 2, parts[2] = 3, parts[3] = 4;
    return true;
  }
  bool ShortName(const std::string& path, std::string& shortName) override {
    // The name is filled in even on failure. The test still expects FileGetShortName to give back
    // the input path then.
    shortName = "SHORT~1";
    return m_disk.Has(path);
  }
  bool LongName(const std::string& path, std::string& longName) override {
    longName = "Long Name";
    return m_disk.Has(path);
  }

 private:
  static uint32_t AttributesOf(const FakeEntry& entry) {
    return entry.m_folder ? entry.m_attributes | file_attribute::kDirectory : entry.m_attributes;
  }
  FakeDisk& m_disk;
};

// Records the shell calls; every one succeeds unless told otherwise.
struct FakeShellLog {
  std::vector<std::string> m_calls;
  bool m_succeed = true;
  // Kept across calls, so FileGetShortcut reads back the last shortcut FileCreateShortcut stored.
  Shortcut m_shortcut;
  FileDialogRequest m_dialog;
  // Given back by every dialog call. The built-in joins it with '|'.
  std::vector<std::string> m_chosen;
  FolderBrowseRequest m_browse;
};

class FakeShell : public ShellServices {
 public:
  explicit FakeShell(FakeShellLog& log) : m_log(log) {}
  bool Recycle(const std::string& path) override { return Call("recycle " + path); }
  bool EmptyRecycleBin(const std::string& drive) override { return Call("empty [" + drive + "]"); }
  bool DeleteTree(const std::string& folder) override { return Call("deltree " + folder); }
  bool CopyTree(const std::string& from, const std::string& to) override {
    return Call("copytree " + from + " " + to);
  }
  bool MoveTree(const std::string& from, const std::string& to) override {
    return Call("movetree " + from + " " + to);
  }
  bool CreateShortcut(const std::string& link, const Shortcut& shortcut) override {
    m_log.m_shortcut = shortcut;
    return Call("link " + link);
  }
  bool ReadShortcut(const std::string& link, Shortcut& shortcut) override {
    shortcut = m_log.m_shortcut;
    return Call("readlink " + link);
  }
  bool ShowFileDialog(const FileDialogRequest& request, std::vector<std::string>& chosen) override {
    m_log.m_dialog = request;
    chosen = m_log.m_chosen;
    return Call("dialog");
  }
  bool BrowseForFolder(const FolderBrowseRequest& request, std::string& chosen) override {
    m_log.m_browse = request;
    chosen = "/picked";
    return Call("browse");
  }

 private:
  // Records the call, then reports success or failure as m_succeed says.
  bool Call(const std::string& call) {
    m_log.m_calls.push_back(call);
    return m_log.m_succeed;
  }
  FakeShellLog& m_log;
};

class FileBuiltins : public ::testing::Test {
 protected:
  FileBuiltins() {
    // The lambda captures `this`, so the engine's FakeFiles and FakeShell refer to m_disk and
    // m_shell. Those are declared before m_run, so they outlive it.
    m_run.m_setUp = [this](ScriptEngine& engine) {
      engine.Services().Set<FileSystem>(std::make_unique<FakeFiles>(m_disk));
      engine.Services().Set<ShellServices>(std::make_unique<FakeShell>(m_shell));
    };
    m_disk.AddFolder("/");
    m_disk.AddFolder("/data");
    m_disk.AddFolder("/backup");
    m_disk.AddFile("/data/a.txt", "A");
    m_disk.AddFile("/data/b.txt", "B");
    m_disk.AddFile("/data/c.doc", "C");
    // A folder whose name matches "*.txt", so it shows which built-ins skip folders and which
    // include them.
    m_disk.AddFolder("/data/sub.txt");
    m_disk.AddFile("/data/sub.txt/d.txt", "D");
  }

  // The log entries that start with `verb`.
  std::vector<std::string> Logged(const std::string& verb) const {
    std::vector<std::string> found;
    for (const std::string& entry : m_disk.m_log) {
      // The verb must be followed by a space, so a longer verb that begins with it never matches.
      if (entry.compare(0, verb.size() + 1, verb + " ") == 0) found.push_back(entry);
    }
    return found;
  }

  // Both logs are cleared first, so each check sees only what this one expression did.
  Outcome Eval(const std::string& expression) {
    m_disk.m_log.clear();
    m_shell.m_calls.clear();
    return m_run.Eval(expression);
  }

  FakeDisk m_disk;
  FakeShellLog m_shell;
  ScriptRun m_run;
};

TEST_F(FileBuiltins, CopyRenamesThroughTheDestinationPatternAndSkipsFolders) {
  // The two .txt files are copied as .bak. The folder sub.txt is skipped.
  EXPECT_EQ(Eval("FileCopy('/data/*.txt', '/backup/*.bak')").Text(), "1");
  EXPECT_EQ(m_disk.Content("/backup/a.bak"), "A");
  EXPECT_EQ(m_disk.Content("/backup/b.bak"), "B");
  EXPECT_FALSE(m_disk.Has("/backup/sub.bak"));
  // A folder given as the source copies the files directly inside it.
  EXPECT_EQ(Eval("FileCopy('/data', '/backup')").Text(), "1");
  EXPECT_EQ(m_disk.Content("/backup/a.txt"), "A");
  EXPECT_EQ(m_disk.Content("/backup/c.doc"), "C");
  EXPECT_EQ(Eval("FileInstall('/data/c.doc', '/backup/copy.doc')").Text(), "1");
  EXPECT_EQ(m_disk.Content("/backup/copy.doc"), "C");
  // With no match, Copy is never called and the result is 0.
  EXPECT_EQ(Eval("FileCopy('/data/*.xyz', '/backup')").Text(), "0");
  EXPECT_THAT(Logged("copy"), IsEmpty());
}

TEST_F(FileBuiltins, OverwriteCopiesOverTheDestinationAndNeverDeletesItFirst) {
  m_disk.AddFile("/backup/a.txt", "old");
  // Without the overwrite flag, the built-in finds the existing target itself and never calls
  // Copy.
  EXPECT_EQ(Eval("FileCopy('/data/a.txt', '/backup/a.txt')").Text(), "0");
  EXPECT_EQ(m_disk.Content("/backup/a.txt"), "old");
  EXPECT_THAT(Logged("copy"), IsEmpty());
  EXPECT_EQ(Eval("FileCopy('/data/a.txt', '/backup/a.txt', 1)").Text(), "1");
  EXPECT_EQ(m_disk.Content("/backup/a.txt"), "A");
  // A single copy with replace and no delete before it, so the old file stays until the copy
  // succeeds.
  EXPECT_THAT(m_disk.m_log, ElementsAre("copy /data/a.txt /backup/a.txt replace"));
  m_disk.AddFile("/backup/b.txt", "old");
  EXPECT_EQ(Eval("FileMove('/data/b.txt', '/backup', 1)").Text(), "1");
  EXPECT_THAT(m_disk.m_log, ElementsAre("move /data/b.txt /backup/b.txt replace"));
  EXPECT_EQ(m_disk.Content("/backup/b.txt"), "B");
  EXPECT_FALSE(m_disk.Has("/data/b.txt"));
}

TEST_F(FileBuiltins, AFileIsNeverCopiedOrMovedOntoItself) {
  // Four ways of naming the same file: the same path, a folder target, a "*.*" target, and a
  // relative source matching "/cwd/a.txt". Each returns 0 before any Copy or Move.
  for (const char* call :
       {"FileCopy('/data/a.txt', '/data/a.txt', 1)", "FileMove('/data/a.txt', '/data', 1)",
        "FileCopy('/data/*.txt', '/data/*.*', 1)", "FileMove('a.txt', '/cwd/a.txt', 1)"}) {
    m_disk.AddFile("/cwd/a.txt", "cwd");
    EXPECT_EQ(Eval(call).Text(), "0") << call;
    EXPECT_THAT(m_disk.m_log, IsEmpty()) << call;
  }
  EXPECT_EQ(m_disk.Content("/data/a.txt"), "A");
  EXPECT_EQ(m_disk.Content("/cwd/a.txt"), "cwd");
}

TEST_F(FileBuiltins, DeleteRemovesMatchingFilesOnly) {
  // Folders are skipped, so only the two files are deleted.
  EXPECT_EQ(Eval("FileDelete('/data/*.txt')").Text(), "1");
  EXPECT_THAT(Logged("delete"), ElementsAre("delete /data/a.txt", "delete /data/b.txt"));
  EXPECT_TRUE(m_disk.Has("/data/sub.txt"));
  // The second call matches no files, so the result is 0.
  EXPECT_EQ(Eval("FileDelete('/data/*.txt')").Text(), "0");
  // A folder path deletes the files inside it, not the folder.
  EXPECT_EQ(Eval("FileDelete('/data/sub.txt')").Text(), "1");
  EXPECT_THAT(Logged("delete"), ElementsAre("delete /data/sub.txt/d.txt"));
}

TEST_F(FileBuiltins, ExistenceSizeAttributesAndNames) {
  m_disk.m_entries["/data/a.txt"].m_attributes =
      file_attribute::kReadOnly | file_attribute::kHidden;
  ExpectCases(m_run, {
                         {"FileExists('/data/a.txt')", "1", 0},
                         {"FileExists('/data/*.doc')", "1", 0},
                         {"FileExists('/data/*.pdf')", "0", 0},
                         {"FileExists('/data/none')", "0", 0},
                         {"FileGetSize('/data/c.doc')", "1", 0},
                         {"FileGetSize('/data/*.doc')", "1", 0},
                         {"FileGetSize('/none')", "0", 1},
                         {"FileGetAttrib('/data/a.txt')", "RH", 0},
                         {"FileGetAttrib('/data/sub.txt')", "AD", 0},
                         {"FileGetAttrib('/none')", "", 1},
                         {"FileGetVersion('/bin/app.exe')", "1.2.3.4", 0},
                         {"FileGetVersion('/data/a.txt')", "0.0.0.0", 1},
                         {"FileGetShortName('/data/a.txt')", "SHORT~1", 0},
                         {"FileGetShortName('/none')", "/none", 1},
                         {"FileGetLongName('/data/a.txt')", "Long Name", 0},
                         {"FileGetLongName('/none')", "/none", 1},
                         {"FileChangeDir('/data')", "1", 0},
                         {"FileChangeDir('/none')", "0", 0},
                     });
}

TEST_F(FileBuiltins, SetAttribChangesMatchesAndRecursesOnlyWithExactlyOne) {
  // An invalid change string returns 0 before any attribute is touched.
  EXPECT_EQ(Eval("FileSetAttrib('/data/*.txt', '+RX')").Text(), "0");
  EXPECT_THAT(m_disk.m_log, IsEmpty());
  // a.txt goes from A to R. The folder sub.txt matches too and keeps its D.
  EXPECT_EQ(Eval("FileSetAttrib('/data/*.txt', '+R-A')").Text(), "1");
  EXPECT_THAT(Logged("attrib"), ElementsAre("attrib /data/a.txt R", "attrib /data/b.txt R",
                                            "attrib /data/sub.txt RD"));
  // A recursion value of 2 does not recurse, so only the three top matches change.
  EXPECT_EQ(Eval("FileSetAttrib('/data/*.txt', '+H', 2)").Text(), "1");
  EXPECT_EQ(Logged("attrib").size(), 3u);
  // A recursion value of 1 also reaches d.txt. Its A stays, since only R is removed.
  EXPECT_EQ(Eval("FileSetAttrib('/data/*.txt', '-R', 1)").Text(), "1");
  EXPECT_THAT(Logged("attrib"),
              ElementsAre("attrib /data/a.txt H", "attrib /data/b.txt H", "attrib /data/sub.txt HD",
                          "attrib /data/sub.txt/d.txt A"));
  // A folder changes itself, and with recursion what is inside it.
  EXPECT_EQ(Eval("FileSetAttrib('/data/sub.txt', '+S')").Text(), "1");
  // After the earlier steps, sub.txt has gone R D → R H D → H D, and +S makes it SHD. Without
  // recursion d.txt is left alone.
  EXPECT_THAT(Logged("attrib"), ElementsAre("attrib /data/sub.txt SHD"));
  EXPECT_EQ(Eval("FileSetAttrib('/data/*.pdf', '+S')").Text(), "0");
}

TEST_F(FileBuiltins, SetTimeParsesTheStringAndPicksTheTime) {
  // No type given means kind 0.
  EXPECT_EQ(Eval("FileSetTime('/data/a.txt', '2004')").Text(), "1");
  EXPECT_THAT(m_disk.m_log, ElementsAre("time /data/a.txt 0 2004-01-01 00:00:00"));
  EXPECT_EQ(Eval("FileSetTime('/data/c.doc', '20051231235958', 1)").Text(), "1");
  EXPECT_THAT(m_disk.m_log, ElementsAre("time /data/c.doc 1 2005-12-31 23:59:58"));
  // The out-of-range type 7 falls back to kind 0.
  EXPECT_EQ(Eval("FileSetTime('/data/c.doc', '200601', 7)").Text(), "1");
  EXPECT_THAT(m_disk.m_log, ElementsAre("time /data/c.doc 0 2006-01-01 00:00:00"));
  // With recursion the pattern reaches a.txt, b.txt, sub.txt and d.txt, hence four entries.
  EXPECT_EQ(Eval("FileSetTime('/data/*.txt', '2007', 2, 1)").Text(), "1");
  EXPECT_EQ(Logged("time").size(), 4u);
  EXPECT_EQ(Eval("FileSetTime('/data/a.txt', '200')").Text(), "0");
  EXPECT_THAT(m_disk.m_log, IsEmpty());
  // An empty time string still sets one time. No valid time string is needed for that.
  EXPECT_EQ(Eval("FileSetTime('/data/a.txt', '')").Text(), "1");
  EXPECT_EQ(Logged("time").size(), 1u);

  m_disk.m_entries["/data/a.txt"].m_times[2] = LocalTime{2001, 2, 3, 4, 5, 6, 0};
  ASSERT_TRUE(
      m_run.Run({"$t = FileGetTime('/data/a.txt', 2)", "$s = $t[0] & '|' & $t[1] & '|' & $t[5]"}));
  EXPECT_EQ(m_run.Global("S").AsString(), "2001|02|06");
  Outcome missing = Eval("FileGetTime('/none')");
  EXPECT_EQ(missing.m_error, 1);
}

TEST_F(FileBuiltins, DeletingAndMovingOperationsRefuseRootsAndEmptyPaths) {
  m_disk.AddFile("/root.txt", "R");
  // Each call resolves to a root or an empty path. "/data/.." becomes "/". Each returns 0 before
  // any disk or shell call.
  for (const char* call :
       {"DirRemove('/', 1)", "DirRemove('')", "DirRemove('/data/..', 1)", "DirRemove('/data/..')",
        "FileRecycle('')", "FileRecycle('/')", "FileRecycle('/data/../')",
        "DirMove('/', '/backup/x', 1)", "DirMove('/data', '/', 1)", "DirMove('', '/backup/x')",
        "FileDelete('/')", "FileDelete('/data/..')"}) {
    EXPECT_EQ(Eval(call).Text(), "0") << call;
    EXPECT_THAT(m_shell.m_calls, IsEmpty()) << call;
    EXPECT_THAT(m_disk.m_log, IsEmpty()) << call;
  }
}

TEST_F(FileBuiltins, FolderOperations) {
  // Each missing level is made from the top down, because CreateFolder needs an existing parent.
  EXPECT_EQ(Eval("DirCreate('/backup/x/y/z')").Text(), "1");
  EXPECT_THAT(Logged("mkdir"),
              ElementsAre("mkdir /backup/x", "mkdir /backup/x/y", "mkdir /backup/x/y/z"));
  // An existing folder counts as success. A folder below a file fails.
  EXPECT_EQ(Eval("DirCreate('/data')").Text(), "1");
  EXPECT_EQ(Eval("DirCreate('/data/a.txt/q')").Text(), "0");

  // Without the flag, only the single folder is removed. With it, the removal goes to the shell's
  // deltree.
  EXPECT_EQ(Eval("DirRemove('/backup/x/y/z')").Text(), "1");
  EXPECT_THAT(m_disk.m_log, ElementsAre("rmdir /backup/x/y/z"));
  EXPECT_EQ(Eval("DirRemove('/backup/x', 1)").Text(), "1");
  EXPECT_THAT(m_shell.m_calls, ElementsAre("deltree /backup/x"));
  EXPECT_EQ(Eval("DirRemove('/data/a.txt', 1)").Text(), "0");  // a file is no folder

  EXPECT_EQ(Eval("DirCopy('/data', '/backup/new')").Text(), "1");
  EXPECT_THAT(m_shell.m_calls, ElementsAre("copytree /data/*.* /backup/new"));
  EXPECT_EQ(Eval("DirCopy('/data', '/backup/new')").Text(), "0");  // exists: needs overwrite
  EXPECT_EQ(Eval("DirCopy('/data', '/backup/new', 1)").Text(), "1");
  // Refused, because the target lies inside the source.
  EXPECT_EQ(Eval("DirCopy('/data', '/data/sub.txt/inner', 1)").Text(), "0");  // into itself
  EXPECT_EQ(Eval("DirCopy('/data/a.txt', '/backup/f')").Text(), "0");

  EXPECT_EQ(Eval("DirMove('/data/sub.txt', '/backup/moved')").Text(), "1");
  EXPECT_THAT(m_shell.m_calls, ElementsAre("movetree /data/sub.txt /backup/moved"));
  // Refused, because the target exists and no flag is given.
  EXPECT_EQ(Eval("DirMove('/data', '/backup')").Text(), "0");
  m_disk.AddFolder("C:\\src");
  m_disk.AddFolder("D:\\");
  // Moving across drives takes two shell calls, the second a deltree of the source.
  EXPECT_EQ(Eval("DirMove('C:\\src', 'D:\\dst')").Text(), "1");
  EXPECT_EQ(m_shell.m_calls.size(), 2u);
  EXPECT_EQ(m_shell.m_calls[1], "deltree C:\\src");
}

TEST_F(FileBuiltins, RecycleBinGoesThroughTheShellOnly) {
  // Recycling uses only the shell, and the disk log stays untouched.
  EXPECT_EQ(Eval("FileRecycle('/data/*.txt')").Text(), "1");
  EXPECT_EQ(Eval("FileRecycleEmpty()").Text(), "1");
  EXPECT_EQ(Eval("FileRecycleEmpty('C:')").Text(), "1");
  m_shell.m_succeed = false;
  // The relative name is resolved below "/cwd" first. The shell's failure gives 0.
  EXPECT_EQ(Eval("FileRecycle('a.txt')").Text(), "0");
  EXPECT_THAT(m_shell.m_calls, ElementsAre("recycle /cwd/a.txt"));
  // The drive reaches the shell exactly as written.
  EXPECT_EQ(Eval("FileRecycleEmpty('D:\\')").Text(), "0");
  EXPECT_THAT(m_shell.m_calls, ElementsAre("empty [D:\\]"));
}

TEST_F(FileBuiltins, ShortcutsAndDialogs) {
  // A name without an extension gets ".lnk" and is placed below "/cwd". Hotkey "+a" gives key 'A'
  // with modifiers 1 | 2 | 4. Icon 2 and show state 3 are passed through.
  EXPECT_EQ(Eval("FileCreateShortcut('/bin/app.exe', 'app', '/bin', '-x', 'App', '/bin/app.ico', "
                 "'+a', 2, 3)")
                .Text(),
            "1");
  EXPECT_THAT(m_shell.m_calls, ElementsAre("link /cwd/app.lnk"));
  EXPECT_EQ(m_shell.m_shortcut.m_hotkeyKey, 'A');
  EXPECT_EQ(m_shell.m_shortcut.m_hotkeyModifiers, 1 | 2 | 4);
  EXPECT_EQ(m_shell.m_shortcut.m_iconNumber, 2);
  EXPECT_EQ(m_shell.m_shortcut.m_showState, 3);
  // A name that already has ".LNK" is kept as is. Hotkey "q" gives modifiers 2 | 4.
  EXPECT_EQ(Eval("FileCreateShortcut('/bin/app.exe', '/l/App.LNK', '', '', '', '', 'q')").Text(),
            "1");
  EXPECT_THAT(m_shell.m_calls, ElementsAre("link /l/App.LNK"));
  EXPECT_EQ(m_shell.m_shortcut.m_hotkeyModifiers, 2 | 4);
  ASSERT_TRUE(m_run.Run(
      {"$l = FileGetShortcut('/l/App.lnk')", "$s = $l[0] & '|' & $l[5] & '|' & UBound($l)"}));
  EXPECT_EQ(m_run.Global("S").AsString(), "/bin/app.exe|0|7");

  m_shell.m_chosen = {"/docs", "a.txt", "b.txt"};
  // The filter patterns are the text inside the parentheses. Options 4 + 1 set multiple selection
  // and file-must-exist, but not path-must-exist.
  Outcome chosen = Eval("FileOpenDialog('Pick', '/docs', 'Texts (*.txt;*.log)', 4 + 1, 'x.txt')");
  EXPECT_EQ(chosen.Text(), "/docs|a.txt|b.txt");
  EXPECT_EQ(m_shell.m_dialog.m_filterPatterns, "*.txt;*.log");
  EXPECT_EQ(m_shell.m_dialog.m_filterDescription, "Texts (*.txt;*.log)");
  EXPECT_TRUE(m_shell.m_dialog.m_multipleSelection && m_shell.m_dialog.m_fileMustExist);
  EXPECT_FALSE(m_shell.m_dialog.m_pathMustExist);
  EXPECT_EQ(m_shell.m_dialog.m_defaultName, "x.txt");
  // The save dialog with options 32 has neither multiple selection nor file-must-exist.
  Eval("FileSaveDialog('Save', '', 'All (*.*)', 32)");
  EXPECT_EQ(m_shell.m_dialog.m_kind, FileDialogKind::kSave);
  EXPECT_FALSE(m_shell.m_dialog.m_multipleSelection || m_shell.m_dialog.m_fileMustExist);
  // A filter with no parentheses, or with them in the wrong order, gives message 43.
  EXPECT_EQ(Eval("FileOpenDialog('Pick', '', 'no filter', 0)").m_message, 43);
  EXPECT_EQ(Eval("FileOpenDialog('Pick', '', 'bad ) (', 0)").m_message, 43);
  // Options 5 set the new-folder button, the edit box and the new style.
  EXPECT_EQ(Eval("FileSelectFolder('Where?', '', 5)").Text(), "/picked");
  EXPECT_TRUE(m_shell.m_browse.m_newFolderButton && m_shell.m_browse.m_editBox &&
              m_shell.m_browse.m_newStyle);
  m_shell.m_succeed = false;
  // A cancelled browse gives "" with error 1. With no options given, the new-folder button and the
  // new style stay off.
  Outcome cancelled = Eval("FileSelectFolder('Where?', '/x')");
  EXPECT_EQ(cancelled.Text(), "");
  EXPECT_EQ(cancelled.m_error, 1);
  EXPECT_FALSE(m_shell.m_browse.m_newFolderButton || m_shell.m_browse.m_newStyle);
  EXPECT_EQ(Eval("FileGetShortcut('/none.lnk')").m_error, 1);
}

// ---- handles, on real files ------------------------------------------------------------------

class FileHandles : public ::testing::Test {
 protected:
  FileHandles() {
    // The process id is in the folder name, so test processes running at the same time never share
    // files.
    m_folder =
        std::filesystem::temp_directory_path() / ("morvanta_handles_" + std::to_string(getpid()));
    std::filesystem::create_directories(m_folder);
  }
  // Everything is removed even when a test fails midway.
  ~FileHandles() override { std::filesystem::remove_all(m_folder); }

  std::string PathOf(const std::string& name) const { return (m_folder / name).string(); }
  void Write(const std::string& name, const std::string& content) {
    std::ofstream(PathOf(name), std::ios::binary) << content;
  }
  std::string Read(const std::string& name) const {
    std::ifstream file(PathOf(name), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  // The script line with every "@F" replaced by the temporary folder.
  std::string InFolder(std::string line) const {
    // Searches again from the start after each replacement, so every "@F" is replaced, including
    // overlapping ones.
    for (size_t at; (at = line.find("@F")) != std::string::npos;)
      line.replace(at, 2, m_folder.string());
    return line;
  }
  bool Run(std::vector<std::string> lines) {
    for (std::string& line : lines) line = InFolder(line);
    return m_run.Run(lines);
  }
  Outcome Eval(const std::string& expression) { return m_run.Eval(InFolder(expression)); }

  std::filesystem::path m_folder;
  ScriptRun m_run;
};

TEST_F(FileHandles, SixtyFourSlotsLowestFirstAndTheRunEndClosesThem) {
  Write("f.txt", "x");
  // Handles are numbered 0 to 63, and the lowest free slot is used first.
  ASSERT_TRUE(Run({"Dim $h[64]", "For $i = 0 To 63", "$h[$i] = FileOpen('@F/f.txt', 0)", "Next",
                   "$first = $h[0]", "$last = $h[63]"}));
  EXPECT_EQ(m_run.Global("FIRST").AsInt(), 0);
  EXPECT_EQ(m_run.Global("LAST").AsInt(), 63);
  // The previous run's handles were closed when it ended: the slots are free again.
  ASSERT_TRUE(Run({"For $i = 0 To 63", "FileOpen('@F/f.txt', 0)", "Next", "FileClose(5)",
                   "$again = FileOpen('@F/f.txt', 0)"}));
  EXPECT_EQ(m_run.Global("AGAIN").AsInt(), 5);
  // A 65th open fails the run with message 41.
  EXPECT_FALSE(Run({"For $i = 0 To 64", "FileOpen('@F/f.txt', 0)", "Next"}));
  EXPECT_EQ(m_run.ReportedMessage(), 41);
  // A full table refuses before opening, so opening for writing never empties the file.
  Write("keep.txt", "keep");
  // The table is checked before the file is opened, so the write-mode open never empties keep.txt.
  EXPECT_FALSE(
      Run({"For $i = 0 To 63", "FileOpen('@F/f.txt', 0)", "Next", "FileOpen('@F/keep.txt', 2)"}));
  EXPECT_EQ(Read("keep.txt"), "keep");
  // Mode 3 and a missing folder both return -1 without failing the run.
  EXPECT_EQ(Eval("FileOpen('@F/f.txt', 3)").Text(), "-1");
  EXPECT_EQ(Eval("FileOpen('@F/missing/f.txt', 0)").Text(), "-1");
}

TEST_F(FileHandles, BadHandlesAreEngineErrors) {
  // Each handle is unopened, out of range or negative. Each gives message 42.
  for (const char* call : {"FileClose(0)", "FileReadLine(64)", "FileRead(-1, 1)",
                           "FileWrite(3, 'x')", "FileFindNextFile(0)"}) {
    EXPECT_EQ(Eval(call).m_message, 42) << call;
  }
  Write("f.txt", "x");
  // A file handle is no search handle, so FileFindNextFile on it also gives message 42.
  EXPECT_FALSE(Run({"$h = FileOpen('@F/f.txt', 0)", "FileFindNextFile($h)"}));
  EXPECT_EQ(m_run.ReportedMessage(), 42);
}

TEST_F(FileHandles, LinesEndAtLineFeedCarriageReturnOrBoth) {
  Write("lines.txt", "one\r\ntwo\rthree\nfour");
  // CRLF, CR and LF each end one line. The last line needs no ending. Past the end comes "" with
  // @error -1. A line number reads from the start, and later reads continue after that line.
  ASSERT_TRUE(
      Run({"$h = FileOpen('@F/lines.txt', 0)", "$a = FileReadLine($h)", "$b = FileReadLine($h)",
           "$c = FileReadLine($h)", "$d = FileReadLine($h)", "$e = FileReadLine($h)",
           "$err = @ERROR", "$third = FileReadLine($h, 3)", "$next = FileReadLine($h)"}));
  EXPECT_EQ(m_run.Global("A").AsString(), "one");
  EXPECT_EQ(m_run.Global("B").AsString(), "two");
  EXPECT_EQ(m_run.Global("C").AsString(), "three");
  EXPECT_EQ(m_run.Global("D").AsString(), "four");
  EXPECT_EQ(m_run.Global("E").AsString(), "");
  EXPECT_EQ(m_run.Global("ERR").AsInt(), -1);
  EXPECT_EQ(m_run.Global("THIRD").AsString(), "three");
  EXPECT_EQ(m_run.Global("NEXT").AsString(), "four");
  Write("two.txt", "a\nb\n");
  Outcome byName = Eval("FileReadLine('@F/two.txt', 2)");
  EXPECT_EQ(byName.Text(), "b");
  EXPECT_EQ(Eval("FileReadLine('@F/two.txt', 3)").m_error, -1);
  EXPECT_EQ(Eval("FileReadLine('@F/two.txt')").Text(), "a");
  // A missing file sets error 1 instead of -1.
  EXPECT_EQ(Eval("FileReadLine('@F/none.txt')").m_error, 1);
  std::string longLine(100000, 'x');
  Write("long.txt", longLine + "\n");
  // A line of 100000 characters comes back whole.
  EXPECT_EQ(Eval("StringLen(FileReadLine('@F/long.txt'))").Text(), "100000");
}

TEST_F(FileHandles, ReadsAndWritesFollowTheOpenMode) {
  // Mode 2 writes from empty, 1 appends and 0 reads. FileWriteLine adds CRLF unless the text
  // already ends in LF or CR. Reading a write handle sets error 1, and writing a read handle
  // returns 0. Reading past the end sets -1.
  ASSERT_TRUE(Run({"$h = FileOpen('@F/out.txt', 2)", "$w1 = FileWriteLine($h, 'abc')",
                   "FileWriteLine($h, 'd' & @LF)", "FileWrite($h, 'e')", "$r = FileReadLine($h)",
                   "$rerr = @ERROR", "FileClose($h)", "$h = FileOpen('@F/out.txt', 1)",
                   "FileWriteLine($h, 'f' & @CR)", "$r1 = FileRead($h, 2)", "$r1err = @ERROR",
                   "FileClose($h)", "$h = FileOpen('@F/out.txt', 0)", "$w0 = FileWrite($h, 'no')",
                   "$bytes = FileRead($h, 5)", "$rest = FileRead($h, 1000)",
                   "$end = FileRead($h, 1)", "$enderr = @ERROR"}));
  EXPECT_EQ(Read("out.txt"), "abc\r\nd\nef\r");
  EXPECT_EQ(m_run.Global("W1").AsInt(), 1);
  EXPECT_EQ(m_run.Global("RERR").AsInt(), 1);
  EXPECT_EQ(m_run.Global("R1ERR").AsInt(), 1);
  EXPECT_EQ(m_run.Global("W0").AsInt(), 0);
  EXPECT_EQ(m_run.Global("BYTES").AsString(), "abc\r\n");
  EXPECT_EQ(m_run.Global("REST").AsString(), "d\nef\r");
  EXPECT_EQ(m_run.Global("ENDERR").AsInt(), -1);
  // Writing by name appends, so the two calls give "one\r\ntwo".
  EXPECT_EQ(Eval("FileWriteLine('@F/named.txt', 'one')").Text(), "1");
  EXPECT_EQ(Eval("FileWrite('@F/named.txt', 'two')").Text(), "1");
  EXPECT_EQ(Read("named.txt"), "one\r\ntwo");
  // Writing into a missing folder returns 0 without failing the run.
  EXPECT_EQ(Eval("FileWrite('@F/no/such/folder.txt', 'x')").Text(), "0");
}

TEST_F(FileHandles, SearchesShareTheSlotsAndHandTheFirstNameOutFirst) {
  Write("s1.log", "");
  Write("s2.log", "");
  // The open file takes slot 0, so the search gets 1. The order of the names depends on the
  // operating system, hence the two accepted orders.
  ASSERT_TRUE(
      Run({"$f = FileOpen('@F/s1.log', 0)", "$s = FileFindFirstFile('@F/*.log')", "$names = ''",
           "While 1", "$n = FileFindNextFile($s)", "If @ERROR Then ExitLoop",
           "$names = $names & $n & ';'", "Wend", "$none = FileFindFirstFile('@F/*.none')"}));
  EXPECT_EQ(m_run.Global("S").AsInt(), 1);
  std::string names = m_run.Global("NAMES").AsString();
  EXPECT_TRUE(names == "s1.log;s2.log;" || names == "s2.log;s1.log;") << names;
  // No match gives -1 and uses no slot.
  EXPECT_EQ(m_run.Global("NONE").AsInt(), -1);
  // With all 64 slots taken by files, a search that matches fails the run with message 41.
  EXPECT_FALSE(Run(
      {"For $i = 0 To 63", "FileOpen('@F/s1.log', 0)", "Next", "FileFindFirstFile('@F/*.log')"}));
  EXPECT_EQ(m_run.ReportedMessage(), 41);
  // A search with no match needs no slot, so it still succeeds when the table is full.
  EXPECT_TRUE(Run({"For $i = 0 To 63", "FileOpen('@F/s1.log', 0)", "Next",
                   "$x = FileFindFirstFile('@F/*.none')"}));
}

}  // namespace
