// The numbers the editor's numeric edits hold: which texts typing may leave in them, and the
// value a page reads from them. Pure functions; thread-safe.
#pragma once

#include <string>

struct NumericRange {
  long long m_min = 0;
  long long m_max = 0;
};

// An optional minus sign followed by at least one digit, and nothing else.
bool IsWholeNumber(const std::string& text);

// Whether a numeric edit may keep the text that a typed character or a paste would leave in it:
// a whole number within `range`, or a lone minus sign on its way to one where the range admits
// negative numbers.
bool IsAcceptedTyping(const std::string& text, NumericRange range);

// The value a page reads: the text's number clamped into the range; the range's minimum when
// the text holds no number (emptied with Delete or Backspace, which typing rules cannot stop).
long long NumericValue(const std::string& text, NumericRange range);
