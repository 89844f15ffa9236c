// Folder and recycle-bin built-ins: DIRCREATE, DIRREMOVE, DIRCOPY, DIRMOVE, FILERECYCLE,
// FILERECYCLEEMPTY. Nothing that deletes or moves ever acts on an empty path or a root.
#include <vector>

#include "builtins/file.h"
#include "builtins/file_names.h"
#include "builtins/file_services.h"
#include "builtins/shell_services.h"
#include "engine/builtin_context.h"
#include "base/text_util.h"

namespace {

using builtins::FileSystem;
using builtins::ShellServices;

FileSystem& Files(BuiltinContext& context) { return context.Services().Get<FileSystem>(); }
ShellServices& Shell(BuiltinContext& context) { return context.Services().Get<ShellServices>(); }

// The full path of an argument that names something a deletion or move may touch; "" for an
// empty argument or a root.
std::string MovablePath(FileSystem& files, const std::string& path) {
  if (path.empty()) return "";
  std::string full = files.FullPath(path);
  return builtins::IsRootPath(full) ? std::string() : full;
}

// Whether `inner` is `outer` or lies inside it: a folder cannot be copied or moved into itself.
bool IsWithin(const std::string& inner, const std::string& outer) {
  if (inner.size() < outer.size() || !StartsWithNoCase(inner, outer)) return false;
  return inner.size() == outer.size() || inner[outer.size()] == '\\' || inner[outer.size()] == '/';
}

// Creates the folder and any missing parents; true when it exists as a folder afterwards.
bool CreateFolderTree(FileSystem& files, const std::string& full) {
  std::vector<std::string> missing;
  uint32_t attributes = 0;
  for (std::string path = full; !files.Attributes(path, attributes);
       path = builtins::FolderOfPath(path)) {
    if (builtins::IsRootPath(path) || path == builtins::FolderOfPath(path)) return false;
    missing.push_back(path);
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (!files.CreateFolder(*it)) return false;
  }
  return builtins::IsExistingFolder(files, full);
}

int SetResult(Variant& result, bool done) {
  result.SetInt(done ? 1 : 0);
  return 0;
}

// DIRCOPY once both paths are known: a missing destination is made, an existing one needs
// `overwrite`; then the source's contents are copied into it.
bool CopyFolder(BuiltinContext& context, const std::string& source, const std::string& destination,
                bool overwrite) {
  FileSystem& files = Files(context);
  if (!builtins::IsExistingFolder(files, source) || IsWithin(destination, source)) return false;
  uint32_t attributes = 0;
  if (files.Attributes(destination, attributes) ? !overwrite
                                                : !CreateFolderTree(files, destination))
    return false;
  return Shell(context).CopyTree(builtins::ChildPath(source, "*.*"), destination);
}

}  // namespace

namespace builtins {

int DirCreate(BuiltinContext& context, const ArgList& args, Variant& result) {
  FileSystem& files = Files(context);
  std::string path = ArgText(args, 0);
  return SetResult(result, !path.empty() && CreateFolderTree(files, files.FullPath(path)));
}

int DirRemove(BuiltinContext& context, const ArgList& args, Variant& result) {
  FileSystem& files = Files(context);
  std::string folder = MovablePath(files, ArgText(args, 0));
  if (folder.empty() || !IsExistingFolder(files, folder)) return SetResult(result, false);
  bool recurse = ArgInt(args, 1) != 0;
  return SetResult(result,
                   recurse ? Shell(context).DeleteTree(folder) : files.RemoveFolder(folder));
}

int DirCopy(BuiltinContext& context, const ArgList& args, Variant& result) {
  FileSystem& files = Files(context);
  std::string source = ArgText(args, 0), destination = ArgText(args, 1);
  if (source.empty() || destination.empty()) return SetResult(result, false);
  return SetResult(result, CopyFolder(context, files.FullPath(source), files.FullPath(destination),
                                      ArgInt(args, 2) != 0));
}

int DirMove(BuiltinContext& context, const ArgList& args, Variant& result) {
  FileSystem& files = Files(context);
  std::string source = MovablePath(files, ArgText(args, 0));
  std::string destination = MovablePath(files, ArgText(args, 1));
  bool overwrite = ArgInt(args, 2) != 0;
  uint32_t attributes = 0;
  if (source.empty() || destination.empty() || !IsExistingFolder(files, source) ||
      IsWithin(destination, source) || (files.Attributes(destination, attributes) && !overwrite)) {
    return SetResult(result, false);
  }
  if (DriveOfPath(source) != DriveOfPath(destination)) {
    return SetResult(result, CopyFolder(context, source, destination, true) &&
                                 Shell(context).DeleteTree(source));
  }
  return SetResult(result, Shell(context).MoveTree(source, destination));
}

int FileRecycle(BuiltinContext& context, const ArgList& args, Variant& result) {
  std::string path = MovablePath(Files(context), ArgText(args, 0));
  return SetResult(result, !path.empty() && Shell(context).Recycle(path));
}

int FileRecycleEmpty(BuiltinContext& context, const ArgList& args, Variant& result) {
  std::string drive = ArgText(args, 0);
  if (!drive.empty() && drive.back() != '\\') drive += '\\';
  return SetResult(result, Shell(context).EmptyRecycleBin(drive));
}

}  // namespace builtins
