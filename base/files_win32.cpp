// The Win32 side of the file-system operations, with ANSI paths as the robot files use them.
#include <windows.h>

#include "base/code_page.h"
#include "base/files.h"
#include "base/text_util.h"

bool IsReadOnlyFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool ReplaceFileAtomically(const std::string& from, const std::string& to) {
  // A user who made a robot read-only protects it; not every MoveFileEx honours that by itself.
  if (IsReadOnlyFile(to)) return false;
  return MoveFileExA(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

namespace {

bool HasWideExtension(const std::u16string& name, const std::string& extension) {
  if (name.size() <= extension.size()) return false;
  std::string tail;
  for (std::size_t i = name.size() - extension.size(); i < name.size(); ++i) {
    if (name[i] >= 0x80) return false;
    tail += static_cast<char>(name[i]);
  }
  return EqualsNoCase(tail, extension);
}

}  // namespace

// Listed through the wide calls: the ANSI ones would hand over "?" for every character outside the
// code page, a name that leads to no file.
FolderListing ListFolder(const std::string& folder, const std::string& extension) {
  FolderListing listing;
  WIN32_FIND_DATAW data;
  const std::u16string pattern = Utf16FromAnsi(JoinPath(folder, "*" + extension));
  HANDLE find = FindFirstFileW(reinterpret_cast<const wchar_t*>(pattern.c_str()), &data);
  if (find == INVALID_HANDLE_VALUE) return listing;
  do {
    const std::u16string name(reinterpret_cast<const char16_t*>(data.cFileName));
    // "*.txt" also matches longer extensions through short names ("a.txta"): check the real one.
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
        !HasWideExtension(name, extension))
      continue;
    if (std::optional<std::string> ansi = AnsiFromUtf16(name))
      listing.m_names.push_back(*ansi);
    else
      listing.m_unusable.push_back(name);
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return listing;
}

bool RemoveFile(const std::string& path) {
  DeleteFileA(path.c_str());
  return !PathExists(path);
}

bool RenameFile(const std::string& from, const std::string& to) {
  if (!EqualsNoCase(from, to)) return MoveFileA(from.c_str(), to.c_str()) != 0;
  // Wine takes the new spelling for the file itself and renames nothing: the file goes through
  // a passing name, and back to its old one when the last step fails.
  const std::string passing = from + kTemporaryFileSuffix;
  if (!MoveFileA(from.c_str(), passing.c_str())) return false;
  if (MoveFileA(passing.c_str(), to.c_str())) return true;
  MoveFileA(passing.c_str(), from.c_str());
  return false;
}

bool MakeFolder(const std::string& path) { return CreateDirectoryA(path.c_str(), nullptr) != 0; }

bool PathExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool CopyFileReplacing(const std::string& from, const std::string& to) {
  return CopyFileA(from.c_str(), to.c_str(), FALSE) != 0;
}

std::string FullPath(const std::string& path) {
  const DWORD size = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::string full(size, '\0');
  const DWORD written = GetFullPathNameA(path.c_str(), size, &full[0], nullptr);
  if (written == 0 || written >= size) return path;
  full.resize(written);
  return full;
}

std::string WorkingDirectory() {
  const DWORD size = GetCurrentDirectoryA(0, nullptr);
  if (size == 0) return std::string();
  std::string folder(size, '\0');
  const DWORD written = GetCurrentDirectoryA(size, &folder[0]);
  if (written == 0 || written >= size) return std::string();
  folder.resize(written);
  return folder;
}

bool SetWorkingDirectory(const std::string& folder) {
  return SetCurrentDirectoryA(folder.c_str()) != 0;
}
