// The few file-system operations the robot store, the runner and the windows need, with 8-bit ANSI
// paths: a POSIX implementation in files.cpp and a Win32 one in files_win32.cpp. Plain
// functions, no state; none of them throws.
#pragma once

#include <string>
#include <vector>

#ifdef _WIN32
constexpr char kPathSeparator = '\\';
#else
constexpr char kPathSeparator = '/';
#endif

// folder + separator + name: the one way paths are joined.
std::string JoinPath(const std::string& folder, const std::string& name);

// The text after the last path separator and before the last "." (both separators count).
std::string BaseNameOfPath(const std::string& path);

// Whether a file name ends with `extension` (with its dot) in any case, with a name before it.
bool HasExtensionNoCase(const std::string& name, const std::string& extension);

// Moves `from` over `to` in one step, so that `to` is either the old file or the complete new
// one. Refuses to replace a read-only file. Returns false and leaves both files when it fails.
bool ReplaceFileAtomically(const std::string& from, const std::string& to);

// What WriteFileAtomically appends to a path for the file it writes first.
constexpr char kTemporaryFileSuffix[] = ".tmp";

// Writes `text` to path + ".tmp" and moves that over `path`, so that `path` is either the old file
// or the complete new one, never a half-written file. Returns false, with no temporary file
// left and any old file as it was, when it fails.
bool WriteFileAtomically(const std::string& path, const std::string& text);

// The names (not paths) of the plain files in `folder` whose extension is `extension` (with its
// dot, e.g. ".robo") in any case, in the order the file system returns them. Empty when the
// folder cannot be read.
struct FolderListing {
  std::vector<std::string> m_names;
  // Names that the ANSI code page cannot spell (Windows only): no ANSI path reaches such a file.
  std::vector<std::u16string> m_unusable;
};
FolderListing ListFolder(const std::string& folder, const std::string& extension);
// The usable names of ListFolder.
std::vector<std::string> ListFilesWithExtension(const std::string& folder,
                                                const std::string& extension);

// What the user is told about files the program cannot use because of their names.
std::u16string UnusableNamesMessage(const std::vector<std::u16string>& names);
// ListFilesWithExtension for ".txt": the robot files of a script folder.
std::vector<std::string> ListTextFiles(const std::string& folder);

// Whether a file or folder exists at `path`. Nothing is opened, so a locked or read-only file
// counts as existing and is never touched.
bool PathExists(const std::string& path);

// Creates `folder` and every missing folder above it; true when the folder exists afterwards.
bool CreateFolderPath(const std::string& folder);
// Creates one folder whose parent exists; reports success.
bool MakeFolder(const std::string& path);

// Copies the file `from` byte for byte to `to`, replacing a file there; reports success.
bool CopyFileReplacing(const std::string& from, const std::string& to);

// Whether the file at `path` exists and is marked read-only.
bool IsReadOnlyFile(const std::string& path);

// Removes a file; reports whether it is gone (a delete the system reports done may leave the
// file in place, as in a folder that cannot be written to). A read-only file stays, as Windows
// keeps it.
bool RemoveFile(const std::string& path);

// Gives a file another name in its folder, also one that differs only in letter case; never
// replaces another file. Reports success.
bool RenameFile(const std::string& from, const std::string& to);

// The absolute form of a path (the path itself when it cannot be resolved).
std::string FullPath(const std::string& path);

// The process's working directory, and a way to set it back; SetWorkingDirectory reports success.
std::string WorkingDirectory();
bool SetWorkingDirectory(const std::string& folder);
