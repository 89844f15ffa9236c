// BuiltinContext: what a built-in handler may ask of the engine that calls it (engine/builtin.h
// says how handlers use it). Handlers see this and nothing else of the interpreter, so the
// interpreter's inside can change without touching the built-in families. The engine is the only
// implementation and the context lives as long as it; engine thread only, except
// LongWaitPending(), which a timer thread may clear.
#pragma once

#include <atomic>
#include <functional>
#include <random>
#include <string>

#include "engine/host.h"
#include "engine/messages.h"
#include "engine/options.h"
#include "engine/services.h"
#include "engine/variant.h"
#include "engine/wait_request.h"

class BuiltinContext {
 public:
  // A handler's message is about its call as a whole: the error box marks no column.
  static constexpr int kNoColumn = -1;

  virtual ~BuiltinContext() = default;

  // The script's @ERROR value, and the messages that end the run. Both reports return 1, so that
  // a handler can return what they return.
  virtual void SetErrorCode(int code) = 0;
  virtual int ErrorCode() const = 0;
  virtual int ReportError(Message message, int column) = 0;
  virtual int ReportErrorWithText(Message message, const std::string& extra) = 0;
  // True once any message was reported since the last Prepare: a wait's poll may have reported
  // one while the handler still holds a status of 0.
  virtual bool ErrorReported() const = 0;

  // Settings the script changes as it runs, and the robot's speed, at which short waits are left
  // out.
  virtual EngineOptions& Options() = 0;
  // False for a name not in the option table.
  virtual bool SetOption(const std::string& name, int value, int& previous) = 0;
  // As the lines were loaded at the last Prepare; 0 is the original speed.
  virtual int SpeedOption() const = 0;

  // The platform, and the families' own interfaces to it (builtins/<family>_services.h).
  virtual EngineHost& Host() = 0;
  virtual ServiceRegistry& Services() = 0;
  // One generator per engine, so that a seeded run repeats its numbers.
  virtual std::mt19937& Random() = 0;
  virtual const std::string& ScriptFullPath() const = 0;
  virtual const std::string& ScriptName() const = 0;
  virtual const std::string& ScriptDir() const = 0;

  // Time passing. Pause and Wait keep hotkey and Adlib functions running: 0 done, 1 when the
  // nesting limit refused the wait (reported).
  virtual int Pause(int ms) = 0;
  virtual int Wait(const WaitRequest& request, Variant& result) = 0;
  // Waits without running script lines, for a search that must not be re-entered; false as soon
  // as the run is stopped or the program is asked to quit.
  virtual bool PauseBetweenLines(int ms) = 0;
  // While set, a long wait's timer runs and no line runs; the timer clears it when it is over, and
  // the stopper ends that timer when the run ends first.
  virtual std::atomic<bool>& LongWaitPending() = 0;
  virtual void SetLongWaitStopper(std::function<void()> stopper) = 0;
  // Called when every top-level run ends, however it ended, so that nothing a run pressed, held or
  // opened outlives it. One handler per key; setting a key again replaces it. Must not throw.
  virtual void SetRunEndHandler(const std::string& key, std::function<void()> handler) = 0;

  // The running script's own functions and variables, for the built-ins that reach into it.
  // Runs the user function `name` (any case) with no arguments, its return value into `result`;
  // @ERROR 1 and nothing run when the script has no such function.
  virtual int CallFunctionNamed(const std::string& name, Variant& result) = 0;
  virtual bool IsUserFunction(const std::string& upperName) const = 0;
  virtual int EnableAdlib(const std::string& name, int periodMs) = 0;
  virtual void DisableAdlib() = 0;
  // HOTKEYSET once the key is parsed: keyCode = modifiers | virtualKey << 16.
  virtual int SetHotkey(int keyCode, const std::string* function, Variant& result) = 0;
  // -1 when the running function has a local of that name, 1 when a global has it, else 0.
  virtual int IsDeclared(const std::string& upperName) const = 0;
  // The variable the script reads by that name; nullptr when none is declared.
  virtual const Variant* FindVariable(const std::string& upperName) const = 0;
};
