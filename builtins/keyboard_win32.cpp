// The Windows keyboard port: keybd_event, posted key messages, thread attaching and forced
// activation.
#include <windows.h>

#include <memory>

#include "builtins/keyboard_services.h"
#include "builtins/thread_attachment_win32.h"

namespace {

HWND AsWindow(WindowRef window) { return reinterpret_cast<HWND>(window); }
WindowRef AsRef(HWND window) { return reinterpret_cast<WindowRef>(window); }

class Win32Keyboard : public KeyboardPort {
 public:
  int KeyScan(char ch) override {
    SHORT scan = VkKeyScanA(ch);
    if ((scan & 0xFF) == 0xFF) return -1;
    return static_cast<unsigned short>(scan);
  }
  int ScanCode(int virtualKey) override {
    return static_cast<int>(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC));
  }
  std::string LayoutName() override {
    char name[KL_NAMELENGTH] = {};
    GetKeyboardLayoutNameA(name);
    return name;
  }
  void SendKey(int virtualKey, int scanCode, bool up, bool extended) override {
    DWORD flags = (extended ? KEYEVENTF_EXTENDEDKEY : 0) | (up ? KEYEVENTF_KEYUP : 0);
    keybd_event(static_cast<BYTE>(virtualKey), static_cast<BYTE>(scanCode), flags, 0);
  }
  void PostKey(WindowRef target, unsigned message, int virtualKey, uint32_t lParam) override {
    PostMessageA(AsWindow(target), message, static_cast<WPARAM>(virtualKey),
                 static_cast<LPARAM>(lParam));
  }
  bool ToggleState(int virtualKey) override { return (GetKeyState(virtualKey) & 1) != 0; }
  bool IsDown(int virtualKey) override {
    return (GetAsyncKeyState(virtualKey) & 0x8000) != 0 || (GetKeyState(virtualKey) & 0x8000) != 0;
  }
  void ClearKeyState(int virtualKey) override {
    BYTE state[256] = {};
    if (!GetKeyboardState(state)) return;
    state[virtualKey & 0xFF] = 0;
    SetKeyboardState(state);
  }
  // Detaching undoes the joins made when attaching, even when the foreground changed meanwhile.
  void AttachInput(WindowRef target, bool attach) override {
    m_attachment.reset();
    if (!attach) return;
    HWND foreground = GetForegroundWindow(), window = AsWindow(target);
    m_attachment = std::make_unique<ThreadAttachment>();
    m_attachment->Join(nullptr, foreground);
    m_attachment->Join(foreground, window);
    m_attachment->Join(nullptr, window);
  }
  WindowRef ParentOf(WindowRef window) override { return AsRef(GetParent(AsWindow(window))); }
  bool IsForeground(WindowRef window) override { return GetForegroundWindow() == AsWindow(window); }
  void ForceActivate(WindowRef window) override { ForceActivateWindow(window); }

 private:
  std::unique_ptr<ThreadAttachment> m_attachment;
};

void PressAltTwice() {
  for (int i = 0; i < 2; ++i) {
    keybd_event(VK_MENU, static_cast<BYTE>(MapVirtualKeyA(VK_MENU, MAPVK_VK_TO_VSC)), 0, 0);
    keybd_event(VK_MENU, static_cast<BYTE>(MapVirtualKeyA(VK_MENU, MAPVK_VK_TO_VSC)),
                KEYEVENTF_KEYUP, 0);
  }
}

}  // namespace

void ForceActivateWindow(WindowRef ref) {
  HWND window = AsWindow(ref);
  HWND foreground = GetForegroundWindow();
  if (foreground == nullptr) foreground = FindWindowA("Shell_TrayWnd", nullptr);
  if (window == foreground) return;
  if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
  if (SetForegroundWindow(window)) return;
  ThreadAttachment attachment;
  attachment.Join(nullptr, foreground);
  attachment.Join(foreground, window);
  attachment.Join(nullptr, window);
  if (!SetForegroundWindow(window)) {
    PressAltTwice();
    SetForegroundWindow(window);
  }
}

std::unique_ptr<KeyboardPort> KeyboardPort::CreateDefault() {
  return std::make_unique<Win32Keyboard>();
}
