// FileSystem: what the file and folder built-ins need of the operating system (full paths,
// searches, attributes, copies and moves, folders, times, versions and name forms). Owned by the
// engine's ServiceRegistry, created on first use; tests put a fake in its place. Engine thread
// only. The Windows build uses the system's file functions (file_win32.cpp); native runs use the
// C++ file-system library (file_headless.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "builtins/file_names.h"
#include "builtins/macros_services.h"

namespace builtins {

struct FoundFile {
  std::string m_name;  // the name only, without its folder
  uint32_t m_attributes = 0;
  uint64_t m_size = 0;
};

// A search in progress; ends the system's search when destroyed.
class FileSearch {
 public:
  virtual ~FileSearch() = default;
  // The next match; false when there is none.
  virtual bool Next(FoundFile& found) = 0;
};

enum class FileTimeKind { kModified = 0, kCreated = 1, kAccessed = 2 };

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The absolute form of a path, resolved against the current folder (the path itself when it
  // cannot be resolved).
  virtual std::string FullPath(const std::string& path) = 0;
  // Starts a search for a pattern that may hold "*" and "?" in its last part; null when nothing
  // matches, otherwise `first` is the first match.
  virtual std::unique_ptr<FileSearch> FindFiles(const std::string& pattern, FoundFile& first) = 0;
  // False when the path does not exist.
  virtual bool Attributes(const std::string& path, uint32_t& attributes) = 0;
  virtual bool SetAttributes(const std::string& path, uint32_t attributes) = 0;
  // Whether two existing paths name the same file.
  virtual bool SameFile(const std::string& a, const std::string& b) = 0;
  // Copies over an existing destination only when `replace` is set; the destination is never
  // removed before the copy has succeeded.
  virtual bool Copy(const std::string& from, const std::string& to, bool replace) = 0;
  // Moves, across drives by copying and then deleting the source; replaces an existing
  // destination only when `replace` is set, and only once the move has succeeded.
  virtual bool Move(const std::string& from, const std::string& to, bool replace) = 0;
  virtual bool Delete(const std::string& path) = 0;
  // One folder; its parent must exist.
  virtual bool CreateFolder(const std::string& path) = 0;
  // An empty folder.
  virtual bool RemoveFolder(const std::string& path) = 0;
  virtual bool SetCurrentFolder(const std::string& path) = 0;
  // Times in local time.
  virtual bool GetTime(const std::string& path, FileTimeKind kind, LocalTime& time) = 0;
  virtual bool SetTime(const std::string& path, FileTimeKind kind, const LocalTime& time) = 0;
  // The fixed file version's four parts; false without version information.
  virtual bool Version(const std::string& path, unsigned (&parts)[4]) = 0;
  virtual bool ShortName(const std::string& path, std::string& shortName) = 0;
  virtual bool LongName(const std::string& path, std::string& longName) = 0;

  static std::unique_ptr<FileSystem> CreateDefault();
};

// Whether the path names an existing folder.
inline bool IsExistingFolder(FileSystem& files, const std::string& path) {
  uint32_t attributes = 0;
  return files.Attributes(path, attributes) && (attributes & file_attribute::kDirectory) != 0;
}

}  // namespace builtins
