// Collects the program's tables through their public lookups.
#include "manual/program_tables.h"

#include "builtins/macros.h"
#include "builtins/table.h"
#include "engine/messages.h"
#include "engine/options.h"
#include "robot/action_line.h"
#include "robot/key_names.h"

namespace manual {

namespace {

constexpr int kHighestKeyCode = 255;

}  // namespace

ProgramTables ReadProgramTables() {
  ProgramTables tables;
  for (int i = 0; i < kBuiltinCount; ++i) {
    const BuiltinEntry& entry = BuiltinAt(i);
    tables.m_builtins.push_back({entry.m_name, entry.m_minArgs, entry.m_maxArgs});
  }
  tables.m_macros = builtins::MacroNames();
  tables.m_options = EngineOptionNames();
  for (int number = 1; number <= kMessageCount; ++number)
    tables.m_messages.emplace_back(MessageText(number));
  // Without trailing blanks, as an entry's name is written.
  for (std::string prefix : ActionTextPrefixes())
    tables.m_actions.push_back(prefix.erase(prefix.find_last_not_of(' ') + 1));
  for (int code = 0; code <= kHighestKeyCode; ++code) {
    std::string name = KeyCodeToName(code);
    if (!name.empty()) tables.m_keys.push_back({code, name});
  }
  return tables;
}

std::string ActionStatement(const std::string& actionLine) {
  return ActionTextToScript(actionLine);
}

}  // namespace manual
