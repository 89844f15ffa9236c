// morvanta-manual: builds the HTML manual from the documentation folder and the program's tables.
//   morvanta-manual DOCS_FOLDER OUT_FOLDER
// Exits 1, naming each fault, when an entry is missing or incomplete or a link leads nowhere.
#include <cstdio>
#include <string>
#include <vector>

#include "manual/book_check.h"
#include "manual/html_pages.h"
#include "manual/manual_book.h"
#include "manual/program_tables.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: morvanta-manual DOCS_FOLDER OUT_FOLDER\n");
    return 2;
  }
  const std::string docs = argv[1];
  std::vector<std::string> problems;
  const manual::Book book = manual::ReadBook(docs, problems);
  const manual::ProgramTables tables = manual::ReadProgramTables();
  manual::CheckBook(book, tables, problems);
  manual::WriteHtml(book, tables, docs + "/static", argv[2], problems);
  for (const std::string& problem : problems) std::fprintf(stderr, "%s\n", problem.c_str());
  if (!problems.empty()) {
    std::fprintf(stderr, "morvanta-manual: %zu fault(s) in %s\n", problems.size(), docs.c_str());
    return 1;
  }
  return 0;
}
