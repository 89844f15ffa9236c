// File built-ins by name: FILECOPY, FILEMOVE, FILEINSTALL, FILEDELETE, FILEEXISTS, FILEGETSIZE,
// FILEGETATTRIB, FILESETATTRIB, FILEGETTIME, FILESETTIME, FILEGETVERSION, FILEGETLONGNAME,
// FILEGETSHORTNAME, FILECHANGEDIR.
#include "builtins/file.h"

#include <cstdio>
#include <functional>
#include <vector>

#include "builtins/file_names.h"
#include "builtins/file_services.h"
#include "builtins/macros_services.h"
#include "engine/builtin_context.h"

namespace {

using builtins::FileSearch;
using builtins::FileSystem;
using builtins::FileTimeKind;
using builtins::FoundFile;
using builtins::LocalTime;
namespace file_attribute = builtins::file_attribute;

// Every helper reaches the file system through the context's service registry, so whichever
// FileSystem is registered there serves all these built-ins.
FileSystem& Files(BuiltinContext& context) { return context.Services().Get<FileSystem>(); }

// A search may report these two names for the folder and its parent; they are dropped so that no
// caller copies, deletes or descends into them.
bool IsDotEntry(const std::string& name) { return name == "." || name == ".."; }

// Every entry a pattern matches, in search order.
std::vector<FoundFile> Entries(FileSystem& files, const std::string& pattern) {
  std::vector<FoundFile> entries;
  FoundFile found;
  // FindFiles hands back the first match in `found` and a search for the rest; a null search means
  // nothing matched, so the list stays empty.
  std::unique_ptr<FileSearch> search = files.FindFiles(pattern, found);
  if (!search) return entries;
  do {
    if (!IsDotEntry(found.m_name)) entries.push_back(found);
  } while (search->Next(found));
  return entries;
}

// The files (no folders) a full source pattern names; a folder names every file in it. The
// list is taken before anything changes, so that new files never join it.
struct SourceFiles {
  std::string m_folder;
  std::vector<std::string> m_names;
};

// An existing folder is searched with the mask "*"; anything else is split, so "C:\in\*.txt"
// searches folder "C:\in" with mask "*.txt". Only entries without the directory bit are kept, so
// subfolders are never copied, moved or deleted here.
SourceFiles FilesNamed(FileSystem& files, const std::string& fullPattern) {
  SourceFiles source;
  std::string mask = "*";
  if (builtins::IsExistingFolder(files, fullPattern)) {
    source.m_folder = fullPattern;
  } else {
    source.m_folder = builtins::FolderOfPath(fullPattern);
    mask = builtins::NameOfPath(fullPattern);
  }
  for (const FoundFile& entry : Entries(files, builtins::ChildPath(source.m_folder, mask))) {
    if ((entry.m_attributes & file_attribute::kDirectory) == 0)
      source.m_names.push_back(entry.m_name);
  }
  return source;
}

enum class Transfer { kCopy, kMove };

// FILECOPY, FILEMOVE and FILEINSTALL. An existing destination is only ever replaced by the
// finished copy or move, and a file is never copied or moved onto itself.
int TransferFiles(BuiltinContext& context, const ArgList& args, Variant& result,
                  Transfer transfer) {
  FileSystem& files = Files(context);
  SourceFiles source = FilesNamed(files, files.FullPath(ArgText(args, 0)));
  std::string destination = files.FullPath(ArgText(args, 1));
  bool overwrite = ArgInt(args, 2) != 0;
  // With an existing folder as destination the mask "*.*" keeps each source name: "a.txt" splits
  // into "a" and "txt", each star takes one part, giving "a.txt" again, while "README" keeps no
  // extension.
  std::string destinationFolder = destination, destinationName = "*.*";
  if (!builtins::IsExistingFolder(files, destination)) {
    destinationFolder = builtins::FolderOfPath(destination);
    destinationName = builtins::NameOfPath(destination);
  }
  // The result stays 0 unless every file goes through; a stop part-way leaves the files already
  // handled at their new place.
  result.SetInt(0);
  // A pattern that matches no file counts as failure, not as an empty success.
  if (source.m_names.empty()) return 0;
  for (const std::string& name : source.m_names) {
    std::string from = builtins::ChildPath(source.m_folder, name);
    std::string to = builtins::ChildPath(destinationFolder,
                                         builtins::WildcardDestinationName(destinationName, name));
    uint32_t attributes = 0;
    // An existing target ends the run at once with result 0 when replacing is off, or when it is
    // the source itself under another name.
    if (files.Attributes(to, attributes) && (!overwrite || files.SameFile(from, to))) return 0;
    bool done = transfer == Transfer::kCopy ? files.Copy(from, to, overwrite)
                                            : files.Move(from, to, overwrite);
    if (!done) return 0;
  }
  result.SetInt(1);
  return 0;
}

// Changes what a pattern names, with `recurse` in every subfolder too. Folders reached through
// links are not entered, so a link loop cannot recurse for ever.
class TreeChange {
 public:
  using Change = std::function<bool(const std::string& path, uint32_t attributes)>;

  // The callback reports whether its change on one path worked; Run folds those answers into two
  // flags.
  TreeChange(FileSystem& files, bool recurse, Change change)
      : m_files(files), m_recurse(recurse), m_change(std::move(change)) {}

  // True when something was changed and nothing failed.
  bool Run(const std::string& pattern) {
    // The pattern is made full first, so splitting a bare name still yields a folder to search in.
    std::string full = m_files.FullPath(pattern);
    uint32_t attributes = 0;
    // A plain existing folder is changed itself and, with recurse, everything inside it; anything
    // else is a mask in its folder, e.g. "C:\d\*.log" changes matching entries of "C:\d" and, with
    // recurse, of every subfolder below it.
    if (!builtins::HasWildcard(full) && m_files.Attributes(full, attributes) &&
        (attributes & file_attribute::kDirectory)) {
      Apply(full, attributes);
      if (m_recurse) In(full, "*");
    } else {
      In(builtins::FolderOfPath(full), builtins::NameOfPath(full));
    }
    // A pattern that matches nothing gives false, as does any single failed change even when
    // others succeeded.
    return m_changed && !m_failed;
  }

 private:
  // Each outcome sets one of two flags that are never cleared, so one object serves one Run.
  void Apply(const std::string& path, uint32_t attributes) {
    (m_change(path, attributes) ? m_changed : m_failed) = true;
  }

  // Entries matching the mask, folders included, are changed first; the subfolder walk then lists
  // with "*", so folders are entered even when their names do not match the mask.
  void In(const std::string& folder, const std::string& mask) {
    for (const FoundFile& entry : Entries(m_files, builtins::ChildPath(folder, mask))) {
      Apply(builtins::ChildPath(folder, entry.m_name), entry.m_attributes);
    }
    if (!m_recurse) return;
    for (const FoundFile& entry : Entries(m_files, builtins::ChildPath(folder, "*"))) {
      bool folderEntry = (entry.m_attributes & file_attribute::kDirectory) != 0;
      if (folderEntry && (entry.m_attributes & file_attribute::kReparsePoint) == 0) {
        In(builtins::ChildPath(folder, entry.m_name), mask);
      }
    }
  }

  FileSystem& m_files;
  bool m_recurse;
  Change m_change;
  bool m_changed = false;
  bool m_failed = false;
};

// Only 0 to 2 are cast to a kind; any other number falls back to kModified.
FileTimeKind TimeKind(const ArgList& args, size_t index) {
  int which = ArgInt(args, index);
  return which >= 0 && which <= 2 ? static_cast<FileTimeKind>(which) : FileTimeKind::kModified;
}

// Pads to two digits, so 7 gives "07"; values of 100 or more print in full.
std::string TwoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

// The input and error 1 when the name form cannot be had.
int NameForm(BuiltinContext& context, const ArgList& args, Variant& result,
             bool (FileSystem::*form)(const std::string&, std::string&)) {
  // The form is chosen by member pointer, so long and short names share one error path.
  std::string name = ArgText(args, 0), converted;
  if ((Files(context).*form)(name, converted)) {
    result.SetString(converted);
  } else {
    result.SetString(name);
    context.SetErrorCode(1);
  }
  return 0;
}

}  // namespace

namespace builtins {

// FILECOPY and FILEINSTALL take the same path: a plain copy with argument 2 as the replace flag.
int FileCopy(BuiltinContext& context, const ArgList& args, Variant& result) {
  return TransferFiles(context, args, result, Transfer::kCopy);
}

int FileInstall(BuiltinContext& context, const ArgList& args, Variant& result) {
  return TransferFiles(context, args, result, Transfer::kCopy);
}

int FileMove(BuiltinContext& context, const ArgList& args, Variant& result) {
  return TransferFiles(context, args, result, Transfer::kMove);
}

// A root names every file in it: an empty variable in front of "\" must not empty a drive.
int FileDelete(BuiltinContext& context, const ArgList& args, Variant& result) {
  FileSystem& files = Files(context);
  std::string full = files.FullPath(ArgText(args, 0));
  result.SetInt(0);
  // IsRootPath also holds for an empty path, so neither a blank argument nor a bare drive root
  // deletes anything.
  if (IsRootPath(full)) return 0;
  // An existing folder names all its files, but the folder itself and its subfolders stay.
  SourceFiles source = FilesNamed(files, full);
  bool failed = false;
  for (const std::string& name : source.m_names) {
    if (!files.Delete(ChildPath(source.m_folder, name))) failed = true;
  }
  // Result is 1 only when at least one file was named and every delete worked; a failure still
  // lets the remaining files be tried.
  result.SetInt(!source.m_names.empty() && !failed ? 1 : 0);
  return 0;
}

int FileExists(BuiltinContext& context, const ArgList& args, Variant& result) {
  std::string path = ArgText(args, 0);
  FileSystem& files = Files(context);
  FoundFile found;
  uint32_t attributes = 0;
  // A wildcard pattern counts as present when any entry matches, a plain path when its attributes
  // can be read, so folders count too.
  bool exists = HasWildcard(path) ? files.FindFiles(path, found) != nullptr
                                  : files.Attributes(path, attributes);
  result.SetInt(exists ? 1 : 0);
  return 0;
}

int FileGetSize(BuiltinContext& context, const ArgList& args, Variant& result) {
  FoundFile found;
  // With a wildcard the size is that of the first match; it goes out as a double so sizes past the
  // int range survive.
  if (Files(context).FindFiles(ArgText(args, 0), found)) {
    result.SetDouble(static_cast<double>(found.m_size));
  } else {
    result.SetInt(0);
    context.SetErrorCode(1);
  }
  return 0;
}

int FileGetAttrib(BuiltinContext& context, const ArgList& args, Variant& result) {
  uint32_t attributes = 0;
  if (Files(context).Attributes(ArgText(args, 0), attributes)) {
    // Letters follow the table order, so a read-only archived file gives "RA".
    result.SetString(AttributeLetters(attributes));
  } else {
    result.SetString("");
    context.SetErrorCode(1);
  }
  return 0;
}

int FileSetAttrib(BuiltinContext& context, const ArgList& args, Variant& result) {
  uint32_t added = 0, removed = 0;
  result.SetInt(0);
  // Text with any unknown letter changes nothing; e.g. "+RH-A" adds read-only and hidden and
  // removes archive.
  if (!ParseAttributeChanges(ArgText(args, 1), added, removed)) return 0;
  FileSystem& files = Files(context);
  // Only an argument of exactly 1 recurses; other nonzero values do not.
  TreeChange change(files, ArgInt(args, 2) == 1,
                    [&files, added, removed](const std::string& path, uint32_t old) {
                      // Removed bits win over added ones when a letter appears on both sides.
                      return files.SetAttributes(path, (old | added) & ~removed);
                    });
  result.SetInt(change.Run(ArgText(args, 0)) ? 1 : 0);
  return 0;
}

int FileGetTime(BuiltinContext& context, const ArgList& args, Variant& result) {
  LocalTime time;
  if (!Files(context).GetTime(ArgText(args, 0), TimeKind(args, 1), time)) {
    result.SetString("");
    context.SetErrorCode(1);
    return 0;
  }
  // Month to second are padded to two digits, so 3 becomes "03"; the year goes out as written.
  const int parts[] = {time.m_month, time.m_day, time.m_hour, time.m_minute, time.m_second};
  // Six string elements: year, month, day, hour, minute, second.
  result.CreateArray({6});
  result.Element({0})->SetString(std::to_string(time.m_year));
  for (int i = 0; i < 5; ++i) result.Element({i + 1})->SetString(TwoDigits(parts[i]));
  return 0;
}

int FileSetTime(BuiltinContext& context, const ArgList& args, Variant& result) {
  std::string text = ArgText(args, 1);
  LocalTime time;
  result.SetInt(0);
  // An empty time string means the current time from the macro services; text that does not parse
  // leaves result 0 and touches nothing.
  if (text.empty())
    time = context.Services().Get<MacroSystem>().Now();
  else if (!ParseTimeString(text, time))
    return 0;
  FileSystem& files = Files(context);
  FileTimeKind kind = TimeKind(args, 2);
  TreeChange change(files, ArgInt(args, 3) == 1,
                    [&files, kind, time](const std::string& path, uint32_t) {
                      return files.SetTime(path, kind, time);
                    });
  result.SetInt(change.Run(ArgText(args, 0)) ? 1 : 0);
  return 0;
}

int FileGetVersion(BuiltinContext& context, const ArgList& args, Variant& result) {
  unsigned parts[4] = {0, 0, 0, 0};
  if (!Files(context).Version(ArgText(args, 0), parts)) {
    for (unsigned& part : parts) part = 0;
    context.SetErrorCode(1);
  }
  char text[64];
  std::snprintf(text, sizeof text, "%u.%u.%u.%u", parts[0], parts[1], parts[2], parts[3]);
  result.SetString(text);
  return 0;
}

int FileGetLongName(BuiltinContext& context, const ArgList& args, Variant& result) {
  return NameForm(context, args, result, &FileSystem::LongName);
}

int FileGetShortName(BuiltinContext& context, const ArgList& args, Variant& result) {
  return NameForm(context, args, result, &FileSystem::ShortName);
}

int FileChangeDir(BuiltinContext& context, const ArgList& args, Variant& result) {
  // Only a 1 or 0 result; no error code is set.
  result.SetInt(Files(context).SetCurrentFolder(ArgText(args, 0)) ? 1 : 0);
  return 0;
}

}  // namespace builtins
