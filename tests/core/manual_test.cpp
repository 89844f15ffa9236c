// The manual: every example in the documentation runs and gives what the manual says, the
// generated pages have no dead links and a place for every built-in, and faults in the
// documentation files are caught before any page is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/headless_host.h"
#include "manual/book_check.h"
#include "manual/example_run.h"
#include "manual/html_pages.h"
#include "manual/manual_book.h"

namespace {

namespace fs = std::filesystem;

const std::string kDocs = std::string(MORVANTA_SOURCE_DIR) + "/docs/manual";

// Binary mode keeps the file's line endings unchanged, so the text matches the generator's output
// byte for byte.
std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Each example gets its own host on the fake clock, so no state passes from one example to the
// next. RunExample gives "" on a match and the differing output otherwise.
TEST(ManualTest, EveryExampleGivesWhatTheManualSays) {
  std::vector<std::string> problems;
  const manual::Book book = manual::ReadBook(kDocs, problems);
  EXPECT_EQ(problems, std::vector<std::string>());
  int ran = 0;
  for (const manual::DocPage& page : book.m_pages) {
    for (const manual::PageExample& example : manual::ExamplesOf(page)) {
      // Examples flagged as desktop ones are neither run nor counted.
      if (example.m_example->m_desktop) continue;
      ++ran;
      HeadlessHost host(HeadlessHost::Clock::kFake);
      const std::string difference = manual::RunExample(*example.m_example, host);
      EXPECT_EQ(difference, "") << page.m_id << ".txt:" << example.m_example->m_sourceLine << " ("
                                << example.m_entry << ") gave instead:\n"
                                << difference;
    }
  }
  // This keeps a book that yields no runnable example from passing without checking anything.
  EXPECT_GT(ran, 0);
}

TEST(ManualTest, GeneratedPagesLinkOnlyToWhatExistsAndPlaceEveryBuiltin) {
  // The process id in the folder name keeps concurrent runs of the suite apart.
  const fs::path out = fs::temp_directory_path() / ("manual_test_" + std::to_string(::getpid()));
  std::vector<std::string> problems;
  const manual::Book book = manual::ReadBook(kDocs, problems);
  const manual::ProgramTables tables = manual::ReadProgramTables();
  manual::CheckBook(book, tables, problems);
  manual::WriteHtml(book, tables, kDocs + "/static", out.string(), problems);
  EXPECT_EQ(problems, std::vector<std::string>());

  std::map<std::string, std::string> pages;  // file name: its text
  for (const auto& file : fs::directory_iterator(out))
    pages[file.path().filename().string()] = ReadText(file.path());
  // The target is taken up to an optional '#'. A colon is excluded, so any href or src that holds
  // one never matches and is not checked. href="a.html#x" gives file "a.html" and anchor "x";
  // href="#x" gives an empty file.
  const std::regex link("(?:href|src)=\"([^\"#:]*)(?:#([^\"]*))?\"");
  for (const auto& [name, text] : pages) {
    for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it) {
      // An empty file part means an anchor on the linking page itself.
      const std::string file = (*it)[1].str().empty() ? name : (*it)[1].str();
      const std::string anchor = (*it)[2].str();
      // ASSERT ends the test at the first missing file, because the anchor lookup below would
      // otherwise create an empty entry in pages.
      ASSERT_TRUE(pages.count(file)) << name << " links to the missing " << file;
      if (!anchor.empty()) {
        EXPECT_NE(pages[file].find("id=\"" + anchor + "\""), std::string::npos)
            << name << " links to " << file << "#" << anchor;
      }
    }
  }
  // Every documented built-in has a heading of its own on a page the search index leads to.
  const std::string& index = pages["search-index.js"];
  // Each built-in must appear in search-index.js as "page.html#anchor", and that page must carry
  // an element with that id.
  for (const manual::BuiltinName& builtin : tables.m_builtins) {
    const std::regex place("\"([a-z0-9-]+\\.html)#" + manual::AnchorOf(builtin.m_name) + "\"");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(index, found, place)) << builtin.m_name;
    EXPECT_NE(pages[found[1].str()].find("id=\"" + manual::AnchorOf(builtin.m_name) + "\""),
              std::string::npos)
        << builtin.m_name;
  }
  // The front page must link to the how-to-use page.
  EXPECT_NE(pages["index.html"].find("<a href=\"howtouse.html\">"), std::string::npos);
  fs::remove_all(out);
}

// Names before the first '[' are required, and each bracketed name adds one optional argument.
// "..." alone means 255. "... value32" counts up to that number: format plus value1 to value32
// gives 33, and title, text and item1 to item7 give 9.
TEST(ManualTest, CallsGiveTheArgumentCountsTheyShow) {
  const struct {
    const char* m_call;
    int m_required;
    int m_most;  // 255: any number
  } cases[] = {
      {"Abs(number)", 1, 1},
      {"ClipGet()", 0, 0},
      {"Random([min [, max]])", 0, 2},
      {"ControlClick(title, text, control [, button [, clicks]])", 3, 5},
      {"BitAnd(value1, value2 [, ...])", 2, 255},
      {"StringFormat(format [, value1 [, ... value32]])", 1, 33},
      {"WinMenuSelectItem(title, text, item1 [, item2 [, ... item7]])", 3, 9},
  };
  for (const auto& c : cases) {
    manual::CallShape shape;
    ASSERT_TRUE(manual::ReadCallShape(c.m_call, shape)) << c.m_call;
    EXPECT_EQ(shape.m_required, c.m_required) << c.m_call;
    EXPECT_EQ(shape.MostArguments(), c.m_most) << c.m_call;
  }
}

// A fixture page against a small table: what the checker and the reader catch.
TEST(ManualTest, FaultsInADocumentationFileAreNamed) {
  // Each row gives the name, the fewest arguments and the most. MISSING has no entry in the text,
  // and the page's Nothing is not in the table.
  manual::ProgramTables tables;
  tables.m_builtins = {{"LEFT", 2, 2}, {"JOIN", 2, 255}, {"BEEP", 0, 1}, {"MISSING", 0, 0}};
  // The Left call shows 2 to 3 arguments against the table's 2 to 2. Join names an argument c that
  // its call lacks. Join's example has no "gives:". Beep has no description and no result.
  const std::string text =
      "title: Fixture\nkind: builtins\n\n"
      "== Left\ncall: Left(text, count [, extra])\nCuts.\nresult: the start\nexample:\n    $a = "
      "1\ngives:\n    $A = 1\n\n"
      "== Join\ncall: Join(a, b [, ...])\nJoins.\nresult: all\narg c: nothing\nexample:\n    $a = "
      "1\n\n"
      "== Beep\ncall: Beep([pitch])\nexample:\n    $a = 1\ngives:\n\n"
      "== Nothing\ncall: Nothing()\nNo such built-in.\n";
  std::vector<std::string> problems;
  manual::Book book;
  book.m_pages.push_back(manual::ParseDocPage("fixture", text, problems));
  manual::CheckBook(book, tables, problems);
  // The reader's problem comes first because ParseDocPage runs before CheckBook. Then come the
  // checker's problems in entry order, and the undocumented built-ins come last.
  EXPECT_EQ(
      problems,
      (std::vector<std::string>{
          "fixture.txt:18: the example needs \"gives:\" or \"error: N line L\" after its script",
          "fixture.txt:4: Left: the call takes 2 to 3 arguments, the built-in 2 to 2",
          "fixture.txt:13: Join: argument c is not in the call",
          "fixture.txt:21: Beep: no description",
          "fixture.txt:21: Beep: no \"result:\"",
          "fixture.txt:27: Nothing: not a built-in",
          "undocumented built-in: MISSING",
      }));
}

// Writes a book of fixture pages (id, text) into a fresh folder and returns the problems.
std::vector<std::string> WriteFixtureBook(
    const std::vector<std::pair<std::string, std::string>>& pages, const fs::path& out) {
  // The program tables are empty, so no built-in is checked; problems from parsing and from
  // writing go into one list.
  std::vector<std::string> problems;
  manual::Book book;
  for (const auto& [id, text] : pages)
    book.m_pages.push_back(manual::ParseDocPage(id, text, problems));
  manual::WriteHtml(book, manual::ProgramTables(), kDocs + "/static", out.string(), problems);
  return problems;
}

// The search results show plain text: a summary reads as its page does, without link markup,
// and the writer refuses any generated file that would still show the markup.
TEST(ManualTest, SearchSummariesReadAsThePagesAndNoMarkupIsLeft) {
  const fs::path out =
      fs::temp_directory_path() / ("manual_summary_test_" + std::to_string(::getpid()));
  const std::pair<std::string, std::string> second = {"second",
                                                      "title: Second page\n\nNothing more.\n"};
  // [[second]] becomes the page's title, "Second page", and [[second|its maker]] becomes its
  // label. The backticks around code are dropped in the summary.
  EXPECT_EQ(WriteFixtureBook(
                {{"first", "title: First\n\nSee [[second]], [[second|its maker]] and `Beep(1)`.\n"},
                 second},
                out),
            std::vector<std::string>());
  EXPECT_NE(ReadText(out / "search-index.js")
                .find("[\"First\",\"first.html\",\"See Second page, its maker and Beep(1).\"]"),
            std::string::npos)
      << ReadText(out / "search-index.js");
  // The folder is emptied here so that the second book is written into a fresh one.
  fs::remove_all(out);

  // Markup inside backticks stays literal, so the writer reports it once for the page and once for
  // the search index.
  EXPECT_EQ(WriteFixtureBook(
                {{"first", "title: First\n\nType `[[second]]` as it stands.\n"}, second}, out),
            (std::vector<std::string>{"first.html still holds the link markup [[second]]",
                                      "search-index.js still holds the link markup [[second]]"}));
  fs::remove_all(out);
}

// A field's text may go on over several lines; a blank line ends it.
TEST(ManualTest, FieldsGoOnOverSeveralLines) {
  std::vector<std::string> problems;
  // A line after a field line joins the field with a single space and loses its leading indent ("
  // at most"). The blank line ends the field, so "Cuts a text." becomes a description block.
  const manual::DocPage page = manual::ParseDocPage(
      "fixture",
      "title: Fixture\n\n== Left\ncall: Left(text, count)\narg count: how many,\n  at most\n"
      "result: the start\nof the text\nerrors: 1 when\nnothing is left\n\nCuts a text.\n",
      problems);
  EXPECT_EQ(problems, std::vector<std::string>());
  ASSERT_EQ(page.m_entries.size(), 1u);
  const manual::Entry& entry = page.m_entries[0];
  EXPECT_EQ(entry.m_arguments[0].m_text, "how many, at most");
  EXPECT_EQ(entry.m_result, "the start of the text");
  EXPECT_EQ(entry.m_errors, "1 when nothing is left");
  ASSERT_EQ(entry.m_blocks.size(), 1u);
  EXPECT_EQ(entry.m_blocks[0].m_lines, std::vector<std::string>{"Cuts a text."});
}

}  // namespace
