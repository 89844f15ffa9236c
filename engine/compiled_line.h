// The compiled form of a script line: a small tree the engine walks instead of re-reading the
// line's tokens, with operators resolved, constants folded, built-ins bound to their table entry,
// user functions to their definition and variables to their symbol. Built once per line by
// LineCompiler; owned by the engine's line cache together with the tokens it points into.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/builtin_table.h"
#include "engine/token.h"
#include "engine/variant.h"

struct FunctionParam {
  int m_symbol;
  bool m_byRef;
};

// A user function as the preparation scan found it.
struct UserFunction {
  int m_funcLine = 0;
  int m_endLine = 0;
  std::vector<FunctionParam> m_params;
};

using FunctionTable = std::unordered_map<std::string, UserFunction>;

struct CompiledExpr {
  enum class Kind {
    kConstant,
    kVariable,
    kElement,
    kMacro,
    kBuiltin,
    kUserCall,
    kUnary,
    kBinary,
    kAnd,
    kOr
  };
  Kind m_kind = Kind::kConstant;
  int m_op = 0;             // unary and binary: the operator code
  int m_column = 0;         // variable, macro or function: its column, for messages
  int m_bracketColumn = 0;  // element: the column of its first "["
  int m_symbol = -1;        // variable and element
  // Variable and element: where the name was last found among a function's Locals and
  // parameters (see VariableTable::FindSymbol); a hint, so it may change while the line runs.
  mutable int m_frameSlot = 0;
  const Token* m_token = nullptr;  // variable, element and macro: the name's token
  const BuiltinEntry* m_builtin = nullptr;
  const UserFunction* m_function = nullptr;
  Variant m_value;  // constant
  // Operands, arguments (a ByRef argument is a variable or element read by reference) or
  // subscripts; m_columns holds each subscript's first column.
  std::vector<CompiledExpr> m_children;
  std::vector<int> m_columns;
};

struct CompiledLine {
  // kTokens: the statement is run from its tokens (m_pos), as everything without a compiled form.
  enum class Kind {
    kTokens,
    kEmpty,
    kAssign,
    kAppend,
    kCall,
    kIf,
    kWhile,
    kUntil,
    kFor,
    kNext,
    kReturn,
    kElse,
    kEndIf,
    kWend,
    kCase,
    kEndSelect,  // block markers and closers: jumps and pops only
  };
  Kind m_kind = Kind::kTokens;
  size_t m_pos = 0;
  CompiledExpr m_target;  // assignment, append and For: the variable (or element) written
  CompiledExpr m_value;   // the value, call, condition, start or return value
  CompiledExpr m_end, m_step;
  bool m_hasValue = false;               // Return with a value; For with a Step
  std::unique_ptr<CompiledLine> m_then;  // If on one line: the statement after Then
};

// Compiles lines against the engine's variable symbols, its user functions and its built-ins.
// Anything whose reading could end in a message or depends on more than the tokens (a malformed
// expression, a short-circuit that would skip differently from the operand it cuts) stays kTokens,
// so messages and their order are the token reader's own.
class VariableTable;
class LineCompiler {
 public:
  LineCompiler(VariableTable& variables, const FunctionTable& functions,
               const BuiltinTable& builtins)
      : m_variables(variables), m_functions(functions), m_builtins(builtins) {}
  CompiledLine Compile(const TokenView& tokens) const;

 private:
  bool Statement(const TokenView& tokens, size_t pos, CompiledLine& line) const;
  bool Assignment(const TokenView& tokens, size_t pos, CompiledLine& line) const;
  bool Keyword(const TokenView& tokens, size_t pos, CompiledLine& line) const;
  bool Condition(const TokenView& tokens, size_t& pos, CompiledExpr& out) const;
  bool Expression(const TokenView& tokens, size_t& pos, CompiledExpr& out) const;
  bool Operand(const TokenView& tokens, size_t& pos, CompiledExpr& out) const;
  bool Variable(const TokenView& tokens, size_t& pos, CompiledExpr& out) const;
  bool Subscripts(const TokenView& tokens, size_t& pos, CompiledExpr& out) const;
  bool BuiltinCall(const TokenView& tokens, size_t& pos, CompiledExpr& out) const;
  bool UserCall(const TokenView& tokens, size_t& pos, CompiledExpr& out) const;
  bool Reference(const TokenView& args, size_t& at, CompiledExpr& out) const;

  VariableTable& m_variables;
  const FunctionTable& m_functions;
  const BuiltinTable& m_builtins;
  mutable int m_depth = 0;
};
