// End-to-end tests of the main window's looks and the about box under Wine: the command buttons
// show their own bitmaps at their places, the banner is painted unscaled at the client origin, and
// the about box and the script macro show the version that the exe's version resource states when
// the program runs. Both programs carry their manifest (visual styles, real pixels), and at a
// higher DPI the main window and the editor's pane grow with their layout while robots still
// click on the same pixels.
#include <windows.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "res/about_dlg_ids.h"
#include "res/main_dlg_ids.h"
#include "res/tray_menu_ids.h"
#include "wine/app_fixture.h"

namespace {

class AppLooks : public AppFixture {
 protected:
  void Quit() {
    TrayCommand(ID_TRAY_EXIT);
    ExpectQuitsNormally(*m_first);
  }

  POINT ClientOrigin(HWND window) const {
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    return origin;
  }
};

TEST_F(AppLooks, CommandButtonsShowTheirOwnBitmapsAtTheirPlaces) {
  struct Case {
    int id;
    const char* caption;
    int x, y;
  } const cases[] = {
      {IDC_RUN_ROBOT, "Run Robot", 250, 46},
      {IDC_SCHEDULE, "Schedule", 350, 46},
      {IDC_OPTIONS, "Options", 445, 46},
      {IDC_HELP_BUTTON, "Help", 550, 46},
      {IDC_RECORD_ROBOT, "Record Robot", 250, 401},
      {IDC_EDIT_ROBOT, "Edit Robot", 350, 401},
      {IDC_REMOVE_ROBOT, "Remove Robot", 445, 401},
      {IDC_SHARE_ROBOT, "Share Robot", 550, 401},
  };
  ASSERT_NO_FATAL_FAILURE(StartFirst());
  const POINT origin = ClientOrigin(m_main);
  std::set<LRESULT> bitmaps;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    HWND button = GetDlgItem(m_main, c.id);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(driver::WindowText(button), c.caption);  // what screen readers say
    EXPECT_NE(GetWindowLongPtrA(button, GWL_STYLE) & BS_BITMAP, 0);
    std::optional<LRESULT> bitmap = driver::Send(button, BM_GETIMAGE, IMAGE_BITMAP, 0);
    ASSERT_TRUE(bitmap.has_value());
    EXPECT_NE(*bitmap, 0);
    bitmaps.insert(*bitmap);
    RECT place = {};
    GetWindowRect(button, &place);
    EXPECT_EQ(place.left - origin.x, c.x);
    EXPECT_EQ(place.top - origin.y, c.y);
  }
  EXPECT_EQ(bitmaps.size(), std::size(cases)) << "two buttons share a picture";
  Quit();
}

// The banner's colour at a point, as 0xRRGGBB, from the picture the program is built with.
unsigned BannerColour(int x, int y) {
  const std::string path = driver::WindowsPath(MORVANTA_SOURCE_DIR "/res/bitmaps/banner.bmp");
  auto banner = static_cast<HBITMAP>(
      LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  if (banner == nullptr) return 0xFFFFFFFFu;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, banner);
  COLORREF colour = GetPixel(dc, x, y);
  SelectObject(dc, previous);
  DeleteDC(dc);
  DeleteObject(banner);
  return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

// Whether the screen shows the banner's colour of `p`, or of a neighbour of it (a stretched
// picture may round a pixel either way), at `at`.
bool ShowsBannerNear(POINT at, POINT p) {
  const unsigned shown = driver::PixelAt(at.x, at.y);
  for (int dx : {-1, 0, 1}) {
    for (int dy : {-1, 0, 1}) {
      if (shown ==
          BannerColour(std::clamp<int>(p.x + dx, 0, 682), std::clamp<int>(p.y + dy, 0, 41)))
        return true;
    }
  }
  return false;
}

TEST_F(AppLooks, BannerIsPaintedUnscaledAtTheClientOrigin) {
  // Corners and the middle: an offset or a stretched picture moves at least one of them.
  const POINT points[] = {{0, 0}, {2, 3}, {341, 20}, {670, 4}, {100, 41}, {682, 41}};
  ASSERT_NO_FATAL_FAILURE(StartFirst());
  const POINT origin = ClientOrigin(m_main);
  auto allMatch = [&] {
    for (const POINT& p : points) {
      if (driver::PixelAt(origin.x + p.x, origin.y + p.y) != BannerColour(p.x, p.y)) return false;
    }
    return true;
  };
  if (!driver::WaitUntil(allMatch)) {
    for (const POINT& p : points) {
      EXPECT_EQ(driver::PixelAt(origin.x + p.x, origin.y + p.y), BannerColour(p.x, p.y))
          << p.x << "," << p.y;
    }
  }
  Quit();
}

HCURSOR CursorAt(POINT point) {
  SetCursorPos(point.x, point.y);
  CURSORINFO info = {};
  info.cbSize = sizeof info;
  return GetCursorInfo(&info) ? info.hCursor : nullptr;
}

TEST_F(AppLooks, FeedbackLinkShowsItsOwnCursor) {
  ASSERT_NO_FATAL_FAILURE(StartFirst());
  const POINT origin = ClientOrigin(m_main);
  const POINT onBanner = {origin.x + 10, origin.y + 30};
  const POINT onLink = {origin.x + 560, origin.y + 28};
  HCURSOR plain = nullptr;
  ASSERT_TRUE(driver::WaitUntil([&] { return (plain = CursorAt(onBanner)) != nullptr; }));
  EXPECT_TRUE(driver::WaitUntil([&] {
    HCURSOR overLink = CursorAt(onLink);
    return overLink != nullptr && overLink != plain;
  }));
  EXPECT_TRUE(driver::WaitUntil([&] { return CursorAt(onBanner) == plain; }))
      << "the hand stays off the link";
  Quit();
}

// Writes another file version into the exe's version resource, as a release stamp would.
bool StampFileVersion(const std::string& exe, DWORD versionMs, DWORD versionLs) {
  constexpr WORD kVersionResource = 1;
  const WORD language = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
  std::vector<char> data;
  HMODULE module = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module == nullptr) return false;
  if (HRSRC found =
          FindResourceExA(module, RT_VERSION, MAKEINTRESOURCEA(kVersionResource), language)) {
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
    if (bytes != nullptr) data.assign(bytes, bytes + SizeofResource(module, found));
  }
  FreeLibrary(module);
  constexpr DWORD kSignature = 0xFEEF04BD;
  for (std::size_t at = 0; at + sizeof(VS_FIXEDFILEINFO) <= data.size(); at += 4) {
    VS_FIXEDFILEINFO info;
    std::memcpy(&info, data.data() + at, sizeof info);
    if (info.dwSignature != kSignature) continue;
    info.dwFileVersionMS = versionMs;
    info.dwFileVersionLS = versionLs;
    std::memcpy(data.data() + at, &info, sizeof info);
    HANDLE update = BeginUpdateResourceA(exe.c_str(), FALSE);
    return update != nullptr &&
           UpdateResourceA(update, RT_VERSION, MAKEINTRESOURCEA(kVersionResource), language,
                           data.data(), static_cast<DWORD>(data.size())) &&
           EndUpdateResourceA(update, FALSE);
  }
  return false;
}

TEST_F(AppLooks, AboutBoxAndScriptsShowTheVersionOfTheExesVersionResource) {
  // Four different parts, two of them wider than a byte, so a swapped or truncated part shows.
  ASSERT_TRUE(
      StampFileVersion(m_sandbox.PathOf("morvanta.exe"), MAKELONG(20, 1), MAKELONG(4000, 300)));
  ASSERT_TRUE(m_sandbox.WriteScriptFile(
      "Version.txt", RobotFile{"Version", {"MSGBOX(0, \"v\", @TARVELVERSION)"}}.Text()));
  {
    driver::Process run = Start("-a version");
    HWND box = driver::WaitForWindowShowing(run.Id(), "1.20.300.4000");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(driver::PressButton(box, IDOK));
    ExpectQuitsNormally(run);
  }
  ASSERT_NO_FATAL_FAILURE(StartFirst());
  TrayCommand(ID_TRAY_ABOUT);
  HWND about = driver::WaitForWindow({"About Morvanta", "#32770", m_first->Id(), true});
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(driver::ControlText(about, IDC_ABOUT_VERSION), "1.20.300.4000");
  ASSERT_TRUE(driver::PressButton(about, IDOK));
  ASSERT_TRUE(driver::WaitUntil([&] { return !IsWindow(about); }));
  Quit();
}

// The DPI that Wine's programs read from the prefix when they start: set for the programs the
// test starts, and put back as it was as soon as they have started (at the latest when the
// object dies), so that no later program of the run sees it.
class ScopedScreenDpi {
 public:
  explicit ScopedScreenDpi(DWORD dpi) {
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &m_key,
                        nullptr) != ERROR_SUCCESS) {
      m_key = nullptr;
      return;
    }
    DWORD type = 0, size = sizeof m_before;
    m_hadValue = RegQueryValueExA(m_key, kValue, nullptr, &type, reinterpret_cast<BYTE*>(&m_before),
                                  &size) == ERROR_SUCCESS &&
                 type == REG_DWORD;
    m_set = RegSetValueExA(m_key, kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi),
                           sizeof dpi) == ERROR_SUCCESS;
  }
  ~ScopedScreenDpi() {
    Restore();
    if (m_key != nullptr) RegCloseKey(m_key);
  }
  ScopedScreenDpi(const ScopedScreenDpi&) = delete;
  ScopedScreenDpi& operator=(const ScopedScreenDpi&) = delete;

  bool IsSet() const { return m_set; }
  void Restore() {
    if (!m_set) return;
    m_set = false;
    if (m_hadValue)
      RegSetValueExA(m_key, kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&m_before),
                     sizeof m_before);
    else
      RegDeleteValueA(m_key, kValue);
  }

 private:
  static constexpr const char* kValue = "LogPixels";
  HKEY m_key = nullptr;
  DWORD m_before = 0;
  bool m_hadValue = false;
  bool m_set = false;
};

// The application manifest embedded in an exe (resource 1 of type RT_MANIFEST); empty when none.
std::string EmbeddedManifest(const std::string& exe) {
  std::string manifest;
  HMODULE module = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module == nullptr) return manifest;
  if (HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24))) {
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
    if (bytes != nullptr) manifest.assign(bytes, SizeofResource(module, found));
  }
  FreeLibrary(module);
  return manifest;
}

// The DPI awareness of another process's window, as the system sees it (2: per monitor); -1
// where the system cannot tell.
int WindowDpiAwareness(HWND window) {
  using ContextOfWindow = HANDLE(WINAPI*)(HWND);
  using AwarenessOfContext = int(WINAPI*)(HANDLE);
  HMODULE user32 = GetModuleHandleA("user32.dll");
  auto contextOf = reinterpret_cast<ContextOfWindow>(
      reinterpret_cast<void*>(GetProcAddress(user32, "GetWindowDpiAwarenessContext")));
  auto awarenessOf = reinterpret_cast<AwarenessOfContext>(
      reinterpret_cast<void*>(GetProcAddress(user32, "GetAwarenessFromDpiAwarenessContext")));
  if (contextOf == nullptr || awarenessOf == nullptr) return -1;
  return awarenessOf(contextOf(window));
}

TEST_F(AppLooks, BothProgramsCarryTheManifestAndTheWindowUsesVisualStyles) {
  const char* const parts[] = {
      "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
      "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2, "
      "PerMonitor<",
      "<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm<",
      "level=\"asInvoker\"",
      "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // Windows 7
      "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // Windows 10 and 11
  };
  for (const char* exe : {"morvanta.exe", "morvanta-script.exe"}) {
    SCOPED_TRACE(exe);
    const std::string manifest =
        EmbeddedManifest(driver::WindowsPath(MORVANTA_BIN_DIR) + "\\" + exe);
    for (const char* part : parts) EXPECT_NE(manifest.find(part), std::string::npos) << part;
  }
  ASSERT_NO_FATAL_FAILURE(StartFirst());
  // Only the version 6 button measures itself; the older one leaves the size untouched.
  driver::RemoteMemory memory(m_first->Id());
  ASSERT_TRUE(memory.Valid());
  const SIZE none = {0, 0};
  ASSERT_TRUE(memory.Write(&none, sizeof none));
  std::optional<LRESULT> measured =
      driver::Send(GetDlgItem(m_main, IDC_RUN_ROBOT), BCM_GETIDEALSIZE, 0, memory.At());
  SIZE ideal = {};
  ASSERT_TRUE(memory.Read(&ideal, sizeof ideal));
  EXPECT_EQ(measured, std::optional<LRESULT>(TRUE));
  EXPECT_GT(ideal.cx, 0);
  EXPECT_GT(ideal.cy, 0);
  EXPECT_EQ(WindowDpiAwareness(m_main), 2) << "per-monitor aware";
  Quit();
}

TEST_F(AppLooks, AtOneAndAHalfTimesTheDpiTheLayoutAndBannerGrowWithTheWindow) {
  ASSERT_TRUE(
      m_sandbox.WriteScriptFile("Hello.txt", RobotFile{"Hello", {"MouseMove(640, 480)"}}.Text()));
  ScopedScreenDpi dpi(144);
  ASSERT_TRUE(dpi.IsSet());
  ASSERT_NO_FATAL_FAILURE(StartFirst());
  dpi.Restore();
  RECT client = {};
  GetClientRect(m_main, &client);
  // Room for the layout, 683 by 464 pixels at 96 DPI.
  EXPECT_GE(client.right, 1025);
  EXPECT_GE(client.bottom, 696);
  const POINT origin = ClientOrigin(m_main);
  auto clientRect = [&](int id) {
    RECT rect = {};
    GetWindowRect(GetDlgItem(m_main, id), &rect);
    OffsetRect(&rect, -origin.x, -origin.y);
    return rect;
  };
  const RECT list = clientRect(IDC_ROBOT_LIST);
  EXPECT_EQ(list.right - list.left, 925);
  const int buttons[] = {IDC_RUN_ROBOT,    IDC_SCHEDULE,   IDC_OPTIONS,      IDC_HELP_BUTTON,
                         IDC_RECORD_ROBOT, IDC_EDIT_ROBOT, IDC_REMOVE_ROBOT, IDC_SHARE_ROBOT};
  std::vector<RECT> placed;
  for (int id : buttons) {
    SCOPED_TRACE(id);
    const RECT button = clientRect(id);
    EXPECT_EQ(button.right - button.left, 135);
    EXPECT_EQ(button.bottom - button.top, 39);
    RECT inside = {};
    EXPECT_TRUE(IntersectRect(&inside, &button, &client) && EqualRect(&inside, &button))
        << "outside the window";
    RECT common = {};
    EXPECT_FALSE(IntersectRect(&common, &button, &list)) << "over the list";
    for (const RECT& other : placed)
      EXPECT_FALSE(IntersectRect(&common, &button, &other)) << "over another button";
    placed.push_back(button);
  }
  // The banner's corners, middle and bottom edge, away from the Feedback link, at their scaled
  // places.
  const POINT points[] = {{0, 0}, {2, 3}, {341, 20}, {670, 4}, {100, 41}, {682, 41}, {450, 30}};
  auto allShown = [&] {
    for (const POINT& p : points) {
      if (!ShowsBannerNear({origin.x + p.x * 3 / 2, origin.y + p.y * 3 / 2}, p)) return false;
    }
    return true;
  };
  if (!driver::WaitUntil(allShown)) {
    for (const POINT& p : points) {
      EXPECT_TRUE(ShowsBannerNear({origin.x + p.x * 3 / 2, origin.y + p.y * 3 / 2}, p))
          << p.x << "," << p.y;
    }
  }

  // The editor's input pane (335 by 577 pixels at 96 DPI) and its section arrows grow too, and the
  // editor makes room for the pane.
  driver::ListView robots(GetDlgItem(m_main, IDC_ROBOT_LIST), m_first->Id());
  ASSERT_TRUE(driver::WaitUntil([&] { return robots.RowCount() == 1; }));
  robots.SetState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ASSERT_TRUE(driver::Post(m_main, WM_COMMAND, IDC_EDIT_ROBOT, 0));
  HWND editor = driver::WaitForWindow({"Edit Robot", "#32770", m_first->Id(), true});
  ASSERT_NE(editor, nullptr);
  HWND pane = driver::FindChildByClass(editor, "MorvantaInputPane");
  ASSERT_NE(pane, nullptr);
  RECT paneRect = {}, editorClient = {};
  GetWindowRect(pane, &paneRect);
  MapWindowPoints(nullptr, editor, reinterpret_cast<POINT*>(&paneRect), 2);
  GetClientRect(editor, &editorClient);
  EXPECT_EQ(paneRect.right - paneRect.left, 502);
  EXPECT_EQ(paneRect.bottom - paneRect.top, 866);
  EXPECT_LE(paneRect.bottom, editorClient.bottom) << "the pane is cut off";
  HWND arrow = FindWindowExA(pane, nullptr, nullptr, "Record to Input");
  ASSERT_NE(arrow, nullptr);
  RECT arrowRect = {};
  GetWindowRect(arrow, &arrowRect);
  EXPECT_EQ(arrowRect.right - arrowRect.left, 30);
  EXPECT_EQ(arrowRect.bottom - arrowRect.top, 30);
  ASSERT_TRUE(driver::PressButton(editor, IDCANCEL));
  ASSERT_TRUE(driver::WaitUntil([&] { return !IsWindow(editor); }));
  Quit();
}

TEST_F(AppLooks, ARobotClicksTheSamePixelAtEveryDpi) {
  const RECT place = {200, 200, 600, 500};
  driver::TargetWindow target("Click target", place);
  ASSERT_TRUE(target.IsOpen());
  const POINT at = {place.left + 137, place.top + 151};
  ASSERT_TRUE(m_sandbox.WriteScriptFile(
      "Click here.txt",
      RobotFile{"Click here",
                {"MouseMove(" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")",
                 "MouseClick(\"left\", 1)"}}
          .Text()));
  for (DWORD dpi : {96, 144}) {
    SCOPED_TRACE(dpi);
    ScopedScreenDpi screen(dpi);
    ASSERT_TRUE(screen.IsSet());
    const int clicksBefore = target.Clicks();
    // The target comes to the front first and the pointer waits outside it until the X server has
    // it there: under Wine, an event the target saw before the robot's move may otherwise hand an
    // older pointer place back to the system after it, and the click lands there.
    SetForegroundWindow(target.Handle());
    ASSERT_TRUE(driver::WaitUntil([&] { return GetForegroundWindow() == target.Handle(); }));
    ASSERT_TRUE(driver::ParkPointerSettled());
    driver::Process run = Start("-a \"click here\"");
    ExpectQuitsNormally(run);
    screen.Restore();
    ASSERT_TRUE(driver::WaitUntil([&] { return target.Clicks() == clicksBefore + 1; }));
    const POINT landed = target.LastClick();
    EXPECT_EQ(landed.x, at.x);
    EXPECT_EQ(landed.y, at.y);
  }
}

}  // namespace
