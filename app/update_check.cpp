// The update check.
#include "app/update_check.h"

#include <windows.h>

#include <optional>
#include <vector>

#include "base/app_paths.h"
#include "base/web_fetch.h"
#include "update/update_document.h"

namespace {

// A version document is a few hundred bytes; anything far longer is not one.
constexpr std::size_t kMaxDocumentBytes = 64 * 1024;

std::string IniValue(const std::string& path, const char* section, const char* key) {
  std::vector<char> buffer(512);
  for (;;) {
    DWORD length = GetPrivateProfileStringA(section, key, "", buffer.data(),
                                            static_cast<DWORD>(buffer.size()), path.c_str());
    // The call returns the buffer size minus one when it cut the value, so only a shorter length
    // is whole. Example: a 600-character value in 512 bytes returns 511, 512 is not below 512, and
    // a 1024-byte reread returns 600.
    if (length + 1 < buffer.size()) return std::string(buffer.data(), length);
    buffer.resize(buffer.size() * 2);  // the value was cut: read it again with more room
  }
}

UpdateCheckAnswer Unreachable(const std::string& address) {
  // The answer's second part, the download address, stays empty in every case but a newer version.
  return {"The update address could not be reached:\r\n" + address, {}};
}

UpdateCheckAnswer NotUnderstood(const std::string& address) {
  return {"The version information at the update address was not understood:\r\n" + address, {}};
}

UpdateCheckAnswer HttpError(const std::string& address, unsigned long status) {
  return {
      "The update address answered with HTTP status " + std::to_string(status) + ":\r\n" + address,
      {}};
}

UpdateCheckAnswer Compare(const UpdateDocument& document, const std::string& runningVersion) {
  std::optional<VersionParts> running = ParseVersion(runningVersion);
  if (!running) return {"The version of this copy of Morvanta could not be read.", {}};
  // Zero or below means the document's version is the same as or older than this one.
  if (CompareVersions(document.m_version, *running) <= 0)
    return {"You have the latest version of Morvanta (" + runningVersion + ").", {}};
  return {"A newer version of Morvanta is available: " + document.m_versionText + " (you have " +
              runningVersion + ").\r\nDownload page: " + document.m_download,
          document.m_download};
}

}  // namespace

std::string UpdateAddress() {
  std::string address = IniValue(UpdateIniPath(), "Update", "Address");
  // A missing or blank Address falls back to the built-in address.
  return address.empty() ? kDefaultUpdateAddress : address;
}

UpdateCheckAnswer CheckForUpdate(const std::string& address, const std::string& runningVersion) {
  WebFetchResult fetched = FetchWebDocument(address, kMaxDocumentBytes);
  switch (fetched.m_status) {
    case WebFetchResult::Status::kUnreachable:
    case WebFetchResult::Status::kBroken:
    // Unreachable, broken and stopped fetches all get the same answer.
    case WebFetchResult::Status::kStopped:
      return Unreachable(address);
    case WebFetchResult::Status::kHttpError:
      return HttpError(address, fetched.m_httpStatus);
    // A body over the 64 KiB cap cannot be a version document, so it is reported as not understood
    // rather than unreachable.
    case WebFetchResult::Status::kTooLarge:
      return NotUnderstood(address);
    case WebFetchResult::Status::kOk:
      break;
  }
  // A body the reader rejects is also reported as not understood.
  std::optional<UpdateDocument> document = ReadUpdateDocument(fetched.m_body);
  return document ? Compare(*document, runningVersion) : NotUnderstood(address);
}
