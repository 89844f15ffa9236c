// The window search and the control lookup.
#include "builtins/window_search.h"

#include <cctype>
#include <cstdio>
#include <memory>

#include "engine/builtin_context.h"
#include "base/text_util.h"

namespace {

// The engine's window kept between searches, for the title "last" of advanced mode.
struct WindowSearchState {
  // Each search writes this. A scan leaves it at the last candidate tried, even when nothing
  // matched. A found foreground window or advanced-mode name stores it only when non-zero.
  WindowRef m_current = 0;
  static std::unique_ptr<WindowSearchState> CreateDefault() {
    return std::make_unique<WindowSearchState>();
  }
};

// Title match mode 4 enables "classname=", "handle=" and the names "last" and "active". Mode 2
// matches a substring and mode 3 the whole title. Any other mode matches a prefix.
constexpr int kAdvancedMode = 4;
const std::string kClassPrefix = "classname=";
const std::string kHandlePrefix = "handle=";

// "handle=" accepts the printed form of any width, so a handle written on one system matches
// the same handle however many leading zeros it carries.
bool HandleTextMatches(WindowRef window, const std::string& text) {
  // Two hex digits per byte keeps the shift from overflowing: with an 8-byte WindowRef, up to 16
  // digits. "00001A2B" and "1a2b" both give 0x1A2B.
  if (text.empty() || text.size() > 2 * sizeof(WindowRef)) return false;
  WindowRef value = 0;
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    // For example, 'c' becomes 'C' - 'A' + 10 = 12.
    int digit = std::isdigit(static_cast<unsigned char>(c))
                    ? c - '0'
                    : std::toupper(static_cast<unsigned char>(c)) - 'A' + 10;
    value = value << 4 | static_cast<WindowRef>(digit);
  }
  return value == window;
}

bool TitleMatches(WindowSystem& windows, WindowRef window, const std::string& wanted, int mode) {
  if (mode == kAdvancedMode) {
    // The class name after the prefix must equal the window's class name exactly.
    if (StartsWithNoCase(wanted, kClassPrefix))
      return windows.ClassName(window) == wanted.substr(kClassPrefix.size());
    if (StartsWithNoCase(wanted, kHandlePrefix))
      return HandleTextMatches(window, wanted.substr(kHandlePrefix.size()));
  }
  // An empty wanted title matches every window in the prefix and substring modes, but only
  // untitled windows in mode 3.
  std::string title = windows.WindowText(window, builtins::kTitleChars);
  switch (mode) {
    case 2:
      return title.find(wanted) != std::string::npos;
    case 3:
      return title == wanted;
    default:
      return title.compare(0, wanted.size(), wanted) == 0;
  }
}

// A hung window fails the slow text test at once instead of stalling on every child.
bool TextMatches(WindowSystem& windows, WindowRef window, const std::string& wanted,
                 const EngineOptions& options) {
  if (wanted.empty()) return true;
  // WinTextMatchMode 2 reads each child with WindowText instead of asking it by message, and skips
  // the Responds check.
  bool askEachChild = options.m_winTextMatchMode != 2;
  if (askEachChild && !windows.Responds(window)) return false;
  for (WindowRef child : windows.Descendants(window)) {
    // Hidden children count only with WinDetectHiddenText.
    if (options.m_winDetectHiddenText == 0 && !windows.IsVisible(child)) continue;
    std::string text =
        askEachChild ? windows.MessageText(child, builtins::kTextChars).value_or(std::string())
                     : windows.WindowText(child, builtins::kTextChars);
    if (!text.empty() && text.find(wanted) != std::string::npos) return true;
  }
  return false;
}

// The advanced mode's names for the current and the foreground window; nullopt for others.
std::optional<WindowRef> NamedWindow(WindowSystem& windows, const WindowSearchState& state,
                                     const std::string& title) {
  // An empty title or "last" gives the current window if it still exists, otherwise 0. Because 0
  // comes back in the optional rather than as nullopt, the search ends there without a scan.
  if (title.empty() || EqualsNoCase(title, "last")) {
    return state.m_current != 0 && windows.Exists(state.m_current) ? state.m_current : 0;
  }
  if (EqualsNoCase(title, "active")) return windows.Foreground();
  return std::nullopt;
}

}  // namespace

namespace builtins {

// Returns the first candidate, in the order WindowSystem lists them, whose title and text both
// match; 0 when none does.
WindowRef SearchWindow(BuiltinContext& context, const std::string& title, const std::string& text) {
  WindowSystem& windows = context.Services().Get<WindowSystem>();
  WindowSearchState& state = context.Services().Get<WindowSearchState>();
  const EngineOptions& options = context.Options();
  int mode = options.m_winTitleMatchMode;
  if (mode == kAdvancedMode) {
    if (std::optional<WindowRef> named = NamedWindow(windows, state, title)) {
      if (*named != 0) state.m_current = *named;
      // In advanced mode an empty text is ignored for "last" and "active", and a 0 here ends the
      // search.
      return *named;
    }
  } else if (title.empty() && text.empty()) {
    WindowRef foreground = windows.Foreground();
    if (foreground != 0) state.m_current = foreground;
    return foreground;
  }
  std::vector<WindowRef> candidates =
      options.m_winSearchChildren != 0 ? windows.AllWindows() : windows.TopLevelWindows();
  for (WindowRef window : candidates) {
    state.m_current = window;
    if (TitleMatches(windows, window, title, mode) && TextMatches(windows, window, text, options))
      return window;
  }
  return 0;
}

ControlMatch LookUpControl(BuiltinContext& context, const std::string& title,
                           const std::string& text, const std::string& control) {
  ControlMatch match;
  match.m_window = SearchWindow(context, title, text);
  // With no window or no control name, the control is the window itself, or 0.
  if (match.m_window == 0 || control.empty()) {
    match.m_control = match.m_window;
    return match;
  }
  WindowSystem& windows = context.Services().Get<WindowSystem>();
  std::vector<WindowRef> children = windows.Descendants(match.m_window);
  unsigned instance = 0;
  for (WindowRef child : children) {
    std::string className = windows.ClassName(child);
    // One counter counts every child whose class begins the control name. For example, "Edit2"
    // picks the second child of class Edit when no other class begins "Edit2".
    if (className.empty() || control.compare(0, className.size(), className) != 0) continue;
    if (className + std::to_string(++instance) == control) {
      match.m_control = child;
      return match;
    }
  }
  // If no class and instance matches, the first child whose text equals the control name is taken.
  for (WindowRef child : children) {
    if (windows.WindowText(child, kTitleChars) == control) {
      match.m_control = child;
      return match;
    }
  }
  return match;
}

// The inverse of the class-and-instance lookup: it counts children of the control's class up to
// and including the control. It returns "" when the control is not among the window's descendants.
std::string ClassInstanceName(WindowSystem& windows, WindowRef window, WindowRef control) {
  std::string className = windows.ClassName(control);
  int instance = 0;
  for (WindowRef child : windows.Descendants(window)) {
    if (windows.ClassName(child) == className) ++instance;
    if (child == control) return className + std::to_string(instance);
  }
  return std::string();
}

// Zero-padded uppercase hex at two digits per byte. For example, 0x1A2B with an 8-byte WindowRef
// gives "0000000000001A2B", which HandleTextMatches reads back.
std::string FormatHandle(WindowRef handle) {
  char text[2 * sizeof(WindowRef) + 1];
  std::snprintf(text, sizeof text, "%0*llX", static_cast<int>(2 * sizeof(WindowRef)),
                static_cast<unsigned long long>(handle));
  return text;
}

}  // namespace builtins
