// End-to-end tests under Wine of robot files the program did not write: saved by an editor in
// UTF-8 or UTF-16, or named with characters outside the system's code page.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "res/main_dlg_ids.h"
#include "res/tray_menu_ids.h"
#include "wine/app_fixture.h"

namespace {

// Text with an e acute, which the Western code page holds, and a name with a Cyrillic Zhe, which it
// does not.
const std::wstring kDescription = L"Caf\u00e9";
const std::wstring kForeignFileName = L"\u0416uk.txt";

std::string Utf16File(const std::wstring& text) {
  std::string bytes = "\xFF\xFE";
  for (wchar_t c : text)
    bytes += std::string{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  return bytes;
}

std::wstring Widened(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

struct TextSearch {
  DWORD m_processId;
  std::wstring m_part;
  HWND m_found;
};

BOOL CALLBACK CheckWindowText(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<TextSearch*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search.m_processId) return TRUE;
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t text[1024] = {};
    SendMessageW(child, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text));
    if (std::wstring(text).find(search.m_part) != std::wstring::npos) search.m_found = window;
  }
  return search.m_found == nullptr;
}

// A top-level window of the process with a control whose text holds `part`, read as UTF-16.
HWND FindWindowHolding(DWORD processId, const std::wstring& part) {
  TextSearch search{processId, part, nullptr};
  EnumWindows(CheckWindowText, reinterpret_cast<LPARAM>(&search));
  return search.m_found;
}

class AppForeignFiles : public AppFixture {};

// UTF-8 and UTF-16 files whose text fits the code page are robots like any other, and a tick
// writes them back as the program writes every robot; a file whose text or name does not fit is
// named in a message and listed nowhere, never as a blank row, and stays as it was.
TEST_F(AppForeignFiles, FilesFromOtherProgramsAreReadOrNamedAsRefused) {
  const RobotFile wide =
      RobotFile{"Wide", {"WAIT(1)"}, 1, "Caf\xe9"}.WithKeys("Ctrl + <F7>", "", 0, 0);
  std::wstring wideText = Widened(wide.Text());
  wideText.replace(wideText.find(L"Caf"), 4, kDescription);
  const std::string wideBytes = Utf16File(wideText);
  const std::string foreignBytes =
      Utf16File(Widened(RobotFile{"Foreign", {"WAIT(1)"}}.Text()) + L"Comment: \u0416\r\n");
  ASSERT_TRUE(m_sandbox.WriteScriptFile("Wide.txt", wideBytes));
  ASSERT_TRUE(m_sandbox.WriteScriptFile(
      "Marked.txt", "\xEF\xBB\xBF" + RobotFile{"Marked", {"WAIT(1)"}, 1, "Caf\xC3\xA9"}.Text()));
  ASSERT_TRUE(m_sandbox.WriteScriptFile("Foreign.txt", foreignBytes));
  const std::wstring namedPath = Widened(m_sandbox.ScriptFolder()) + L"\\" + kForeignFileName;
  HANDLE named = CreateFileW(namedPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(named, INVALID_HANDLE_VALUE);
  const std::string namedText = RobotFile{"x", {"WAIT(1)"}}.Text();
  DWORD written = 0;
  WriteFile(named, namedText.data(), static_cast<DWORD>(namedText.size()), &written, nullptr);
  CloseHandle(named);

  // The messages come while the main window is being made, before its tray icon.
  m_first = std::make_unique<driver::Process>(Start(""));
  HWND textBox = driver::WaitForWindowShowing(m_first->Id(),
                                              m_sandbox.ScriptFolder() +
                                                  "\\Foreign.txt was not read: it holds characters "
                                                  "that this system's code page cannot show.");
  ASSERT_NE(textBox, nullptr);
  ASSERT_TRUE(driver::PressButton(textBox, IDOK));
  HWND nameBox = nullptr;
  ASSERT_TRUE(driver::WaitUntil(
      [&] { return (nameBox = FindWindowHolding(m_first->Id(), kForeignFileName)) != nullptr; }));
  ASSERT_TRUE(driver::PressButton(nameBox, IDOK));
  ASSERT_TRUE(driver::WaitUntil([&] {
    m_main = driver::FindTopWindow({"Morvanta", "#32770", m_first->Id(), true});
    return m_main != nullptr &&
           (m_tray = driver::FindChildByClass(m_main, "MorvantaTrayWnd")) != nullptr;
  }));

  driver::ListView rows(GetDlgItem(m_main, IDC_ROBOT_LIST), m_first->Id());
  ASSERT_TRUE(driver::WaitUntil([&] { return rows.RowCount() == 2; }))
      << rows.RowCount() << " rows";
  const int wideRow = rows.RowOf("Wide");
  ASSERT_GE(wideRow, 0);
  EXPECT_EQ(rows.Text(wideRow, 2), "Ctrl + <F7>");
  EXPECT_EQ(rows.Text(wideRow, 4), "Caf\xe9");
  EXPECT_EQ(rows.Text(rows.RowOf("Marked"), 4), "Caf\xe9");

  rows.SetState(wideRow, INDEXTOSTATEIMAGEMASK(2), LVIS_STATEIMAGEMASK);
  const std::string ticked =
      RobotFile{"Wide", {"WAIT(1)"}, 1, "Caf\xe9"}.WithKeys("Ctrl + <F7>", "").Text();
  EXPECT_TRUE(driver::WaitUntil([&] { return m_sandbox.ReadScriptFile("Wide.txt") == ticked; }));
  EXPECT_EQ(m_sandbox.ReadScriptFile("Foreign.txt"), foreignBytes);
  TrayCommand(ID_TRAY_EXIT);
  ExpectQuitsNormally(*m_first);
}

}  // namespace
