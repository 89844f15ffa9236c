// The Windows window system of the window, control and key built-ins: enumeration, texts and
// states, time-limited messages, menus, input attachment, and status-bar texts read through
// memory in the bar's own process.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <memory>

#include "base/wide_text_win32.h"
#include "builtins/keyboard_services.h"
#include "builtins/thread_attachment_win32.h"
#include "builtins/window_messages.h"
#include "builtins/window_services.h"

// These checks tie each portable number in winmsg to its Windows header value, so a mismatch stops
// the build instead of sending the wrong message.
static_assert(winmsg::kSetText == WM_SETTEXT && winmsg::kClose == WM_CLOSE &&
                  winmsg::kCommand == WM_COMMAND,
              "");
static_assert(winmsg::kKeyDown == WM_KEYDOWN && winmsg::kKeyUp == WM_KEYUP, "");
// For each mouse button, both the down message and the up message one number above it are checked,
// so the down value plus one can stand for the up message.
static_assert(winmsg::kLButtonDown == WM_LBUTTONDOWN && winmsg::kLButtonDown + 1 == WM_LBUTTONUP,
              "");
static_assert(winmsg::kRButtonDown == WM_RBUTTONDOWN && winmsg::kRButtonDown + 1 == WM_RBUTTONUP,
              "");
static_assert(winmsg::kMButtonDown == WM_MBUTTONDOWN && winmsg::kMButtonDown + 1 == WM_MBUTTONUP,
              "");
static_assert(winmsg::kEmGetSel == EM_GETSEL && winmsg::kEmGetLineCount == EM_GETLINECOUNT, "");
static_assert(winmsg::kEmLineIndex == EM_LINEINDEX && winmsg::kEmReplaceSel == EM_REPLACESEL, "");
static_assert(winmsg::kEmGetLine == EM_GETLINE && winmsg::kEmLineFromChar == EM_LINEFROMCHAR, "");
static_assert(winmsg::kBmGetCheck == BM_GETCHECK && winmsg::kBstChecked == BST_CHECKED, "");
static_assert(winmsg::kCbAddString == CB_ADDSTRING && winmsg::kCbDeleteString == CB_DELETESTRING,
              "");
static_assert(winmsg::kCbGetCurSel == CB_GETCURSEL && winmsg::kCbGetLbText == CB_GETLBTEXT, "");
static_assert(winmsg::kCbGetLbTextLen == CB_GETLBTEXTLEN &&
                  winmsg::kCbSelectString == CB_SELECTSTRING,
              "");
static_assert(winmsg::kCbSetCurSel == CB_SETCURSEL && winmsg::kCbShowDropDown == CB_SHOWDROPDOWN,
              "");
static_assert(winmsg::kCbFindStringExact == CB_FINDSTRINGEXACT, "");
static_assert(winmsg::kLbAddString == LB_ADDSTRING && winmsg::kLbDeleteString == LB_DELETESTRING,
              "");
static_assert(winmsg::kLbSetCurSel == LB_SETCURSEL && winmsg::kLbGetCurSel == LB_GETCURSEL, "");
static_assert(winmsg::kLbGetText == LB_GETTEXT && winmsg::kLbGetTextLen == LB_GETTEXTLEN, "");
static_assert(winmsg::kLbSelectString == LB_SELECTSTRING &&
                  winmsg::kLbFindStringExact == LB_FINDSTRINGEXACT,
              "");
static_assert(winmsg::kTcmGetCurSel == TCM_GETCURSEL && winmsg::kSbGetParts == SB_GETPARTS, "");
static_assert(winmsg::kMkLButton == MK_LBUTTON && winmsg::kMkRButton == MK_RBUTTON &&
                  winmsg::kMkMButton == MK_MBUTTON,
              "");
static_assert(winmsg::kCbnSelChange == CBN_SELCHANGE && winmsg::kCbnSelEndOk == CBN_SELENDOK, "");
static_assert(winmsg::kLbnSelChange == LBN_SELCHANGE && winmsg::kLbnDblClk == LBN_DBLCLK, "");
static_assert(winmsg::kSwHide == SW_HIDE && winmsg::kSwShowNoActivate == SW_SHOWNOACTIVATE, "");
static_assert(winmsg::kVkLeft == VK_LEFT && winmsg::kVkRight == VK_RIGHT, "");

namespace {

// kAnswerMs is the limit for every timed send in this file. kTerminateWaitMs bounds
// TerminateOwner's wait for the ended process. kFirstReadChars sizes MessageText's first
// WM_GETTEXT read.
constexpr UINT kAnswerMs = 5000;
constexpr DWORD kTerminateWaitMs = 2000;
constexpr size_t kFirstReadChars = 4096;

HWND AsWindow(WindowRef window) { return reinterpret_cast<HWND>(window); }
WindowRef AsRef(HWND window) { return reinterpret_cast<WindowRef>(window); }
HMENU AsMenu(MenuRef menu) { return reinterpret_cast<HMENU>(menu); }

// Deleter for handles from OpenProcess; OpenProcess gives null on failure, and unique_ptr calls no
// deleter for null, so a failed open needs no extra check.
struct HandleCloser {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using OwnedHandle = std::unique_ptr<void, HandleCloser>;

// Memory committed in another process, released when this object dies.
class RemoteBuffer {
 public:
  // VirtualAllocEx gives null on failure, so callers must check Address(), and the destructor
  // frees only a real address. The process handle is not owned and must outlive the buffer.
  // Copying is deleted so the memory is released exactly once.
  RemoteBuffer(HANDLE process, size_t size)
      : m_process(process),
        m_address(
            VirtualAllocEx(process, nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE)) {}
  ~RemoteBuffer() {
    if (m_address) VirtualFreeEx(m_process, m_address, 0, MEM_RELEASE);
  }
  RemoteBuffer(const RemoteBuffer&) = delete;
  RemoteBuffer& operator=(const RemoteBuffer&) = delete;
  void* Address() const { return m_address; }

 private:
  HANDLE m_process;
  void* m_address;
};

// Shared by EnumWindows and EnumChildWindows: `data` is the address of the vector being filled,
// and returning TRUE keeps the enumeration going to the last window.
BOOL CALLBACK CollectWindow(HWND window, LPARAM data) {
  reinterpret_cast<std::vector<WindowRef>*>(data)->push_back(AsRef(window));
  return TRUE;
}

// EnumChildWindows visits every descendant, not only direct children, so Descendants and
// AllWindows return whole subtrees.
std::vector<WindowRef> ChildrenOf(HWND parent) {
  std::vector<WindowRef> windows;
  EnumChildWindows(parent, CollectWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

// SMTO_ABORTIFHUNG returns at once for a thread the system already counts as hung; otherwise the
// wait is at most kAnswerMs. A zero result from SendMessageTimeoutA (timeout or failure) becomes
// an empty optional, while a real answer of 0 comes back as an optional holding 0.
std::optional<intptr_t> SendTimed(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kAnswerMs, &answer))
    return std::nullopt;
  return static_cast<intptr_t>(answer);
}

// WM_GETTEXT into a buffer of `maxChars` characters and the terminating NUL.
std::optional<std::string> ReadWindowText(WindowRef window, size_t maxChars) {
  // One extra character because WM_GETTEXT's wParam counts the terminating NUL. strnlen keeps the
  // length within maxChars even if the window writes no terminator: with maxChars 10 and "Notepad"
  // written, the result has 7 characters.
  std::string text(maxChars + 1, '\0');
  if (!SendTimed(AsWindow(window), WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0])))
    return std::nullopt;
  text.resize(strnlen(text.c_str(), maxChars));
  return text;
}

bool MapPoint(WindowRef window, int& x, int& y, BOOL(WINAPI* map)(HWND, LPPOINT)) {
  POINT point = {x, y};
  if (!map(AsWindow(window), &point)) return false;
  x = point.x;
  y = point.y;
  return true;
}

class Win32Attachment : public InputAttachment {
 public:
  explicit Win32Attachment(HWND window) { m_attachment.Join(nullptr, window); }

 private:
  ThreadAttachment m_attachment;
};

class Win32Windows : public WindowSystem {
 public:
  std::vector<WindowRef> TopLevelWindows() override {
    std::vector<WindowRef> windows;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
  }
  std::vector<WindowRef> AllWindows() override { return ChildrenOf(GetDesktopWindow()); }
  std::vector<WindowRef> Descendants(WindowRef window) override {
    return ChildrenOf(AsWindow(window));
  }

  // nMaxCount includes the NUL, so at most maxChars characters arrive. A return of 0 (empty text
  // or failure) gives an empty string.
  std::string WindowText(WindowRef window, size_t maxChars) override {
    std::string text(maxChars + 1, '\0');
    int length = GetWindowTextA(AsWindow(window), &text[0], static_cast<int>(text.size()));
    text.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return text;
  }
  // One message reads the usual short text; a text that fills that buffer is read again into one
  // sized from the length the window reports. The buffer size goes with the message, so no text
  // overruns it.
  std::optional<std::string> MessageText(WindowRef window, size_t maxChars) override {
    // A text shorter than kFirstReadChars, or a limit at or below it, needs only the first read.
    // Example with maxChars 32767 and a 6000-character title: the first read fills all 4096
    // characters, WM_GETTEXTLENGTH answers 6000, and the second read uses min(max(6000, 4096),
    // 32767) = 6000. The max keeps the second read at least as large as the first if the reported
    // length is smaller.
    std::optional<std::string> text = ReadWindowText(window, std::min(maxChars, kFirstReadChars));
    if (!text || text->size() < kFirstReadChars || maxChars <= kFirstReadChars) return text;
    std::optional<intptr_t> length = SendTimed(AsWindow(window), WM_GETTEXTLENGTH, 0, 0);
    if (!length) return std::nullopt;
    return ReadWindowText(
        window, std::min(std::max(static_cast<size_t>(*length), kFirstReadChars), maxChars));
  }
  std::string ClassName(WindowRef window) override {
    // Zero-filled, so a failed GetClassNameA still yields an empty name.
    char name[257] = {};
    GetClassNameA(AsWindow(window), name, sizeof name);
    return name;
  }
  bool Responds(WindowRef window) override { return WindowResponds(AsWindow(window)); }

  // 0 is tested first because the interface defines it as no window.
  bool Exists(WindowRef window) override { return window != 0 && IsWindow(AsWindow(window)); }
  bool IsVisible(WindowRef window) override { return IsWindowVisible(AsWindow(window)) != 0; }
  bool IsEnabled(WindowRef window) override { return IsWindowEnabled(AsWindow(window)) != 0; }
  bool IsMinimized(WindowRef window) override { return IsIconic(AsWindow(window)) != 0; }
  bool IsMaximized(WindowRef window) override { return IsZoomed(AsWindow(window)) != 0; }
  WindowRef Foreground() override { return AsRef(GetForegroundWindow()); }
  WindowRef Parent(WindowRef window) override { return AsRef(GetParent(AsWindow(window))); }
  int DialogId(WindowRef window) override { return GetDlgCtrlID(AsWindow(window)); }
  // FindWindowA returns null, giving 0, when no top-level window of that class exists.
  WindowRef Taskbar() override { return AsRef(FindWindowA("Shell_TrayWnd", nullptr)); }

  // On failure `rect` is left as it was.
  bool Rect(WindowRef window, ScreenRect& rect) override {
    RECT r;
    if (!GetWindowRect(AsWindow(window), &r)) return false;
    rect = {r.left, r.top, r.right, r.bottom};
    return true;
  }
  bool ClientSize(WindowRef window, int& width, int& height) override {
    RECT r;
    if (!GetClientRect(AsWindow(window), &r)) return false;
    width = r.right - r.left;
    height = r.bottom - r.top;
    return true;
  }
  // MapPoint changes x and y only when the mapping succeeds.
  bool ScreenToClient(WindowRef window, int& x, int& y) override {
    return MapPoint(window, x, y, ::ScreenToClient);
  }
  bool ClientToScreen(WindowRef window, int& x, int& y) override {
    return MapPoint(window, x, y, ::ClientToScreen);
  }

  // make_unique never returns null, which keeps the interface's promise; the attachment itself is
  // made or skipped inside ThreadAttachment::Join.
  std::unique_ptr<InputAttachment> AttachInput(WindowRef window) override {
    return std::make_unique<Win32Attachment>(AsWindow(window));
  }
  WindowRef Focus() override { return AsRef(GetFocus()); }
  void SetFocus(WindowRef window) override { ::SetFocus(AsWindow(window)); }
  void SetActiveWindow(WindowRef window) override { ::SetActiveWindow(AsWindow(window)); }
  // The thread's own record of its caret: no input attachment, so no hung thread can hold it.
  bool Caret(WindowRef window, WindowRef& caretWindow, int& x, int& y) override {
    // GetGUIThreadInfo requires cbSize to be set. rcCaret is in the client coordinates of
    // hwndCaret. An invalid thread id or a thread with no caret gives false.
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(AsWindow(window), nullptr), &info) ||
        !info.hwndCaret)
      return false;
    caretWindow = AsRef(info.hwndCaret);
    x = info.rcCaret.left;
    y = info.rcCaret.top;
    return true;
  }

  void Activate(WindowRef window) override { ForceActivateWindow(window); }
  bool Move(WindowRef window, int x, int y, int width, int height) override {
    return MoveWindow(AsWindow(window), x, y, width, height, TRUE) != 0;
  }
  void Show(WindowRef window, int showCommand) override {
    ShowWindow(AsWindow(window), showCommand);
  }
  void Enable(WindowRef window, bool enable) override {
    EnableWindow(AsWindow(window), enable ? TRUE : FALSE);
  }
  void SetTopmost(WindowRef window, bool topmost) override {
    // SWP_NOMOVE and SWP_NOSIZE make the zero position and size ignored, and SWP_NOACTIVATE
    // changes only the z-order, not the active window.
    SetWindowPos(AsWindow(window), topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  bool CloseWithin(WindowRef window, int ms) override {
    DWORD_PTR answer = 0;
    // The value WM_CLOSE returns is ignored; only whether the window answered within `ms` counts.
    return SendMessageTimeoutA(AsWindow(window), WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG,
                               static_cast<UINT>(ms), &answer) != 0;
  }
  // Never this program itself. The process is given a moment to be gone, so that the next
  // statement no longer finds its windows.
  bool TerminateOwner(WindowRef window) override {
    // processId stays 0 for a window that is not valid. SYNCHRONIZE is requested only so
    // WaitForSingleObject can wait on the handle; the wait's result is not checked, so a slow exit
    // still returns true.
    DWORD processId = 0;
    GetWindowThreadProcessId(AsWindow(window), &processId);
    if (processId == 0 || processId == GetCurrentProcessId()) return false;
    OwnedHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId));
    if (!process || !TerminateProcess(process.get(), 0)) return false;
    WaitForSingleObject(process.get(), kTerminateWaitMs);
    return true;
  }

  MenuRef MenuBar(WindowRef window) override {
    HWND handle = AsWindow(window);
    // GetMenu does not return a menu for a child window, so child styles give 0 up front; IsMenu
    // then rejects any handle that is not a menu.
    if (GetWindowLongPtrA(handle, GWL_STYLE) & WS_CHILD) return 0;
    HMENU menu = GetMenu(handle);
    return menu && IsMenu(menu) ? reinterpret_cast<MenuRef>(menu) : 0;
  }
  // GetMenuItemCount returns -1 on failure, the "cannot be read" case of the interface.
  int MenuItemCount(MenuRef menu) override { return GetMenuItemCount(AsMenu(menu)); }
  std::string MenuItemText(MenuRef menu, int position) override {
    // The first call with no buffer returns the length without the NUL. The second call fills
    // length + 1 characters, and its own return sets the final size in case the item changed in
    // between. Separators and failures give 0 and an empty text.
    int length =
        GetMenuStringA(AsMenu(menu), static_cast<UINT>(position), nullptr, 0, MF_BYPOSITION);
    if (length <= 0) return std::string();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    length = GetMenuStringA(AsMenu(menu), static_cast<UINT>(position), &text[0], length + 1,
                            MF_BYPOSITION);
    text.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return text;
  }
  MenuRef SubMenu(MenuRef menu, int position) override {
    // GetSubMenu gives null, so 0, for an item without a submenu. GetMenuItemID gives (UINT)-1 for
    // an item that opens one, which the int cast turns into -1.
    return reinterpret_cast<MenuRef>(GetSubMenu(AsMenu(menu), position));
  }
  int MenuItemId(MenuRef menu, int position) override {
    return static_cast<int>(GetMenuItemID(AsMenu(menu), position));
  }

  std::optional<intptr_t> Send(WindowRef window, unsigned message, uintptr_t wParam,
                               intptr_t lParam) override {
    return SendTimed(AsWindow(window), message, wParam, lParam);
  }
  std::optional<intptr_t> SendText(WindowRef window, unsigned message, uintptr_t wParam,
                                   const std::string& text) override {
    return SendTimed(AsWindow(window), message, wParam, reinterpret_cast<LPARAM>(text.c_str()));
  }
  // Asked in the wide form and converted here: Wine hands a combo box's item to another
  // process's ANSI request still in the wide form.
  std::optional<intptr_t> ReadText(WindowRef window, unsigned message, uintptr_t wParam,
                                   size_t capacity, std::string& text) override {
    // At least two wide characters, so a capacity of 0 still passes a valid buffer. The first word
    // carries the capacity, capped at 0xFFFF because a WORD holds no more.
    std::wstring buffer(std::max<size_t>(capacity, 1) + 1, L'\0');
    buffer[0] = static_cast<wchar_t>(std::min<size_t>(capacity, 0xFFFF));
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(AsWindow(window), message, wParam,
                             reinterpret_cast<LPARAM>(&buffer[0]), SMTO_ABORTIFHUNG, kAnswerMs,
                             &answer)) {
      return std::nullopt;
    }
    // Only the answered count is converted, clipped to capacity. Example: capacity 10 and answer 5
    // convert 5 characters. Negative answers such as an error code give an empty text, but are
    // still returned as they are.
    auto answered = static_cast<intptr_t>(answer);
    text = AnsiFromWide(buffer.data(),
                        answered > 0 ? std::min(static_cast<size_t>(answered), capacity) : 0);
    return answered;
  }
  bool Post(WindowRef window, unsigned message, uintptr_t wParam, intptr_t lParam) override {
    // A posted message is queued without waiting, so it needs no time limit.
    return PostMessageA(AsWindow(window), message, wParam, lParam) != 0;
  }
  // The answer's words hold positions up to 65535; the pointed-to values hold larger ones too.
  bool Selection(WindowRef edit, int& start, int& end) override {
    // Both values start at MAXDWORD so it shows whether the control wrote them. If either was left
    // untouched, the packed answer is used instead: 0x00050002 gives start 2 and end 5.
    DWORD from = MAXDWORD, to = MAXDWORD;
    std::optional<intptr_t> answer = SendTimed(
        AsWindow(edit), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    if (!answer) return false;
    bool pointed = from != MAXDWORD && to != MAXDWORD;
    start = static_cast<int>(pointed ? from : LOWORD(*answer));
    end = static_cast<int>(pointed ? to : HIWORD(*answer));
    return true;
  }
  // SB_GETTEXT writes into memory of the bar's process; the buffer is sized from the part's
  // text length, and released, like the process handle, on every path.
  std::optional<std::string> StatusBarPartText(WindowRef statusBar, int part) override {
    HWND bar = AsWindow(statusBar);
    std::optional<intptr_t> length =
        SendTimed(bar, SB_GETTEXTLENGTHA, static_cast<WPARAM>(part), 0);
    if (!length) return std::nullopt;
    // The low word of the answer is the text length, and one more byte holds the NUL. Example:
    // answer 12 gives a 13-byte buffer.
    size_t size = static_cast<size_t>(LOWORD(*length)) + 1;
    DWORD processId = 0;
    GetWindowThreadProcessId(bar, &processId);
    // SB_GETTEXTA's pointer must be valid in the bar's process. VM_OPERATION is needed to allocate
    // there, and VM_READ and VM_WRITE to read it back. `process` is declared before `remote`, so
    // the buffer is freed before the handle closes.
    OwnedHandle process(
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId));
    if (!process) return std::nullopt;
    RemoteBuffer remote(process.get(), size);
    if (!remote.Address()) return std::nullopt;
    if (!SendTimed(bar, SB_GETTEXTA, static_cast<WPARAM>(part),
                   reinterpret_cast<LPARAM>(remote.Address()))) {
      return std::nullopt;
    }
    std::string text(size, '\0');
    SIZE_T read = 0;
    if (!ReadProcessMemory(process.get(), remote.Address(), &text[0], size, &read))
      return std::nullopt;
    // The size is bounded by both the bytes actually read and size - 1, so a missing terminator
    // cannot stretch the text.
    text.resize(strnlen(text.c_str(), std::min<size_t>(read, size - 1)));
    return text;
  }
};

}  // namespace

// Each call makes a new, stateless Win32Windows.
std::unique_ptr<WindowSystem> WindowSystem::CreateDefault() {
  return std::make_unique<Win32Windows>();
}
