// End-to-end tests of the editor's image page under Wine: a picture in a window of the test is
// captured on the frozen screen with a drag, its actions inserted and saved with the robot, and
// the robot, run after the picture moved, clicks on it; Escape leaves the page as it was; a name
// already taken is refused; a robot's pictures survive editing, and those no line names go.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "driver/driver.h"
#include "builtins/image_decoder.h"
#include "res/image_page_ids.h"
#include "res/main_dlg_ids.h"
#include "res/mouse_input_page_ids.h"
#include "res/options_dlg_ids.h"
#include "res/robot_edit_dlg_ids.h"
#include "robot/base64.h"
#include "wine/app_fixture.h"

namespace {

constexpr int kPictureWidth = 36;
constexpr int kPictureHeight = 28;
constexpr int kBlock = 4;  // the picture is made of blocks of this many pixels a side
constexpr COLORREF kBackground = RGB(0x80, 0x80, 0x80);
constexpr char kStartKey[] = "Ctrl + Shift + <F6>";

// A colour for each block that no other block and nothing else on the screen has.
COLORREF BlockColour(int x, int y) {
  const int bx = x / kBlock;
  const int by = y / kBlock;
  return RGB(0x10 + bx * 23, 0x20 + by * 29, (bx * 7 + by * 13) * 5 % 256);
}

// A window of the test on its own thread, grey, with the picture as a child window at a place the
// test chooses; it counts the left clicks that land on the picture. It sits below and left of the
// editor: without a window manager, topmost does not keep it above the active editor.
class PictureWindow {
 public:
  PictureWindow() : m_thread([this] { Run(); }) {
    driver::WaitUntil([this] { return m_picture.load() != nullptr; });
  }
  ~PictureWindow() {
    if (m_window.load() != nullptr) PostMessageA(m_window.load(), WM_CLOSE, 0, 0);
    m_thread.join();
  }

  HWND Picture() const { return m_picture.load(); }
  // The picture at a point of the window's client area.
  void MovePicture(int x, int y) {
    SetWindowPos(m_picture.load(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  RECT PictureOnScreen() const {
    RECT rect{};
    GetWindowRect(m_picture.load(), &rect);
    return rect;
  }
  int ClicksOnPicture() const { return s_clicks.load(); }

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcA(window, message, wParam, lParam);
  }

  static LRESULT CALLBACK PictureProcedure(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    if (message == WM_LBUTTONDOWN) ++s_clicks;
    if (message == WM_PAINT) {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      for (int y = 0; y < kPictureHeight; y += kBlock) {
        for (int x = 0; x < kPictureWidth; x += kBlock) {
          HBRUSH brush = CreateSolidBrush(BlockColour(x, y));
          const RECT block{x, y, x + kBlock, y + kBlock};
          FillRect(dc, &block, brush);
          DeleteObject(brush);
        }
      }
      EndPaint(window, &paint);
      return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
  }

  void Run() {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA type{};
    type.lpfnWndProc = WindowProcedure;
    type.hInstance = instance;
    type.lpszClassName = "ImageTestTarget";
    type.hbrBackground = CreateSolidBrush(kBackground);
    RegisterClassA(&type);
    WNDCLASSA picture{};
    picture.lpfnWndProc = PictureProcedure;
    picture.hInstance = instance;
    picture.lpszClassName = "ImageTestPicture";
    RegisterClassA(&picture);
    HWND window = CreateWindowExA(0, "ImageTestTarget", "Image target", WS_POPUP | WS_VISIBLE, 0,
                                  820, 220, 200, nullptr, nullptr, instance, nullptr);
    m_window = window;
    m_picture = CreateWindowExA(0, "ImageTestPicture", "", WS_CHILD | WS_VISIBLE, 40, 50,
                                kPictureWidth, kPictureHeight, window, nullptr, instance, nullptr);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }

  static inline std::atomic<int> s_clicks{0};
  std::atomic<HWND> m_window{nullptr};
  std::atomic<HWND> m_picture{nullptr};
  std::thread m_thread;
};

std::string WindowsOver(const RECT& area) {
  std::string found;
  for (HWND w = GetTopWindow(nullptr); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
    RECT r{};
    GetWindowRect(w, &r);
    RECT both{};
    if (!IsWindowVisible(w) || !IntersectRect(&both, &r, &area)) continue;
    char cls[64] = {};
    GetClassNameA(w, cls, 64);
    found += "\n" + driver::WindowText(w) + " [" + cls + "] " + std::to_string(r.left) + "," +
             std::to_string(r.top) + "," + std::to_string(r.right) + "," +
             std::to_string(r.bottom) +
             ((GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST) ? " topmost" : "");
  }
  return found;
}

// A PNG file's pixels as 0xRRGGBB, rows top to bottom, through the system's decoder; empty when
// the bytes are no picture.
PixelImage Decode(const std::string& png) {
  PixelImage decoded;
  ImageDecoder::CreateDefault()->Decode(png, decoded);
  for (uint32_t& pixel : decoded.m_pixels) pixel &= 0xFFFFFF;
  return decoded;
}

// The lines of a robot file's section that starts with `header`, up to the next section.
std::vector<std::string> SectionLines(const std::string& file, const std::string& header) {
  std::vector<std::string> lines;
  std::size_t at = file.find(header + "\r\n");
  if (at == std::string::npos) return lines;
  for (at += header.size() + 2; at < file.size() && file[at] != '[';) {
    const std::size_t end = file.find("\r\n", at);
    lines.push_back(file.substr(at, end - at));
    at = end == std::string::npos ? file.size() : end + 2;
  }
  return lines;
}

class ImagePage : public AppFixture {
 protected:
  // The editor, with its image section opened by its arrow, as the user opens it.
  void OpenEditor(EditorFor robot = EditorFor::kNewRobot) {
    ASSERT_NO_FATAL_FAILURE(OpenEditorWindow(robot));
    ASSERT_TRUE(driver::WaitUntil([this] {
      m_imagePage = driver::FindDialogHolding(m_editor, IDC_IMAGE_CAPTURE);
      m_mousePage = driver::FindDialogHolding(m_editor, IDC_MOUSE_CLICK_INSERT);
      return m_imagePage && m_mousePage;
    }));
    HWND pane = GetParent(m_imagePage);
    HWND arrow = FindWindowExA(pane, nullptr, "Button", "Image Input");
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(driver::Post(arrow, BM_CLICK, 0, 0));
    ASSERT_TRUE(driver::WaitForShown(m_imagePage, true));
  }

  // Capture, then the drag over `rect` on the frozen screen; the page shows what it took.
  void Capture(const RECT& rect) {
    ASSERT_TRUE(driver::PressButton(m_imagePage, IDC_IMAGE_CAPTURE));
    HWND overlay = driver::WaitForWindow({"", "MorvantaScreenSnip", m_first->Id(), true});
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(driver::IsShown(m_editor));
    ASSERT_TRUE(driver::DragFromTo(rect.left, rect.top, rect.right, rect.bottom));
    ASSERT_TRUE(driver::WaitForShown(m_editor, true));
    const std::string size = std::to_string(rect.right - rect.left) + " x " +
                             std::to_string(rect.bottom - rect.top) + " pixels, at " +
                             std::to_string(rect.left) + ", " + std::to_string(rect.top);
    ASSERT_TRUE(driver::WaitUntil([&] { return Text(IDC_IMAGE_SIZE) == size; }))
        << Text(IDC_IMAGE_SIZE);
  }

  void Insert(HWND page, int button, int added) {
    driver::ListView list(GetDlgItem(m_editor, IDC_EDITOR_ACTION_LIST), m_first->Id());
    const int before = list.RowCount();
    ASSERT_TRUE(driver::PressButton(page, button));
    ASSERT_TRUE(driver::WaitUntil([&] { return list.RowCount() == before + added; }))
        << "button " << button;
  }

  void InsertImageAction(int action, int added = 1) {
    driver::Send(GetDlgItem(m_imagePage, IDC_IMAGE_ACTION), CB_SETCURSEL, action, 0);
    Insert(m_imagePage, IDC_IMAGE_INSERT, added);
  }

  void ExpectInsertRefused(const std::string& message) {
    const std::vector<std::string> before = ListedLines();
    ASSERT_TRUE(driver::PressButton(m_imagePage, IDC_IMAGE_INSERT));
    HWND box = driver::WaitForWindowShowing(m_first->Id(), message);
    ASSERT_NE(box, nullptr) << message;
    ASSERT_TRUE(driver::PressButton(box, IDOK));
    ASSERT_TRUE(driver::WaitUntil([&] { return !IsWindow(box); }));
    EXPECT_TRUE(driver::WaitUntil([&] {
      return driver::FocusedWindow(m_editor) == GetDlgItem(m_imagePage, IDC_IMAGE_NAME);
    }));
    EXPECT_EQ(ListedLines(), before);
  }

  std::vector<std::string> ListedLines() {
    driver::ListView list(GetDlgItem(m_editor, IDC_EDITOR_ACTION_LIST), m_first->Id());
    std::vector<std::string> lines;
    for (int row = 0; row < list.RowCount(); ++row) lines.push_back(list.Text(row, 1));
    return lines;
  }

  void Save(const std::string& name) {
    SetText(m_editor, IDC_EDITOR_NAME, name);
    SetText(m_editor, IDC_EDITOR_START_KEY, kStartKey);
    ASSERT_TRUE(driver::PressButton(m_editor, IDOK));
    ASSERT_TRUE(driver::WaitForShown(m_editor, false));
  }

  static void SetText(HWND dialog, int id, const std::string& text) {
    driver::Send(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  std::string Text(int id) const { return driver::ControlText(m_imagePage, id); }

  HWND m_imagePage = nullptr;
  HWND m_mousePage = nullptr;
};

// The capture, the inserted lines and the saved picture are this page's own work; that the saved
// robot waits for the picture, moves to it and clicks it needs the image actions' translation
// and the runtime's image search.
TEST_F(ImagePage, ACapturedPictureIsSavedWithItsActionsAndTheRobotClicksItWhereverItMoved) {
  PictureWindow target;
  OpenEditor();
  const RECT picture = target.PictureOnScreen();
  const COLORREF corner = BlockColour(0, 0);
  ASSERT_TRUE(driver::WaitUntil([&] {
    return driver::PixelAt(picture.left, picture.top) ==
           static_cast<unsigned>(GetRValue(corner) << 16 | GetGValue(corner) << 8 |
                                 GetBValue(corner));
  })) << std::hex
      << driver::PixelAt(picture.left, picture.top) << WindowsOver(picture);
  Capture(picture);
  EXPECT_EQ(Text(IDC_IMAGE_NAME), "Image1");
  SetText(m_imagePage, IDC_IMAGE_NAME, "target");
  SetText(m_imagePage, IDC_IMAGE_TOLERANCE, "6");
  SetText(m_imagePage, IDC_IMAGE_TIMEOUT, "20");
  InsertImageAction(0);
  InsertImageAction(1);  // the same capture, a second action: no second picture
  Insert(m_mousePage, IDC_MOUSE_CLICK_INSERT, 1);
  ASSERT_EQ(ListedLines(),
            (std::vector<std::string>{"Wait for image \"target\", 20 seconds",
                                      "Move mouse to image \"target\"", "Mouse Left Click"}));
  Save("Find it");

  const std::string file = m_sandbox.ReadScriptFile("Find it.txt");
  const std::vector<std::string> images = SectionLines(file, "[Images]");
  ASSERT_EQ(images.size(), 3u) << file;
  EXPECT_EQ(images[0], "Image=target");
  EXPECT_EQ(images[1], "Tolerance=6");
  ASSERT_EQ(images[2].rfind("Data=", 0), 0u);
  const std::optional<std::string> png = DecodeBase64(images[2].substr(5));
  ASSERT_TRUE(png.has_value());
  const PixelImage decoded = Decode(*png);
  ASSERT_EQ(decoded.m_width, kPictureWidth);
  ASSERT_EQ(decoded.m_height, kPictureHeight);
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      const COLORREF colour = BlockColour(x, y);
      const unsigned expected =
          GetRValue(colour) << 16 | GetGValue(colour) << 8 | GetBValue(colour);
      ASSERT_EQ(decoded.At(x, y), expected) << x << ", " << y;
    }
  }

  // From here on the lines run: after the picture moved, the robot finds it again and clicks it.
  EXPECT_EQ(SectionLines(file, "[Script]").size(), 3u) << file;
  target.MovePicture(150, 140);
  ASSERT_TRUE(driver::WaitUntil([&] { return target.PictureOnScreen().left != picture.left; }));
  driver::Process run = Start("-a \"Find it\"");
  ASSERT_TRUE(run.Valid());
  EXPECT_TRUE(driver::WaitUntil([&] { return target.ClicksOnPicture() == 1; })) << file;
}

// Escape leaves the earlier capture; a second capture may not take a name the robot already uses.
TEST_F(ImagePage, EscapeCancelsTheCaptureAndATakenOrEmptyNameIsRefused) {
  PictureWindow target;
  OpenEditor();
  SetText(m_imagePage, IDC_IMAGE_NAME, "button");
  ExpectInsertRefused("Capture a picture first: press Capture and drag a rectangle around it.");
  ASSERT_TRUE(driver::PressButton(m_imagePage, IDC_IMAGE_CAPTURE));
  HWND overlay = driver::WaitForWindow({"", "MorvantaScreenSnip", m_first->Id(), true});
  ASSERT_NE(overlay, nullptr);
  ASSERT_TRUE(driver::WaitUntil([&] { return GetForegroundWindow() == overlay; }));
  ASSERT_TRUE(driver::PressKey(VK_ESCAPE));
  ASSERT_TRUE(driver::WaitForShown(m_editor, true));
  EXPECT_FALSE(IsWindow(overlay));
  EXPECT_EQ(Text(IDC_IMAGE_SIZE), "No picture captured");

  const RECT picture = target.PictureOnScreen();
  Capture(picture);
  InsertImageAction(2, 3);
  EXPECT_EQ(ListedLines(),
            (std::vector<std::string>{"If image \"Image1\" on screen, Then", "Else", "EndIf"}));
  Capture({picture.left + 4, picture.top + 4, picture.left + 12, picture.top + 10});
  EXPECT_EQ(Text(IDC_IMAGE_NAME), "Image2");
  SetText(m_imagePage, IDC_IMAGE_NAME, "IMAGE1");
  ExpectInsertRefused("The robot already has a picture named \"IMAGE1\". Type another name.");
  SetText(m_imagePage, IDC_IMAGE_NAME, "");
  ExpectInsertRefused("Type a name for the picture.");
}

// Editing and saving keeps the pictures the lines name, byte for byte, and drops the others; a
// robot left without pictures is written as one that never had any.
TEST_F(ImagePage, PicturesSurviveEditAndSaveAndThoseNoLineNamesAreDropped) {
  const std::string kept = "\x89PNG\r\n\x1a\n" + std::string("kept picture \0\xff bytes", 20);
  const std::string gone = "BM" + std::string(20, 'g');
  RobotFile robot = RobotFile{"Pictures", {"Comment: looks for \"KEPT\"", "WAIT(1)"}}.WithKeys(
      kStartKey, "<F11>");
  robot.m_recWinInfo = {"[Images]",
                        "Image=gone",
                        "Tolerance=0",
                        "Data=" + EncodeBase64(gone),
                        "Image=kept",
                        "Tolerance=9",
                        "Data=" + EncodeBase64(kept)};
  ASSERT_TRUE(m_sandbox.WriteScriptFile("Pictures.txt", robot.Text()));
  OpenEditor(EditorFor::kFirstRobot);
  Save("Pictures");
  RobotFile expected = robot;
  expected.m_recWinInfo = {"[Images]", "Image=kept", "Tolerance=9", "Data=" + EncodeBase64(kept)};
  EXPECT_EQ(m_sandbox.ReadScriptFile("Pictures.txt"), expected.Text());

  ASSERT_TRUE(driver::WaitUntil([&] { return driver::IsShown(m_main); }));
  OpenEditor(EditorFor::kFirstRobot);
  driver::ListView list(GetDlgItem(m_editor, IDC_EDITOR_ACTION_LIST), m_first->Id());
  ASSERT_TRUE(list.SetState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED));
  ASSERT_TRUE(driver::PressButton(m_editor, IDC_EDITOR_DELETE));
  HWND question = driver::WaitForWindowShowing(
      m_first->Id(), "Are you sure you want to delete selected robot actions?");
  ASSERT_NE(question, nullptr);
  ASSERT_TRUE(driver::PressButton(question, IDYES));
  ASSERT_TRUE(driver::WaitUntil([&] { return list.RowCount() == 1; }));
  Save("Pictures");
  expected.m_script = {"WAIT(1)"};
  expected.m_recWinInfo.clear();
  EXPECT_EQ(m_sandbox.ReadScriptFile("Pictures.txt"), expected.Text());
}

}  // namespace
