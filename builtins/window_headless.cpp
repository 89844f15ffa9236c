// The window system of native runs, where there is no desktop: no window exists, so every
// search fails and nothing is sent anywhere.
#ifndef _WIN32
#include "builtins/window_services.h"

namespace {

// AttachInput returns one of these, so callers that hold the attachment for a scope always get an
// object and never null.
class NoAttachment : public InputAttachment {};

// Every query answers as if the window were absent: lists are empty, texts are empty or nullopt,
// flags are false and handles are 0. As a result, each window built-in takes its "not found" path.
class HeadlessWindows : public WindowSystem {
 public:
  std::vector<WindowRef> TopLevelWindows() override { return {}; }
  std::vector<WindowRef> AllWindows() override { return {}; }
  std::vector<WindowRef> Descendants(WindowRef) override { return {}; }
  std::string WindowText(WindowRef, size_t) override { return std::string(); }
  std::optional<std::string> MessageText(WindowRef, size_t) override { return std::nullopt; }
  std::string ClassName(WindowRef) override { return std::string(); }
  // With false here, ChildTexts returns an empty string, and TextMatches fails at once unless
  // WinTextMatchMode is 2. With an empty descendant list it fails then as well.
  bool Responds(WindowRef) override { return false; }
  // With false here, "last" in advanced mode resolves to 0, and GoneWithin returns true without
  // sleeping.
  bool Exists(WindowRef) override { return false; }
  bool IsVisible(WindowRef) override { return false; }
  bool IsEnabled(WindowRef) override { return false; }
  bool IsMinimized(WindowRef) override { return false; }
  bool IsMaximized(WindowRef) override { return false; }
  // With 0 here, a search with empty title and text finds nothing, IsActive is false for any
  // window, and WinGetCaretPos sets the error value.
  WindowRef Foreground() override { return 0; }
  WindowRef Parent(WindowRef) override { return 0; }
  int DialogId(WindowRef) override { return 0; }
  // With 0 here, TaskbarCommand posts nothing but still pauses.
  WindowRef Taskbar() override { return 0; }
  bool Rect(WindowRef, ScreenRect&) override { return false; }
  bool ClientSize(WindowRef, int&, int&) override { return false; }
  bool ScreenToClient(WindowRef, int&, int&) override { return false; }
  bool ClientToScreen(WindowRef, int&, int&) override { return false; }
  std::unique_ptr<InputAttachment> AttachInput(WindowRef) override {
    return std::make_unique<NoAttachment>();
  }
  WindowRef Focus() override { return 0; }
  void SetFocus(WindowRef) override {}
  void SetActiveWindow(WindowRef) override {}
  bool Caret(WindowRef, WindowRef&, int&, int&) override { return false; }
  void Activate(WindowRef) override {}
  bool Move(WindowRef, int, int, int, int) override { return false; }
  void Show(WindowRef, int) override {}
  void Enable(WindowRef, bool) override {}
  void SetTopmost(WindowRef, bool) override {}
  bool CloseWithin(WindowRef, int) override { return false; }
  bool TerminateOwner(WindowRef) override { return false; }
  MenuRef MenuBar(WindowRef) override { return 0; }
  // A count of -1 makes FindMenuItem's loop run no times, so it returns -1.
  int MenuItemCount(MenuRef) override { return -1; }
  std::string MenuItemText(MenuRef, int) override { return std::string(); }
  MenuRef SubMenu(MenuRef, int) override { return 0; }
  // -1 is the value MenuCommand and WinMenuSelectItem take as "no command".
  int MenuItemId(MenuRef, int) override { return -1; }
  // nullopt from Send, SendText and ReadText means no answer came back.
  std::optional<intptr_t> Send(WindowRef, unsigned, uintptr_t, intptr_t) override {
    return std::nullopt;
  }
  std::optional<intptr_t> SendText(WindowRef, unsigned, uintptr_t, const std::string&) override {
    return std::nullopt;
  }
  std::optional<intptr_t> ReadText(WindowRef, unsigned, uintptr_t, size_t, std::string&) override {
    return std::nullopt;
  }
  bool Post(WindowRef, unsigned, uintptr_t, intptr_t) override { return false; }
  bool Selection(WindowRef, int&, int&) override { return false; }
  std::optional<std::string> StatusBarPartText(WindowRef, int) override { return std::nullopt; }
};

}  // namespace

// Every build without _WIN32 gets this window system.
std::unique_ptr<WindowSystem> WindowSystem::CreateDefault() {
  return std::make_unique<HeadlessWindows>();
}
#endif
