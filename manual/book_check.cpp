// The manual's agreement with the program's tables.
#include "manual/book_check.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace manual {

namespace {

// Uppercases byte by byte so that names match case-insensitively; it is used for the count keys
// and for the built-in lookup.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Strips brackets as well as blanks, so a parameter such as "[c" in "Name(a [, c])" reads as "c";
// text made only of blanks and brackets gives an empty string.
std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t[]");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t[]") - first + 1);
}

// The number a parameter name ends with ("value32": 32), 0 when none.
int TrailingNumber(const std::string& name) {
  // When the name is all digits, find_last_not_of gives npos and adding 1 wraps to 0, so "32"
  // gives 32; "value32" gives 32 through index 5, and "value" gives 0 because the index equals the
  // size.
  const size_t digits = name.find_last_not_of("0123456789") + 1;
  return digits < name.size() ? std::atoi(name.c_str() + digits) : 0;
}

// Only paragraph blocks count as a description; a list, heading, code or example alone does not.
bool HasText(const Entry& entry) {
  return std::any_of(entry.m_blocks.begin(), entry.m_blocks.end(),
                     [](const Block& block) { return block.m_kind == Block::Kind::kParagraph; });
}

bool HasExample(const Entry& entry) {
  return std::any_of(entry.m_blocks.begin(), entry.m_blocks.end(),
                     [](const Block& block) { return block.m_kind == Block::Kind::kExample; });
}

// Walks every page first, counting each documented name under its kind in m_documented, then
// checks those counts against the program's tables; problems are appended in the order they are
// found.
class Checker {
 public:
  Checker(const ProgramTables& tables, std::vector<std::string>& problems)
      : m_tables(tables), m_problems(problems) {}

  // The table checks must come after the page walk, because Expect reads the counts that
  // CheckEntry gathered.
  void Check(const Book& book) {
    for (const DocPage& page : book.m_pages) {
      for (const Entry& entry : page.m_entries) CheckEntry(page, entry);
    }
    for (const BuiltinName& builtin : m_tables.m_builtins) Expect("built-in", builtin.m_name);
    // Macros are counted by the entry's name, which CheckNamed has matched with the "@" prefix, so
    // the expected name carries the "@" too.
    for (const std::string& macro : m_tables.m_macros) Expect("macro", "@" + macro);
    for (const std::string& option : m_tables.m_options) Expect("option", option);
    // Messages are documented by their 1-based position in the message table, so every number from
    // 1 to its size is expected.
    for (size_t number = 1; number <= m_tables.m_messages.size(); ++number)
      Expect("message", std::to_string(number));
    for (const std::string& action : m_tables.m_actions) Expect("action line", action);
  }

 private:
  void Problem(const DocPage& page, const Entry& entry, const std::string& what) {
    m_problems.push_back(page.m_id + ".txt:" + std::to_string(entry.m_sourceLine) + ": " +
                         entry.m_name + ": " + what);
  }

  // operator[] adds a zero for a name never counted, so a missing name reports "undocumented" and
  // a count of 2 or more reports the duplicate.
  void Expect(const std::string& kind, const std::string& name) {
    const int count = m_documented[kind + " " + Upper(name)];
    if (count == 0) m_problems.push_back("undocumented " + kind + ": " + name);
    if (count > 1)
      m_problems.push_back(kind + " " + name + " is documented " + std::to_string(count) +
                           " times");
  }

  void Count(const std::string& kind, const std::string& name) {
    ++m_documented[kind + " " + Upper(name)];
  }

  // Key pages are the only kind excused from a description; their names are checked but never
  // counted, so keys are not tested for being missing or documented twice.
  void CheckEntry(const DocPage& page, const Entry& entry) {
    if (page.m_kind != "keys" && !HasText(entry)) Problem(page, entry, "no description");
    if (page.m_kind == "builtins") return CheckBuiltin(page, entry);
    if (page.m_kind == "macros") return CheckNamed(page, entry, "macro", m_tables.m_macros, "@");
    if (page.m_kind == "options") return CheckNamed(page, entry, "option", m_tables.m_options, "");
    if (page.m_kind == "messages") return CheckMessage(page, entry);
    if (page.m_kind == "actions") return CheckAction(page, entry);
    if (page.m_kind == "keys") return CheckKey(page, entry);
    Problem(page, entry, "a page of kind " + page.m_kind + " has no entries");
  }

  // The table lookup compares the uppercased entry name as it stands, and an unknown name stops
  // the checks. A missing result or example is reported and checking goes on, but an unreadable
  // call ends it.
  void CheckBuiltin(const DocPage& page, const Entry& entry) {
    const std::string name = Upper(entry.m_name);
    auto builtin = std::find_if(m_tables.m_builtins.begin(), m_tables.m_builtins.end(),
                                [&name](const BuiltinName& b) { return b.m_name == name; });
    if (builtin == m_tables.m_builtins.end()) return Problem(page, entry, "not a built-in");
    Count("built-in", name);
    if (entry.m_result.empty()) Problem(page, entry, "no \"result:\"");
    if (!HasExample(entry)) Problem(page, entry, "no example");
    CallShape shape;
    if (!ReadCallShape(entry.m_call, shape))
      return Problem(page, entry, "no \"call: Name(arguments)\"");
    if (Upper(shape.m_name) != name) Problem(page, entry, "the call names " + shape.m_name);
    // "Name(a, b [, c [, ...]])" gives 2 required and 255 at most, which must equal the built-in's
    // minimum and maximum.
    const int most = shape.MostArguments();
    if (shape.m_required != builtin->m_minArgs || most != builtin->m_maxArgs) {
      Problem(page, entry,
              "the call takes " + std::to_string(shape.m_required) + " to " + std::to_string(most) +
                  " arguments, the built-in " + std::to_string(builtin->m_minArgs) + " to " +
                  std::to_string(builtin->m_maxArgs));
    }
    // Argument names must match the call's parameters exactly, including case; names written after
    // "..." are never among those parameters.
    for (const Argument& argument : entry.m_arguments) {
      if (std::find(shape.m_parameters.begin(), shape.m_parameters.end(), argument.m_name) ==
          shape.m_parameters.end()) {
        Problem(page, entry, "argument " + argument.m_name + " is not in the call");
      }
    }
  }

  // Matching is case-sensitive against prefix plus table name, while the count key is uppercased,
  // so the count always agrees with Expect.
  void CheckNamed(const DocPage& page, const Entry& entry, const std::string& kind,
                  const std::vector<std::string>& names, const std::string& prefix) {
    const bool known = std::any_of(names.begin(), names.end(), [&](const std::string& name) {
      return prefix + name == entry.m_name;
    });
    if (!known)
      return Problem(page, entry,
                     "not a " + kind + " (names are spelled as the program spells them)");
    Count(kind, entry.m_name);
  }

  void CheckMessage(const DocPage& page, const Entry& entry) {
    // atoi accepts "01", " 3" and "3a", so the round trip through to_string rejects anything but
    // the plain decimal spelling.
    const int number = std::atoi(entry.m_name.c_str());
    if (number < 1 || number > static_cast<int>(m_tables.m_messages.size()) ||
        std::to_string(number) != entry.m_name) {
      return Problem(page, entry, "not a message number");
    }
    Count("message", entry.m_name);
  }

  void CheckAction(const DocPage& page, const Entry& entry) {
    // The call checks run even when CheckNamed has rejected the name; compare gives nonzero when
    // the call is shorter than the name.
    CheckNamed(page, entry, "action line", m_tables.m_actions, "");
    if (entry.m_call.compare(0, entry.m_name.size(), entry.m_name) != 0) {
      Problem(page, entry, "\"call:\" must show an action line that starts with " + entry.m_name);
    } else if (ActionStatement(entry.m_call).empty()) {
      Problem(page, entry, "the action line " + entry.m_call + " becomes no statement");
    }
  }

  void CheckKey(const DocPage& page, const Entry& entry) {
    const bool known =
        std::any_of(m_tables.m_keys.begin(), m_tables.m_keys.end(),
                    [&entry](const KeyName& key) { return key.m_name == entry.m_name; });
    if (!known) Problem(page, entry, "not a key name");
  }

  const ProgramTables& m_tables;
  std::vector<std::string>& m_problems;
  // Keyed by kind, a blank, then the uppercased name, for example "built-in ABS".
  std::map<std::string, int> m_documented;
};

}  // namespace

bool ReadCallShape(const std::string& call, CallShape& shape) {
  const size_t open = call.find('(');
  const size_t close = call.rfind(')');
  // The name ends at the first '(' and the parameters run to the last ')', so parentheses nested
  // inside stay in the parameter text.
  if (open == std::string::npos || close == std::string::npos || close < open) return false;
  // The shape is only reset once the parentheses are found; an early false leaves the caller's
  // shape untouched.
  shape = CallShape();
  shape.m_name = Trim(call.substr(0, open));
  const std::string inside = call.substr(open + 1, close - open - 1);
  int depth = 0;
  bool named = false;  // the current parameter's name has begun
  // The pass at index size reads a comma, which keeps the read in range and only clears named.
  for (size_t i = 0; i <= inside.size(); ++i) {
    const char c = i < inside.size() ? inside[i] : ',';
    // Depth tells required from optional. In "Name(a, b [, c [, ...]])", a and b lie at depth 0
    // and c at depth 1, giving parameters a, b, c, 2 required and m_anyMore set.
    if (c == '[') ++depth;
    if (c == ']') --depth;
    if (c == ',') {
      named = false;
      continue;
    }
    // A parameter is read whole at its first character that is not a blank or bracket; its later
    // characters are skipped until the next comma.
    if (named || c == ' ' || c == '[' || c == ']') continue;
    named = true;
    const size_t end = inside.find_first_of(",[]", i);
    const std::string parameter =
        Trim(inside.substr(i, end == std::string::npos ? std::string::npos : end - i));
    if (parameter.compare(0, 3, "...") == 0) {
      // "..." repeats without end; "... value32" continues the numbered parameters before it
      // ("value1", "value2") up to "value32".
      const int last = TrailingNumber(parameter);
      if (last == 0) {
        shape.m_anyMore = true;
      } else {
        // "Name(a [, b1 [, ... b32]])" gives parameters a and b1, before 1 and last 32, so m_most
        // = 2 + 32 - 1 = 33. A previous name without a number counts as 1.
        const int before =
            shape.m_parameters.empty() ? 1 : std::max(1, TrailingNumber(shape.m_parameters.back()));
        shape.m_most = static_cast<int>(shape.m_parameters.size()) + last - before;
      }
      continue;
    }
    shape.m_parameters.push_back(parameter);
    if (depth == 0) ++shape.m_required;
  }
  // A call with no name, such as "(a)", fails, but the shape has already been filled.
  return !shape.m_name.empty();
}

void CheckBook(const Book& book, const ProgramTables& tables, std::vector<std::string>& problems) {
  // Each call uses a fresh Checker, so no counts carry over from one book to the next.
  Checker(tables, problems).Check(book);
}

}  // namespace manual
