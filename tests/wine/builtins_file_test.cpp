// The file, folder, INI and registry built-ins on a real system under Wine, through scripts run
// in-process: everything happens in a private temporary folder and a private key under
// HKCU\Software, both removed afterwards.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "driver/driver.h"
#include "tests/core/engine_test_support.h"

namespace {

// Each test gets a fresh temporary folder and its own script engine; the key name carries the
// process id, so test processes running side by side never share a key.
class FilesOnDisk : public ::testing::Test {
 protected:
  // In the scripts "@F" stands for the private folder and "@K" for the private registry key.
  FilesOnDisk() {
    m_script.Define("@F", m_folder.Path());
    m_script.Define("@K", "HKCU\\Software\\" + KeyName());
  }
  // Removes the key with all its subkeys and values even when a test fails midway; when the script
  // has already deleted it, the call's failure is ignored.
  ~FilesOnDisk() override { RegDeleteTreeA(HKEY_CURRENT_USER, ("Software\\" + KeyName()).c_str()); }

  static std::string KeyName() { return "MorvantaTest" + std::to_string(GetCurrentProcessId()); }
  std::string PathOf(const std::string& name) const { return m_folder.PathOf(name); }
  void Write(const std::string& name, const std::string& content) {
    driver::WriteWholeFile(PathOf(name), content);
  }
  std::string Read(const std::string& name) const { return driver::ReadWholeFile(PathOf(name)); }
  bool Exists(const std::string& name) const { return driver::FileExists(PathOf(name)); }

  driver::TemporaryFolder m_folder;
  ScriptRun m_script{HeadlessHost::Clock::kReal};
};

TEST_F(FilesOnDisk, HandlesReadAndWriteRealFiles) {
  ASSERT_TRUE(m_script.Run(
      {"$h = FileOpen('@F\\log.txt', 2)", "FileWriteLine($h, 'first')", "FileWrite($h, 'sec')",
       "FileClose($h)", "FileWriteLine('@F\\log.txt', 'ond')", "$h = FileOpen('@F\\log.txt', 0)",
       "$a = FileReadLine($h)", "$b = FileReadLine($h)", "$c = FileReadLine($h)", "$e = @ERROR",
       "$s = FileFindFirstFile('@F\\*.txt')", "$n = FileFindNextFile($s)"}))
      << m_script.LastError();
  // "sec" and "ond" join into one line because FileWrite adds no line end, and FileWriteLine given
  // a file name instead of a handle appends after what the closed handle wrote.
  EXPECT_EQ(Read("log.txt"), "first\r\nsecond\r\n");
  EXPECT_EQ(m_script.Text("A"), "first");
  EXPECT_EQ(m_script.Text("B"), "second");
  // The third FileReadLine reads past the two lines, which sets @ERROR to -1.
  EXPECT_EQ(m_script.Text("E"), "-1");
  EXPECT_EQ(m_script.Text("N"), "log.txt");
  // The run closed its handles when it ended: the file can be deleted.
  EXPECT_TRUE(DeleteFileA(PathOf("log.txt").c_str()));
}

// Refusals checked: copying onto an existing a.bak without the overwrite flag gives 0, and copying
// a file onto itself spelled with "." and another case, or moving one onto its own short name,
// gives 0 even with the flag, keeping the content.
TEST_F(FilesOnDisk, CopyMoveAndDeleteNeverLoseTheDestinationOrTheSource) {
  Write("a.txt", "A");
  Write("b.txt", "B");
  Write("a long name.txt", "L");
  ASSERT_TRUE(m_script.Run(
      {"DirCreate('@F\\out')", "$copy = FileCopy('@F\\*.txt', '@F\\out\\*.bak')",
       "$again = FileCopy('@F\\a.txt', '@F\\out\\a.bak')",
       "$over = FileCopy('@F\\b.txt', '@F\\out\\a.bak', 1)",
       "$self = FileCopy('@F\\a.txt', '@F\\.\\A.TXT', 1)",
       "$short = FileGetShortName('@F\\a long name.txt')",
       "$selfShort = FileMove('@F\\a long name.txt', $short, 1)",
       "$move = FileMove('@F\\out\\b.bak', '@F\\moved.txt')",
       "$moveOver = FileMove('@F\\moved.txt', '@F\\a.txt', 1)",
       "$delete = FileDelete('@F\\out\\*.bak')", "$left = FileExists('@F\\out\\*.bak')"}))
      << m_script.LastError();
  EXPECT_EQ(m_script.Text("COPY"), "1");
  EXPECT_EQ(m_script.Text("AGAIN"), "0");
  EXPECT_EQ(m_script.Text("OVER"), "1");
  EXPECT_EQ(m_script.Text("SELF"), "0");
  EXPECT_EQ(m_script.Text("SELFSHORT"), "0");
  EXPECT_EQ(Read("a long name.txt"), "L");
  EXPECT_EQ(m_script.Text("MOVE"), "1");
  EXPECT_EQ(m_script.Text("MOVEOVER"), "1");
  // out\b.bak came from b.txt by the wildcard copy, so moving it over a.txt leaves "B" there.
  EXPECT_EQ(Read("a.txt"), "B");
  EXPECT_FALSE(Exists("moved.txt"));
  EXPECT_EQ(m_script.Text("DELETE"), "1");
  EXPECT_EQ(m_script.Text("LEFT"), "0");
}

// The recursion flag 1 makes '+RH' reach sub\g.txt too; a time set only as '2005' reads back with
// month and day 01, giving "20050101".
TEST_F(FilesOnDisk, AttributesTimesVersionsAndNames) {
  Write("f.txt", "12345");
  CreateDirectoryA(PathOf("sub").c_str(), nullptr);
  Write("sub\\g.txt", "");
  ASSERT_TRUE(m_script.Run(
      {"$size = FileGetSize('@F\\f.txt')", "$set = FileSetAttrib('@F\\*.txt', '+RH', 1)",
       "$after = FileGetAttrib('@F\\sub\\g.txt')", "FileSetAttrib('@F\\*.txt', '-RH', 1)",
       "$cleared = FileGetAttrib('@F\\f.txt')", "$folder = FileGetAttrib('@F\\sub')",
       "$time = FileSetTime('@F\\f.txt', '20040102030405')", "$t = FileGetTime('@F\\f.txt')",
       "$when = $t[0] & $t[1] & $t[2] & $t[3] & $t[4] & $t[5]",
       "$created = FileSetTime('@F\\sub', '2005')", "$c = FileGetTime('@F\\sub')",
       "$folderTime = $c[0] & $c[1] & $c[2]",
       "$version = FileGetVersion('" + driver::WindowsPath(MORVANTA_BIN_DIR "/morvanta.exe") + "')",
       "$noVersion = FileGetVersion('@F\\f.txt')", "$noVersionError = @ERROR",
       "$long = FileGetLongName(FileGetShortName('@F\\sub\\g.txt'))"}))
      << m_script.LastError();
  EXPECT_EQ(m_script.Text("SIZE"), "5");
  EXPECT_EQ(m_script.Text("SET"), "1");
  EXPECT_NE(m_script.Text("AFTER").find('R'), std::string::npos) << m_script.Text("AFTER");
  EXPECT_NE(m_script.Text("AFTER").find('H'), std::string::npos) << m_script.Text("AFTER");
  EXPECT_EQ(m_script.Text("CLEARED").find_first_of("RH"), std::string::npos)
      << m_script.Text("CLEARED");
  EXPECT_NE(m_script.Text("FOLDER").find('D'), std::string::npos);
  EXPECT_EQ(m_script.Text("TIME"), "1");
  EXPECT_EQ(m_script.Text("WHEN"), "20040102030405");
  EXPECT_EQ(m_script.Text("CREATED"), "1");
  EXPECT_EQ(m_script.Text("FOLDERTIME"), "20050101");
  EXPECT_EQ(m_script.Text("VERSION"), "1.0.0.0");
  EXPECT_EQ(m_script.Text("NOVERSION"), "0.0.0.0");
  EXPECT_EQ(m_script.Text("NOVERSIONERROR"), "1");
  // The short name turned back into the long one gives the full original path.
  EXPECT_EQ(m_script.Text("LONG"), PathOf("sub\\g.txt"));
}

// DirCopy onto an existing copy without the flag, copying a folder into its own subfolder even
// with the flag, removing a non-empty folder without recursion, and removing a drive root are all
// refused with 0.
TEST_F(FilesOnDisk, FoldersAndShortcuts) {
  Write("a.txt", "A");
  ASSERT_TRUE(m_script.Run(
      {"$create = DirCreate('@F\\src\\deep\\er')", "FileCopy('@F\\a.txt', '@F\\src\\deep\\')",
       "$copy = DirCopy('@F\\src', '@F\\copy')", "$copyAgain = DirCopy('@F\\src', '@F\\copy')",
       "$into = DirCopy('@F\\src', '@F\\src\\deep\\x', 1)",
       "$move = DirMove('@F\\copy', '@F\\moved')", "$plain = DirRemove('@F\\moved')",
       "$tree = DirRemove('@F\\moved', 1)", "$root = DirRemove('C:\\', 1)",
       "$link = FileCreateShortcut('@F\\a.txt', '@F\\a', '@F', "
       "'-x', 'The A', '', '^!a', 0, 7)",
       "$l = FileGetShortcut('@F\\a.lnk')", "$target = $l[0]", "$args = $l[2]",
       "$description = $l[3]"}))
      << m_script.LastError();
  EXPECT_EQ(m_script.Text("CREATE"), "1");
  EXPECT_EQ(m_script.Text("COPY"), "1");
  EXPECT_EQ(m_script.Text("COPYAGAIN"), "0");
  EXPECT_EQ(m_script.Text("INTO"), "0");
  EXPECT_EQ(m_script.Text("MOVE"), "1");
  EXPECT_EQ(m_script.Text("PLAIN"), "0");
  EXPECT_EQ(m_script.Text("TREE"), "1");
  EXPECT_EQ(m_script.Text("ROOT"), "0");
  EXPECT_FALSE(Exists("moved"));
  EXPECT_FALSE(Exists("copy"));
  EXPECT_EQ(Read("src\\deep\\a.txt"), "A");
  // The shortcut was asked for as '@F\a' but is read back as '@F\a.lnk', so the extension is added
  // when it is missing.
  EXPECT_EQ(m_script.Text("LINK"), "1");
  EXPECT_EQ(m_script.Text("TARGET"), PathOf("a.txt"));
  EXPECT_EQ(m_script.Text("ARGS"), "-x");
  EXPECT_EQ(m_script.Text("DESCRIPTION"), "The A");
}

// A value holding line breaks and a section header is refused with 0, so no [Admin] section is
// written and the earlier value stays.
TEST_F(FilesOnDisk, IniValuesStayOnTheirOwnLines) {
  ASSERT_TRUE(
      m_script.Run({"$w = IniWrite('@F\\s.ini', 'Main', 'Key', 'value')",
                    "$r = IniRead('@F\\s.ini', 'Main', "
                    "'Key', 'none')",
                    "$evil = IniWrite('@F\\s.ini', 'Main', 'Key', 'x' & @CRLF & '[Admin]' & "
                    "@CRLF & 'Allowed=1')",
                    "$admin = IniRead('@F\\s.ini', 'Admin', 'Allowed', 'no')",
                    "$kept = IniRead('@F\\s.ini', 'Main', 'Key', 'none')",
                    "$d = IniDelete('@F\\s.ini', 'Main', 'Key')",
                    "$gone = IniRead('@F\\s.ini', 'Main', 'Key', "
                    "'none')"}))
      << m_script.LastError();
  EXPECT_EQ(m_script.Text("W"), "1");
  EXPECT_EQ(m_script.Text("R"), "value");
  EXPECT_EQ(m_script.Text("EVIL"), "0");
  EXPECT_EQ(m_script.Text("ADMIN"), "no");
  EXPECT_EQ(m_script.Text("KEPT"), "value");
  EXPECT_EQ(m_script.Text("D"), "1");
  EXPECT_EQ(m_script.Text("GONE"), "none");
  EXPECT_EQ(Read("s.ini").find("Admin"), std::string::npos);
}

// Worked cases: 4294967295 round-trips as the largest unsigned 32-bit value, the binary hex '01ab'
// reads back as "01AB", and the odd-length '0A1' is refused, so reading it sets @ERROR -1.
TEST_F(FilesOnDisk, RegistryValuesOfEveryTypeRoundTrip) {
  ASSERT_TRUE(m_script.Run({"$k = RegWrite('@K\\Sub\\Deeper')",
                            "RegWrite('@K', 'sz', 'REG_SZ', 'text')",
                            "RegWrite('@K', 'ex', 'REG_EXPAND_SZ', '%PATH%')",
                            "RegWrite('@K', 'multi', 'REG_MULTI_SZ', 'a' & @LF & 'b')",
                            "RegWrite('@K', 'dw', 'REG_DWORD', 4294967295)",
                            "RegWrite('@K', 'bin', 'REG_BINARY', '01ab')",
                            "$bad = RegWrite('@K', 'odd', 'REG_BINARY', '0A1')",
                            "$sz = RegRead('@K', 'sz')",
                            "$ex = RegRead('@K', 'ex')",
                            "$multi = RegRead('@K', 'multi')",
                            "$dw = RegRead('@K', 'dw')",
                            "$bin = RegRead('@K', 'bin')",
                            "$odd = RegRead('@K', 'odd')",
                            "$oddError = @ERROR",
                            "$sub = RegEnumKey('@K', 1)",
                            "$val = RegEnumVal('@K', 1)",
                            "$noSub = RegEnumKey('@K', 2)",
                            "$noSubError = @ERROR",
                            "$delValue = RegDelete('@K', 'sz')",
                            "$delAgain = RegDelete('@K', 'sz')",
                            "$hive = RegDelete('HKCU')",
                            "$software = RegEnumKey('HKCU\\Software', 1)",
                            "$tree = RegDelete('@K')",
                            "$treeAgain = RegDelete('@K')",
                            "$gone = RegRead('@K', 'dw')",
                            "$goneError = @ERROR"}))
      << m_script.LastError();
  EXPECT_EQ(m_script.Text("K"), "1");
  EXPECT_EQ(m_script.Text("SZ"), "text");
  EXPECT_EQ(m_script.Text("EX"), "%PATH%");
  EXPECT_EQ(m_script.Text("MULTI"), "a\nb");
  EXPECT_EQ(m_script.Text("DW"), "4294967295");
  EXPECT_EQ(m_script.Text("BIN"), "01AB");
  EXPECT_EQ(m_script.Text("BAD"), "0");
  EXPECT_EQ(m_script.Text("ODDERROR"), "-1");
  // RegEnumKey counts from 1: index 1 is the only subkey, "Sub", and index 2 sets @ERROR -1.
  EXPECT_EQ(m_script.Text("SUB"), "Sub");
  EXPECT_NE(m_script.Text("VAL"), "");
  EXPECT_EQ(m_script.Text("NOSUBERROR"), "-1");
  EXPECT_EQ(m_script.Text("DELVALUE"), "1");
  EXPECT_EQ(m_script.Text("DELAGAIN"), "0");
  // Deleting a whole hive gives 2 and deletes nothing: HKCU\Software is still enumerated
  // afterwards.
  EXPECT_EQ(m_script.Text("HIVE"), "2");
  EXPECT_NE(m_script.Text("SOFTWARE"), "");
  EXPECT_EQ(m_script.Text("TREE"), "1");
  EXPECT_EQ(m_script.Text("TREEAGAIN"), "0");
  // A value of a deleted key sets @ERROR 1, against -1 for a missing value of an existing key.
  EXPECT_EQ(m_script.Text("GONEERROR"), "1");
  HKEY software = nullptr;
  // HKCU\Software must still open after all the deletes.
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &software), ERROR_SUCCESS);
  if (software) RegCloseKey(software);
}

// Answers the file dialog titled `title` from another thread: types `name` (unless empty) into
// its file name box and presses OK, as a user would.
class DialogAnswer {
 public:
  // The thread starts at once and waits for a window of this process with the title, while the
  // script's dialog call blocks the test thread; if no such window appears, it returns without
  // pressing.
  DialogAnswer(const std::string& title, const std::string& name)
      : m_thread([title, name] {
          HWND dialog =
              driver::WaitForWindow(driver::WindowQuery{title, "", GetCurrentProcessId(), true});
          if (!dialog) return;
          constexpr int kFileNameBox = 1148;
          // With an empty name the box keeps the name the script gave the dialog, such as
          // 'new.txt'.
          if (!name.empty()) SetDlgItemTextA(dialog, kFileNameBox, name.c_str());
          driver::PressButton(dialog, IDOK);
        }) {}
  ~DialogAnswer() { m_thread.join(); }
  DialogAnswer(const DialogAnswer&) = delete;
  DialogAnswer& operator=(const DialogAnswer&) = delete;

 private:
  std::thread m_thread;
};

// The save answer is the folder joined with the default name; the two quoted names picked in the
// open dialog come back as the folder, then each name, joined by '|'.
TEST_F(FilesOnDisk, FileDialogsAnswerWithTheChosenPaths) {
  Write("a.txt", "A");
  Write("b.txt", "B");
  {
    // The scope ends after the run, so the destructor joins the answering thread before the result
    // is checked.
    DialogAnswer answer("MV Save", "");
    ASSERT_TRUE(
        m_script.Run({"$saved = FileSaveDialog('MV Save', '@F', 'Texts (*.txt)', 16, 'new.txt')"}))
        << m_script.LastError();
  }
  EXPECT_EQ(m_script.Text("SAVED"), PathOf("new.txt"));
  {
    DialogAnswer answer("MV Open", "\"a.txt\" \"b.txt\"");
    ASSERT_TRUE(
        m_script.Run({"$opened = FileOpenDialog('MV Open', '@F', 'Texts (*.txt;*.log)', 1 + 4)"}))
        << m_script.LastError();
  }
  EXPECT_EQ(m_script.Text("OPENED"), m_folder.Path() + "|a.txt|b.txt");
}

}  // namespace
