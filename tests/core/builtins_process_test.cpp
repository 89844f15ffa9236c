// Run, process, session, drive and download built-ins run through the engine against fakes on
// the headless host's fake clock: which process a name finds, what a start asks of the system,
// exit codes (259 among them), waits and their ends, media command strings, drive tables, network
// mapping errors, and downloads that finish, fail or are stopped.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "builtins/drive_services.h"
#include "builtins/file_services.h"
#include "builtins/process_services.h"
#include "builtins/system_services.h"
#include "builtins/web_services.h"
#include "tests/core/engine_test_support.h"

namespace {

using namespace builtins;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Assumes the engine's host is a HeadlessHost; the static_cast gives no check, so any other host
// type would make the result undefined.
HeadlessHost& HostOf(ScriptEngine& engine) { return static_cast<HeadlessHost&>(engine.Host()); }

// ---- processes -------------------------------------------------------------------------------

struct FakeProcesses {
  // Names include a full path and mixed case so that lookups by file name in any case can be
  // tested; id 4 is the one Terminate refuses.
  std::vector<ProcessEntry> m_list = {
      {4, "System"}, {100, "notepad.exe"}, {200, "C:\\x\\Tool.EXE"}, {300, "7zip.exe"}};
  // When set, List still copies m_list but reports failure.
  bool m_listFails = false;
  bool m_startFails = false;
  // Every request Start received, in call order, failed starts included.
  std::vector<StartRequest> m_starts;
  // Copy of the last credentials passed; it keeps its old value on a start without any, so
  // m_hadCredentials tells whether the last start had them.
  RunAsCredentials m_credentials;
  bool m_hadCredentials = false;
  // Exit code each FakeProgram reports once it has been polled more than m_pollsUntilEnd times.
  uint32_t m_exitCode = 0;
  int m_pollsUntilEnd = 3;
  // Count of FakeProgram objects alive; zero after a wait shows the engine destroyed the handle it
  // was given.
  int m_programsAlive = 0;
  // "terminate <id>" and "priority <id> <class>" entries in call order.
  std::vector<std::string> m_log;
};

// The handle a start hands over when keep is true. Ended reports false for the first
// m_pollsUntilEnd polls, then true with m_exitCode. With 5 it ends on the sixth poll.
class FakeProgram : public StartedProgram {
 public:
  explicit FakeProgram(FakeProcesses& state) : m_state(state) { ++m_state.m_programsAlive; }
  ~FakeProgram() override { --m_state.m_programsAlive; }
  bool Ended(uint32_t& exitCode) override {
    if (m_polls++ < m_state.m_pollsUntilEnd) return false;
    exitCode = m_state.m_exitCode;
    return true;
  }

 private:
  FakeProcesses& m_state;
  int m_polls = 0;
};

class FakeProcessSystem : public ProcessSystem {
 public:
  explicit FakeProcessSystem(FakeProcesses& state) : m_state(state) {}
  // Logs each request before deciding. A failure returns an outcome with only m_errorText set.
  // Success gives id 4242 and, only when keep is true, a FakeProgram whose ownership passes to the
  // caller.
  StartOutcome Start(const StartRequest& request, bool keep) override {
    m_state.m_starts.push_back(request);
    // Rewritten on every start, so a start without credentials clears the flag.
    m_state.m_hadCredentials = request.m_credentials != nullptr;
    if (request.m_credentials) m_state.m_credentials = *request.m_credentials;
    StartOutcome outcome;
    if (m_state.m_startFails) {
      outcome.m_errorText = "The system cannot find the file specified.";
      return outcome;
    }
    outcome.m_started = true;
    outcome.m_processId = 4242;
    if (keep) outcome.m_program = std::make_unique<FakeProgram>(m_state);
    return outcome;
  }
  bool List(std::vector<ProcessEntry>& processes) override {
    processes = m_state.m_list;
    return !m_state.m_listFails;
  }
  // Refuses only id 4, so ProcessClose('4') exercises a failed terminate.
  bool Terminate(uint32_t id) override {
    m_state.m_log.push_back("terminate " + std::to_string(id));
    return id != 4;
  }
  // Logs the class as its integer value and always succeeds.
  bool SetPriority(uint32_t id, PriorityClass priority) override {
    m_state.m_log.push_back("priority " + std::to_string(id) + " " +
                            std::to_string(static_cast<int>(priority)));
    return true;
  }

 private:
  FakeProcesses& m_state;
};

class ProcessBuiltins : public ::testing::Test {
 protected:
  ProcessBuiltins() {
    // Runs at the start of each Run. The fake shares m_state, so the test reads what the engine
    // asked of it. m_engine keeps the engine reachable so a test can read the host clock after a
    // Run.
    m_run.m_setUp = [this](ScriptEngine& engine) {
      engine.Services().Set<ProcessSystem>(std::make_unique<FakeProcessSystem>(m_state));
      m_engine = &engine;
    };
  }
  void ExpectResults(const std::vector<Case>& cases) { ExpectCases(m_run, cases); }

  FakeProcesses m_state;
  ScriptRun m_run;
  ScriptEngine* m_engine = nullptr;
};

// ProcessExists compares the file-name part of each listed name without regard to case, and the
// extension is required ('notepad' finds nothing). A text of digits matches an id exactly, while
// '0', '' and ' 100' find nothing. ProcessClose returns 1 only when the found process's Terminate
// succeeds.
TEST_F(ProcessBuiltins, ProcessesAreFoundByFileNameInAnyCaseOrById) {
  ExpectResults({
      {"ProcessExists('NOTEPAD.EXE')", "100", 0},
      {"ProcessExists('notepad')", "0", 0},
      {"ProcessExists('100')", "100", 0},
      {"ProcessExists('tool.exe')", "200", 0},
      {"ProcessExists('300')", "300", 0},
      {"ProcessExists('7')", "0", 0},
      {"ProcessExists('0')", "0", 0},
      {"ProcessExists('')", "0", 0},
      {"ProcessExists(' 100')", "0", 0},
      {"ProcessClose('notepad.exe')", "1", 0},
      {"ProcessClose('none.exe')", "0", 0},
      {"ProcessClose('4')", "0", 0},
  });
  // 'none.exe' is never found, so it reaches no Terminate; '4' does and is refused.
  EXPECT_THAT(m_state.m_log, ElementsAre("terminate 100", "terminate 4"));
  // When listing fails, every call that looks a process up must stop with engine message 36
  // instead of returning a result.
  m_state.m_listFails = true;
  for (const char* call : {"ProcessExists('a')", "ProcessClose('a')", "ProcessSetPriority('a', 2)",
                           "ProcessWait('a')", "ProcessWaitClose('a', 5)"}) {
    EXPECT_EQ(m_run.Eval(call).m_message, 36) << call;
  }
}

// Classes 0 to 5 reach SetPriority with the found id. Class 6, -1 and an unknown process give 0
// and @error 1, and none of them is logged.
TEST_F(ProcessBuiltins, PriorityClasses) {
  ExpectResults({
      {"ProcessSetPriority('notepad.exe', 0)", "1", 0},
      {"ProcessSetPriority('notepad.exe', 3)", "1", 0},
      {"ProcessSetPriority('100', 5)", "1", 0},
      {"ProcessSetPriority('notepad.exe', 6)", "0", 1},
      {"ProcessSetPriority('notepad.exe', -1)", "0", 1},
      {"ProcessSetPriority('none.exe', 2)", "0", 1},
  });
  EXPECT_THAT(m_state.m_log, ElementsAre("priority 100 0", "priority 100 3", "priority 100 5"));
}

// With no folder and no flag, the request has an empty folder and show flag 1. Given ones pass
// through unchanged, and the command line keeps its quotes. Run returns the started process id,
// 4242.
TEST_F(ProcessBuiltins, RunPassesTheCommandFolderAndShowFlag) {
  ExpectResults(
      {{"Run('tool.exe /x \"a b\"')", "4242", 0}, {"Run('tool.exe', 'C:\\work', 7)", "4242", 0}});
  ASSERT_EQ(m_state.m_starts.size(), 2u);
  EXPECT_EQ(m_state.m_starts[0].m_commandLine, "tool.exe /x \"a b\"");
  EXPECT_EQ(m_state.m_starts[0].m_folder, "");
  EXPECT_EQ(m_state.m_starts[0].m_showFlag, 1);
  EXPECT_EQ(m_state.m_starts[1].m_folder, "C:\\work");
  EXPECT_EQ(m_state.m_starts[1].m_showFlag, 7);
  EXPECT_FALSE(m_state.m_hadCredentials);
}

// A failed start makes Run and RunWait end the script with message 35, appending the system's
// error text after a blank line. With 'RunErrorsFatal' set to 0 both return 0 with @error 1
// instead; the script sets the option back last.
TEST_F(ProcessBuiltins, FailedStartsAreFatalUnlessTheOptionSaysOtherwise) {
  m_state.m_startFails = true;
  for (const char* call : {"Run('missing.exe')", "RunWait('missing.exe')"}) {
    EXPECT_FALSE(m_run.Run({std::string("$r = ") + call}));
    EXPECT_EQ(m_run.ReportedMessage(), 35) << call;
    EXPECT_NE(m_run.LastError().find("\n\nThe system cannot find the file specified."),
              std::string::npos);
  }
  ASSERT_TRUE(
      m_run.Run({"Opt('RunErrorsFatal', 0)", "$a = Run('missing.exe')", "$ae = @ERROR",
                 "$b = RunWait('missing.exe')", "$be = @ERROR", "Opt('RunErrorsFatal', 1)"}));
  EXPECT_EQ(m_run.Global("A").AsString(), "0");
  EXPECT_EQ(m_run.Global("AE").AsInt(), 1);
  EXPECT_EQ(m_run.Global("B").AsString(), "0");
  EXPECT_EQ(m_run.Global("BE").AsInt(), 1);
}

// Each code, including 259 and one above the signed 32-bit range, must come back as its unsigned
// decimal text. Every loop must leave no FakeProgram alive.
TEST_F(ProcessBuiltins, RunWaitGivesTheExitCodeOnceTheProcessHasEnded) {
  for (uint32_t code : {3u, 259u, 0u, 0xC0000005u}) {
    m_state.m_exitCode = code;
    m_state.m_pollsUntilEnd = 5;
    EXPECT_EQ(m_run.Eval("RunWait('child.exe')").Text(), std::to_string(code));
    EXPECT_EQ(m_state.m_programsAlive, 0);
  }
}

// The child never ends on its own. The fake clock fires Stop 500 ms after setup. Run still reports
// success, the start happened once, and the kept program must be destroyed.
TEST_F(ProcessBuiltins, AStopEndsRunWaitAndReleasesTheProgram) {
  m_state.m_pollsUntilEnd = 1000000;
  m_run.m_setUp = [this](ScriptEngine& engine) {
    engine.Services().Set<ProcessSystem>(std::make_unique<FakeProcessSystem>(m_state));
    // Captures the engine by reference, so the callback relies on firing during this Run while the
    // engine exists.
    HostOf(engine).At(HostOf(engine).TickMs() + 500, [&engine] { engine.Stop(); });
  };
  EXPECT_TRUE(m_run.Run({"RunWait('child.exe')"}));
  EXPECT_EQ(m_state.m_starts.size(), 1u);
  EXPECT_EQ(m_state.m_programsAlive, 0);
}

// RunAsSet stores credentials that later Run calls pass along. The logon option defaults to 1, and
// 5 and -1 also become 1. A 300-character user is cut to 256, and RunAsSet() with no arguments
// clears the credentials. One or two arguments give engine message 12.
TEST_F(ProcessBuiltins, RunAsCredentials) {
  ASSERT_TRUE(m_run.Run({"$r = RunAsSet('ann', 'DOM', 'secret')", "Run('a.exe')"}));
  EXPECT_EQ(m_run.Global("R").AsInt(), 1);
  EXPECT_TRUE(m_state.m_hadCredentials);
  EXPECT_EQ(m_state.m_credentials.m_user, "ann");
  EXPECT_EQ(m_state.m_credentials.m_domain, "DOM");
  EXPECT_EQ(m_state.m_credentials.m_password, "secret");
  EXPECT_EQ(m_state.m_credentials.m_logonOption, 1);
  const std::pair<const char*, int> options[] = {{"0", 0}, {"1", 1}, {"2", 2}, {"5", 1}, {"-1", 1}};
  for (const auto& option : options) {
    ASSERT_TRUE(
        m_run.Run({std::string("RunAsSet('u', 'd', 'p', ") + option.first + ")", "Run('a.exe')"}));
    EXPECT_EQ(m_state.m_credentials.m_logonOption, option.second) << option.first;
  }
  // '%300s' pads 'x' to 300 characters.
  ASSERT_TRUE(m_run.Run({"RunAsSet(StringFormat('%300s', 'x'), 'd', 'p')", "Run('a.exe')"}));
  EXPECT_EQ(m_state.m_credentials.m_user.size(), 256u);
  ASSERT_TRUE(m_run.Run({"RunAsSet()", "Run('a.exe')"}));
  EXPECT_FALSE(m_state.m_hadCredentials);
  for (const char* call : {"RunAsSet('u')", "RunAsSet('u', 'd')"}) {
    EXPECT_EQ(m_run.Eval(call).m_message, 12) << call;
  }
}

// Each row starts with only notepad.exe listed, and at m_changeAtMs the list becomes only new.exe.
// A wait that succeeds returns about 250 ms after it saw the change (3000 becomes 3250 to 3300). A
// timeout in seconds ends the wait with 0 at the limit, with no added delay. A condition already
// true returns after only the delay.
TEST_F(ProcessBuiltins, ProcessWaitsPollUntilTheProcessComesOrGoes) {
  struct Row {
    const char* m_call;
    uint32_t m_changeAtMs;  // when notepad.exe goes away and new.exe appears
    const char* m_result;
    uint32_t m_minMs;  // when the wait returned, WinWaitDelay included after success
    uint32_t m_maxMs;
  };
  const Row rows[] = {
      {"ProcessWait('new.exe')", 3000, "1", 3250, 3300},
      {"ProcessWait('new.exe', 2)", 3000, "0", 2000, 2050},
      {"ProcessWait('NOTEPAD.EXE', 2)", 3000, "1", 250, 300},
      {"ProcessWaitClose('notepad.exe', 5)", 3000, "1", 3250, 3300},
      {"ProcessWaitClose('100', 1)", 3000, "0", 1000, 1050},
      {"ProcessWaitClose('none.exe')", 3000, "1", 250, 300},
  };
  // Numbers the rows so that a change scheduled by one row cannot alter the list once a later row
  // has started.
  int generation = 0;
  for (const Row& row : rows) {
    m_state.m_list = {{100, "notepad.exe"}};
    uint32_t started = 0;
    int current = ++generation;
    // started and generation are captured by reference; started is set on the host clock as the
    // Run begins.
    m_run.m_setUp = [this, &row, &started, &generation, current](ScriptEngine& engine) {
      engine.Services().Set<ProcessSystem>(std::make_unique<FakeProcessSystem>(m_state));
      started = HostOf(engine).TickMs();
      // A change left over from an earlier row that ended before it must not touch this row.
      HostOf(engine).At(started + row.m_changeAtMs, [this, &generation, current] {
        if (generation == current) m_state.m_list = {{500, "new.exe"}};
      });
      m_engine = &engine;
    };
    ASSERT_TRUE(m_run.Run({std::string("$r = ") + row.m_call})) << row.m_call;
    // Uses the same host clock as started, read after Run returns.
    uint32_t elapsed = HostOf(*m_engine).TickMs() - started;
    EXPECT_EQ(m_run.Global("R").AsString(), row.m_result) << row.m_call;
    EXPECT_GE(elapsed, row.m_minMs) << row.m_call;
    EXPECT_LE(elapsed, row.m_maxMs) << row.m_call;
  }
}

// ---- the session -----------------------------------------------------------------------------

struct FakeSession {
  // Environment seen by the built-ins; setting with no value erases the name.
  std::map<std::string, std::string> m_environment;
  bool m_broadcastWorks = true;
  // ClipGet fails until ClipPut sets this.
  bool m_hasClipboard = false;
  std::string m_clipboard;
  // Every media command string, in the order sent.
  std::vector<std::string> m_media;
  // Whether the PlayMe alias is open; status queries succeed with "playing" only then.
  bool m_soundOpen = false;
  bool m_mediaFails = false;
  // Last volume passed to SetWaveVolume; -1 until called.
  int m_volume = -1;
  std::vector<int> m_shutdowns;
  // Result Shutdown returns; the flags of every call are logged either way.
  bool m_shutdownWorks = false;
};

class FakeSystem : public SystemServices {
 public:
  explicit FakeSystem(FakeSession& session) : m_session(session) {}
  bool EnvironmentValue(const std::string& name, std::string& value) override {
    auto it = m_session.m_environment.find(name);
    if (it == m_session.m_environment.end()) return false;
    value = it->second;
    return true;
  }
  // A null value erases the name. The map changes before the check, and an empty name then reports
  // failure.
  bool SetEnvironmentValue(const std::string& name, const std::string* value) override {
    if (value)
      m_session.m_environment[name] = *value;
    else
      m_session.m_environment.erase(name);
    return !name.empty();
  }
  bool BroadcastEnvironmentChange() override { return m_session.m_broadcastWorks; }
  bool ClipboardText(std::string& text) override {
    text = m_session.m_clipboard;
    return m_session.m_hasClipboard;
  }
  bool SetClipboardText(const std::string& text) override {
    m_session.m_clipboard = text;
    m_session.m_hasClipboard = true;
    return true;
  }
  // A status query on PlayMe succeeds only while the alias is open. An open command opens it
  // unless m_mediaFails, and "close PlayMe" closes it. Every other command succeeds unless
  // m_mediaFails.
  bool MediaCommand(const std::string& command, std::string& reply) override {
    m_session.m_media.push_back(command);
    if (command.rfind("status PlayMe", 0) == 0) {
      reply = m_session.m_soundOpen ? "playing" : "";
      return m_session.m_soundOpen;
    }
    if (command.rfind("open \"", 0) == 0) m_session.m_soundOpen = !m_session.m_mediaFails;
    if (command == "close PlayMe") m_session.m_soundOpen = false;
    return !m_session.m_mediaFails;
  }
  bool SetWaveVolume(uint16_t volume) override {
    m_session.m_volume = volume;
    return true;
  }
  bool Shutdown(int flags) override {
    m_session.m_shutdowns.push_back(flags);
    return m_session.m_shutdownWorks;
  }
  bool IsAdmin() override { return true; }

 private:
  FakeSession& m_session;
};

// Drives c: fixed, d: CD, z: network; each root a query saw is logged.
struct FakeDriveState {
  // Roots as received, in call order. Type logs only roots whose length is not 3, so plain "C:\"
  // type lookups leave no entry.
  std::vector<std::string> m_roots;
  DriveMapRequest m_lastMap;
  bool m_userGiven = false, m_passwordGiven = false;
  // Result MapAdd returns; kNone is success.
  DriveMapFailure m_mapFailure = DriveMapFailure::kNone;
};

class FakeDrives : public DriveSystem {
 public:
  explicit FakeDrives(FakeDriveState& state) : m_state(state) {}
  // Chooses the type from the first letter alone, in any case; root[0] needs a non-empty root.
  DriveType Type(const std::string& root) override {
    if (root.size() != 3) m_state.m_roots.push_back(root);
    switch (std::tolower(static_cast<unsigned char>(root[0]))) {
      case 'c':
        return DriveType::kFixed;
      case 'd':
        return DriveType::kCdRom;
      case 'z':
        return DriveType::kNetwork;
      default:
        return DriveType::kNoRoot;
    }
  }
  bool Space(const std::string& root, uint64_t& freeBytes, uint64_t& totalBytes) override {
    m_state.m_roots.push_back(root);
    // 3.5 MiB free of 10 GiB, which the test expects back in megabytes as 3.5 and 10240.
    freeBytes = 3 * 1048576 + 524288;
    totalBytes = 10ull * 1024 * 1048576;
    return root == "C:\\";
  }
  DriveState Status(const std::string& root) override {
    m_state.m_roots.push_back(root);
    return root == "C:\\"   ? DriveState::kReady
           : root == "D:\\" ? DriveState::kNotReady
                            : DriveState::kInvalid;
  }
  bool Volume(const std::string& root, VolumeInfo& info) override {
    m_state.m_roots.push_back(root);
    // Filled even when the call then reports failure.
    info = VolumeInfo{"SYSTEM", 4294967295u, "NTFS"};
    return root == "C:\\";
  }
  bool SetLabel(const std::string& root, const std::string& label) override {
    m_state.m_roots.push_back(root + "=" + label);
    return root == "C:\\";
  }
  // Records the request and whether a user and password were passed at all. It assigns "Y:" only
  // when the engine asks the system to pick the device.
  DriveMapFailure MapAdd(const DriveMapRequest& request, std::string& assigned) override {
    m_state.m_lastMap = request;
    m_state.m_userGiven = request.m_user != nullptr;
    m_state.m_passwordGiven = request.m_password != nullptr;
    if (request.m_pickDevice) assigned = "Y:";
    return m_state.m_mapFailure;
  }
  // Only Y: counts as mapped for delete and get.
  bool MapDelete(const std::string& device) override { return device == "Y:"; }
  bool MapGet(const std::string& device, std::string& share) override {
    share = "\\\\server\\share";
    return device == "Y:";
  }

 private:
  FakeDriveState& m_state;
};

class SessionBuiltins : public ::testing::Test {
 protected:
  // Both fakes are installed on every Run and share this fixture's state.
  SessionBuiltins() {
    m_run.m_setUp = [this](ScriptEngine& engine) {
      engine.Services().Set<SystemServices>(std::make_unique<FakeSystem>(m_session));
      engine.Services().Set<DriveSystem>(std::make_unique<FakeDrives>(m_drives));
    };
  }
  void ExpectResults(const std::vector<Case>& cases) { ExpectCases(m_run, cases); }

  FakeSession m_session;
  FakeDriveState m_drives;
  ScriptRun m_run;
};

// EnvSet with only a name removes the variable, and EnvGet of an unset name gives "" with no
// error. An empty name gives 0. ClipGet on an empty clipboard gives "" with @error 1. A refused
// shutdown returns 0 after passing flags 5. The last step then makes shutdown work and the
// environment broadcast fail.
TEST_F(SessionBuiltins, EnvironmentClipboardShutdownAndAdmin) {
  ExpectResults({
      {"EnvSet('MV_A', 'one')", "1", 0},
      {"EnvGet('MV_A')", "one", 0},
      {"EnvSet('MV_A')", "1", 0},
      {"EnvGet('MV_A')", "", 0},
      {"EnvSet('', 'x')", "0", 0},
      {"EnvUpdate()", "1", 0},
      {"ClipGet()", "", 1},
      {"ClipPut('text')", "1", 0},
      {"ClipGet()", "text", 0},
      {"Shutdown(1 + 4)", "0", 0},
      {"IsAdmin()", "1", 0},
  });
  // Shows the variable was erased rather than stored as an empty value.
  EXPECT_EQ(m_session.m_environment.count("MV_A"), 0u);
  EXPECT_THAT(m_session.m_shutdowns, ElementsAre(5));
  m_session.m_shutdownWorks = true;
  m_session.m_broadcastWorks = false;
  ExpectResults({{"Shutdown(0)", "1", 0}, {"EnvUpdate()", "0", 1}});
}

// SoundPlay first queries the PlayMe status. If the alias is open it is closed before a new open.
// A wait flag of 1 adds wait to the play and closes the alias afterwards.
TEST_F(SessionBuiltins, SoundCommandsAndTheirRefusals) {
  // Nothing is open yet, so no close comes between the status query and the open.
  EXPECT_EQ(m_run.Eval("SoundPlay('C:\\a.wav')").Text(), "1");
  EXPECT_THAT(m_session.m_media,
              ElementsAre("status PlayMe mode", "open \"C:\\a.wav\" alias PlayMe", "play PlayMe"));
  m_session.m_media.clear();
  // The first play left the alias open, so this call closes it before opening the new file.
  EXPECT_EQ(m_run.Eval("SoundPlay('C:\\b.wav', 1)").Text(), "1");
  EXPECT_THAT(m_session.m_media,
              ElementsAre("status PlayMe mode", "close PlayMe", "open \"C:\\b.wav\" alias PlayMe",
                          "play PlayMe wait", "close PlayMe"));
  m_session.m_media.clear();
  m_session.m_soundOpen = true;
  // An empty name only closes what is open, and still returns 1.
  EXPECT_EQ(m_run.Eval("SoundPlay('')").Text(), "1");
  EXPECT_THAT(m_session.m_media, ElementsAre("status PlayMe mode", "close PlayMe"));
  m_session.m_media.clear();
  // A double quote in the name would end the quoted file name inside the open command, so the call
  // sends nothing and returns 0.
  EXPECT_EQ(m_run.Eval("SoundPlay('a.wav\" alias x wait')").Text(), "0");
  EXPECT_THAT(m_session.m_media, IsEmpty());
  m_session.m_mediaFails = true;
  EXPECT_EQ(m_run.Eval("SoundPlay('C:\\missing.wav')").Text(), "0");

  // Percentages 0 to 100 are scaled onto 0 to 65535: 50 gives 50 * 65535 / 100 = 32767.5, kept as
  // 32767. Values of 101 and -1 give 0 with @error 1 and leave the volume unchanged.
  ExpectResults({{"SoundSetWaveVolume(50)", "1", 0},
                 {"SoundSetWaveVolume(101)", "0", 1},
                 {"SoundSetWaveVolume(-1)", "0", 1}});
  EXPECT_EQ(m_session.m_volume, 32767);
  ExpectResults({{"SoundSetWaveVolume(100)", "1", 0}});
  EXPECT_EQ(m_session.m_volume, 65535);
}

// CDTray acts only on a CD drive (C: gives 0 and sends nothing) and only for an open or close
// request ('eject' gives 0). 'Close' is sent as "closed", while 'OPEN' passes in its own case. A
// media failure yields 0, and none of these cases sets @error.
TEST_F(SessionBuiltins, CdTrayDrivesOnlyACdDoor) {
  ExpectResults({{"CDTray('C:', 'open')", "0", 0}, {"CDTray('D:', 'eject')", "0", 0}});
  EXPECT_THAT(m_session.m_media, IsEmpty());
  ExpectResults({{"CDTray('D:', 'Close')", "1", 0}});
  EXPECT_THAT(m_session.m_media, ElementsAre("open D: type cdaudio alias cd wait",
                                             "set cd door closed wait", "close cd wait"));
  m_session.m_media.clear();
  ExpectResults({{"CDTray('d:\\', 'OPEN')", "1", 0}});
  EXPECT_EQ(m_session.m_media[1], "set cd door OPEN wait");
  m_session.m_mediaFails = true;
  ExpectResults({{"CDTray('D:', 'open')", "0", 0}});
}

// Every root is passed with a trailing backslash, so 'C:' becomes "C:\" and 'Z:\share' becomes
// "Z:\share\". Space is given in megabytes, the serial as unsigned decimal, and not-ready and
// invalid statuses set @error 1.
TEST_F(SessionBuiltins, DriveQueriesGetARootWithItsSeparator) {
  ExpectResults({
      {"DriveGetType('C:')", "Fixed", 0},
      {"DriveGetType('d:\\')", "CDROM", 0},
      {"DriveGetType('Z:\\share')", "Network", 0},
      {"DriveGetType('Q:')", "", 1},
      {"DriveSpaceFree('C:')", "3.5", 0},
      {"DriveSpaceTotal('C:\\')", "10240", 0},
      {"DriveSpaceFree('Q:')", "0", 1},
      {"DriveStatus('C:')", "READY", 0},
      {"DriveStatus('D:')", "NOTREADY", 1},
      {"DriveStatus('Q:')", "INVALID", 1},
      {"DriveGetSerial('C:')", "4294967295", 0},
      {"DriveGetLabel('C:')", "SYSTEM", 0},
      {"DriveGetFileSystem('C:')", "NTFS", 0},
      {"DriveGetLabel('Q:')", "", 1},
      {"DriveSetLabel('C:', 'NEW')", "1", 0},
      {"DriveSetLabel('Q:', 'NEW')", "0", 0},
  });
  // The first logged root is the type query on "Z:\share\", since the other type queries are three
  // characters long. The second is the free-space query on C:.
  EXPECT_EQ(m_drives.m_roots[0], "Z:\\share\\");
  EXPECT_EQ(m_drives.m_roots[1], "C:\\");
  EXPECT_EQ(m_drives.m_roots.back(), "Q:\\=NEW");
  // The array holds the count at index 0, followed by lower-case roots without a backslash. CDROM
  // finds d:, and all finds c:, d: and z:.
  ASSERT_TRUE(m_run.Run({"$d = DriveGetDrive('CDROM')", "$cd = $d[0] & $d[1]",
                         "$a = DriveGetDrive('all')", "$all = $a[0] & $a[1] & $a[2] & $a[3]"}));
  EXPECT_EQ(m_run.Global("CD").AsString(), "1d:");
  EXPECT_EQ(m_run.Global("ALL").AsString(), "3c:d:z:");
  // A type no fake drive has gives "" with @error 1.
  ExpectResults({{"DriveGetDrive('RAMDISK')", "", 1}, {"DriveGetDrive('floppy')", "", 1}});
}

// '*' makes the request ask for a picked device with an empty device text, and the result is the
// device the system assigned. A user with no password passes the user only, while an empty
// password still counts as given.
TEST_F(SessionBuiltins, NetworkMappings) {
  ExpectResults({{"DriveMapAdd('*', '\\\\server\\share')", "Y:", 0}});
  EXPECT_TRUE(m_drives.m_lastMap.m_pickDevice);
  EXPECT_EQ(m_drives.m_lastMap.m_device, "");
  EXPECT_FALSE(m_drives.m_userGiven || m_drives.m_passwordGiven);
  ExpectResults({{"DriveMapAdd('lpt1', '\\\\server\\printer', 1, 'ann')", "1", 0}});
  EXPECT_TRUE(m_drives.m_lastMap.m_printer);
  EXPECT_EQ(m_drives.m_lastMap.m_flags, 1);
  EXPECT_TRUE(m_drives.m_userGiven);
  EXPECT_FALSE(m_drives.m_passwordGiven);
  ExpectResults({{"DriveMapAdd('X:', '\\\\s\\x', 0, 'ann', '')", "1", 0}});
  EXPECT_TRUE(m_drives.m_passwordGiven);
  EXPECT_FALSE(m_drives.m_lastMap.m_printer || m_drives.m_lastMap.m_pickDevice);
  // Each failure value 1 to 6 must give 0 with @error equal to that same number.
  for (int failure = 1; failure <= 6; ++failure) {
    m_drives.m_mapFailure = static_cast<DriveMapFailure>(failure);
    Outcome outcome = m_run.Eval("DriveMapAdd('X:', '\\\\s\\x')");
    EXPECT_EQ(outcome.Text(), "0");
    EXPECT_EQ(outcome.m_error, failure);
  }
  ExpectResults({{"DriveMapGet('Y:')", "\\\\server\\share", 0},
                 {"DriveMapGet('X:')", "", 1},
                 {"DriveMapDel('Y:')", "1", 0},
                 {"DriveMapDel('X:')", "0", 0}});
}

// ---- downloads -------------------------------------------------------------------------------

struct FakeWeb {
  // Whether Start hands back a download at all.
  bool m_starts = true;
  bool m_succeeds = true;
  // Finished turns true from poll m_pollsUntilDone + 1.
  int m_pollsUntilDone = 5;
  std::string m_address, m_target;
  // Set when a download is destroyed before Finished ever returned true.
  bool m_abandoned = false;
  bool m_alive = false;
};

class FakeDownload : public Download {
 public:
  explicit FakeDownload(FakeWeb& web) : m_web(web) { m_web.m_alive = true; }
  ~FakeDownload() override {
    // m_polls still at or below the limit means Finished never returned true.
    if (m_polls <= m_web.m_pollsUntilDone) m_web.m_abandoned = true;
    m_web.m_alive = false;
  }
  bool Finished() override { return ++m_polls > m_web.m_pollsUntilDone; }
  bool Succeeded() override { return m_web.m_succeeds; }

 private:
  FakeWeb& m_web;
  int m_polls = 0;
};

class FakeWebClient : public WebClient {
 public:
  explicit FakeWebClient(FakeWeb& web) : m_web(web) {}
  // Records the address and target before deciding, so they are set even when the start fails.
  std::unique_ptr<Download> Start(const std::string& address, const std::string& target) override {
    m_web.m_address = address;
    m_web.m_target = target;
    if (!m_web.m_starts) return nullptr;
    return std::make_unique<FakeDownload>(m_web);
  }

 private:
  FakeWeb& m_web;
};

class DownloadBuiltin : public ::testing::Test {
 protected:
  DownloadBuiltin() {
    m_run.m_setUp = [this](ScriptEngine& engine) {
      engine.Services().Set<WebClient>(std::make_unique<FakeWebClient>(m_web));
      // When m_stopAtMs is non-zero, Stop fires that many fake milliseconds after setup.
      if (m_stopAtMs)
        HostOf(engine).At(HostOf(engine).TickMs() + m_stopAtMs, [&engine] { engine.Stop(); });
    };
  }
  FakeWeb m_web;
  uint32_t m_stopAtMs = 0;
  ScriptRun m_run;
};

// The target reaches the client as an absolute path against the current folder. A failed body and
// a failed start both give 0.
TEST_F(DownloadBuiltin, TheResultSaysWhetherTheWholeBodyArrived) {
  EXPECT_EQ(m_run.Eval("UrlDownloadToFile('http://h/x', 'x.bin')").Text(), "1");
  EXPECT_EQ(m_web.m_address, "http://h/x");
  EXPECT_EQ(m_web.m_target, std::filesystem::absolute("x.bin").string());
  EXPECT_FALSE(m_web.m_abandoned);
  m_web.m_succeeds = false;
  EXPECT_EQ(m_run.Eval("UrlDownloadToFile('http://h/x', 'x.bin')").Text(), "0");
  m_web.m_starts = false;
  EXPECT_EQ(m_run.Eval("UrlDownloadToFile('http://h/x', 'x.bin')").Text(), "0");
}

// Stop fires during the download, which never finishes on its own. Run still reports success, and
// the download object must be destroyed unfinished.
TEST_F(DownloadBuiltin, AStopEndsADownloadInProgressAndAbandonsIt) {
  m_web.m_pollsUntilDone = 1000000;
  m_stopAtMs = 300;
  EXPECT_TRUE(m_run.Run({"$r = UrlDownloadToFile('http://h/slow', 'x.bin')", "$after = 1"}));
  EXPECT_TRUE(m_web.m_abandoned);
  EXPECT_FALSE(m_web.m_alive);
}

}  // namespace
