// The repeat summary and the repeat count.
#include "editor/repeat_options.h"

#include <algorithm>

#include "base/text_util.h"

// Any option other than 1 reads as a count: option 0 with 5 gives "Run 5 times".
std::string RepeatSummary(int repeatOption, int repeatTimes) {
  if (repeatOption == kRepeatUntilEndKey) return "Run until pressing end key";
  return "Run " + std::to_string(repeatTimes) + " times";
}

int RepeatCountFromText(const std::string& text) {
  // The parsed number is clamped: 0 gives 1, 1,500,000 gives 999,999.
  return std::clamp(ParseDecimal(text), 1, kMostRepeats);
}
