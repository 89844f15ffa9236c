// LineCache: the compiler side of the engine. Each line's tokens and compiled form are made the
// first time the line is read and kept until the script or the ExpandEnvStrings option changes.
// Held by the engine; it borrows the line store, the built-in table, the engine's options,
// variables and user functions, all of which outlive it. A line that fails to tokenize is handed
// to the failure sink, which the engine reports. Engine thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/builtin_table.h"
#include "engine/compiled_line.h"
#include "engine/lexer.h"
#include "engine/line_store.h"
#include "engine/options.h"
#include "engine/token.h"

class LineCache {
 public:
  using TokensPtr = std::shared_ptr<const TokenList>;
  // A line's tokens and its compiled form, which points into them.
  struct LineSlot {
    TokensPtr m_tokens;
    CompiledLine m_line;
  };
  // Told of the line that failed to tokenize and why; called before the reading returns nullptr.
  using FailureSink = std::function<void(int line, const LexError& error)>;

  LineCache(const LineStore& lines, const BuiltinTable& builtins, const EngineOptions& options,
            VariableTable& variables, const FunctionTable& functions, FailureSink failureSink)
      : m_lines(lines),
        m_builtins(builtins),
        m_options(options),
        m_variables(variables),
        m_functions(functions),
        m_failureSink(std::move(failureSink)) {}

  int LineCount() const { return m_lines.LineCount(); }

  // The kept compiled form of `line`, or nullptr when it has none yet. The per-line path of the
  // run loop: only existing lines are ever kept, so no range check beyond the table's size.
  const LineSlot* Compiled(int line) const {
    const size_t index = static_cast<size_t>(line);
    return index < m_compiled.size() ? m_compiled[index].get() : nullptr;
  }
  // Tokens of `line`, tokenized once and kept, except where a string literal read the environment
  // (its value may change between executions). nullptr when the line does not exist or failed to
  // tokenize (the failure sink was told).
  TokensPtr TokensOf(int line);
  // The compiled form of `line`, compiled and kept the first time. A line whose tokens are not kept
  // is compiled for one execution into `transient`. nullptr where TokensOf gives nullptr.
  const LineSlot* CompiledOf(int line, std::unique_ptr<LineSlot>& transient);
  // Forgets every line's tokens and compiled form; a compiled line may still be running, so it is
  // set aside until FreeRetired.
  void Invalidate();
  // At the start of a run, when no line is running.
  void FreeRetired() { m_retired.clear(); }

 private:
  const LineStore& m_lines;
  const BuiltinTable& m_builtins;
  const EngineOptions& m_options;
  VariableTable& m_variables;
  const FunctionTable& m_functions;
  FailureSink m_failureSink;

  std::vector<TokensPtr> m_tokenCache;
  std::vector<std::unique_ptr<LineSlot>> m_compiled;
  std::vector<std::unique_ptr<LineSlot>> m_retired;
};
