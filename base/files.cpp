// Path helpers shared by every build, and the POSIX side of the file-system operations.
#include "base/files.h"

#ifndef _WIN32
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#endif

#include <fstream>

#include "base/text_util.h"

// Always inserts one separator and never removes one, so the folder should not end with a
// separator.
std::string JoinPath(const std::string& folder, const std::string& name) {
  return folder + kPathSeparator + name;
}

std::vector<std::string> ListTextFiles(const std::string& folder) {
  return ListFilesWithExtension(folder, ".txt");
}

std::vector<std::string> ListFilesWithExtension(const std::string& folder,
                                                const std::string& extension) {
  return ListFolder(folder, extension).m_names;
}

std::u16string UnusableNamesMessage(const std::vector<std::u16string>& names) {
  std::u16string message =
      u"These files were not read: their names hold characters that this system's code page cannot "
      u"show. "
      u"Rename them to use them here:";
  for (const std::u16string& name : names) message += u"\n    " + name;
  return message;
}

// Uses a strict length test: with ".txt", the name ".txt" alone is false and "a.TXT" is true.
bool HasExtensionNoCase(const std::string& name, const std::string& extension) {
  return name.size() > extension.size() &&
         EqualsNoCase(name.substr(name.size() - extension.size()), extension);
}

// "C:\s\robot.v2.txt" gives "robot.v2". A dot in a folder name is ignored because only the text
// after the last separator is searched.
std::string BaseNameOfPath(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = file.rfind('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}

// The search starts at index 1, so a leading separator such as "/" never yields an empty prefix.
// For "/a/b/c", the prefixes "/a" and "/a/b" are made first. Their failures are ignored, and only
// the final check decides the result.
bool CreateFolderPath(const std::string& folder) {
#ifdef _WIN32
  constexpr char kSeparators[] = "\\/";
#else
  constexpr char kSeparators[] = "/";
#endif
  for (std::size_t at = folder.find_first_of(kSeparators, 1); at != std::string::npos;
       at = folder.find_first_of(kSeparators, at + 1)) {
    const std::string above = folder.substr(0, at);
    if (!PathExists(above)) MakeFolder(above);
  }
  return PathExists(folder) || MakeFolder(folder);
}

namespace {

// Binary mode keeps line ends byte for byte. Closing before the fail check makes a failed final
// flush count as failure.
bool WriteWholeFile(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::out | std::ios::binary | std::ios::trunc);
  if (!file.is_open()) return false;
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  file.close();
  return !file.fail();
}

}  // namespace

// The temporary for "option.ini" is "option.ini.tmp". It is removed after a failure of either the
// write or the move.
bool WriteFileAtomically(const std::string& path, const std::string& text) {
  const std::string temporary = path + kTemporaryFileSuffix;
  if (WriteWholeFile(temporary, text) && ReplaceFileAtomically(temporary, path)) return true;
  RemoveFile(temporary);
  return false;
}

#ifndef _WIN32

// Read-only here means no write bit for owner, group or others. A missing file is not read-only.
bool IsReadOnlyFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

namespace {

// stat follows symbolic links, so a link to a regular file counts as plain.
bool IsPlainFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

bool ReplaceFileAtomically(const std::string& from, const std::string& to) {
  // rename() would happily replace a read-only file; the Windows build refuses, and so do we.
  if (IsReadOnlyFile(to)) return false;
  // rename only succeeds within one file system.
  return std::rename(from.c_str(), to.c_str()) == 0;
}

// Only usable names are collected here, so m_unusable stays empty. "." and ".." never pass the
// extension test.
FolderListing ListFolder(const std::string& folder, const std::string& extension) {
  FolderListing listing;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return listing;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (HasExtensionNoCase(name, extension) && IsPlainFile(JoinPath(folder, name))) {
      listing.m_names.push_back(name);
    }
  }
  closedir(dir);
  return listing;
}

bool RemoveFile(const std::string& path) {
  // Windows keeps a read-only file, and a delete reported done may still leave the file in place.
  if (!IsReadOnlyFile(path)) std::remove(path.c_str());
  return !PathExists(path);
}

bool RenameFile(const std::string& from, const std::string& to) {
  // Refuses whenever anything exists at `to`, so no file is ever replaced.
  return !PathExists(to) && std::rename(from.c_str(), to.c_str()) == 0;
}

// The 0777 mode is further reduced by the process umask.
bool MakeFolder(const std::string& path) { return mkdir(path.c_str(), 0777) == 0; }

bool PathExists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

bool CopyFileReplacing(const std::string& from, const std::string& to) {
  std::ifstream source(from, std::ios::binary);
  // The plain-file check turns away folders and other non-regular paths.
  if (!source || !IsPlainFile(from)) return false;
  std::ofstream target(to, std::ios::binary | std::ios::trunc);
  target << source.rdbuf();
  target.flush();
  return static_cast<bool>(target);
}

std::string FullPath(const std::string& path) {
  // A path starting with "/" is returned as is. Otherwise, "robots" in "/home/u" becomes
  // "/home/u/robots", with no "." or ".." resolved.
  if (!path.empty() && path[0] == '/') return path;
  const std::string here = WorkingDirectory();
  return here.empty() ? path : JoinPath(here, path);
}

std::string WorkingDirectory() {
  std::vector<char> buffer(PATH_MAX + 1);
  // Empty when getcwd fails, for example when the directory is longer than PATH_MAX.
  return getcwd(buffer.data(), buffer.size()) != nullptr ? std::string(buffer.data())
                                                         : std::string();
}

bool SetWorkingDirectory(const std::string& folder) { return chdir(folder.c_str()) == 0; }

#endif
