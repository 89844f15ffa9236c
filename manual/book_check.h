// Holds the manual to the program's tables: every built-in, macro, option, message and action
// line documented once, with the parts its kind needs, and built-in calls whose argument counts
// agree with the built-in table. Pure; thread-safe.
#pragma once

#include <string>
#include <vector>

#include "manual/manual_book.h"
#include "manual/program_tables.h"

namespace manual {

// Appends one line per fault to `problems`.
void CheckBook(const Book& book, const ProgramTables& tables, std::vector<std::string>& problems);

// The parameters of a call text such as "Name(a, b [, c [, ...]])" or "Name(a [, b1 [, ... b32]])".
struct CallShape {
  std::string m_name;
  std::vector<std::string> m_parameters;
  int m_required = 0;
  bool m_anyMore = false;  // ends with "..."
  int m_most = 0;          // ends with "... b32": the count up to that parameter's 32nd copy

  // The most arguments a call may have; 255 for any number.
  int MostArguments() const {
    return m_anyMore ? 255 : m_most ? m_most : static_cast<int>(m_parameters.size());
  }
};
bool ReadCallShape(const std::string& call, CallShape& shape);

}  // namespace manual
