// Test support for the window, control and key built-ins: a fake window system whose windows are
// a table (handle, parent, class, text, visibility, answering), which answers messages from a
// table of its own and records what the built-ins did to it.
#pragma once

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "builtins/window_services.h"

// One row of the fake window table. Lookups by handle take the first row whose handle matches.
struct FakeWindow {
  WindowRef m_handle;
  WindowRef m_parent;  // 0: a top-level window
  std::string m_className;
  std::string m_text;  // the text the system keeps
  bool m_visible = true;
  // When false, MessageText, Responds and the message calls give nothing, SetFocus leaves the
  // focus unchanged and CloseWithin returns false. WindowText still returns the kept text.
  bool m_responds = true;
  // What the window answers to WM_GETTEXT when it is not the kept text (controls that draw
  // their own text keep none).
  std::optional<std::string> m_answer = std::nullopt;
};

class FakeWindows : public WindowSystem {
 public:
  // Takes over the table. The foreground window, which IsMaximized also reports as maximised,
  // defaults to none.
  explicit FakeWindows(std::vector<FakeWindow> windows, WindowRef foreground = 0)
      : m_windows(std::move(windows)), m_foreground(foreground) {}

  std::vector<FakeWindow> m_windows;
  WindowRef m_foreground;
  // Answers to Send, SendText and ReadText by message number (0 when absent), and the text
  // ReadText hands back.
  std::map<unsigned, intptr_t> m_answers;
  // ReadText copies this, cut to the caller's capacity, whether or not the window responds.
  std::string m_readText;
  // Changed only by SetFocus on a responding window.
  WindowRef m_focus = 0;
  // Everything done to a window, in order, as short words.
  std::vector<std::string> m_trace;
  // Rises when an attachment from AttachInput is made and falls when it is destroyed, so 0 after a
  // built-in ran shows every attachment was released.
  int m_openAttachments = 0;

  // Joins the events with single spaces, e.g. {"attach 3", "focus 3"} gives "attach 3 focus 3"; an
  // empty trace gives "".
  std::string Trace() const {
    std::string text;
    for (const std::string& event : m_trace) text += (text.empty() ? "" : " ") + event;
    return text;
  }

  // Top-level windows are the rows whose parent is 0. AllWindows and Descendants walk every level
  // below, in Children's order.
  std::vector<WindowRef> TopLevelWindows() override { return Children(0, false); }
  std::vector<WindowRef> AllWindows() override { return Children(0, true); }
  std::vector<WindowRef> Descendants(WindowRef window) override { return Children(window, true); }

  // Returns the kept text cut to maxChars, even for a window that does not respond; an unknown
  // handle gives "".
  std::string WindowText(WindowRef window, size_t maxChars) override {
    const FakeWindow* w = Find(window);
    return w ? w->m_text.substr(0, maxChars) : std::string();
  }
  // The window's own answer wins over the kept text: m_answer "Save" with m_text "" gives "Save".
  // An unresponsive or unknown window gives nullopt.
  std::optional<std::string> MessageText(WindowRef window, size_t maxChars) override {
    const FakeWindow* w = Find(window);
    if (!w || !w->m_responds) return std::nullopt;
    return w->m_answer.value_or(w->m_text).substr(0, maxChars);
  }
  std::string ClassName(WindowRef window) override {
    const FakeWindow* w = Find(window);
    return w ? w->m_className : std::string();
  }
  bool Responds(WindowRef window) override {
    const FakeWindow* w = Find(window);
    return w && w->m_responds;
  }
  bool Exists(WindowRef window) override { return Find(window) != nullptr; }
  bool IsVisible(WindowRef window) override {
    const FakeWindow* w = Find(window);
    return w && w->m_visible;
  }
  // Every window is enabled, the active one is maximised, none is minimised.
  bool IsEnabled(WindowRef window) override { return Exists(window); }
  bool IsMinimized(WindowRef) override { return false; }
  bool IsMaximized(WindowRef window) override { return window == m_foreground; }
  WindowRef Foreground() override { return m_foreground; }
  WindowRef Parent(WindowRef window) override {
    const FakeWindow* w = Find(window);
    return w ? w->m_parent : 0;
  }
  // Derived from the handle alone, for any handle: window 3 has id 1003.
  int DialogId(WindowRef window) override { return static_cast<int>(window) + 1000; }
  WindowRef Taskbar() override { return 0; }

  // Window h covers (10h, 20h) to (10h + 100, 20h + 50); its client area starts 5 in and 25 down.
  bool Rect(WindowRef window, ScreenRect& rect) override {
    int h = static_cast<int>(window);
    rect = {10 * h, 20 * h, 10 * h + 100, 20 * h + 50};
    return Exists(window);
  }
  // Every existing window reports a 90 by 20 client area.
  bool ClientSize(WindowRef window, int& width, int& height) override {
    width = 90;
    height = 20;
    return Exists(window);
  }
  // Window 2's client origin is at screen (25, 65), so (30, 70) becomes (5, 5). ClientToScreen
  // undoes it exactly; neither checks that the window exists.
  bool ScreenToClient(WindowRef window, int& x, int& y) override {
    x -= 10 * static_cast<int>(window) + 5;
    y -= 20 * static_cast<int>(window) + 25;
    return true;
  }
  bool ClientToScreen(WindowRef window, int& x, int& y) override {
    x += 10 * static_cast<int>(window) + 5;
    y += 20 * static_cast<int>(window) + 25;
    return true;
  }

  // Records "attach <window>" and hands back an object whose lifetime is counted in
  // m_openAttachments.
  std::unique_ptr<InputAttachment> AttachInput(WindowRef window) override {
    class Attachment : public InputAttachment {
     public:
      explicit Attachment(FakeWindows& owner) : m_owner(owner) { ++m_owner.m_openAttachments; }
      ~Attachment() override { --m_owner.m_openAttachments; }

     private:
      // A reference, so the attachment must not outlive the FakeWindows that made it.
      FakeWindows& m_owner;
    };
    Record("attach", window);
    return std::make_unique<Attachment>(*this);
  }
  WindowRef Focus() override { return m_focus; }
  // The attempt is recorded even when the window does not respond, so the trace shows tries the
  // focus ignored.
  void SetFocus(WindowRef window) override {
    Record("focus", window);
    if (Responds(window)) m_focus = window;
  }
  void SetActiveWindow(WindowRef window) override { Record("activate", window); }
  // Reports no caret until a test sets m_caretWindow; after that, every query gets that window and
  // the point (3, 4).
  bool Caret(WindowRef, WindowRef& caretWindow, int& x, int& y) override {
    if (m_caretWindow == 0) return false;
    caretWindow = m_caretWindow;
    x = 3;
    y = 4;
    return true;
  }
  WindowRef m_caretWindow = 0;

  void Activate(WindowRef window) override { Record("force", window); }
  bool Move(WindowRef window, int x, int y, int width, int height) override {
    Record("move", window, x, y, width, height);
    return true;
  }
  void Show(WindowRef window, int command) override { Record("show", window, command); }
  void Enable(WindowRef window, bool enable) override {
    Record(enable ? "enable" : "disable", window);
  }
  void SetTopmost(WindowRef window, bool topmost) override {
    Record(topmost ? "topmost" : "notopmost", window);
  }
  // Records the time allowed. The close counts as done only for a responding window.
  bool CloseWithin(WindowRef window, int ms) override {
    Record("close", window, ms);
    return Responds(window);
  }
  bool TerminateOwner(WindowRef window) override {
    Record("terminate", window);
    return true;
  }

  // Menus by number, the bar being 1: items of text and value, the value being the command id,
  // or minus the number of the submenu the item opens.
  std::map<MenuRef, std::vector<std::pair<std::string, int>>> m_menus;
  // Any menu in the table gives every window the bar numbered 1.
  MenuRef MenuBar(WindowRef) override { return m_menus.empty() ? 0 : 1; }
  // -1 marks a menu number with no table entry.
  int MenuItemCount(MenuRef menu) override {
    auto it = m_menus.find(menu);
    return it == m_menus.end() ? -1 : static_cast<int>(it->second.size());
  }
  std::string MenuItemText(MenuRef menu, int position) override {
    return m_menus[menu][static_cast<size_t>(position)].first;
  }
  // An item valued -2 opens menu 2. Items with a non-negative value open none and give 0.
  MenuRef SubMenu(MenuRef menu, int position) override {
    int value = m_menus[menu][static_cast<size_t>(position)].second;
    return value < 0 ? static_cast<MenuRef>(-value) : 0;
  }
  // Items that open a submenu have no command id and give -1.
  int MenuItemId(MenuRef menu, int position) override {
    int value = m_menus[menu][static_cast<size_t>(position)].second;
    return value < 0 ? -1 : value;
  }

  std::optional<intptr_t> Send(WindowRef window, unsigned message, uintptr_t wParam,
                               intptr_t lParam) override {
    RecordMessage("send", window, message, wParam, lParam);
    return Answer(window, message);
  }
  std::optional<intptr_t> SendText(WindowRef window, unsigned message, uintptr_t wParam,
                                   const std::string& text) override {
    RecordMessage("send", window, message, wParam);
    // Adds the sent text to the event just recorded, e.g. "send 5:c,0,'abc'".
    m_trace.back() += ",'" + text + "'";
    return Answer(window, message);
  }
  std::optional<intptr_t> ReadText(WindowRef window, unsigned message, uintptr_t wParam,
                                   size_t capacity, std::string& text) override {
    RecordMessage("read", window, message, wParam, capacity);
    text = m_readText.substr(0, capacity);
    return Answer(window, message);
  }
  // Recorded and reported as posted for every handle, known or not.
  bool Post(WindowRef window, unsigned message, uintptr_t wParam, intptr_t lParam) override {
    RecordMessage("post", window, message, wParam, lParam);
    return true;
  }
  int m_selectionStart = -1, m_selectionEnd = -1;
  // Both ends default to -1, so there is no selection until a test sets m_selectionStart to 0 or
  // more.
  bool Selection(WindowRef, int& start, int& end) override {
    start = m_selectionStart;
    end = m_selectionEnd;
    return start >= 0;
  }
  std::map<int, std::string> m_statusParts;
  // Parts without an entry in m_statusParts give nullopt.
  std::optional<std::string> StatusBarPartText(WindowRef, int part) override {
    auto it = m_statusParts.find(part);
    if (it == m_statusParts.end()) return std::nullopt;
    return it->second;
  }

 private:
  // A linear scan; the pointer stays valid only while m_windows is not resized.
  const FakeWindow* Find(WindowRef window) const {
    for (const FakeWindow& w : m_windows) {
      if (w.m_handle == window) return &w;
    }
    return nullptr;
  }
  // Depth first, each window followed by all of its descendants before its next sibling. With rows
  // 1 (parent 0), 2 (parent 1) and 3 (parent 0), the deep walk from 0 gives 1, 2, 3 and the
  // shallow one gives 1, 3. Parent links must not loop back, or the recursion never ends.
  std::vector<WindowRef> Children(WindowRef parent, bool deep) const {
    std::vector<WindowRef> found;
    for (const FakeWindow& w : m_windows) {
      if (w.m_parent != parent) continue;
      found.push_back(w.m_handle);
      if (!deep) continue;
      std::vector<WindowRef> below = Children(w.m_handle, true);
      found.insert(found.end(), below.begin(), below.end());
    }
    return found;
  }
  // nullopt for an unresponsive or unknown window; otherwise the configured answer, or 0 when the
  // message has none.
  std::optional<intptr_t> Answer(WindowRef window, unsigned message) {
    if (!Responds(window)) return std::nullopt;
    auto it = m_answers.find(message);
    return it == m_answers.end() ? 0 : it->second;
  }
  // "word window,number,..."
  template <class... Numbers>
  void Record(const char* word, WindowRef window, Numbers... numbers) {
    std::string event = std::string(word) + " " + std::to_string(window);
    // The leading 0 keeps the array non-empty when no numbers are passed; the loop starts at 1 to
    // skip it. Record("move", 4, 1, 2, 3, 4) gives "move 4,1,2,3,4".
    const long long values[] = {0, static_cast<long long>(numbers)...};
    for (size_t i = 1; i < sizeof values / sizeof values[0]; ++i)
      event += "," + std::to_string(values[i]);
    m_trace.push_back(event);
  }
  // "word window:message,number,..." with the message number in hexadecimal.
  template <class... Numbers>
  void RecordMessage(const char* word, WindowRef window, unsigned message, Numbers... numbers) {
    char hex[16];
    std::snprintf(hex, sizeof hex, ":%x", message);
    Record(word, window, numbers...);
    std::string& event = m_trace.back();
    // Puts the hex message right after the word, the space and the window's digits.
    // RecordMessage("send", 5, 0x1A, 0, 7) first records "send 5,0,7", then inserts at 6 to give
    // "send 5:1a,0,7".
    event.insert(std::string(word).size() + 1 + std::to_string(window).size(), hex);
  }
};
