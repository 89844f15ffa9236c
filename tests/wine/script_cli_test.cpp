// morvanta-script.exe end to end under Wine: exit codes, the globals it prints and the error
// text it writes for plain scripts and robot files.
#include <gtest/gtest.h>

#include <string>

#include "tests/core/robot_file_text.h"
#include "wine/script_cli_runner.h"

namespace {

TEST(ScriptCli, PrintsGlobalsOfAPlainScript) {
  std::string script = WriteScript("cli_plain.txt",
                                   "$x = 7\r\n$t = 'say \"hi\"'\r\nDim $a[2][2]\r\n$a[1][0] = "
                                   "1.5\r\n$CmdCount = $CMDLINE[0]\r\n");
  // The two words after the script path become $CMDLINE[1] and $CMDLINE[2], and $CMDLINE[0] holds
  // their count, so $CmdCount copies 2; names print upper-cased, and a string's inner quotes print
  // doubled ("say ""hi"""), as in the expected dump.
  CliResult result = RunCli("--dump-globals " + Quoted(script) + " one two");
  EXPECT_EQ(result.m_exitCode, 0u) << result.m_err;
  EXPECT_EQ(
      result.m_out,
      "$CMDLINE = array[3]\n$CMDLINE[0] = 2\n$CMDLINE[1] = \"one\"\n$CMDLINE[2] = \"two\"\n$X = 7\n"
      "$T = \"say \"\"hi\"\"\"\n$A = array[2][2]\n$A[1][0] = 1.5\n$CMDCOUNT = 2\n");
}

TEST(ScriptCli, ReportsErrorsOnStandardErrorWithTheFileName) {
  std::string script = WriteScript("cli_error.txt", "$x = 1\r\n$x = 1 +* 2\r\n$never = 1\r\n");
  CliResult result = RunCli("--dump-globals " + Quoted(script));
  EXPECT_EQ(result.m_exitCode, 1u);
  // The message is matched in pieces with find because the file name starts with the temporary
  // folder's path, which differs between machines.
  EXPECT_NE(result.m_err.find("Line 2  (File \""), std::string::npos) << result.m_err;
  EXPECT_NE(result.m_err.find(
                "cli_error.txt\"):\n\n$x = 1 +* 2\n$x = ^ ERROR\n\nError: Error in expression."),
            std::string::npos)
      << result.m_err;
  EXPECT_EQ(result.m_out, "$X = 1\n");
}

// Exit code 1 is for a script that fails during preparation (an unknown function); 2 is for a run
// that never starts: no arguments, a missing file or an unreadable path.
TEST(ScriptCli, PreparationErrorsAndUsageErrors) {
  std::string script = WriteScript("cli_unknown.txt", "$x = 1\r\nnosuch()\r\n");
  CliResult unknown = RunCli(Quoted(script));
  EXPECT_EQ(unknown.m_exitCode, 1u);
  EXPECT_NE(unknown.m_err.find("Unknown function name."), std::string::npos) << unknown.m_err;
  EXPECT_EQ(RunCli("").m_exitCode, 2u);
  EXPECT_EQ(RunCli(Quoted(TempFolder() + "no such script.txt")).m_exitCode, 2u);
  const std::string folder = TempFolder();
  // The temporary folder without its trailing backslash names a folder, not a file, so reading it
  // fails with "cannot read".
  CliResult unreadable = RunCli(Quoted(folder.substr(0, folder.size() - 1)));
  EXPECT_EQ(unreadable.m_exitCode, 2u);
  EXPECT_NE(unreadable.m_err.find("cannot read"), std::string::npos) << unreadable.m_err;
}

TEST(ScriptCli, RunsTheScriptSectionOfARobotFile) {
  std::string robot = WriteScript(
      "cli_robot.txt",
      CrLf({"[General]", "Name=cli_robot", "StartKey=", "EndKey=", "Description=", "Enable=0",
            "RepeatOption=0", "RepeatTimes=1", "SpeedOption=1", "[Script]", "$x = 1",
            "Comment: a note", "$y = $x +", "[RecWinInfo]"}));
  CliResult result = RunCli("--dump-globals " + Quoted(robot));
  EXPECT_EQ(result.m_exitCode, 1u);
  // Only the [Script] section runs, and lines count from its start: "$x = 1" is 1, "Comment: a
  // note" 2, "$y = $x +" 3.
  EXPECT_NE(result.m_err.find("Line 3  (File \""), std::string::npos) << result.m_err;
  // The assigned variable exists before its expression fails.
  EXPECT_EQ(result.m_out, "$X = 1\n$Y = \"\"\n");
}

}  // namespace
