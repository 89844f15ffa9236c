// BuiltinTable: the built-in functions and @macros an engine calls, found by name and by index.
// The built-in families fill one (builtins/table.h) and whoever makes an engine hands it over, so
// the engine knows only this table, not the families. Immutable once made; it must outlive every
// engine given it, and any thread may read it.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/builtin.h"

enum class MacroResult { kValue, kUnknown, kFailed };

class BuiltinTable {
 public:
  // Sets `value` to the macro's value. kUnknown: no such macro (the engine reports it); kFailed: a
  // message has already been reported.
  using MacroReader = MacroResult (*)(BuiltinContext& context, const std::string& upperName,
                                      Variant& value);

  // Borrows `entries`, which must stay as they are for the table's lifetime.
  BuiltinTable(const BuiltinEntry* entries, int count, MacroReader readMacro);

  int Count() const { return m_count; }
  // The entry at an index from Find (0 .. Count() - 1).
  const BuiltinEntry& At(int index) const { return m_entries[index]; }
  // The index of an upper-case name, or -1.
  int Find(const std::string& upperName) const;
  MacroResult ReadMacro(BuiltinContext& context, const std::string& upperName,
                        Variant& value) const {
    return m_readMacro(context, upperName, value);
  }

 private:
  const BuiltinEntry* m_entries;
  int m_count;
  MacroReader m_readMacro;
  std::unordered_map<std::string, int> m_index;
};
