// The hotkey edit's text for a pressed key.
#include "editor/hotkey_edit_text.h"

#include <algorithm>
#include <iterator>

#include "builtins/send_keys.h"
#include "robot/key_names.h"
#include "robot/robot_hotkeys.h"

namespace {

constexpr char kNoKey[] = "None";

// Keys that cannot start or end a robot: editing and navigation keys the dialogs need, locks,
// the Windows and application keys, the number-pad digits, media and browser keys, IME and
// OEM-specific codes. Ascending.
constexpr int kNoHotkeyCodes[] = {
    3,   5,   6,   8,   9,   12,  13,  19,  20,  21,  23,  25,  27,  28,  29,  30,  31,  33,
    34,  42,  43,  44,  46,  47,  91,  92,  93,  95,  96,  97,  98,  99,  100, 101, 102, 103,
    104, 105, 144, 146, 147, 148, 149, 150, 166, 167, 168, 169, 170, 171, 172, 173, 174, 175,
    176, 177, 178, 179, 180, 181, 182, 183, 225, 226, 227, 228, 229, 230, 231, 233, 234, 235,
    236, 239, 240, 241, 242, 243, 244, 245, 246, 247, 248, 249, 250, 251, 253, 254};
static_assert(std::size(kNoHotkeyCodes) == 88, "every code hotkey mode shows as None");

constexpr int kShiftKey = 16;
constexpr int kCtrlKey = 17;
constexpr int kAltKey = 18;

bool CannotBeHotkey(int virtualKey) {
  return std::binary_search(std::begin(kNoHotkeyCodes), std::end(kNoHotkeyCodes), virtualKey);
}

// Whether the main window would register `text` as `virtualKey` with the held modifiers.
bool RegistersAs(const std::string& text, int virtualKey, const HeldModifiers& held,
                 KeyboardLayout& layout) {
  const std::string keyString = HotkeyKeyString(text);
  ParsedHotkey parsed;
  return IsWholeKeyString(keyString) && SendKeys::ParseHotkey(keyString, layout, parsed) &&
         (parsed.m_virtualKey & 0xFF) == virtualKey && parsed.m_ctrl == held.m_ctrl &&
         parsed.m_shift == held.m_shift && parsed.m_alt == held.m_alt && !parsed.m_win;
}

}  // namespace

std::string ModifierPrefix(const HeldModifiers& held) {
  std::string prefix;
  if (held.m_ctrl) prefix += "Ctrl + ";
  if (held.m_shift) prefix += "Shift + ";
  if (held.m_alt) prefix += "Alt + ";
  return prefix;
}

std::string HotkeyEditText(int virtualKey, const HeldModifiers& held, bool hotkeyMode,
                           KeyboardLayout& layout) {
  const std::string name = KeyCodeToName(virtualKey);
  if (!hotkeyMode) return name;
  if (CannotBeHotkey(virtualKey)) return kNoKey;
  if (virtualKey == kShiftKey || virtualKey == kCtrlKey || virtualKey == kAltKey)
    return ModifierPrefix(held);
  const std::string text = ModifierPrefix(held) + name;
  if (name.empty()) return text;
  return RegistersAs(text, virtualKey, held, layout) ? text : kNoKey;
}
