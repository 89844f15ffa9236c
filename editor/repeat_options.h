// How often a robot runs, as the editor shows it and as the repeat options dialog reads it. Pure
// functions; thread-safe.
#pragma once

#include <string>

// The repeat choices of a robot (its RepeatOption).
enum RepeatOption : int {
  kRepeatTimes = 0,        // run a number of times
  kRepeatUntilEndKey = 1,  // run until the end key is pressed
};

// The editor's summary: "Run until pressing end key" for option 1, else "Run " + times + " times".
std::string RepeatSummary(int repeatOption, int repeatTimes);

// The count typed into the repeat options dialog: its leading number, taken into 1 to 999,999
// (an empty or zero count runs once).
int RepeatCountFromText(const std::string& text);

constexpr int kMostRepeats = 999999;
