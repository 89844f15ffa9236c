// FileSystem for native runs: the C++ file-system library and POSIX calls. Patterns match with
// the shell's rules ("*.*" matches every name); the only attributes are folder, read-only (no
// write permission) and normal; there are no version resources or short names.
#ifndef _WIN32
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <system_error>

#include "builtins/file_services.h"
#include "base/files.h"

namespace fs = std::filesystem;

namespace builtins {

namespace {

// "*.*" is taken as every name, as the shell does, since fnmatch would demand a dot; other masks
// match case-sensitively under fnmatch's default flags.
bool Matches(const std::string& mask, const std::string& name) {
  return mask == "*.*" || fnmatch(mask.c_str(), name.c_str(), 0) == 0;
}

// Only the owner's write bit decides read-only; an entry with neither folder nor read-only bits
// reports kNormal, so the value is never 0.
uint32_t AttributesOf(const fs::file_status& status) {
  uint32_t attributes = 0;
  if (fs::is_directory(status)) attributes |= file_attribute::kDirectory;
  if ((status.permissions() & fs::perms::owner_write) == fs::perms::none)
    attributes |= file_attribute::kReadOnly;
  return attributes == 0 ? file_attribute::kNormal : attributes;
}

class HeadlessSearch : public FileSearch {
 public:
  // A folder that cannot be opened leaves the end iterator, so Next returns false at once; an
  // empty folder part means the working folder.
  HeadlessSearch(const std::string& folder, const std::string& mask) : m_mask(mask) {
    std::error_code error;
    m_entries = fs::directory_iterator(folder.empty() ? "." : folder, error);
  }
  bool Next(FoundFile& found) override {
    std::error_code error;
    // Names that do not match are skipped; the iterator moves past a match before returning, so
    // the next call resumes after it.
    for (; m_entries != fs::directory_iterator(); m_entries.increment(error)) {
      if (error) return false;
      std::string name = m_entries->path().filename().string();
      if (!Matches(m_mask, name)) continue;
      found.m_name = name;
      found.m_attributes = AttributesOf(m_entries->status(error));
      // Folders and other non-regular entries report size 0.
      found.m_size =
          fs::is_regular_file(m_entries->status(error)) ? m_entries->file_size(error) : 0;
      m_entries.increment(error);
      return true;
    }
    return false;
  }

 private:
  std::string m_mask;
  fs::directory_iterator m_entries;
};

std::time_t ToTimeT(const LocalTime& time) {
  std::tm parts{};
  parts.tm_year = time.m_year - 1900;
  parts.tm_mon = time.m_month - 1;
  parts.tm_mday = time.m_day;
  parts.tm_hour = time.m_hour;
  parts.tm_min = time.m_minute;
  parts.tm_sec = time.m_second;
  // The value -1 lets mktime decide whether daylight saving applies to that local time.
  parts.tm_isdst = -1;
  return std::mktime(&parts);
}

class HeadlessFileSystem : public FileSystem {
 public:
  std::string FullPath(const std::string& path) override { return ::FullPath(path); }

  std::unique_ptr<FileSearch> FindFiles(const std::string& pattern, FoundFile& first) override {
    auto search = std::make_unique<HeadlessSearch>(FolderOfPath(pattern), NameOfPath(pattern));
    // A search with no first match comes back null, which callers read as "nothing matches".
    if (!search->Next(first)) return nullptr;
    return search;
  }

  bool Attributes(const std::string& path, uint32_t& attributes) override {
    std::error_code error;
    fs::file_status status = fs::status(path, error);
    if (error || !fs::exists(status)) return false;
    attributes = AttributesOf(status);
    return true;
  }

  // Only the owner write bit is touched: read-only removes it and anything else adds it back;
  // hidden, system and the other bits have no effect.
  bool SetAttributes(const std::string& path, uint32_t attributes) override {
    std::error_code error;
    fs::perms write = fs::perms::owner_write;
    fs::permissions(
        path, write,
        (attributes & file_attribute::kReadOnly) ? fs::perm_options::remove : fs::perm_options::add,
        error);
    return !error;
  }

  bool SameFile(const std::string& a, const std::string& b) override {
    std::error_code error;
    // Any error, such as a missing path, gives false.
    return fs::equivalent(a, b, error);
  }

  bool Copy(const std::string& from, const std::string& to, bool replace) override {
    std::error_code error;
    auto option = replace ? fs::copy_options::overwrite_existing : fs::copy_options::none;
    // Without replace, an existing target makes copy_file fail.
    return fs::copy_file(from, to, option, error) && !error;
  }

  bool Move(const std::string& from, const std::string& to, bool replace) override {
    std::error_code error;
    // rename replaces an existing target on POSIX, so refusing to replace has to be checked first.
    if (!replace && fs::exists(to, error)) return false;
    fs::rename(from, to, error);
    if (!error) return true;
    // Across file systems: copy, then remove the source.
    return Copy(from, to, replace) && fs::remove(from, error);
  }

  bool Delete(const std::string& path) override {
    std::error_code error;
    // Folders are refused here and left to RemoveFolder, where fs::remove takes only an empty
    // folder.
    return !fs::is_directory(path, error) && fs::remove(path, error);
  }

  bool CreateFolder(const std::string& path) override {
    std::error_code error;
    return fs::create_directory(path, error);
  }

  bool RemoveFolder(const std::string& path) override {
    std::error_code error;
    return fs::is_directory(path, error) && fs::remove(path, error);
  }

  bool SetCurrentFolder(const std::string& path) override { return SetWorkingDirectory(path); }

  bool GetTime(const std::string& path, FileTimeKind kind, LocalTime& time) override {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return false;
    // Any kind but kAccessed, creation included, reads the modification time.
    std::time_t stamp = kind == FileTimeKind::kAccessed ? info.st_atime : info.st_mtime;
    std::tm parts{};
    localtime_r(&stamp, &parts);
    time = LocalTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                     parts.tm_min,         parts.tm_sec,     parts.tm_wday};
    return true;
  }

  bool SetTime(const std::string& path, FileTimeKind kind, const LocalTime& time) override {
    if (kind == FileTimeKind::kCreated) return false;  // POSIX keeps no creation time
    std::time_t stamp = ToTimeT(time);
    if (stamp == static_cast<std::time_t>(-1)) return false;
    // UTIME_OMIT keeps whichever time is not being set; slot 0 is access, slot 1 modification.
    struct timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_OMIT}};
    times[kind == FileTimeKind::kAccessed ? 0 : 1] = {stamp, 0};
    return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
  }

  bool Version(const std::string&, unsigned (&)[4]) override { return false; }
  bool ShortName(const std::string&, std::string&) override { return false; }

  // Paths have no short form here, so an existing path is its own long name.
  bool LongName(const std::string& path, std::string& longName) override {
    std::error_code error;
    if (!fs::exists(path, error)) return false;
    longName = path;
    return true;
  }
};

}  // namespace

// Non-Windows builds get this implementation from the factory.
std::unique_ptr<FileSystem> FileSystem::CreateDefault() {
  return std::make_unique<HeadlessFileSystem>();
}

}  // namespace builtins
#endif
