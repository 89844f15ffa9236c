// The command line's run switch.
#include "runner/run_request.h"

#include "builtins/char_class.h"

namespace {

// sizeof counts the terminator, so sizeof kRunSwitch - 1 is the three characters of "-a ".
constexpr char kRunSwitch[] = "-a ";

std::string DropEnclosingQuotes(const std::string& name) {
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
    return name.substr(1, name.size() - 2);
  }
  return name;
}

}  // namespace

std::optional<std::string> RunRequestName(const std::string& commandLine) {
  std::string lower = commandLine;
  builtins::ToLowerText(lower);
  // A line shorter than the switch, such as "-a" alone, compares unequal and gives nullopt.
  if (lower.compare(0, sizeof kRunSwitch - 1, kRunSwitch) != 0) return std::nullopt;
  // "-A "Daily Run"" lowers to "-a "daily run"" and yields daily run, lower-cased.
  return DropEnclosingQuotes(lower.substr(sizeof kRunSwitch - 1));
}
