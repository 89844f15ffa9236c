// The "showcofm=" line of dcm.ini.
#include "editor/delete_confirmation.h"

#include "base/files.h"
#include "robot/line_reader.h"

namespace {
constexpr char kKey[] = "showcofm=";
// The minus one leaves out the array's terminating null.
constexpr std::size_t kKeyLength = sizeof kKey - 1;
}  // namespace

bool ReadAskBeforeDelete(const std::string& path) {
  LineReader reader(path);
  std::string line;
  while (reader.Next(line)) {
    // Only the first line starting with the key, in its exact case, counts. Any value other than
    // exactly "0", such as "00", keeps asking.
    if (line.compare(0, kKeyLength, kKey) == 0) return line.substr(kKeyLength) != "0";
  }
  return true;
}

bool WriteAskBeforeDelete(const std::string& path, bool ask) {
  // The whole file becomes this one CRLF-ended line, so any other content is lost.
  return WriteFileAtomically(path, std::string(kKey) + (ask ? "1" : "0") + "\r\n");
}
