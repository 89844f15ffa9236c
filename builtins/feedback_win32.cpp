// The feedback windows on the desktop: message box, tracking tooltip, tray balloon, and the
// splash and progress windows of the plain window class "PlindaleTaskAutomation v1". Every window
// and GDI object is owned here and released when the engine goes.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <type_traits>

#include "builtins/feedback_services.h"
#include "base/timed_message_box_win32.h"
#include "builtins/feedback_win32.h"

namespace {

// Splash and progress windows share this one class, whose window procedure is DefWindowProcA.
constexpr char kWindowClass[] = "PlindaleTaskAutomation v1";
constexpr int kToolTipMouseOffset = 16;
// The progress window's children, from the client area's right edge and top.
constexpr int kProgressMainFromRight = 281;
// With the 300-pixel progress width these put the main text at x 19 and the sub-text at x 20; the
// wide text boxes are clipped by their parent window.
constexpr int kProgressSubFromRight = 280;
constexpr int kProgressTextWidth = 1280;
constexpr int kProgressBarWidth = 260;
constexpr int kProgressBarHeight = 20;

// These deleters let unique_ptr own window handles and GDI objects, so each one is destroyed when
// its owner resets or goes.
struct WindowDestroyer {
  void operator()(HWND window) const { DestroyWindow(window); }
};
using UniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer>;

struct GdiDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiDeleter>;
using UniqueBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, GdiDeleter>;

HINSTANCE Instance() { return GetModuleHandleA(nullptr); }

bool RegisterWindowClass() {
  // The static initialiser runs the registration once, and its result, failure included, is kept
  // for every later call.
  static const bool kRegistered = [] {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = Instance();
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // COLOR_BTNFACE + 1 is the Win32 way to give a system colour as the class brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kWindowClass;
    // A class already registered under this name also counts as success.
    return RegisterClassA(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }();
  return kRegistered;
}

RECT DesktopArea() {
  // The primary screen's size in pixels, used to centre splash windows.
  return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

RECT WorkArea() {
  RECT area = DesktopArea();
  // The work area leaves out the taskbar; progress windows are centred in it.
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

// A splash or progress window, not yet shown, whose client area has the requested size.
UniqueWindow CreateFeedbackWindow(const std::string& title, const FeedbackPlacement& placement,
                                  const RECT& area) {
  if (!RegisterWindowClass()) return nullptr;
  // Without a caption the window gets a thin border; unless enabled it is created disabled and
  // takes no mouse or keyboard input.
  DWORD style = WS_POPUP | (placement.m_caption ? WS_CAPTION : WS_BORDER) |
                (placement.m_enabled ? 0 : WS_DISABLED);
  DWORD exStyle = placement.m_topmost ? WS_EX_TOPMOST : 0;
  RECT frame{0, 0, placement.m_clientWidth, placement.m_clientHeight};
  // The frame is grown from the client size, so the client area, not the whole window, gets the
  // requested size.
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  int width = frame.right - frame.left;
  int height = frame.bottom - frame.top;
  // A missing coordinate centres the frame: in a 1920-wide area a 506-wide frame gets x = (1920 -
  // 506) / 2 = 707.
  int x = placement.m_x.value_or(area.left + (area.right - area.left - width) / 2);
  int y = placement.m_y.value_or(area.top + (area.bottom - area.top - height) / 2);
  return UniqueWindow(CreateWindowExA(exStyle, kWindowClass, title.c_str(), style, x, y, width,
                                      height, nullptr, nullptr, Instance(), nullptr));
}

HWND CreateChild(HWND parent, const char* className, DWORD style, int x, int y, int width,
                 int height, DWORD exStyle = 0) {
  // Children are always created visible, so they show as soon as their parent does.
  return CreateWindowExA(exStyle, className, "", WS_CHILD | WS_VISIBLE | style, x, y, width, height,
                         parent, nullptr, Instance(), nullptr);
}

HWND CreateText(HWND parent, DWORD style, int x, int y, int width, int height,
                const std::string& text, HFONT font) {
  // SS_NOPREFIX shows an ampersand as itself rather than as an underline marker.
  HWND child = CreateChild(parent, "STATIC", SS_NOPREFIX | style, x, y, width, height);
  if (!child) return nullptr;
  // The font is set before the text, without a redraw, because the parent is not shown yet in
  // these uses.
  SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  SetWindowTextA(child, text.c_str());
  return child;
}

HFONT GuiFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

UniqueFont CreatePointFont(const std::string& face, int points, int weight) {
  LOGFONTA font{};
  // The font starts from the default GUI font's description, so its face and other fields stay
  // unless they are replaced below.
  GetObjectA(GuiFont(), sizeof(font), &font);
  HDC screen = GetDC(nullptr);
  // Points become a negative pixel height for the character: 12 points at 96 dots per inch give
  // -MulDiv(12, 96, 72) = -16.
  font.lfHeight = -MulDiv(points, GetDeviceCaps(screen, LOGPIXELSY), 72);
  ReleaseDC(nullptr, screen);
  font.lfWidth = 0;
  font.lfWeight = weight;
  // lstrcpynA keeps at most LF_FACESIZE - 1 characters and a terminator.
  if (!face.empty()) lstrcpynA(font.lfFaceName, face.c_str(), LF_FACESIZE);
  return UniqueFont(CreateFontIndirectA(&font));
}

DWORD AlignStyle(TextAlign align) {
  switch (align) {
    case TextAlign::kLeft:
      return SS_LEFT;
    case TextAlign::kRight:
      return SS_RIGHT;
    case TextAlign::kCentre:
      break;
  }
  return SS_CENTER;
}

template <size_t N>
void CopyText(char (&destination)[N], const std::string& text) {
  // The text is cut to N - 1 characters, so the fixed buffer always ends with a terminator.
  lstrcpynA(destination, text.c_str(), static_cast<int>(N));
}

class Win32Feedback : public FeedbackUi {
 public:
  Win32Feedback() {
    // The common-control classes, the tooltip and the progress bar among them, are registered
    // before any of them is created.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
  }

  int ShowMessageBox(int flags, const std::string& title, const std::string& text,
                     int timeoutMs) override {
    return TimedMessageBox(flags, title, text, timeoutMs);
  }

  void ToolTip(const std::string& text, std::optional<int> x, std::optional<int> y) override {
    TTTOOLINFOA tool = ToolInfo(text);
    // The tooltip window is made on first use; if that fails, the call does nothing.
    if (!m_toolTip && !CreateToolTip(tool)) return;
    // Later calls only replace the tool's text; the tool itself is added once, in CreateToolTip.
    SendMessageA(m_toolTip.get(), TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
    POINT mouse{};
    GetCursorPos(&mouse);
    // A missing coordinate follows the mouse, offset by 16 pixels.
    int left = x.value_or(mouse.x + kToolTipMouseOffset);
    int top = y.value_or(mouse.y + kToolTipMouseOffset);
    SendMessageA(m_toolTip.get(), TTM_TRACKPOSITION, 0, MAKELPARAM(left, top));
    // Empty text deactivates tracking, which hides the tooltip.
    SendMessageA(m_toolTip.get(), TTM_TRACKACTIVATE, text.empty() ? FALSE : TRUE,
                 reinterpret_cast<LPARAM>(&tool));
  }

  void TrayTip(const std::string& title, const std::string& text, int timeoutMs,
               int iconFlags) override {
    NOTIFYICONDATAA icon{};
    icon.cbSize = sizeof(icon);
    // No window handle is set, so the modify targets an icon with id 1 and no owner.
    icon.uID = 1;
    icon.uFlags = NIF_INFO;
    CopyText(icon.szInfoTitle, title);
    CopyText(icon.szInfo, text);
    // A negative timeout becomes 0.
    icon.uTimeout = static_cast<UINT>(std::max(0, timeoutMs));
    icon.dwInfoFlags = static_cast<DWORD>(iconFlags);
    Shell_NotifyIconA(NIM_MODIFY, &icon);  // the engine has no icon of its own: nothing shows
  }

  void ShowSplashText(const SplashTextRequest& request) override {
    // The old splash, with its font and bitmap, goes first, so the new one replaces it.
    CloseSplash();
    UniqueWindow window = CreateFeedbackWindow(request.m_title, request.m_placement, DesktopArea());
    if (!window) return;
    // When this font cannot be made, the text uses the stock GUI font instead.
    m_splashFont = CreatePointFont(request.m_fontName, request.m_fontPoints, request.m_fontWeight);
    const FeedbackPlacement& size = request.m_placement;
    if (!CreateText(window.get(), AlignStyle(request.m_align), 0, 0, size.m_clientWidth,
                    size.m_clientHeight, request.m_text,
                    m_splashFont ? m_splashFont.get() : GuiFont())) {
      // On failure the new window is destroyed as it leaves scope, and no splash remains.
      return;
    }
    // The window is kept and shown only once its text child exists; SW_SHOWNOACTIVATE leaves the
    // focus where it was.
    m_splash = std::move(window);
    ShowWindow(m_splash.get(), SW_SHOWNOACTIVATE);
  }

  bool ShowSplashPicture(const SplashPictureRequest& request) override {
    CloseSplash();
    const FeedbackPlacement& size = request.m_placement;
    // The decoder is given the client size; a null bitmap means the bytes could not be decoded,
    // which is the only false result.
    UniqueBitmap bitmap(
        feedback::DecodePicture(request.m_pictureBytes, size.m_clientWidth, size.m_clientHeight));
    if (!bitmap) return false;
    UniqueWindow window = CreateFeedbackWindow(request.m_title, size, DesktopArea());
    if (!window) return true;  // decoded, but no window could be made: nothing shows
    HWND picture = CreateChild(window.get(), "STATIC", SS_BITMAP, 0, 0, size.m_clientWidth,
                               size.m_clientHeight);
    if (!picture) return true;
    // A static control does not delete a bitmap set with STM_SETIMAGE, so m_splashBitmap keeps it
    // alive until CloseSplash.
    SendMessageA(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap.get()));
    m_splashBitmap = std::move(bitmap);
    m_splash = std::move(window);
    ShowWindow(m_splash.get(), SW_SHOWNOACTIVATE);
    return true;
  }

  void CloseSplash() override {
    // The window goes before the font and bitmap it uses.
    m_splash.reset();
    m_splashFont.reset();
    m_splashBitmap.reset();
  }

  void ShowProgress(const ProgressRequest& request) override {
    CloseProgress();
    // Unlike splash windows, progress windows are placed in the work area.
    UniqueWindow window = CreateFeedbackWindow(request.m_title, request.m_placement, WorkArea());
    if (!window) return;
    m_progressFont = CreatePointFont("", 10, FW_SEMIBOLD);
    // If any child is missing, the new window is destroyed on return and HasProgress stays false.
    if (!CreateProgressChildren(window.get(), request)) return;
    m_progress = std::move(window);
    ShowWindow(m_progress.get(), SW_SHOWNOACTIVATE);
  }

  // ProgressSet calls the setters below only when this is true.
  bool HasProgress() const override { return m_progress != nullptr; }
  void SetProgressPercent(int percent) override {
    SendMessageA(m_progressBar, PBM_SETPOS, percent, 0);
  }
  void SetProgressMainText(const std::string& text) override {
    SetWindowTextA(m_progressMain, text.c_str());
  }
  void SetProgressSubText(const std::string& text) override {
    SetWindowTextA(m_progressSub, text.c_str());
  }

  void CloseProgress() override {
    m_progress.reset();
    m_progressFont.reset();
    // The children are destroyed with their parent window, so only their handles are cleared here.
    m_progressMain = m_progressBar = m_progressSub = nullptr;
  }

 private:
  static TTTOOLINFOA ToolInfo(const std::string& text) {
    TTTOOLINFOA tool{};
    // The V2 size and the tracking and absolute flags let TTM_TRACKPOSITION place the tip anywhere
    // on the screen.
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    // The text pointer is borrowed from the caller's string, which outlives the messages sent with
    // it in ToolTip.
    tool.lpszText = const_cast<char*>(text.c_str());
    return tool;
  }

  bool CreateToolTip(TTTOOLINFOA& tool) {
    m_toolTip.reset(CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                                    WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                    Instance(), nullptr));
    if (!m_toolTip) return false;
    SendMessageA(m_toolTip.get(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    // A maximum width equal to the screen's turns on line breaks for multi-line text.
    SendMessageA(m_toolTip.get(), TTM_SETMAXTIPWIDTH, 0, GetSystemMetrics(SM_CXSCREEN));
    return true;
  }

  bool CreateProgressChildren(HWND window, const ProgressRequest& request) {
    int width = request.m_placement.m_clientWidth;
    m_progressMain =
        CreateText(window, SS_LEFT, width - kProgressMainFromRight, 4, kProgressTextWidth, 24,
                   request.m_mainText, m_progressFont ? m_progressFont.get() : GuiFont());
    m_progressBar =
        CreateChild(window, PROGRESS_CLASSA, PBS_SMOOTH, (width - kProgressBarWidth) / 2, 30,
                    kProgressBarWidth, kProgressBarHeight, WS_EX_CLIENTEDGE);
    m_progressSub = CreateText(window, SS_LEFT, width - kProgressSubFromRight, 55,
                               kProgressTextWidth, 50, request.m_subText, GuiFont());
    // Children made before a failure stay under the window and are destroyed with it.
    if (!m_progressMain || !m_progressBar || !m_progressSub) return false;
    // The bar's range of 0 to 100 matches the percents ProgressSet passes on.
    SendMessageA(m_progressBar, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
    SendMessageA(m_progressBar, PBM_SETSTEP, 1, 0);
    return true;
  }

  // Fonts and bitmaps are declared before the windows that use them, so they outlive them.
  UniqueFont m_splashFont;
  UniqueBitmap m_splashBitmap;
  UniqueFont m_progressFont;
  UniqueWindow m_toolTip;
  UniqueWindow m_splash;
  UniqueWindow m_progress;
  HWND m_progressMain = nullptr;  // children of m_progress
  HWND m_progressBar = nullptr;
  HWND m_progressSub = nullptr;
};

}  // namespace

// On this platform the desktop implementation is the default FeedbackUi.
std::unique_ptr<FeedbackUi> FeedbackUi::CreateDefault() {
  return std::make_unique<Win32Feedback>();
}
