// The run, process, session, drive and download built-ins on a real system under Wine, through
// scripts run in-process on the real clock. The child program is a copy of this test under a name
// of its own: started with "--child-..." it does one small thing and exits before any test runs.
// Downloads come from a web server of the test's own on 127.0.0.1.
#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "builtins/web_win32.h"
#include "driver/driver.h"
#include "tests/core/engine_test_support.h"
#include "wine/tiny_web_server.h"

namespace {

// The child's modes: "--child-exit=N" exits with N; "--child-linger" waits to be ended;
// "--child-cwd" writes its working folder into cwd.txt there; "--child-env=NAME" exits with the
// length of the variable's value, or 1000000 when it is not set.
struct ChildMode {
  // Runs during static initialisation, before main and before GoogleTest starts, so a copy started
  // with a " --child-" argument does its one thing and exits without running any test; without
  // that argument it returns at once and the tests run as usual.
  ChildMode() {
    std::string line = GetCommandLineA();
    // The leading space means the mode must follow a separator, as an argument does.
    size_t at = line.find(" --child-");
    if (at == std::string::npos) return;
    // 9 is the length of " --child-", so "--child-exit=3" leaves the mode "exit=3"; the modes
    // below compare against what remains.
    std::string mode = line.substr(at + 9);
    if (mode.rfind("exit=", 0) == 0)
      ExitProcess(static_cast<UINT>(std::strtoul(mode.c_str() + 5, nullptr, 10)));
    if (mode == "linger") {
      // Two minutes is long enough for a test to find the child, close it and wait for it;
      // ProcessClose normally ends it much sooner.
      Sleep(120000);
      ExitProcess(0);
    }
    if (mode == "cwd") {
      char folder[MAX_PATH] = {};
      GetCurrentDirectoryA(MAX_PATH, folder);
      // The relative name puts cwd.txt in the working folder that it records, and the test reads
      // it back from there.
      std::ofstream("cwd.txt") << folder;
      ExitProcess(0);
    }
    if (mode.rfind("env=", 0) == 0) {
      // The exit code is the value's length, so "value" gives 5; 1000000 marks an unset variable
      // and cannot be confused with an empty value, which gives 0.
      const char* value = std::getenv(mode.c_str() + 4);
      ExitProcess(value ? static_cast<UINT>(std::strlen(value)) : 1000000u);
    }
    // An unknown mode still exits, with 99, so a child never falls through into the tests.
    ExitProcess(99);
  }
} g_childMode;

// The full path of the running executable, which the fixture copies to make the child program.
std::string OwnPath() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return path;
}

class RunAndProcesses : public ::testing::Test {
 protected:
  // FALSE lets CopyFileA overwrite an existing copy; the path is defined in quotes so command
  // lines built with <child> stay whole when the temporary folder's path contains spaces.
  RunAndProcesses() : m_child(m_folder.PathOf(ChildName())) {
    CopyFileA(OwnPath().c_str(), m_child.c_str(), FALSE);
    m_script.Define("<child>", "\"" + m_child + "\"");
  }
  // Children left running are closed first, because the file cannot be deleted while a process
  // runs from it; deletion is then retried until it succeeds or the file is already gone.
  ~RunAndProcesses() override {
    m_script.Run({"ProcessClose('" + ChildName() + "')"});
    driver::WaitUntil(
        [this] { return DeleteFileA(m_child.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND; });
  }
  // The process id keeps concurrent test runs from sharing one child name, so process 1234 gets
  // mv_child_1234.exe.
  static std::string ChildName() {
    return "mv_child_" + std::to_string(GetCurrentProcessId()) + ".exe";
  }
  static std::string Upper(std::string text) {
    // The cast to unsigned char keeps bytes above 127 from reaching toupper as negative values.
    for (char& c : text) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return text;
  }

  driver::TemporaryFolder m_folder;
  std::string m_child;
  ScriptRun m_script{HeadlessHost::Clock::kReal};
};

// 259 is the child's real exit code but also the STILL_ACTIVE value, and RunWait must still report
// it as 259 once the child has ended.
TEST_F(RunAndProcesses, RunWaitGivesTheExitCodeEvenWhenItReadsStillActive) {
  ASSERT_TRUE(m_script.Run({"$three = RunWait('<child> --child-exit=3')",
                            "$still = RunWait('<child> --child-exit=259')",
                            "$zero = RunWait('<child> --child-exit=0')"}))
      << m_script.LastError();
  EXPECT_EQ(m_script.Text("THREE"), "3");
  EXPECT_EQ(m_script.Text("STILL"), "259");
  EXPECT_EQ(m_script.Text("ZERO"), "0");
}

TEST_F(RunAndProcesses, RunUsesTheWorkingFolderAndReportsFailures) {
  ASSERT_TRUE(
      m_script.Run({"$r = RunWait('<child> --child-cwd', '" + m_folder.Path() + "', @SW_HIDE)"}))
      << m_script.LastError();
  // The file is found in the temporary folder under that folder's path, which shows that the child
  // started there.
  EXPECT_EQ(driver::ReadWholeFile(m_folder.PathOf("cwd.txt")), m_folder.Path());
  EXPECT_FALSE(m_script.Run({"Run('" + m_folder.PathOf("missing.exe") + "')"}));
  // By default a failed Run stops the script, with message 35 and the text checked below.
  EXPECT_EQ(m_script.LastMessage(), 35);
  EXPECT_NE(m_script.LastError().find("\n\nError: Unable to execute the external program.\n\n"),
            std::string::npos);
  // With RunErrorsFatal at 0 the same failures return 0 and set @ERROR to 1 instead of stopping
  // the run; the option is set back to 1 afterwards.
  ASSERT_TRUE(m_script.Run({"Opt('RunErrorsFatal', 0)",
                            "$r = Run('" + m_folder.PathOf("missing.exe") + "')", "$e = @ERROR",
                            "$w = RunWait('missing_too.exe')", "Opt('RunErrorsFatal', 1)"}));
  EXPECT_EQ(m_script.Text("R"), "0");
  EXPECT_EQ(m_script.Text("E"), "1");
  EXPECT_EQ(m_script.Text("W"), "0");
}

TEST_F(RunAndProcesses, ProcessesAreFoundByUpperCaseNameAndByIdClosedAndWaitedFor) {
  std::string name = ChildName(), upper = Upper(name);
  // Names are matched regardless of case, a name without ".exe" is not matched, and the id must be
  // passed as a string.
  ASSERT_TRUE(m_script.Run(
      {"$pid = Run('<child> --child-linger')", "$waited = ProcessWait('" + upper + "', 10)",
       "$byName = ProcessExists('" + upper + "')", "$byId = ProcessExists(String($pid))",
       "$bare = ProcessExists('" + name.substr(0, name.size() - 4) + "')",
       "$priority = ProcessSetPriority($pid, 1)", "$closed = ProcessClose('" + upper + "')",
       "$gone = ProcessWaitClose(String($pid), 10)", "$after = ProcessExists('" + name + "')"}))
      << m_script.LastError();
  std::string pid = m_script.Text("PID");
  EXPECT_NE(pid, "0");
  EXPECT_EQ(m_script.Text("WAITED"), "1");
  EXPECT_EQ(m_script.Text("BYNAME"), pid);
  EXPECT_EQ(m_script.Text("BYID"), pid);
  EXPECT_EQ(m_script.Text("BARE"), "0");
  EXPECT_EQ(m_script.Text("PRIORITY"), "1");
  EXPECT_EQ(m_script.Text("CLOSED"), "1");
  EXPECT_EQ(m_script.Text("GONE"), "1");
  EXPECT_EQ(m_script.Text("AFTER"), "0");
  // Once the child is gone, ProcessWaitClose answers 1 at once, and ProcessWait gives up with 0
  // after its one second.
  ASSERT_TRUE(m_script.Run(
      {"$none = ProcessWaitClose('" + name + "')", "$late = ProcessWait('" + name + "', 1)"}));
  EXPECT_EQ(m_script.Text("NONE"), "1");
  EXPECT_EQ(m_script.Text("LATE"), "0");
}

TEST_F(RunAndProcesses, EnvironmentReachesChildrenAndTheClipboardHoldsText) {
  std::string longValue(32000, 'v');
  // StringFormat pads 'v' to 32000 characters to test a long value; EnvSet with only a name
  // removes the variable, so the next child exits with 1000000.
  ASSERT_TRUE(m_script.Run(
      {"$set = EnvSet('MV_TEST_VAR', 'value')", "$get = EnvGet('MV_TEST_VAR')",
       "$child = RunWait('<child> --child-env=MV_TEST_VAR')",
       "EnvSet('MV_TEST_LONG', StringFormat('%32000s', 'v'))",
       "$long = StringLen(EnvGet('MV_TEST_LONG'))", "EnvSet('MV_TEST_VAR')",
       "$unset = EnvGet('MV_TEST_VAR')", "$childUnset = RunWait('<child> --child-env=MV_TEST_VAR')",
       "$update = EnvUpdate()", "ClipPut('clip ' & @CRLF & 'text')", "$clip = ClipGet()"}))
      << m_script.LastError();
  EXPECT_EQ(m_script.Text("SET"), "1");
  EXPECT_EQ(m_script.Text("GET"), "value");
  EXPECT_EQ(m_script.Text("CHILD"), "5");
  EXPECT_EQ(m_script.Text("LONG"), "32000");
  EXPECT_EQ(m_script.Text("UNSET"), "");
  EXPECT_EQ(m_script.Text("CHILDUNSET"), "1000000");
  EXPECT_EQ(m_script.Text("UPDATE"), "1");
  EXPECT_EQ(m_script.Text("CLIP"), "clip \r\ntext");
  // The clipboard is read directly as CF_TEXT, so this checks that ClipPut reached the system
  // clipboard and not only the script's own value; if there is no data, the text is empty.
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE data = GetClipboardData(CF_TEXT);
  std::string onClipboard = data ? static_cast<const char*>(GlobalLock(data)) : "";
  if (data) GlobalUnlock(data);
  CloseClipboard();
  EXPECT_EQ(onClipboard, "clip \r\ntext");
}

TEST(Drives, TheSystemDriveIsAReadyFixedDriveAndAdministratorRightsAreAnswered) {
  ScriptRun script{HeadlessHost::Clock::kReal};
  // '1:' is not a drive, so DriveGetType gives empty text and sets @ERROR to 1; CDTray on a fixed
  // drive answers 0.
  ASSERT_TRUE(script.Run({"$type = DriveGetType('C:')", "$status = DriveStatus('c:\\')",
                          "$total = DriveSpaceTotal('C:') > 0", "$free = DriveSpaceFree('C:') >= 0",
                          "$fixed = DriveGetDrive('FIXED')", "$first = $fixed[1]",
                          "$none = DriveGetType('1:')", "$noneError = @ERROR",
                          "$tray = CDTray('C:', 'open')", "$admin = IsAdmin()"}))
      << script.LastError();
  EXPECT_EQ(script.Text("TYPE"), "Fixed");
  EXPECT_EQ(script.Text("STATUS"), "READY");
  EXPECT_EQ(script.Text("TOTAL"), "1");
  EXPECT_EQ(script.Text("FREE"), "1");
  EXPECT_EQ(script.Text("FIRST"), "c:");
  EXPECT_EQ(script.Text("NONE"), "");
  EXPECT_EQ(script.Text("NONEERROR"), "1");
  EXPECT_EQ(script.Text("TRAY"), "0");
  EXPECT_TRUE(script.Text("ADMIN") == "0" || script.Text("ADMIN") == "1") << script.Text("ADMIN");
}

// ---- downloads -------------------------------------------------------------------------------

class Downloads : public ::testing::Test {
 protected:
  // The target starts as "old", so a failed download can be detected by the file still holding
  // that text.
  Downloads() : m_server({{"/file", Body()}}) { driver::WriteWholeFile(Target(), "old"); }

  static std::string Body() {
    std::string body;
    // Counting "0,1,2,…" until the body reaches 100000 bytes gives content in which a short or
    // shuffled copy would differ.
    for (int i = 0; body.size() < 100000; ++i) body += std::to_string(i) + ",";
    return body;
  }
  std::string Target() const { return m_folder.PathOf("target.bin"); }
  // Downloads `path` into the target with a client whose time-outs are `timeoutMs`.
  bool Download(const std::string& path, unsigned timeoutMs, ScriptRun& script) {
    // The hook sets the engine's web client before the script runs, so each ScriptRun uses the
    // time-out chosen here.
    script.m_setUp = [timeoutMs](ScriptEngine& engine) {
      engine.Services().Set<builtins::WebClient>(builtins::CreateWinInetClient(timeoutMs));
    };
    return script.Run({"$r = UrlDownloadToFile('" + m_server.Url(path) + "', '" + Target() + "')"});
  }
  bool NoPartialFiles() const {
    WIN32_FIND_DATAA found;
    // Any *.part file left in the folder counts as a leftover partial download; if no such file is
    // found, the check passes.
    HANDLE search = FindFirstFileA(m_folder.PathOf("*.part").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return true;
    FindClose(search);
    return false;
  }

  driver::TemporaryFolder m_folder;
  TinyWebServer m_server;
};

TEST_F(Downloads, AWholeBodyReplacesTheTarget) {
  ASSERT_TRUE(m_server.Ready());
  ScriptRun script{HeadlessHost::Clock::kReal};
  ASSERT_TRUE(Download("/file", 10000, script)) << script.LastError();
  EXPECT_EQ(script.Text("R"), "1");
  EXPECT_EQ(driver::ReadWholeFile(Target()), Body());
  EXPECT_TRUE(NoPartialFiles());
}

TEST_F(Downloads, ErrorStatusesDroppedConnectionsAndSilentServersLeaveTheTarget) {
  ASSERT_TRUE(m_server.Ready());
  // Each case gives a 404 status, a dropped connection or no answer at all; the script itself
  // succeeds but returns 0, and the 1500 ms time-out keeps the silent case short.
  for (const char* path : {"/missing", TinyWebServer::kDropPath, TinyWebServer::kSilentPath}) {
    ScriptRun script{HeadlessHost::Clock::kReal};
    ASSERT_TRUE(Download(path, 1500, script)) << path << ": " << script.LastError();
    EXPECT_EQ(script.Text("R"), "0") << path;
    EXPECT_EQ(driver::ReadWholeFile(Target()), "old") << path;
    // Removing the partial file can lag behind the script's result, so the check is repeated until
    // it passes.
    EXPECT_TRUE(driver::WaitUntil([this] { return NoPartialFiles(); })) << path;
  }
  ScriptRun script{HeadlessHost::Clock::kReal};
  // Nothing listens on that port, so the connection is refused and the result is 0; whether Run
  // itself succeeded is not checked.
  script.Run({"$r = UrlDownloadToFile('http://127.0.0.1:" +
              std::to_string(TinyWebServer::UnusedPort()) + "/x', '" + Target() + "')"});
  EXPECT_EQ(script.Text("R"), "0");
}

TEST_F(Downloads, AStopEndsADownloadAtOnceAndLeavesTheTarget) {
  ASSERT_TRUE(m_server.Ready());
  ScriptRun script{HeadlessHost::Clock::kReal};
  script.m_setUp = [](ScriptEngine& engine) {
    engine.Services().Set<builtins::WebClient>(builtins::CreateWinInetClient(5000));
    auto& host = static_cast<HeadlessHost&>(engine.Host());
    // The stop is scheduled 500 ms into the run, on the host's clock, while the silent server
    // would keep the client waiting up to 5000 ms.
    host.At(host.TickMs() + 500, [&engine] { engine.Stop(); });
  };
  auto started = std::chrono::steady_clock::now();
  EXPECT_TRUE(script.Run(
      {"UrlDownloadToFile('" + m_server.Url(TinyWebServer::kSilentPath) + "', '" + Target() + "')",
       "$after = 1"}));
  // Three seconds is under the client's 5000 ms time-out, so meeting this limit shows the stop
  // ended the run rather than the time-out.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
  EXPECT_EQ(driver::ReadWholeFile(Target()), "old");
  // The abandoned worker gives up at its time-out and removes what it wrote.
  EXPECT_TRUE(driver::WaitUntil([this] { return NoPartialFiles(); }));
  EXPECT_EQ(driver::ReadWholeFile(Target()), "old");
}

}  // namespace
