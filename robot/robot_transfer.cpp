// Export and import of robot files: the file walk, the overwrite questions and the robot check.
#include "robot/robot_transfer.h"

#include "base/files.h"
#include "robot/line_reader.h"

namespace {

constexpr char kRobotExtension[] = ".txt";
constexpr char kExportExtension[] = ".robo";
// Compared with the whole first line as the reader returns it, with no trimming here.
constexpr char kFirstRobotLine[] = "[General]";

// Folders may come with a trailing separator (a drive root, or typed by the user).
std::string WithoutTrailingSeparators(std::string folder) {
  while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  // Example: "C:\Robots\\" becomes "C:\Robots"; a lone "\" is kept, since the loop stops at one
  // character.
  return folder;
}

// Cuts at the last dot: "a.b.robo" gives "a.b", and a name without a dot is returned whole.
std::string NameWithoutExtension(const std::string& fileName) {
  const std::size_t dot = fileName.rfind('.');
  return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

// A robot file opens with its "[General]" section; anything else would become a robot that
// loads empty and is saved over with nothing in it. A file saved by another program counts by
// its text, as the robot reader reads it.
bool HoldsRobot(LineReader reader) {
  std::string line;
  // An empty file, or one whose first line is anything else, does not hold a robot.
  return reader.Next(line) && line == kFirstRobotLine;
}

// One direction of a transfer: m_question builds the overwrite text for a name, and m_checkRobot
// is set only for import, so exported files are copied without being read.
struct CopyJob {
  std::string m_sourceFolder;
  std::string m_targetFolder;
  std::string m_sourceExtension;
  std::string m_targetExtension;
  std::string (*m_question)(const std::string&);
  bool m_checkRobot;
};

// Files are handled in listing order; the first Cancel stops the walk, so later files are neither
// checked nor copied, while copies already made stay.
TransferResult CopyAll(const CopyJob& job, const OverwriteQuestion& ask) {
  TransferResult result;
  const std::string from = WithoutTrailingSeparators(job.m_sourceFolder);
  const std::string to = WithoutTrailingSeparators(job.m_targetFolder);
  FolderListing listing = ListFolder(from, job.m_sourceExtension);
  result.m_unusableNames = std::move(listing.m_unusable);
  for (const std::string& fileName : listing.m_names) {
    const std::string source = JoinPath(from, fileName);
    const std::string name = NameWithoutExtension(fileName);
    if (job.m_checkRobot) {
      const LineReader reader(source, LineReader::Decoding::kToAnsi);
      // A file whose text could not be read is reported with its problem and skipped before its
      // first line is looked at.
      if (reader.Problem() != TextProblem::kNone) {
        result.m_unreadable.push_back(TextProblemMessage(fileName, reader.Problem()));
        continue;
      }
      if (!HoldsRobot(reader)) {
        result.m_notRobots.push_back(fileName);
        continue;
      }
    }
    // The target keeps the base name and takes the other extension: "Mail.txt" exported becomes
    // "Mail.robo", and "Mail.robo" imported becomes "Mail.txt".
    const std::string target = JoinPath(to, name + job.m_targetExtension);
    if (PathExists(target)) {
      // Asked only when the target exists; No skips this file, and Yes falls through to the copy.
      const OverwriteAnswer answer = ask(job.m_question(name));
      if (answer == OverwriteAnswer::kCancel) {
        result.m_cancelled = true;
        break;
      }
      if (answer == OverwriteAnswer::kNo) continue;
    }
    (CopyFileReplacing(source, target) ? result.m_copied : result.m_failed).push_back(name);
  }
  return result;
}

// Adds a heading and one indented line per name, with a blank line between groups; an empty list
// adds nothing.
void AppendList(std::string& message, const char* heading, const std::vector<std::string>& names) {
  if (names.empty()) return;
  if (!message.empty()) message += "\n";
  message += heading;
  for (const std::string& name : names) message += "\n    " + name;
  message += "\n";
}

}  // namespace

TransferResult ExportRobots(const std::string& scriptFolder, const std::string& destinationFolder,
                            const OverwriteQuestion& ask) {
  return CopyAll({scriptFolder, destinationFolder, kRobotExtension, kExportExtension,
                  ExportOverwriteQuestion, false},
                 ask);
}

TransferResult ImportRobots(const std::string& sourceFolder, const std::string& scriptFolder,
                            const OverwriteQuestion& ask) {
  return CopyAll({sourceFolder, scriptFolder, kExportExtension, kRobotExtension,
                  ImportOverwriteQuestion, true},
                 ask);
}

// A cancelled import is not reloaded, even when files were copied before the Cancel.
bool ImportNeedsReload(const TransferResult& result) {
  return !result.m_cancelled && !result.m_copied.empty();
}

std::string ExportOverwriteQuestion(const std::string& name) {
  return "Morvanta robot \"" + name +
         "\" already exists in output folder. Do you wish to overwrite existing robot in output "
         "folder?";
}

std::string ImportOverwriteQuestion(const std::string& name) {
  return "Morvanta robot \"" + name + "\" already exists. Do you wish to overwrite existing robot?";
}

// Failed copies come first, then files without a robot, then each unreadable-file message; names
// left out for their names are not part of it.
std::string TransferProblemsMessage(const TransferResult& result) {
  std::string message;
  AppendList(message, "These robots could not be copied:", result.m_failed);
  AppendList(message, "These files do not hold a robot and were not imported:", result.m_notRobots);
  for (const std::string& unreadable : result.m_unreadable) {
    if (!message.empty()) message += "\n";
    message += unreadable + "\n";
  }
  return message;
}
