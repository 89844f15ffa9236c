// Running compiled lines: statements and expression trees, each step in the order, and with the
// messages, of the token reader (engine_statements.cpp, engine_expression.cpp,
// engine_variables.cpp), which runs whatever the compiler left as tokens.
#include <array>
#include <vector>

#include "engine/operators.h"
#include "engine/script_engine.h"

using namespace operators;

// Dispatches one compiled line by its kind and returns 0 on success or 1 on failure; block
// statements get nextLine so they can send the run to another line. A kTokens line is still run by
// the token reader, starting at the token position m_pos.
int ScriptEngine::RunCompiled(const CompiledLine& line, const TokenList& tokens, int& nextLine) {
  using Kind = CompiledLine::Kind;
  switch (line.m_kind) {
    case Kind::kTokens:
      return ExecuteLine(tokens.View(), line.m_pos, nextLine);
    case Kind::kEmpty:
      return 0;
    case Kind::kAssign:
    case Kind::kAppend:
      return RunAssignment(line);
    case Kind::kCall:
      return RunCall(line);
    case Kind::kIf: {
      bool condition = false;
      if (EvaluateRootCondition(line.m_value, condition) != 0) return 1;
      // A one-line If carries its statement in m_then, and that statement runs only when the
      // condition is true; otherwise the block form hands the condition to ExecuteIfBlock.
      if (line.m_then) return condition ? RunCompiled(*line.m_then, tokens, nextLine) : 0;
      return ExecuteIfBlock(condition, nextLine);
    }
    case Kind::kWhile: {
      // The While line's own number is read before the condition is evaluated and is handed to
      // EnterWhile as the loop's opening line.
      const int opening = m_currentLine;
      bool condition = false;
      if (EvaluateRootCondition(line.m_value, condition) != 0) return 1;
      return EnterWhile(opening, condition, nextLine);
    }
    case Kind::kUntil: {
      bool condition = false;
      if (EvaluateRootCondition(line.m_value, condition) != 0) return 1;
      return LeaveUntil(condition, nextLine);
    }
    case Kind::kFor:
      return RunFor(line, nextLine);
    case Kind::kNext:
      return StepFor(nextLine);
    case Kind::kElse:
      return SkipToEndIf(nextLine);
    case Kind::kEndIf:
      CloseIf();
      return 0;
    case Kind::kWend:
      return LeaveWend(nextLine);
    case Kind::kCase:
      return SkipToEndSelect(nextLine);
    case Kind::kEndSelect:
      return CloseSelect();
    case Kind::kReturn:
      return RunReturn(line);
  }
  // A kind value outside the cases above does nothing and counts as success.
  return 0;
}

// The statement cases that need a value of their own sit apart, so that the dispatch above keeps
// a small frame.
int ScriptEngine::RunCall(const CompiledLine& line) {
  // The call's value is thrown away. EvaluateNode is used directly, so the call adds no level of
  // its own to m_evalDepth and does not try AssignInPlace.
  Variant discarded;
  return EvaluateNode(line.m_value, discarded);
}

int ScriptEngine::RunReturn(const CompiledLine& line) {
  // A value that is read or combined in place cannot call a function, which would set the
  // return value itself meanwhile.
  if (line.m_hasValue && !AssignInPlace(line.m_value, m_returnValue)) {
    Variant value;
    if (EvaluateRoot(line.m_value, value) != 0) return 1;
    m_returnValue = std::move(value);
  }
  // The level ends whether or not a value was given.
  ReturnFromLevel();
  return 0;
}

int ScriptEngine::RunAssignment(const CompiledLine& line) {
  const CompiledExpr& target = line.m_target;
  const Token& name = *target.m_token;
  const bool subscripted = target.m_kind == CompiledExpr::Kind::kElement;
  // Null when the name has no variable in this scope.
  Variant* variable = m_variables.FindSymbol(target.m_symbol, target.m_frameSlot);
  if (!variable) {
    if (m_options.m_mustDeclareVars) return ReportError(kMessageUndeclaredVariable, name.m_column);
    if (subscripted) return ReportError(kMessageArrayNotDimmed, name.m_column);
    // When undeclared names are allowed, a plain name is created on first assignment as an empty
    // string. A subscripted name must already have been made an array.
    variable = m_variables.Assign(name.m_key, Variant::FromString(std::string())).get();
  }
  if (!subscripted) return AssignValue(line, *variable);
  // A subscript on a variable that is not an array reports kMessageExpectedEqual at the bracket,
  // not the subscript message that reading uses.
  if (!variable->IsArray()) return ReportError(kMessageExpectedEqual, target.m_bracketColumn);
  const VariantPtr* slot = nullptr;
  if (ResolveSlot(target, *variable, slot) != 0) return 1;
  // A value that is read in place runs no code before the store, so the slot can be written
  // directly.
  if (IsReadInPlace(line.m_value)) return AssignValue(line, **slot);
  // The element stays alive while the value is computed, even if its array is re-dimmed meanwhile.
  VariantPtr element = *slot;
  return AssignValue(line, *element);
}

// For kAppend the value is evaluated without the depth count or the in-place shortcut and is
// concatenated onto the destination. Otherwise EvaluateRoot computes it into a temporary that then
// replaces the destination, so the old value can still be read while the new one is computed.
int ScriptEngine::AssignEvaluated(const CompiledLine& line, Variant& destination) {
  Variant value;
  if (line.m_kind == CompiledLine::Kind::kAppend) {
    if (EvaluateNode(line.m_value, value) != 0) return 1;
    destination.Concat(value);
    return 0;
  }
  if (EvaluateRoot(line.m_value, value) != 0) return 1;
  destination = std::move(value);
  return 0;
}

// `$n = $i` and `$n = $n + 1`: the destination may be where an operand is read.
bool ScriptEngine::AssignInPlace(const CompiledExpr& value, Variant& destination) {
  // Returns true only when it has written the destination; false means the caller must evaluate
  // normally. At the depth limit it declines, so that EvaluateRoot reports the refusal.
  if (m_evalDepth >= m_evalLimit) return false;
  if (value.m_kind != CompiledExpr::Kind::kBinary) {
    // An array is copied through a value of its own: the destination may be one of its elements.
    const Variant* source = IsPlainOperand(value) ? PeekPlain(value) : nullptr;
    // With no plain operand there is nothing to peek. An array is refused here, so it is copied
    // through a separate value instead.
    if (!source || source->IsArray()) return false;
    destination = *source;
    return true;
  }
  const CompiledExpr& leftNode = value.m_children[0];
  const CompiledExpr& rightNode = value.m_children[1];
  if (!IsPlainOperand(leftNode) || !IsPlainOperand(rightNode)) return false;
  const Variant* left = PeekPlain(leftNode);
  const Variant* right = PeekPlain(rightNode);
  // Both operands must be plain numbers. Then $n = $n + 1 with $n at 4 reads 4 and 1 as doubles
  // before CombineNumbers writes 5 into $n itself. CombineNumbers may still return false for an
  // operator it does not handle, and the caller then evaluates normally.
  if (!left || !right || !left->IsNumber() || !right->IsNumber()) return false;
  return CombineNumbers(value.m_op, left->AsDouble(), right->AsDouble(), destination);
}

// Sets up a For loop. The counter is created empty if it is undeclared and undeclared names are
// allowed. Start, End and Step are evaluated in that order, and Step defaults to 1; here
// m_hasValue marks whether Step is present. For example, For $i = 1 To 10 Step 2 sets $i to 1,
// m_forEnd to 10 and m_forStep to 2.
int ScriptEngine::RunFor(const CompiledLine& line, int& nextLine) {
  const int opening = m_currentLine;
  const CompiledExpr& target = line.m_target;
  Variant* counter = m_variables.FindSymbol(target.m_symbol, target.m_frameSlot);
  if (!counter) {
    if (m_options.m_mustDeclareVars)
      return ReportError(kMessageUndeclaredVariable, target.m_column);
    counter = m_variables.Assign(target.m_token->m_key, Variant()).get();
  }
  Variant start;
  if (EvaluateRoot(line.m_value, start) != 0) return 1;
  *counter = std::move(start);
  BlockRecord record;
  if (EvaluateRoot(line.m_end, record.m_forEnd) != 0) return 1;
  record.m_forStep.SetInt(1);
  if (line.m_hasValue && EvaluateRoot(line.m_step, record.m_forStep) != 0) return 1;
  record.m_forSymbol = target.m_symbol;
  return EnterFor(opening, *counter, std::move(record), nextLine);
}

// Where the token reader calls EvaluateExpression: counts toward the nesting limit.
int ScriptEngine::EvaluateRoot(const CompiledExpr& expr, Variant& result) {
  // The in-place shortcut adds no nesting; only a real evaluation is counted, and the guard
  // restores m_evalDepth on return.
  if (AssignInPlace(expr, result)) return 0;
  if (m_evalDepth >= m_evalLimit) return RefuseEvaluation();
  NestingGuard guard(m_evalDepth);
  return EvaluateNode(expr, result);
}

int ScriptEngine::EvaluateRootCondition(const CompiledExpr& expr, bool& result) {
  Variant value;
  if (EvaluateRoot(expr, value) != 0) return 1;
  result = value.IsTrue();
  return 0;
}

// Each case either returns or leaves the left operand in result, for And/Or that did not
// short-circuit and for binary operators. The right operand is then applied by ApplyRightOperand.
int ScriptEngine::EvaluateNode(const CompiledExpr& expr, Variant& result) {
  using Kind = CompiledExpr::Kind;
  switch (expr.m_kind) {
    case Kind::kConstant:
      result = expr.m_value;
      return 0;
    case Kind::kVariable:
    case Kind::kElement:
      return ReadCompiledVariable(expr, result);
    case Kind::kMacro:
      return ReadMacro(*expr.m_token, result);
    case Kind::kBuiltin:
      return CallCompiledBuiltin(expr, result);
    case Kind::kUserCall:
      return CallUserFunction(expr, result);
    case Kind::kUnary:
      if (EvaluateNode(expr.m_children[0], result) != 0) return 1;
      ApplyUnary(expr.m_op, result);
      return 0;
    case Kind::kAnd:
    case Kind::kOr: {
      if (EvaluateNode(expr.m_children[0], result) != 0) return 1;
      bool truth = result.IsTrue();
      bool isAnd = expr.m_kind == Kind::kAnd;
      // The left side alone decides the result when And sees false or Or sees true. So 0 And f()
      // gives 0 without calling f, and 1 Or f() gives 1.
      if (isAnd != truth) {
        result.SetInt(isAnd ? 0 : 1);
        return 0;
      }
      break;
    }
    case Kind::kBinary:
      // When both operands can be read where they live, neither one is copied into result first.
      if (IsReadInPlace(expr.m_children[0]) && IsReadInPlace(expr.m_children[1]))
        return CombineInPlace(expr, result);
      if (EvaluateNode(expr.m_children[0], result) != 0) return 1;
      break;
  }
  return ApplyRightOperand(expr, result);
}

// Nothing runs between reading one operand and the other, so both are read where they live, and
// two numbers are combined without copying either.
int ScriptEngine::CombineInPlace(const CompiledExpr& expr, Variant& result) {
  const Variant* left = nullptr;
  const Variant* right = nullptr;
  if (BorrowNode(expr.m_children[0], result, left) != 0) return 1;
  if (BorrowNode(expr.m_children[1], result, right) != 0) return 1;
  // The fast path is taken only for two numbers whose operator CombineNumbers handles; anything
  // else copies the left value and applies the operator to it.
  if (left->IsNumber() && right->IsNumber() &&
      CombineNumbers(expr.m_op, left->AsDouble(), right->AsDouble(), result)) {
    return 0;
  }
  result = *left;
  ApplyBinary(expr.m_op, result, *right);
  return 0;
}

int ScriptEngine::ApplyRightOperand(const CompiledExpr& expr, Variant& result) {
  Variant scratch;
  const Variant* right = nullptr;
  // result already holds the left value; scratch is used only when the right operand has to be
  // computed.
  if (BorrowNode(expr.m_children[1], scratch, right) != 0) return 1;
  ApplyBinary(expr.m_op, result, *right);
  return 0;
}

// A right operand is only read, so a constant, variable or element is used where it lives
// instead of being copied; nothing runs between the reading and the operator.
int ScriptEngine::BorrowNode(const CompiledExpr& expr, Variant& scratch, const Variant*& value) {
  using Kind = CompiledExpr::Kind;
  // A constant points into the expression tree and a variable or element into its storage; any
  // other node is computed into scratch. The pointer is valid only until something changes that
  // storage.
  if (expr.m_kind == Kind::kConstant) {
    value = &expr.m_value;
    return 0;
  }
  if (expr.m_kind == Kind::kVariable || expr.m_kind == Kind::kElement)
    return LocateCompiledVariable(expr, value);
  value = &scratch;
  return EvaluateNode(expr, scratch);
}

int ScriptEngine::ReadCompiledVariable(const CompiledExpr& expr, Variant& value) {
  const Variant* variable = nullptr;
  if (LocateCompiledVariable(expr, variable) != 0) return 1;
  value = *variable;
  return 0;
}

int ScriptEngine::LocateCompiledVariable(const CompiledExpr& expr, const Variant*& value) {
  Variant* variable = m_variables.FindSymbol(expr.m_symbol, expr.m_frameSlot);
  // An undeclared name is reported at its own column.
  if (!variable) return ReportError(kMessageUndeclaredVariable, expr.m_column);
  if (expr.m_kind == CompiledExpr::Kind::kVariable) {
    value = variable;
    return 0;
  }
  // Reading a subscript of something that is not an array reports kMessageSubscriptOnNonArray at
  // the bracket.
  if (!variable->IsArray()) return ReportError(kMessageSubscriptOnNonArray, expr.m_bracketColumn);
  const VariantPtr* slot = nullptr;
  if (ResolveSlot(expr, *variable, slot) != 0) return 1;
  value = slot->get();
  return 0;
}

int ScriptEngine::ResolveSlot(const CompiledExpr& element, Variant& array,
                              const VariantPtr*& slot) {
  std::array<int, Variant::kMaxDimensions> subscripts{};
  const size_t count = element.m_children.size();
  // Checked once for the whole subscript list. At the limit every subscript goes through
  // EvaluateRoot, so even a constant subscript gets the refusal message.
  const bool belowLimit = m_evalDepth < m_evalLimit;
  for (size_t i = 0; i < count; ++i) {
    const CompiledExpr& node = element.m_children[i];
    const Variant* plain = belowLimit && IsPlainOperand(node) ? PeekPlain(node) : nullptr;
    Variant value;
    if (!plain && EvaluateRoot(node, value) != 0) return 1;
    const int subscript = plain ? plain->AsInt() : value.AsInt();
    // Subscripts are checked in order, so $a[2][-1] reports kMessageBadSubscript at the second
    // subscript's column.
    if (subscript < 0) return ReportError(kMessageBadSubscript, element.m_columns[i]);
    // Subscripts beyond kMaxDimensions are still evaluated but not stored; the slot lookup then
    // fails with kMessageSubscriptRange.
    if (i < subscripts.size()) subscripts[i] = subscript;
  }
  // ElementSlot gives null for an index outside the array's bounds, which is also reported as
  // kMessageSubscriptRange.
  slot = count <= subscripts.size() ? array.ElementSlot(subscripts.data(), count) : nullptr;
  return slot ? 0 : ReportError(kMessageSubscriptRange, element.m_column);
}

int ScriptEngine::CallCompiledBuiltin(const CompiledExpr& call, Variant& result) {
  // Argument lists are reused by nesting depth. For f(g(1)), f fills list 0 while g's argument
  // fills list 1. A new list is added only when the depth reaches the number of lists kept.
  if (m_argDepth == m_argLists.size()) m_argLists.emplace_back();
  ArgList& list = m_argLists[m_argDepth];
  struct Borrow {
    ArgList& m_list;
    size_t& m_depth;
    Borrow(ArgList& list, size_t& depth) : m_list(list), m_depth(depth) { ++m_depth; }
    // The depth is released and the list emptied on every return path, including a failed
    // argument.
    ~Borrow() {
      m_list.Values().clear();
      --m_depth;
    }
  } borrow(list, m_argDepth);
  for (const CompiledExpr& argument : call.m_children) {
    list.Values().emplace_back();
    if (EvaluateRoot(argument, list.Values().back()) != 0) return 1;
  }
  return InvokeBuiltin(*call.m_builtin, call.m_column, list, result);
}

int ScriptEngine::CallUserFunction(const CompiledExpr& call, Variant& result) {
  const UserFunction& function = *call.m_function;
  // bound.m_base marks where this call's arguments start in m_bound, beneath any arguments an
  // outer call is still binding.
  BoundArguments bound(m_bound);
  if (BindArguments(call, function) != 0) return 1;
  return InvokeFunction(function, bound.m_base, function.m_params.size(), 0, result);
}

int ScriptEngine::BindArguments(const CompiledExpr& call, const UserFunction& function) {
  const size_t count = function.m_params.size();
  for (size_t i = 0; i < count; ++i) {
    const CompiledExpr& argument = call.m_children[i];
    m_bound.emplace_back();
    // A ByRef parameter shares the caller's variable or element. Any other parameter gets a fresh
    // value holding the argument's result.
    if (function.m_params[i].m_byRef) {
      if (BindReference(argument, m_bound.back()) != 0) return 1;
    } else {
      m_bound.back() = m_variables.NewValue();
      if (EvaluateRoot(argument, *m_bound.back()) != 0) return 1;
    }
  }
  return 0;
}

int ScriptEngine::BindReference(const CompiledExpr& argument, VariantPtr& target) {
  // The variable is looked up by symbol alone, with no frame slot.
  target = m_variables.FindShared(argument.m_symbol);
  if (!target) return ReportError(kMessageUndeclaredVariable, argument.m_column);
  if (argument.m_kind != CompiledExpr::Kind::kElement) return 0;
  // A subscript on a variable that is not an array reports kMessageExpectedVariable at the
  // bracket.
  if (!target->IsArray()) return ReportError(kMessageExpectedVariable, argument.m_bracketColumn);
  // The local pointer keeps the array alive while its subscripts are evaluated, even if target is
  // reassigned.
  VariantPtr array = target;
  const VariantPtr* slot = nullptr;
  if (ResolveSlot(argument, *array, slot) != 0) return 1;
  target = *slot;
  return 0;
}
