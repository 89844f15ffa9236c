// The names the manual documents, read from the tables the program itself runs on: built-ins
// with their argument counts, macros, options, messages, action lines and key names.
#pragma once

#include <string>
#include <vector>

namespace manual {

struct BuiltinName {
  std::string m_name;  // upper case, as the table holds it
  int m_minArgs;
  int m_maxArgs;  // 255: any number
};

struct KeyName {
  int m_code;
  std::string m_name;
};

struct ProgramTables {
  std::vector<BuiltinName> m_builtins;
  std::vector<std::string> m_macros;    // without "@"
  std::vector<std::string> m_options;   // as the table spells them
  std::vector<std::string> m_messages;  // the text of message 1, 2, ...
  std::vector<std::string> m_actions;   // what each action line starts with, trailing blanks cut
  std::vector<KeyName> m_keys;          // in code order
};

ProgramTables ReadProgramTables();

// The statement the robot file stores for an action line.
std::string ActionStatement(const std::string& actionLine);

}  // namespace manual
