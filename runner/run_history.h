// The run history on disk: one folder holding the history file (a header line, then one record a
// line, oldest first) and the screenshots of failed runs, each kept to its newest few.
//
// Borrows nothing; the folder need not exist until the first record is written. Not thread-safe:
// the program writes it from its user-interface thread, and only one instance runs at a time.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "runner/run_record.h"

class RunHistory {
 public:
  static constexpr std::size_t kKeptRecords = 1000;
  static constexpr std::size_t kKeptPictures = 50;

  explicit RunHistory(std::string folder);

  const std::string& Folder() const { return m_folder; }
  std::string FilePath() const;

  // Appends the record and drops the oldest beyond kKeptRecords. The whole file is written anew
  // beside the old one and moved over it, so a crash leaves either the old history or the new
  // one, never a torn line. False, and counted, when it could not be written.
  bool Add(const RunRecord& record);
  // The records that can be read, newest first; damaged lines are skipped.
  std::vector<RunRecord> ReadNewestFirst() const;
  // Records lost since the program started because the file could not be written.
  int WriteFailures() const { return m_writeFailures; }

  // A file name, not yet taken in the folder, for the screenshot of `robot`'s run failing at
  // `time` (ISO 8601); the folder is created. Names sort by time.
  std::string NewPictureName(const std::string& time, const std::string& robot) const;
  // Removes all but the newest kKeptPictures screenshots.
  void PrunePictures() const;

 private:
  std::string m_folder;
  int m_writeFailures = 0;
};
