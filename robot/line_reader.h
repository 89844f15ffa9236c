// Reads a text file line by line, without the line ends (CR LF or LF). The whole file is read
// when the reader is made (the files are small); single-threaded use.
#pragma once

#include <string>

#include "robot/file_text.h"

class LineReader {
 public:
  enum class Decoding {
    kAsStored,  // the bytes as they stand: files the program writes itself
    kToAnsi,    // files a user may have saved from another program (DecodeFileText)
  };

  explicit LineReader(const std::string& path, Decoding decoding = Decoding::kAsStored);

  bool IsOpen() const { return m_open; }
  // Why the opened file gives no lines; kNone when it was read.
  TextProblem Problem() const { return m_problem; }

  // The next line into `line`; false at the end of the file (then `line` is empty).
  bool Next(std::string& line);

 private:
  std::string m_text;
  std::size_t m_at = 0;
  bool m_open = false;
  TextProblem m_problem = TextProblem::kNone;
};
