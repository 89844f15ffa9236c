// ScriptEngine: the interpreter. It reads numbered lines from a LineStore, runs them as nested
// execution levels, calls built-ins through the BuiltinTable it is given, and talks to the
// platform through an EngineHost. It is the executor (statements, expressions, variables, the
// blocks open at run time) and owns the parts beside it: the LineCache (tokens and compiled
// lines), the BlockMap (blocks matched at Prepare), the ScriptScheduler (hotkeys, Adlib, waits)
// and the ErrorReport (error boxes). One engine per process in the program (tests make their
// own); it does not own the line store, the host or the table, which must outlive it. Everything
// runs on the thread that calls Prepare/Execute, except LongWaitPending(), which a timer thread
// may clear.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/block_map.h"
#include "engine/builtin.h"
#include "engine/builtin_context.h"
#include "engine/builtin_table.h"
#include "engine/compiled_line.h"
#include "engine/error_report.h"
#include "engine/host.h"
#include "engine/line_cache.h"
#include "engine/line_store.h"
#include "engine/messages.h"
#include "engine/operators.h"
#include "engine/options.h"
#include "engine/script_scheduler.h"
#include "engine/services.h"
#include "engine/step_failure.h"
#include "engine/token.h"
#include "engine/variable_table.h"
#include "engine/variant.h"

class ScriptEngine final : public BuiltinContext {
 public:
  static_assert(kNoColumn == ErrorReport::kNoColumn);
  static constexpr int kMaxNesting = 384;
  static constexpr int kMaxHotkeys = ScriptScheduler::kMaxHotkeys;

  ScriptEngine(const LineStore& lines, EngineHost& host, const BuiltinTable& builtins);
  ScriptEngine(const ScriptEngine&) = delete;
  ScriptEngine& operator=(const ScriptEngine&) = delete;

  // Checks and indexes the loaded script; 0 ready, 1 when a message was reported.
  int Prepare(const std::string& scriptPath);
  // Runs one execution level from `firstLine`. The runner calls Execute(1, true) once per
  // repetition; 1 only when the nesting limit refused a nested level.
  int Execute(int firstLine, bool topLevel);
  void Stop() {
    m_stop = true;
    CheckBeforeNextLine();
  }
  bool QuitReceived() const { return m_quit; }
  // True once any message was reported since the last Prepare.
  bool ErrorReported() const override { return m_errorReported; }
  // Asked before each line when set (recorded-window checks); false ends the run. The gate may set
  // `line` to another line to go on at instead, which is then asked about in turn.
  void SetLineGate(std::function<bool(int& line)> gate) { m_lineGate = std::move(gate); }
  // Consulted when a top-level line fails (nullptr: every failure is reported). Borrowed; it must
  // outlive the runs it is set for.
  void SetStepFailureHandler(StepFailureHandler* handler) { m_stepFailureHandler = handler; }
  // True while the lines run are the script's own top level: no user function (a hotkey's or
  // Adlib's included) and no wait is running.
  bool AtTopLevel() const { return m_depth == 0; }
  // Where the run goes on without `line`: past the block it opens, else at the next line.
  int LineAfterSkipping(int line) const;
  // The line a "GOTO $name" goes on at for `target` ("$name"); 0 when no TAG line has it.
  int GotoLine(const std::string& target) const;
  // For the line gate: waits `ms` without running script lines but keeps messages flowing (script
  // hotkeys pressed meanwhile run afterwards). False as soon as the run is stopped or the program
  // is asked to quit.
  bool PauseBetweenLines(int ms) override;

  // For built-ins (BuiltinContext); Variables() is for the program around the engine.
  void SetErrorCode(int code) override { m_errorCode = code; }
  int ErrorCode() const override { return m_errorCode; }
  int ReportError(Message message, int column) override;
  int ReportErrorWithText(Message message, const std::string& extra) override;
  EngineOptions& Options() override { return m_options; }
  // Sets a script option by name; false for a name not in the option table.
  bool SetOption(const std::string& name, int value, int& previous) override;
  EngineHost& Host() override { return m_host; }
  ServiceRegistry& Services() override { return m_services; }
  // The robot's speed option, as the lines were loaded at the last Prepare (0: the original speed).
  int SpeedOption() const override { return m_speedOption; }
  VariableTable& Variables() { return m_variables; }
  std::mt19937& Random() override { return m_random; }
  const std::string& ScriptFullPath() const override { return m_scriptFullPath; }
  const std::string& ScriptName() const override { return m_scriptName; }
  const std::string& ScriptDir() const override { return m_scriptDir; }
  // Pauses `ms` (the pausing state); 0 when done, 1 when a nested level was refused.
  int Pause(int ms) override;
  // Waits as asked; `result` receives what the wait produced. 0 done, 1 failed.
  int Wait(const WaitRequest& request, Variant& result) override;
  std::atomic<bool>& LongWaitPending() override { return m_scheduler.LongWaitPending(); }
  // Called when the run ends while a long wait is pending, to stop its timer.
  void SetLongWaitStopper(std::function<void()> stopper) override {
    m_scheduler.SetLongWaitStopper(std::move(stopper));
  }
  // Called when every top-level run ends, however it ended (end, Exit, stop, error, quit), so
  // that nothing a run pressed, held or blocked outlives it. One handler per key; setting a key
  // again replaces its handler. Handlers must not throw.
  void SetRunEndHandler(const std::string& key, std::function<void()> handler) override {
    m_runEndHandlers[key] = std::move(handler);
  }

  // Built-ins of the engine itself (builtins/engine_builtins.cpp).
  int IsDeclared(const std::string& upperName) const override {
    return m_variables.IsDeclared(upperName);
  }
  const Variant* FindVariable(const std::string& upperName) const override {
    return IsDeclared(upperName) != 0 ? m_variables.Find(upperName).get() : nullptr;
  }
  int CallFunctionNamed(const std::string& name, Variant& result) override;
  int EnableAdlib(const std::string& name, int periodMs) override;
  void DisableAdlib() override { m_scheduler.DisableAdlib(); }
  // HOTKEYSET once the key is parsed: keyCode = modifiers | virtualKey << 16.
  int SetHotkey(int keyCode, const std::string* function, Variant& result) override;
  bool IsUserFunction(const std::string& upperName) const override;

 private:
  enum class BlockKind { kWhile, kDo, kFor };
  struct BlockRecord {
    BlockKind m_kind = BlockKind::kWhile;
    int m_opening = 0;
    int m_closing = 0;
    Variant m_forEnd;
    Variant m_forStep;
    size_t m_ifDepth = 0;
    size_t m_selectDepth = 0;
    int m_level = 0;
    int m_forSymbol = -1;  // For: the counter
    int m_forFrameSlot = 0;
    // While: its Wend jumped back to the While line, which reuses the record for the next pass.
    bool m_repeating = false;
  };
  using ActiveWait = ScriptScheduler::ActiveWait;
  using TokensPtr = LineCache::TokensPtr;
  using LineSlot = LineCache::LineSlot;
  using Pos = size_t;

  // Every report ends the run.
  void EndByReport();
  // An error of the top-level line in progress, kept to ask the step failure handler about it.
  struct HeldFailure {
    Message m_message = kMessageNone;
    int m_line = 0;
    int m_column = kNoColumn;
    std::optional<std::string> m_text;  // ReportErrorWithText's further text
  };
  // True when the error belongs to a top-level line the handler is asked about: it is held, and
  // the line ends as if reported, without a box.
  bool HoldFailure(Message message, int column, const std::string* text);
  // A top-level line, and what the handler decides when it fails.
  void RunStep(int& nextLine);
  void FollowDecision(const StepDecision& decision, const HeldFailure& failure, int line,
                      int& nextLine);
  // The run goes on elsewhere than after `line`: a loop whose own While or Until line it is ends.
  void LeaveLoopOf(int line);

  // Lines, their tokens and compiled forms (the line cache; engine_lines.cpp).
  TokensPtr TokensOf(int line) { return m_lineCache.TokensOf(line); }
  const LineSlot* CompiledOf(int line, std::unique_ptr<LineSlot>& transient) {
    return m_lineCache.CompiledOf(line, transient);
  }
  void InvalidateCaches();
  const std::string& LineText(int line) const { return m_lines.TextOf(line); }
  int LineCount() const { return m_lines.LineCount(); }

  // Compiled lines (engine_compiled.cpp).
  // `tokens` are the line's own, read only by what the compiler left as tokens.
  int RunCompiled(const CompiledLine& line, const TokenList& tokens, int& nextLine);
  int RunAssignment(const CompiledLine& line);
  // An assignment's or append's value into the variable or element it writes. Inline: most
  // assignments take the first way.
  int AssignValue(const CompiledLine& line, Variant& destination) {
    if (line.m_kind == CompiledLine::Kind::kAssign && AssignInPlace(line.m_value, destination))
      return 0;
    return AssignEvaluated(line, destination);
  }
  int AssignEvaluated(const CompiledLine& line, Variant& destination);
  // A plain operand copied, or two plain numbers combined, straight into the destination. False,
  // having changed nothing, for anything else (including what would end in a message).
  bool AssignInPlace(const CompiledExpr& value, Variant& destination);
  int RunCall(const CompiledLine& line);
  int RunReturn(const CompiledLine& line);
  int RunFor(const CompiledLine& line, int& nextLine);
  int EvaluateRoot(const CompiledExpr& expr, Variant& result);
  int EvaluateRootCondition(const CompiledExpr& expr, bool& result);
  int EvaluateNode(const CompiledExpr& expr, Variant& result);
  // A binary node whose left operand is in `result`: reads the right one and applies the operator.
  int ApplyRightOperand(const CompiledExpr& expr, Variant& result);
  // A constant or a variable without subscripts.
  static bool IsPlainOperand(const CompiledExpr& expr) {
    return expr.m_kind == CompiledExpr::Kind::kConstant ||
           expr.m_kind == CompiledExpr::Kind::kVariable;
  }
  // A plain operand, or an element whose subscripts are plain: reading it runs nothing else, so
  // it can be read where it lives.
  static bool IsReadInPlace(const CompiledExpr& expr) {
    if (IsPlainOperand(expr)) return true;
    if (expr.m_kind != CompiledExpr::Kind::kElement) return false;
    for (const CompiledExpr& subscript : expr.m_children) {
      if (!IsPlainOperand(subscript)) return false;
    }
    return true;
  }
  // A plain operand's value where it lives; nullptr for a variable that does not exist. Callers
  // take the general path, which reports, for that and wherever the nesting limit would refuse
  // to evaluate.
  const Variant* PeekPlain(const CompiledExpr& expr) const {
    return expr.m_kind == CompiledExpr::Kind::kConstant
               ? &expr.m_value
               : m_variables.FindSymbol(expr.m_symbol, expr.m_frameSlot);
  }
  // A binary node whose operands are both IsReadInPlace.
  int CombineInPlace(const CompiledExpr& expr, Variant& result);
  int ReadCompiledVariable(const CompiledExpr& expr, Variant& value);
  // The variable or element itself; valid until the next statement or call runs.
  int LocateCompiledVariable(const CompiledExpr& expr, const Variant*& value);
  // `value` points at the operand's value: where a constant or variable lives, else `scratch`.
  int BorrowNode(const CompiledExpr& expr, Variant& scratch, const Variant*& value);
  int ResolveSlot(const CompiledExpr& element, Variant& array, const VariantPtr*& slot);
  int CallCompiledBuiltin(const CompiledExpr& call, Variant& result);
  int CallUserFunction(const CompiledExpr& call, Variant& result);
  int BindArguments(const CompiledExpr& call, const UserFunction& function);
  int BindReference(const CompiledExpr& argument, VariantPtr& target);

  // Preparation (engine_prepare.cpp).
  int ScanFunctions();
  int ScanFunctionAt(int line, const TokenView& tokens, int& endLine);
  int CheckUndeclaredFunctions();
  void RegisterTags();

  // Execution loop (engine_loop.cpp).
  void RunLevel(int firstLine);
  // What the loop does before a line that is not a quiet one.
  enum class LineTurn { kRun, kRunAsStep, kAgain, kLeave };
  LineTurn BetweenLines(int& nextLine);
  // Whatever may change what BetweenLines looks at (a level's end, the run's state, a stop, any
  // built-in or macro) calls this, so that the next line is not run as a quiet one. It marks the
  // quiet lines as cut short, below zero, apart from those that all ran.
  void CheckBeforeNextLine() { m_quietLines = kQuietLinesCut; }
  static constexpr int kQuietLinesCut = -1;
  // How many lines may run before the next check: none unless nothing but the message pump is
  // waiting to be looked at, else as many as ran within about a millisecond last time.
  int QuietLinesAhead();
  void ReturnFromLevel() {
    m_levelReturn = true;
    CheckBeforeNextLine();
  }
  // A function's or a wait's level above the current one; 1 when the nesting limit refuses it.
  int RunNestedLevel(int firstLine);
  // Where the next nested evaluation is refused, after a level opened or closed.
  void SetEvalLimit();
  // Reports why an evaluation at m_evalLimit is refused: its level's expression nests too deeply,
  // or the levels below have taken the native stack's share.
  int RefuseEvaluation();
  // Takes every pending message, queuing script hotkeys and noting a quit request.
  void PumpMessages();
  bool WaitStep();
  bool PollWait();
  void RunLine(int& nextLine);
  // A line not compiled yet (or one that is compiled anew at each execution), or past the end.
  void RunLineFirstTime(int line, int& nextLine);
  // Every call of a user function ends here: its lines run as a nested level in a scope of its
  // own, its first `argumentCount` parameters bound to the arguments waiting on m_bound from
  // `firstArgument` (a hotkey, Adlib or CALL function gets none). `result` receives what it
  // returned, `initialResult` when it returned nothing; 1 when the call ended the run.
  int InvokeFunction(const UserFunction& function, size_t firstArgument, size_t argumentCount,
                     int initialResult, Variant& result);
  // A hotkey's or Adlib's function, between two lines of whatever was running.
  void InvokeHandler(const std::string& name);
  bool HotkeyStep();
  bool AdlibStep();
  void EndRun();
  // After an exception left the run: the function scopes and nesting counts it left behind.
  void AbandonRun();
  // No level or evaluation open: at the start of each run, and after an exception.
  void ResetNesting();
  void FinishTopLevel();

  // Expressions (engine_expression.cpp).
  int EvaluateExpression(const TokenView& tokens, Pos& pos, Variant& result);
  int EvaluateCondition(const TokenView& tokens, Pos& pos, bool& result);
  int EvaluateOperand(const TokenView& tokens, Pos& pos, Variant& value);
  int CallBuiltin(const TokenView& tokens, Pos& pos, Variant& result);
  // Checks the argument count against `entry` (message 12 at `column`) and runs its handler.
  int InvokeBuiltin(const BuiltinEntry& entry, int column, ArgList& args, Variant& result);
  // At a function word: `args` becomes the tokens inside its parentheses, ended by `argsEnd`, and
  // `pos` moves past the ")". 1 (reported) without "(" or matching ")".
  int SliceArguments(const TokenView& tokens, Pos& pos, Token& argsEnd, TokenView& args);
  int ReadMacro(const Token& token, Variant& value);

  // Variables (engine_variables.cpp).
  int ReadVariable(const TokenView& tokens, Pos& pos, Variant& value);
  int ResolveElement(const TokenView& tokens, Pos& pos, Variant& array, int column,
                     VariantPtr& element);
  int ReadSubscripts(const TokenView& tokens, Pos& pos, std::vector<int>& subscripts);
  int ExecuteAssignment(const TokenView& tokens, Pos pos);
  bool IsAppendToItself(const TokenView& tokens, Pos pos, const Token& name) const;
  int AppendInPlace(const TokenView& tokens, Pos pos, Variant& target);
  int ExecuteDeclaration(const TokenView& tokens, Pos pos);
  int DeclareItem(const TokenView& tokens, Pos& pos, VariableTable::Mode mode, bool reDim);
  int DeclareArray(const TokenView& tokens, Pos& pos, Variant& variable, bool reDim);

  // Statements (engine_statements.cpp).
  int ExecuteLine(const TokenView& tokens, Pos pos, int& nextLine);
  int ExecuteKeyword(const TokenView& tokens, Pos pos, int& nextLine);
  int ExpectEnd(const TokenView& tokens, Pos pos);
  // A call in an expression: its arguments are bound (one per parameter, pushed onto m_bound in
  // order), then the function is invoked. The compiled form above takes the same steps.
  int CallUserFunction(const TokenView& tokens, Pos& pos, Variant& result);
  int BindArguments(const TokenView& args, const UserFunction& function, int column);
  int BindReference(const TokenView& args, Pos& pos, VariantPtr& target);
  int ExecuteReturn(const TokenView& tokens, Pos pos);
  int ExecuteExit(const TokenView& tokens, Pos pos);
  int ExecuteGoto(int& nextLine);

  // Blocks (engine_blocks.cpp).
  const BlockShape* ShapeOf(int line, Keyword opener) { return m_blockMap.ShapeOf(line, opener); }
  int ExecuteIf(const TokenView& tokens, Pos pos, int& nextLine);
  int ExecuteIfBlock(bool taken, int& nextLine);
  // Else, ElseIf, Case: the branch before them ran, so the block ends here.
  int SkipToEndIf(int& nextLine);
  int ExecuteEndIf(const TokenView& tokens, Pos pos);
  void CloseIf();
  int ExecuteWhile(const TokenView& tokens, Pos pos, int& nextLine);
  int EnterWhile(int line, bool condition, int& nextLine);
  int ExecuteWend(const TokenView& tokens, Pos pos, int& nextLine);
  int LeaveWend(int& nextLine);
  int ExecuteDo(const TokenView& tokens, Pos pos, int& nextLine);
  int ExecuteUntil(const TokenView& tokens, Pos pos, int& nextLine);
  int LeaveUntil(bool condition, int& nextLine);
  int ExecuteFor(const TokenView& tokens, Pos pos, int& nextLine);
  int EnterFor(int line, const Variant& counter, BlockRecord record, int& nextLine);
  int ExecuteNext(const TokenView& tokens, Pos pos, int& nextLine);
  int StepFor(int& nextLine);
  int ExecuteSelect(const TokenView& tokens, Pos pos, int& nextLine);
  int SkipToEndSelect(int& nextLine);
  int ExecuteEndSelect(const TokenView& tokens, Pos pos);
  int CloseSelect();
  int ExecuteExitLoop(const TokenView& tokens, Pos pos, int& nextLine);
  int ExecuteContinueLoop(const TokenView& tokens, Pos pos, int& nextLine);
  // Whether a For loop runs another pass. Inline for numbers, the usual counter.
  static bool ForTest(const Variant& counter, const BlockRecord& record) {
    const Variant& step = record.m_forStep;
    const Variant& end = record.m_forEnd;
    if (counter.IsNumber() && step.IsNumber() && end.IsNumber()) {
      // The comparisons of ForTestValues, for numbers (a NaN fails both ways, as there).
      return step.AsDouble() >= 0 ? counter.AsDouble() <= end.AsDouble()
                                  : counter.AsDouble() >= end.AsDouble();
    }
    return ForTestValues(counter, step, end);
  }
  static bool ForTestValues(const Variant& counter, const Variant& step, const Variant& end);
  const BlockRecord* LoopTop(BlockKind kind) const;
  // Inline: every function call ends with it, and usually nothing is left to cut.
  void CutBlocks(size_t ifDepth, size_t loopDepth, size_t selectDepth) {
    if (m_ifStack.size() > ifDepth) m_ifStack.resize(ifDepth);
    if (m_loopStack.size() > loopDepth) m_loopStack.resize(loopDepth);
    if (m_selectStack.size() > selectDepth) m_selectStack.resize(selectDepth);
  }
  void PushLoop(BlockRecord record, BlockKind kind, int opening, int closing);

  const LineStore& m_lines;
  EngineHost& m_host;
  const BuiltinTable& m_builtins;
  ErrorReport m_errorReport;
  ServiceRegistry m_services;
  EngineOptions m_options;
  VariableTable m_variables;
  std::mt19937 m_random;

  ExecutionState m_state = ExecutionState::kRunning;
  int m_depth = 0;
  int m_evalDepth = 0;                         // nested evaluations in progress, over every level
  int m_levelEvalBase = 0;                     // m_evalDepth when the current level began
  int m_evalLimit = operators::kMaxEvalDepth;  // the m_evalDepth that SetEvalLimit allows
  bool m_levelReturn = false;
  // Lines the loop runs before it next looks between lines (see QuietLinesAhead).
  int m_quietLines = 0;
  int m_quietBudget = 1;
  uint32_t m_lastQuietTick = 0;
  bool m_stop = false;
  bool m_quit = false;
  bool m_errorReported = false;
  int m_currentLine = 0;
  int m_speedOption = 0;
  int m_errorCode = 0;
  Variant m_returnValue;
  std::map<std::string, std::function<void()>> m_runEndHandlers;
  std::function<bool(int&)> m_lineGate;
  StepFailureHandler* m_stepFailureHandler = nullptr;
  bool m_stepInProgress = false;  // a top-level line runs under the step failure handler
  std::optional<HeldFailure> m_heldFailure;
  int m_retriedLine = 0;  // the line the handler had run again, until it ends
  std::string m_scriptFullPath, m_scriptName, m_scriptDir;

  std::vector<BlockRecord> m_loopStack;
  std::vector<int> m_ifStack, m_selectStack;    // the closing lines of the open Ifs and Selects
  std::unordered_map<std::string, int> m_tags;  // name -> TAG line
  bool m_tagsRegistered = false;
  FunctionTable m_functions;

  ScriptScheduler m_scheduler;

  LineCache m_lineCache;
  // Argument lists of the built-in calls in progress, kept for their capacity.
  std::deque<ArgList> m_argLists;
  size_t m_argDepth = 0;
  // Arguments of the user function calls whose scope is not open yet: a call's arguments wait
  // there while later ones are read (calls among them bind above).
  std::vector<VariantPtr> m_bound;
  // A call's share of m_bound, given back however the call ends.
  struct BoundArguments {
    std::vector<VariantPtr>& m_bound;
    size_t m_base;
    explicit BoundArguments(std::vector<VariantPtr>& bound)
        : m_bound(bound), m_base(bound.size()) {}
    ~BoundArguments() { m_bound.resize(m_base); }
    BoundArguments(const BoundArguments&) = delete;
    BoundArguments& operator=(const BoundArguments&) = delete;
  };
  BlockMap m_blockMap;
};
