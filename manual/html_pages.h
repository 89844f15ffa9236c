// Writes the manual as HTML: index.html (contents and an offline search box), one page per
// documentation file, and search-index.js, the index the search box reads. Links that lead
// nowhere are reported as problems. Writes files; single-threaded.
#pragma once

#include <string>
#include <vector>

#include "manual/manual_book.h"
#include "manual/program_tables.h"

namespace manual {

// Writes into `outFolder` (created when missing) and copies the files of `staticFolder` beside
// the pages. Appends what went wrong to `problems`.
void WriteHtml(const Book& book, const ProgramTables& tables, const std::string& staticFolder,
               const std::string& outFolder, std::vector<std::string>& problems);

}  // namespace manual
