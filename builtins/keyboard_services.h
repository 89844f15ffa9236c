// KeyboardPort: what the keystroke sender needs of the operating system (layout queries, key
// events, posted key messages, thread attaching, activation). Owned by the engine's service
// registry, created on first use; tests put a recording fake in its place. Engine thread only.
// Its KeyboardLayout part is all the hotkey parser needs: windows that read hotkey strings keep a
// port of their own for their thread's layout.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "builtins/window_services.h"

class KeyboardLayout {
 public:
  virtual ~KeyboardLayout() = default;

  // The virtual key in the low byte and the shift state (1 Shift, 2 Ctrl, 4 Alt) in the next, or
  // -1 when the layout cannot type `ch`.
  virtual int KeyScan(char ch) = 0;
};

class KeyboardPort : public KeyboardLayout {
 public:
  // The layout's scan code of a virtual key.
  virtual int ScanCode(int virtualKey) = 0;
  // The layout's name, eight hexadecimal digits such as "00000409".
  virtual std::string LayoutName() = 0;

  // One system-wide key event.
  virtual void SendKey(int virtualKey, int scanCode, bool up, bool extended) = 0;
  // One key message posted to `target`.
  virtual void PostKey(WindowRef target, unsigned message, int virtualKey, uint32_t lParam) = 0;
  // The toggle state (CapsLock, NumLock, ScrollLock) and whether a key is physically down.
  virtual bool ToggleState(int virtualKey) = 0;
  virtual bool IsDown(int virtualKey) = 0;
  // Clears a key in the thread's keyboard state (targeted sends).
  virtual void ClearKeyState(int virtualKey) = 0;

  // Attaches (or detaches) this thread's input to the foreground window's thread, and with a
  // target also the foreground thread and this thread to the target's thread.
  virtual void AttachInput(WindowRef target, bool attach) = 0;
  virtual WindowRef ParentOf(WindowRef window) = 0;
  virtual bool IsForeground(WindowRef window) = 0;
  virtual void ForceActivate(WindowRef window) = 0;

  static std::unique_ptr<KeyboardPort> CreateDefault();
};

// The key scan of a plain US layout, for ports without a real keyboard layout.
int UsLayoutKeyScan(char ch);

// Brings a window to the foreground even when the system refuses a plain request (Windows
// builds only).
void ForceActivateWindow(WindowRef window);
