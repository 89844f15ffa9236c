// VariableTable: the script's global scope and its stack of local scopes (one per running user,
// hotkey or Adlib function). Names are stored upper-cased, each also known by a symbol: a small
// number the table gives every distinct name once, so that compiled lines look variables up
// without hashing or comparing text. Entries share their Variant, so a ByRef entry and its
// caller's variable or array element are the same object. Owned by the engine; lives as long as
// it (globals survive from run to run). Engine thread only.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/variant.h"

class VariableTable {
 public:
  enum class Mode { kAny, kLocal, kGlobal };
  struct Entry {
    std::string m_name;
    int m_symbol;
    VariantPtr m_value;
  };

  VariableTable();

  // The symbol of an upper-cased name; the same number for the table's whole life.
  int Symbol(const std::string& key);

  VariantPtr Find(const std::string& key, Mode mode = Mode::kAny) const;
  // The variable of that symbol as Find(kAny) would find it, or nullptr. The pointer stays valid
  // until the current local scope closes (globals: for the table's life). `frameSlot` is where
  // the caller last found the name among a function's entries: tried first, and updated when
  // the name is found elsewhere in the scope. A scope holds a name once, so a hit is exact.
  Variant* FindSymbol(int symbol, int& frameSlot) const {
    if (symbol < 0) return nullptr;
    if (m_depth > 0) {
      const std::vector<LocalEntry>& scope = m_locals[m_depth];
      const size_t slot = static_cast<size_t>(frameSlot);
      if (slot < scope.size() && scope[slot].m_symbol == symbol) return scope[slot].m_value.get();
      for (size_t i = 0; i < scope.size(); ++i) {
        if (scope[i].m_symbol != symbol) continue;
        frameSlot = static_cast<int>(i);
        return scope[i].m_value.get();
      }
    }
    int index = m_globalIndex[static_cast<size_t>(symbol)];
    return index < 0 ? nullptr : m_globals[static_cast<size_t>(index)].m_value.get();
  }
  VariantPtr FindShared(int symbol) const;
  // Copies `value` into the chosen scope's entry of that name, creating it when absent.
  VariantPtr Assign(const std::string& key, const Variant& value, Mode mode = Mode::kAny);
  // A ByRef entry in the current local scope; false when no function is running.
  bool AddReference(const std::string& key, VariantPtr target);
  // A parameter list that repeats a name keeps the first: only that one can ever be found.
  bool AddReference(int symbol, VariantPtr target) {
    if (!InFunction()) return false;
    if (!FindLocal(symbol)) m_locals[m_depth].push_back({symbol, std::move(target)});
    return true;
  }
  void PushScope();
  // Closes the current local scope; values only it held are emptied and kept for NewValue.
  void PopScope();
  // A fresh value (a number 0) owned by the caller alone, for a parameter or a Local.
  VariantPtr NewValue();
  // -1 when the current local scope has the name, 1 when the global scope has it, else 0.
  int IsDeclared(const std::string& key) const;
  bool InFunction() const { return m_depth > 0; }
  // The global scope in declaration order.
  const std::vector<Entry>& Globals() const { return m_globals; }

 private:
  // A symbol that is not given yet: no scope holds it.
  static constexpr int kNoSymbol = -1;
  int SymbolOf(const std::string& key) const;
  // Inline: every parameter bound asks it.
  const VariantPtr* FindLocal(int symbol) const {
    for (const LocalEntry& entry : m_locals[m_depth]) {
      if (entry.m_symbol == symbol) return &entry.m_value;
    }
    return nullptr;
  }
  const VariantPtr* FindGlobal(int symbol) const;
  const VariantPtr* FindIn(int symbol, Mode mode) const;
  VariantPtr& Add(int symbol, VariantPtr value, bool global);

  std::unordered_map<std::string, int> m_symbols;
  std::vector<std::string> m_names;  // by symbol
  std::vector<Entry> m_globals;      // in declaration order
  std::vector<int> m_globalIndex;    // by symbol: index into m_globals, or -1
  // Local scopes; [0] stands for "no function" and stays empty. Closed scopes keep their
  // capacity for the next call.
  struct LocalEntry {
    int m_symbol;
    VariantPtr m_value;
  };
  std::vector<std::vector<LocalEntry>> m_locals;
  size_t m_depth = 0;
  // Emptied values of closed scopes, so that a call does not allocate its parameters anew.
  std::vector<VariantPtr> m_spare;
};
