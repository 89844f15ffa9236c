// BuiltinTable: the name index over a borrowed array of entries.
#include "engine/builtin_table.h"

BuiltinTable::BuiltinTable(const BuiltinEntry* entries, int count, MacroReader readMacro)
    : m_entries(entries), m_count(count), m_readMacro(readMacro) {
  for (int i = 0; i < count; ++i) m_index.emplace(entries[i].m_name, i);
}

int BuiltinTable::Find(const std::string& upperName) const {
  auto it = m_index.find(upperName);
  return it == m_index.end() ? -1 : it->second;
}
