// LineCache: tokenizing and compiling lines once.
#include "engine/line_cache.h"

// Sized LineCount()+1 so lines index directly by their 1-based number, slot 0 unused. Compiled
// slots move to m_retired instead of being destroyed, since a running CompiledLine points into its
// slot's tokens.
void LineCache::Invalidate() {
  m_tokenCache.assign(static_cast<size_t>(LineCount()) + 1, nullptr);
  for (auto& slot : m_compiled) {
    if (slot) m_retired.push_back(std::move(slot));
  }
  m_compiled.clear();
  m_compiled.resize(static_cast<size_t>(LineCount()) + 1);
}

LineCache::TokensPtr LineCache::TokensOf(int line) {
  if (line < 1 || line > LineCount()) return nullptr;
  // The table grows here when the store has more lines than at the last Invalidate.
  if (m_tokenCache.size() <= static_cast<size_t>(line))
    m_tokenCache.resize(static_cast<size_t>(line) + 1);
  if (const TokensPtr& cached = m_tokenCache[static_cast<size_t>(line)]) return cached;
  auto tokens = std::make_shared<TokenList>();
  LexResult lex =
      Tokenize(m_lines.TextOf(line), m_options.m_expandEnvStrings != 0, m_builtins, *tokens);
  // A message of 0 means no error; on failure nothing is cached, so the next call tokenizes and
  // reports the line again.
  if (lex.m_error.m_message != 0) {
    m_failureSink(line, lex.m_error);
    return nullptr;
  }
  if (!lex.m_readEnvironment) m_tokenCache[static_cast<size_t>(line)] = tokens;
  return tokens;
}

const LineCache::LineSlot* LineCache::CompiledOf(int line, std::unique_ptr<LineSlot>& transient) {
  const size_t index = static_cast<size_t>(line);
  if (index < m_compiled.size() && m_compiled[index]) return m_compiled[index].get();
  TokensPtr tokens = TokensOf(line);
  if (!tokens) return nullptr;
  auto slot = std::make_unique<LineSlot>();
  slot->m_tokens = tokens;
  slot->m_line = LineCompiler(m_variables, m_functions, m_builtins).Compile(tokens->View());
  // A line that read the environment is read again at each execution, and so compiled again.
  if (index >= m_tokenCache.size() || m_tokenCache[index] != tokens) {
    transient = std::move(slot);
    return transient.get();
  }
  if (index >= m_compiled.size()) m_compiled.resize(index + 1);
  m_compiled[index] = std::move(slot);
  return m_compiled[index].get();
}
