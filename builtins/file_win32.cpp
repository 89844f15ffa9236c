// FileSystem for Windows: the system's file functions with ANSI paths. Names are read whole
// through size queries, and times convert with the time-zone rules of their own date.
#include <windows.h>

#include <vector>

#include "builtins/file_services.h"
#include "builtins/local_time_win32.h"
#include "base/files.h"
#include "base/text_util.h"

namespace builtins {

namespace {

// The bits SetFileAttributes accepts; the rest (folder, compressed, reparse point) it cannot set.
constexpr DWORD kSettableAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                      FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                      FILE_ATTRIBUTE_NORMAL | FILE_ATTRIBUTE_TEMPORARY |
                                      FILE_ATTRIBUTE_OFFLINE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// The size's two 32-bit halves are joined: high 1 and low 5 give 4294967301.
FoundFile FoundOf(const WIN32_FIND_DATAA& data) {
  FoundFile found;
  found.m_name = data.cFileName;
  found.m_attributes = data.dwFileAttributes;
  found.m_size = static_cast<uint64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
  return found;
}

// FindFiles builds this only around a valid handle, so the destructor closes it without checking.
class Win32Search : public FileSearch {
 public:
  explicit Win32Search(HANDLE handle) : m_handle(handle) {}
  ~Win32Search() override { FindClose(m_handle); }
  bool Next(FoundFile& found) override {
    WIN32_FIND_DATAA data;
    // Returns false both at the end of the matches and on an error, leaving `found` untouched.
    if (!FindNextFileA(m_handle, &data)) return false;
    found = FoundOf(data);
    return true;
  }

 private:
  HANDLE m_handle;
};

// An open handle that closes itself; for reading file identities and setting times.
class FileHandle {
 public:
  // Only existing paths are opened. All share modes let files that others hold open still be read.
  // FILE_FLAG_BACKUP_SEMANTICS is what lets folders be opened as well as files. An access of 0
  // reads metadata without read or write rights.
  FileHandle(const std::string& path, DWORD access)
      : m_handle(CreateFileA(path.c_str(), access,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)) {}
  ~FileHandle() {
    if (Valid()) CloseHandle(m_handle);
  }
  // Copying is deleted so the handle is closed exactly once.
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  bool Valid() const { return m_handle != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return m_handle; }

 private:
  HANDLE m_handle;
};

// Volume serial number plus file index identify a file across different paths and links to it.
bool Identity(const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
  FileHandle file(path, 0);
  return file.Valid() && GetFileInformationByHandle(file.Get(), &info);
}

// A path conversion that reports the size it needs when the buffer is too small.
template <class Convert>
bool ConvertName(const std::string& path, std::string& converted, Convert convert) {
  // The first call, with no buffer, returns the size needed including the terminator, and 0 on
  // failure. A later call returns the length without the terminator when it fits, so `length <
  // size` means success: size 20 gives length 19 and 19 characters. Otherwise it returns the new
  // size needed, retried at most three times.
  DWORD size = convert(path.c_str(), nullptr, 0);
  for (int attempt = 0; size != 0 && attempt < 3; ++attempt) {
    std::vector<char> buffer(size);
    DWORD length = convert(path.c_str(), buffer.data(), size);
    if (length == 0) return false;
    if (length < size) {
      converted.assign(buffer.data(), length);
      return true;
    }
    size = length;  // the name grew in between
  }
  return false;
}

class Win32FileSystem : public FileSystem {
 public:
  std::string FullPath(const std::string& path) override { return ::FullPath(path); }

  std::unique_ptr<FileSearch> FindFiles(const std::string& pattern, FoundFile& first) override {
    WIN32_FIND_DATAA data;
    HANDLE handle = FindFirstFileA(pattern.c_str(), &data);
    // A pattern with no match, or an invalid one, gives null and leaves `first` unset.
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    first = FoundOf(data);
    return std::make_unique<Win32Search>(handle);
  }

  bool Attributes(const std::string& path, uint32_t& attributes) override {
    DWORD found = GetFileAttributesA(path.c_str());
    if (found == INVALID_FILE_ATTRIBUTES) return false;
    attributes = found;
    return true;
  }

  bool SetAttributes(const std::string& path, uint32_t attributes) override {
    // Bits SetFileAttributes rejects are dropped, and NORMAL is kept only when it stands alone.
    // READONLY|NORMAL (0x81) becomes 0x1, while DIRECTORY alone (0x10) leaves 0 and becomes
    // NORMAL.
    DWORD settable = attributes & kSettableAttributes;
    if (settable != FILE_ATTRIBUTE_NORMAL) settable &= ~static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL);
    return SetFileAttributesA(path.c_str(), settable == 0 ? FILE_ATTRIBUTE_NORMAL : settable) != 0;
  }

  bool SameFile(const std::string& a, const std::string& b) override {
    BY_HANDLE_FILE_INFORMATION first, second;
    // If either path cannot be opened, for example because it does not exist, the answer falls
    // back to comparing full paths without case.
    if (!Identity(a, first) || !Identity(b, second)) return EqualsNoCase(FullPath(a), FullPath(b));
    return first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
  }

  bool Copy(const std::string& from, const std::string& to, bool replace) override {
    // CopyFileA's last argument means "fail if it exists", hence the inversion of `replace`.
    return CopyFileA(from.c_str(), to.c_str(), replace ? FALSE : TRUE) != 0;
  }

  bool Move(const std::string& from, const std::string& to, bool replace) override {
    // MOVEFILE_COPY_ALLOWED lets a move cross volumes by copying and then deleting the source.
    DWORD flags = MOVEFILE_COPY_ALLOWED | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
    return MoveFileExA(from.c_str(), to.c_str(), flags) != 0;
  }

  bool Delete(const std::string& path) override { return DeleteFileA(path.c_str()) != 0; }
  bool CreateFolder(const std::string& path) override {
    return CreateDirectoryA(path.c_str(), nullptr) != 0;
  }
  bool RemoveFolder(const std::string& path) override {
    return RemoveDirectoryA(path.c_str()) != 0;
  }
  bool SetCurrentFolder(const std::string& path) override {
    return SetCurrentDirectoryA(path.c_str()) != 0;
  }

  bool GetTime(const std::string& path, FileTimeKind kind, LocalTime& time) override {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return false;
    // The array is indexed by the FileTimeKind value, so its order must match the enum's: modified
    // 0, created 1, accessed 2.
    const FILETIME* times[] = {&data.ftLastWriteTime, &data.ftCreationTime, &data.ftLastAccessTime};
    SYSTEMTIME universal, local;
    // File times are UTC. A null zone uses the current zone's rules, applied for the stamp's own
    // date.
    if (!FileTimeToSystemTime(times[static_cast<int>(kind)], &universal) ||
        !SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local)) {
      return false;
    }
    time = LocalTimeOf(local);
    return true;
  }

  bool SetTime(const std::string& path, FileTimeKind kind, const LocalTime& time) override {
    SYSTEMTIME local = SystemTimeOf(time), universal;
    FILETIME stamp;
    // The time is converted before the file is opened, so a time that cannot be converted fails
    // without touching the file.
    if (!TzSpecificLocalTimeToSystemTime(nullptr, &local, &universal) ||
        !SystemTimeToFileTime(&universal, &stamp)) {
      return false;
    }
    FileHandle file(path, FILE_WRITE_ATTRIBUTES);
    if (!file.Valid()) return false;
    const FILETIME* none = nullptr;
    // SetFileTime takes creation, access and write times in that order; a null pointer leaves that
    // time unchanged.
    return SetFileTime(file.Get(), kind == FileTimeKind::kCreated ? &stamp : none,
                       kind == FileTimeKind::kAccessed ? &stamp : none,
                       kind == FileTimeKind::kModified ? &stamp : none) != 0;
  }

  bool Version(const std::string& path, unsigned (&parts)[4]) override {
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    // A size of 0 means the file has no version resource.
    if (size == 0) return false;
    std::vector<char> data(size);
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    if (!GetFileVersionInfoA(path.c_str(), 0, size, data.data()) ||
        !VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&info), &length) ||
        length < sizeof *info) {
      return false;
    }
    // Each 32-bit half splits into two 16-bit parts: dwFileVersionMS 0x00020005 gives 2 and 5.
    parts[0] = HIWORD(info->dwFileVersionMS);
    parts[1] = LOWORD(info->dwFileVersionMS);
    parts[2] = HIWORD(info->dwFileVersionLS);
    parts[3] = LOWORD(info->dwFileVersionLS);
    return true;
  }

  bool ShortName(const std::string& path, std::string& shortName) override {
    return ConvertName(path, shortName, GetShortPathNameA);
  }

  bool LongName(const std::string& path, std::string& longName) override {
    return ConvertName(path, longName, GetLongPathNameA);
  }
};

}  // namespace

std::unique_ptr<FileSystem> FileSystem::CreateDefault() {
  return std::make_unique<Win32FileSystem>();
}

}  // namespace builtins
