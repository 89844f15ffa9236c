// An example's run: its lines prepared and executed once, then the globals dumped or the
// reported message read back.
#include "manual/example_run.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <vector>

#include "builtins/table.h"
#include "engine/forwarding_host.h"
#include "engine/global_dump.h"
#include "engine/large_stack.h"
#include "engine/messages.h"
#include "engine/script_engine.h"
#include "runner/script_source.h"

namespace manual {

namespace {

// The dump against the expected lines; an expected "$NAME = ..." stands for any value.
bool SameDump(const std::string& dump, const std::vector<std::string>& expected) {
  std::vector<std::string> lines;
  std::istringstream stream(dump);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  if (lines.size() != expected.size()) return false;
  constexpr char kAnyValue[] = " = ...";
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& want = expected[i];
    const size_t any = want.size() >= sizeof kAnyValue - 1 ? want.size() - (sizeof kAnyValue - 1)
                                                           : std::string::npos;
    if (any != std::string::npos && want.compare(any, std::string::npos, kAnyValue) == 0) {
      if (lines[i].compare(0, any + 3, want, 0, any + 3) != 0) return false;
    } else if (lines[i] != want) {
      return false;
    }
  }
  return true;
}

int LineNumberOf(const std::string& error) {
  const size_t at = error.find("Line ");
  return at == std::string::npos ? 0 : std::atoi(error.c_str() + at + 5);
}

// A folder of its own for one example, made the current folder while the example runs, so that
// files an example writes by a plain name are gone afterwards.
class ScratchFolder {
 public:
  ScratchFolder() {
    namespace fs = std::filesystem;
    std::error_code error;
    m_previous = fs::current_path(error);
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    m_folder = fs::temp_directory_path(error) / ("morvanta-example-" + std::to_string(stamp));
    fs::create_directories(m_folder, error);
    fs::current_path(m_folder, error);
  }
  ~ScratchFolder() {
    std::error_code error;
    std::filesystem::current_path(m_previous, error);
    std::filesystem::remove_all(m_folder, error);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

 private:
  std::filesystem::path m_previous;
  std::filesystem::path m_folder;
};

// Passes everything to the host the example runs on and keeps the errors it reports.
class ErrorKeepingHost : public ForwardingHost {
 public:
  explicit ErrorKeepingHost(EngineHost& host) : ForwardingHost(host) {}
  void ShowError(Message message, const std::string&, const std::string& text) override {
    m_lastMessage = message;
    m_lastError = text;
  }

  Message LastMessage() const { return m_lastMessage; }
  const std::string& LastError() const { return m_lastError; }

 private:
  Message m_lastMessage = kMessageNone;
  std::string m_lastError;
};

}  // namespace

std::string RunExample(const Example& example, EngineHost& platformHost) {
  ScratchFolder scratch;
  ErrorKeepingHost host(platformHost);
  ScriptSource source(std::vector<std::string>{});
  for (size_t i = 0; i < example.m_script.size(); ++i)
    source.AddLine(example.m_script[i], static_cast<int>(i) + 1, 0);
  source.BuildLineArray();
  ScriptEngine engine(source, host, BuiltinFunctions());
  RunOnLargeStack([&] {
    if (engine.Prepare("example.script") == 0) engine.Execute(1, true);
  });
  if (engine.ErrorReported()) {
    const std::string& error = host.LastError();
    const int number = host.LastMessage();
    const int line = LineNumberOf(error);
    if (number == example.m_errorNumber && line == example.m_errorLine) return std::string();
    return "error: " + std::to_string(number) + " line " + std::to_string(line) + "\n" + error;
  }
  if (example.m_errorNumber != 0)
    return "no error; the variables:\n" + DumpGlobals(engine.Variables());
  const std::string dump = DumpGlobals(engine.Variables());
  return SameDump(dump, example.m_gives) ? std::string() : "gives:\n" + dump;
}

}  // namespace manual
