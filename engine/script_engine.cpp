// ScriptEngine: construction, preparation, reporting and the engine's own services.
#include "engine/script_engine.h"

#include <cctype>

#include "engine/messages.h"

// One default-constructed Variant, built on first use and shared by every caller.
const Variant& ArgList::Zero() {
  static const Variant kZero;
  return kZero;
}

int ArgInt(const ArgList& args, size_t i, int fallback) {
  return args.Has(i) ? args[i].AsInt() : fallback;
}

double ArgDouble(const ArgList& args, size_t i, double fallback) {
  return args.Has(i) ? args[i].AsDouble() : fallback;
}

std::string ArgText(const ArgList& args, size_t i, const std::string& fallback) {
  return args.Has(i) ? args[i].AsString() : fallback;
}

// A one-dimensional array sized to the list and filled in list order: {3, 7} gives element 0 = 3
// and element 1 = 7.
void SetIntArray(Variant& result, std::initializer_list<int> values) {
  result.CreateArray({static_cast<int>(values.size())});
  int i = 0;
  for (int value : values) result.Element({i++})->SetInt(value);
}

void SetUnsigned(Variant& result, uint32_t value) {
  // Values above INT32_MAX go to a double, so 4294967295 stays 4294967295 instead of wrapping to
  // -1 as an int.
  if (value <= static_cast<uint32_t>(INT32_MAX))
    result.SetInt(static_cast<int>(value));
  else
    result.SetDouble(value);
}

ScriptEngine::ScriptEngine(const LineStore& lines, EngineHost& host, const BuiltinTable& builtins)
    : m_lines(lines),
      m_host(host),
      m_builtins(builtins),
      m_errorReport(lines, host),
      m_scheduler(host, m_options),
      m_lineCache(lines, builtins, m_options, m_variables, m_functions,
                  [this](int line, const LexError& error) {
                    // The line is set before reporting so that the message names the line the
                    // lexer failed on.
                    m_currentLine = line;
                    ReportError(error.m_message, error.m_column);
                  }),
      m_blockMap(m_lineCache) {}

// The checks run in order and stop at the first failure, so undeclared calls are checked against
// the functions the scan just collected. On failure, the path, seed and stop flag keep their
// previous values.
int ScriptEngine::Prepare(const std::string& scriptPath) {
  m_errorReported = false;
  m_speedOption = m_lines.SpeedOption();
  m_functions.clear();
  m_tags.clear();
  m_tagsRegistered = false;
  InvalidateCaches();
  if (ScanFunctions() != 0 || CheckUndeclaredFunctions() != 0 || m_blockMap.Resolve() != 0)
    return 1;
  m_scriptFullPath = m_host.FullPath(scriptPath);
  // Either separator ends the directory: C:\s\a.txt gives the name a.txt and the directory C:\s.
  // With no separator, the name is the whole path and the directory is empty.
  size_t slash = m_scriptFullPath.find_last_of("\\/");
  m_scriptName = slash == std::string::npos ? m_scriptFullPath : m_scriptFullPath.substr(slash + 1);
  m_scriptDir = slash == std::string::npos ? std::string() : m_scriptFullPath.substr(0, slash);
  m_random.seed(m_host.TimeSeed());
  m_stop = false;
  return 0;
}

int ScriptEngine::ReportError(Message message, int column) {
  // A held failure returns 1 without ending the run or showing a box. Otherwise the run ends
  // before the box is shown. Returning 1 lets callers return the report directly.
  if (HoldFailure(message, column, nullptr)) return 1;
  EndByReport();
  m_errorReport.Show(message, m_currentLine, column);
  return 1;
}

int ScriptEngine::ReportErrorWithText(Message message, const std::string& extra) {
  if (HoldFailure(message, kNoColumn, &extra)) return 1;
  EndByReport();
  m_errorReport.ShowWithText(message, m_currentLine, extra);
  return 1;
}

void ScriptEngine::EndByReport() {
  m_state = ExecutionState::kEnded;
  CheckBeforeNextLine();
  m_errorReported = true;
}

bool ScriptEngine::IsUserFunction(const std::string& upperName) const {
  return m_functions.count(upperName) != 0;
}

int ScriptEngine::CallFunctionNamed(const std::string& name, Variant& result) {
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  auto it = m_functions.find(upper);
  if (it == m_functions.end()) {
    // An unknown name sets error code 1 but returns 0, so it is not a reported error.
    SetErrorCode(1);
    return 0;
  }
  return InvokeFunction(it->second, 0, 0, 1, result);
}

int ScriptEngine::EnableAdlib(const std::string& name, int periodMs) {
  // Any Adlib is disabled first, so an unknown name leaves none running.
  m_scheduler.DisableAdlib();
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (!IsUserFunction(upper)) return ReportError(kMessageUnknownFunction, kNoColumn);
  m_scheduler.EnableAdlib(upper, periodMs);
  return 0;
}

int ScriptEngine::SetHotkey(int keyCode, const std::string* function, Variant& result) {
  result.SetInt(m_scheduler.SetHotkey(keyCode, function) ? 1 : 0);
  return 0;
}
