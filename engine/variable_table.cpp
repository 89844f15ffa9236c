// VariableTable lookups and scopes.
#include "engine/variable_table.h"

// Scope 0 stands for "no function", so m_depth indexes m_locals directly.
VariableTable::VariableTable() : m_locals(1) {}

int VariableTable::Symbol(const std::string& key) {
  // emplace inserts only a new key and proposes the next free number, so symbols run 0, 1, 2 in
  // first-seen order. m_names and m_globalIndex grow in step, so any given symbol indexes both.
  auto found = m_symbols.emplace(key, static_cast<int>(m_names.size()));
  if (found.second) {
    m_names.push_back(key);
    m_globalIndex.push_back(-1);
  }
  return found.first->second;
}

int VariableTable::SymbolOf(const std::string& key) const {
  auto it = m_symbols.find(key);
  return it == m_symbols.end() ? kNoSymbol : it->second;
}

const VariantPtr* VariableTable::FindGlobal(int symbol) const {
  int index = m_globalIndex[static_cast<size_t>(symbol)];
  return index < 0 ? nullptr : &m_globals[static_cast<size_t>(index)].m_value;
}

const VariantPtr* VariableTable::FindIn(int symbol, Mode mode) const {
  if (symbol == kNoSymbol) return nullptr;
  // Outside a function there is no local scope to search, so every mode reads the globals.
  if (mode == Mode::kGlobal || !InFunction()) return FindGlobal(symbol);
  const VariantPtr* found = FindLocal(symbol);
  // kAny falls back to the globals when no local holds the name, but kLocal does not.
  return found || mode == Mode::kLocal ? found : FindGlobal(symbol);
}

VariantPtr VariableTable::Find(const std::string& key, Mode mode) const {
  const VariantPtr* found = FindIn(SymbolOf(key), mode);
  return found ? *found : nullptr;
}

VariantPtr VariableTable::FindShared(int symbol) const {
  const VariantPtr* found = FindIn(symbol, Mode::kAny);
  return found ? *found : nullptr;
}

VariantPtr& VariableTable::Add(int symbol, VariantPtr value, bool global) {
  if (!global) {
    // Callers first check that the scope lacks the symbol, so each scope holds it once.
    m_locals[m_depth].push_back({symbol, std::move(value)});
    return m_locals[m_depth].back().m_value;
  }
  // The index is that of the entry about to be pushed.
  m_globalIndex[static_cast<size_t>(symbol)] = static_cast<int>(m_globals.size());
  m_globals.push_back({m_names[static_cast<size_t>(symbol)], symbol, std::move(value)});
  return m_globals.back().m_value;
}

VariantPtr VariableTable::Assign(const std::string& key, const Variant& value, Mode mode) {
  int symbol = Symbol(key);
  // Inside a function, kAny writes only the local scope, so assigning a name that only the globals
  // hold creates a new local and leaves the global unchanged.
  bool global = mode == Mode::kGlobal || !InFunction();
  const VariantPtr* existing = global ? FindGlobal(symbol) : FindLocal(symbol);
  if (existing) {
    (*existing)->Assign(value);
    return *existing;
  }
  VariantPtr created = NewValue();
  created->Assign(value);
  return Add(symbol, std::move(created), global);
}

bool VariableTable::AddReference(const std::string& key, VariantPtr target) {
  return AddReference(Symbol(key), std::move(target));
}

void VariableTable::PushScope() {
  // Closed scope vectors are reused; only a depth never reached before appends one.
  if (++m_depth == m_locals.size()) m_locals.emplace_back();
}

void VariableTable::PopScope() {
  if (!InFunction()) return;
  // Enough for the parameters and Locals of a few nested calls.
  constexpr size_t kMaxSpare = 64;
  for (LocalEntry& entry : m_locals[m_depth]) {
    // Use count 1 means only this scope holds the value. One shared with a ByRef caller or with a
    // holder of the returned pointer stays with them. The pool is capped at kMaxSpare.
    if (entry.m_value.use_count() != 1 || m_spare.size() >= kMaxSpare) continue;
    entry.m_value->Release();
    m_spare.push_back(std::move(entry.m_value));
  }
  m_locals[m_depth].clear();
  --m_depth;
}

VariantPtr VariableTable::NewValue() {
  if (m_spare.empty()) return std::make_shared<Variant>();
  VariantPtr value = std::move(m_spare.back());
  m_spare.pop_back();
  return value;
}

int VariableTable::IsDeclared(const std::string& key) const {
  int symbol = SymbolOf(key);
  if (symbol == kNoSymbol) return 0;
  // A local shadows a global of the same name, so -1 is checked first.
  if (InFunction() && FindLocal(symbol)) return -1;
  return FindGlobal(symbol) ? 1 : 0;
}
