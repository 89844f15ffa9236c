// End-to-end tests of the update check under Wine. A tiny web server inside the test serves version
// documents on 127.0.0.1; for each one the test points update.ini at it, presses Options > "Check
// Now" in the running program and reads the dialog's answer. Also covered: an HTTP error, an
// address where nothing listens, and a server that never answers, which Close must not wait for.
// What each document says is tested natively (tests/core/update_document_test.cpp); here one
// document of each answer.
#include <winsock2.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "res/main_dlg_ids.h"
#include "res/options_dlg_ids.h"
#include "res/tray_menu_ids.h"
#include "res/update_dlg_ids.h"
#include "res/version.h"
#include "wine/app_fixture.h"
#include "wine/tiny_web_server.h"

namespace {

// The table below is written against this running version.
constexpr char kRunning[] = MORVANTA_VERSION_TEXT;
constexpr bool SameText(const char* a, const char* b) {
  return *a == *b && (*a == '\0' || SameText(a + 1, b + 1));
}
static_assert(SameText(kRunning, "1.0.0.0"),
              "update the version cases for the new running version");

constexpr char kChecking[] = "Checking for a newer version...";
constexpr char kPage[] = "https://www.morvanta.example/download";

std::string Document(const std::string& version, const std::string& download = kPage) {
  return "<morvanta><version>" + version + "</version><download>" + download +
         "</download></morvanta>";
}

enum class Expect { kNewer, kLatest, kNotUnderstood };

struct Case {
  const char* m_path;
  std::string m_document;
  Expect m_expect;
  // For kNewer: the version and download page the dialog shows.
  std::string m_shownVersion = "";
  std::string m_download = kPage;
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"/newer", Document("1.2.0.0"), Expect::kNewer, "1.2.0.0"},
      {"/same", Document("1.0.0.0"), Expect::kLatest},
      {"/letters", Document("1.x"), Expect::kNotUnderstood},
      // A well-formed document, but far longer than any version document: not even read.
      {"/too-long", Document("2.0").insert(10, "<!--" + std::string(70000, 'x') + "-->"),
       Expect::kNotUnderstood},
  };
  return cases;
}

std::string Latest() {
  return std::string("You have the latest version of Morvanta (") + kRunning + ").";
}

std::string Expected(const Case& c, const std::string& url) {
  switch (c.m_expect) {
    case Expect::kNewer:
      return "A newer version of Morvanta is available: " + c.m_shownVersion + " (you have " +
             kRunning + ").\r\nDownload page: " + c.m_download;
    case Expect::kLatest:
      return Latest();
    case Expect::kNotUnderstood:
      return "The version information at the update address was not understood:\r\n" + url;
  }
  return {};
}

std::string Unreachable(const std::string& url) {
  return "The update address could not be reached:\r\n" + url;
}

std::map<std::string, std::string> Pages() {
  std::map<std::string, std::string> pages;
  for (const Case& c : Cases()) pages[c.m_path] = c.m_document;
  return pages;
}

class AppUpdate : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    ASSERT_TRUE(m_server.Ready());
    ASSERT_NO_FATAL_FAILURE(StartFirst());
    ASSERT_TRUE(driver::Post(m_main, WM_COMMAND, IDC_OPTIONS, 0));
    m_options = driver::WaitForWindow({"Options", "#32770", m_first->Id(), true});
    ASSERT_NE(m_options, nullptr);
  }

  void QuitNormally() {
    ASSERT_TRUE(driver::PressButton(m_options, IDOK));
    ASSERT_TRUE(driver::WaitUntil([&] { return !IsWindow(m_options); }));
    TrayCommand(ID_TRAY_EXIT);
    ExpectQuitsNormally(*m_first);
  }

  // Points update.ini at `address` (none: no update.ini) and presses "Check Now".
  HWND CheckNow(const std::string& address) {
    std::string ini = m_sandbox.PathOf("update.ini");
    DeleteFileA(ini.c_str());
    if (!address.empty())
      std::ofstream(ini, std::ios::binary) << "[Update]\r\nAddress=" << address << "\r\n";
    driver::PressButton(m_options, IDC_OPTIONS_CHECK_NOW);
    return driver::WaitForWindow({"Check for Updates", "#32770", m_first->Id(), true});
  }

  // The dialog's answer once the check is over.
  static std::string Answer(HWND dialog) {
    std::string text;
    driver::WaitUntil(
        [&] { return (text = driver::ControlText(dialog, IDC_UPDATE_STATUS)) != kChecking; });
    return text;
  }

  static bool DownloadOffered(HWND dialog) {
    return driver::IsShown(GetDlgItem(dialog, IDC_UPDATE_DOWNLOAD));
  }

  static void Close(HWND dialog) {
    ASSERT_TRUE(driver::PressButton(dialog, IDCANCEL));
    ASSERT_TRUE(driver::WaitUntil([&] { return !IsWindow(dialog); }));
  }

  // One check of `address`, expecting `answer` and a download button exactly when `offersDownload`.
  void ExpectAnswer(const std::string& address, const std::string& answer, bool offersDownload) {
    SCOPED_TRACE(address);
    HWND dialog = CheckNow(address);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Answer(dialog), answer);
    EXPECT_EQ(DownloadOffered(dialog), offersDownload);
    Close(dialog);
  }

  TinyWebServer m_server{Pages()};
  HWND m_options = nullptr;
};

TEST_F(AppUpdate, SaysWhatEachAddressAnswers) {
  for (const Case& c : Cases()) {
    std::string url = m_server.Url(c.m_path);
    ASSERT_NO_FATAL_FAILURE(ExpectAnswer(url, Expected(c, url), c.m_expect == Expect::kNewer));
  }
  std::string missing = m_server.Url("/missing");
  ASSERT_NO_FATAL_FAILURE(ExpectAnswer(
      missing, "The update address answered with HTTP status 404:\r\n" + missing, false));
  std::string nobody =
      "http://127.0.0.1:" + std::to_string(TinyWebServer::UnusedPort()) + "/version.xml";
  ASSERT_NO_FATAL_FAILURE(ExpectAnswer(nobody, Unreachable(nobody), false));
  // Without update.ini the maker's address is used; it cannot be reached from here.
  ASSERT_NO_FATAL_FAILURE(
      ExpectAnswer("", Unreachable("https://www.morvanta.example/version.xml"), false));
  QuitNormally();
}

TEST_F(AppUpdate, CloseDoesNotWaitForASilentServer) {
  HWND dialog = CheckNow(m_server.Url(TinyWebServer::kSilentPath));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(driver::ControlText(dialog, IDC_UPDATE_STATUS), kChecking);
  ASSERT_NO_FATAL_FAILURE(Close(dialog));
  // The abandoned check gives up on its own; its late answer must harm nothing.
  EXPECT_TRUE(driver::WaitUntil([&] { return m_server.SilentRequestDropped(); },
                                driver::Milliseconds(60000)));
  std::string same = m_server.Url("/same");
  ASSERT_NO_FATAL_FAILURE(ExpectAnswer(same, Latest(), false));
  QuitNormally();
}

}  // namespace
