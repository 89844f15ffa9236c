// The manual's documentation files: one page each, read into blocks and entries. Pure parsing, no
// file system; thread-safe.
//
// A file is UTF-8 text, line by line:
//   title: Page title            the page's title (first lines, before any other text)
//   kind: builtins               guide (default), builtins, macros, options, messages, actions,
//   keys Plain lines                  a paragraph; a blank line ends it
//   ## Heading                   a section heading
//   - item                       a list item (consecutive lines)
//       code                     a line indented by 4 spaces: a code block, kept as written
//   example: Caption             a script (indented lines below) that runs as a test, followed by
//   gives:                         the expected global variables (indented, as morvanta-script
//                                  --dump-globals prints them; none: nothing below; "$X = ..."
//                                  for a value that differs from run to run), or by
//   error: 32 line 2               the message number and line the run reports
//   example desktop: Caption     the same, for scripts that need the Windows desktop
//   picture: file.png Caption    a picture from the static folder (scripts/make_screenshots)
//   == Name                      an entry: a built-in, macro, option, message, action or key;
//                                its text follows, with these fields:
//   call: Name(a, b [, c])       built-ins: the call ("[, ...]" any number more, "[, c2 [, ...
//   c7]]"
//                                numbered ones up to c7), checked against the built-in table's
//                                counts
//   arg a: what a is             one line per argument
//   result: what it gives
//   errors: what @ERROR tells
// Inline text: `code`, and [[target]] or [[target|shown text]] links to a page id, a page id
// with "#anchor", or an entry name (a built-in, "@MACRO", "message 32", an option, an action).
#pragma once

#include <string>
#include <vector>

namespace manual {

struct Example {
  std::string m_caption;
  std::vector<std::string> m_script;
  std::vector<std::string> m_gives;  // the expected dump, one global or element per line
  int m_errorNumber = 0;             // when the run must report a message: its number and line
  int m_errorLine = 0;
  bool m_desktop = false;
  int m_sourceLine = 0;  // where the example starts in its file
};

struct Block {
  enum class Kind { kParagraph, kHeading, kList, kCode, kExample, kPicture };
  Kind m_kind = Kind::kParagraph;
  std::vector<std::string> m_lines;  // a paragraph's or list's lines, the heading, the code, or the
                                     // picture's file and caption
  Example m_example;
};

struct Argument {
  std::string m_name;
  std::string m_text;
};

struct Entry {
  std::string m_name;
  std::string m_call;
  std::vector<Argument> m_arguments;
  std::string m_result;
  std::string m_errors;
  std::vector<Block> m_blocks;
  int m_sourceLine = 0;
};

struct DocPage {
  std::string m_id;  // the file name without ".txt"; the page is written as m_id + ".html"
  std::string m_title;
  std::string m_kind = "guide";
  std::vector<Block> m_blocks;  // the text before the first entry
  std::vector<Entry> m_entries;
};

// Reads one file's text. Lines the format does not know are reported in `problems` as
// "file:line: what".
DocPage ParseDocPage(const std::string& id, const std::string& text,
                     std::vector<std::string>& problems);

// The examples of a page, in order, with the entry they belong to ("" for the page's own text).
struct PageExample {
  std::string m_entry;
  const Example* m_example;
};
std::vector<PageExample> ExamplesOf(const DocPage& page);

}  // namespace manual
