// The run history file and the screenshots beside it.
#include "runner/run_history.h"

#include <algorithm>
#include <utility>

#include "base/files.h"
#include "robot/line_reader.h"

namespace {

constexpr char kHistoryFileName[] = "history.tsv";
constexpr char kPictureExtension[] = ".png";
constexpr char kLineEnd[] = "\r\n";
// Robot names are file names already, but a script path is not, and a long one makes a poor name.
constexpr std::size_t kMaxNameInPicture = 60;

// The stored lines after the header, as they are: lines this version cannot parse are kept.
std::vector<std::string> ReadRecordLines(const std::string& path) {
  // Every header line is left out wherever it appears, since IsRunRecordHeader only checks the
  // opening columns, and Add always writes one fresh header. Empty lines are dropped too, so a
  // blank line never counts against kKeptRecords.
  std::vector<std::string> lines;
  LineReader reader(path);
  std::string line;
  while (reader.Next(line)) {
    if (!IsRunRecordHeader(line) && !line.empty()) lines.push_back(line);
  }
  return lines;
}

std::string FileNameSafe(const std::string& text) {
  std::string safe;
  // The name is cut to kMaxNameInPicture characters before it is checked, so a 100-character
  // script name keeps only its first 60.
  for (char c : text.substr(0, kMaxNameInPicture)) {
    // Control characters and the characters not allowed in file names each become '_', so "a:b"
    // gives "a_b" and the result keeps its length.
    const bool forbidden = static_cast<unsigned char>(c) < 32 ||
                           std::string("\\/:*?\"<>|").find(c) != std::string::npos;
    safe += forbidden ? '_' : c;
  }
  return safe;
}

}  // namespace

RunHistory::RunHistory(std::string folder) : m_folder(std::move(folder)) {}

std::string RunHistory::FilePath() const { return JoinPath(m_folder, kHistoryFileName); }

bool RunHistory::Add(const RunRecord& record) {
  std::vector<std::string> lines = ReadRecordLines(FilePath());
  lines.push_back(FormatRunRecord(record));
  // With 1000 stored lines the new record makes 1001, so dropped is 1 and the oldest line is left
  // out. With 10 stored lines dropped is 0.
  const std::size_t dropped = lines.size() > kKeptRecords ? lines.size() - kKeptRecords : 0;
  std::string text = RunRecordHeader() + kLineEnd;
  for (std::size_t i = dropped; i < lines.size(); ++i) text += lines[i] + kLineEnd;
  // The folder is created first because it need not exist before the first record. If either step
  // fails, only the counter behind WriteFailures changes.
  if (CreateFolderPath(m_folder) && WriteFileAtomically(FilePath(), text)) return true;
  ++m_writeFailures;
  return false;
}

std::vector<RunRecord> RunHistory::ReadNewestFirst() const {
  std::vector<RunRecord> records;
  const std::vector<std::string> lines = ReadRecordLines(FilePath());
  // Add appends, so reading the lines backwards gives newest first. A line that ParseRunRecord
  // rejects is skipped and reading goes on.
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    if (std::optional<RunRecord> record = ParseRunRecord(*line))
      records.push_back(std::move(*record));
  }
  return records;
}

std::string RunHistory::NewPictureName(const std::string& time, const std::string& robot) const {
  CreateFolderPath(m_folder);
  std::string stamp = time;
  // Colons are not allowed in file names, so a time part such as T12:30:05 becomes T12-30-05.
  std::replace(stamp.begin(), stamp.end(), ':', '-');
  // A robot name that holds a slash or a backslash is taken for a script path, and only its last
  // part is kept.
  const bool scriptPath = robot.find_first_of("\\/") != std::string::npos;
  const std::string stem =
      FileNameSafe(stamp) + " " + FileNameSafe(scriptPath ? BaseNameOfPath(robot) : robot);
  std::string name = stem + kPictureExtension;
  // When "stem.png" and "stem (2).png" both exist, the loop moves on to copy 3 and returns "stem
  // (3).png".
  for (int copy = 2; PathExists(JoinPath(m_folder, name)); ++copy) {
    name = stem + " (" + std::to_string(copy) + ")" + kPictureExtension;
  }
  return name;
}

void RunHistory::PrunePictures() const {
  std::vector<std::string> names = ListFilesWithExtension(m_folder, kPictureExtension);
  if (names.size() <= kKeptPictures) return;
  // Names start with the run's time, so alphabetical order is oldest first. With 53 pictures the
  // loop removes names 0, 1 and 2, stopping once i + 50 is no longer below 53.
  std::sort(names.begin(), names.end());
  for (std::size_t i = 0; i + kKeptPictures < names.size(); ++i)
    RemoveFile(JoinPath(m_folder, names[i]));
}
