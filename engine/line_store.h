// LineStore: the numbered lines an engine runs, where each came from (for error messages), and
// the speed they were loaded for. The engine borrows it and reads it on its own thread; the store
// must outlive the engine and may change only between runs (before Prepare).
#pragma once

#include <string>

class LineStore {
 public:
  virtual ~LineStore() = default;

  // The text of line `number` (1 is the first), or nullptr outside 1..LineCount(). The pointer
  // stays valid until the store changes.
  virtual const std::string* Line(int number) const = 0;
  virtual int LineCount() const = 0;
  // The line's number in its file; 0 outside the range.
  virtual int SourceLineOf(int number) const = 0;
  // The path of the file line `number` came from, or nullptr when it names none.
  virtual const std::string* FileOf(int number) const = 0;
  // The robot's speed option the lines were loaded for (0: the original speed). A faster speed has
  // already left out the lines marked for it; the engine also leaves out short waits.
  virtual int SpeedOption() const = 0;

  // The text of line `number`, or an empty text outside 1..LineCount().
  const std::string& TextOf(int number) const {
    static const std::string kNoLine;
    const std::string* text = Line(number);
    return text ? *text : kNoLine;
  }
};
