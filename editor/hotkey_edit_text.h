// What the hotkey edit shows for a pressed key: the key's name alone in plain mode, and in
// hotkey mode the held modifiers and the key as robots store their start and end keys. Pure
// functions of their arguments; any thread that may use the layout it passes.
#pragma once

#include <string>

class KeyboardLayout;

// The modifiers held while a key goes down; the Windows keys are not considered.
struct HeldModifiers {
  bool m_ctrl = false;
  bool m_shift = false;
  bool m_alt = false;
};

// The text shown: "Ctrl + Alt + K", "Shift + <F5>", "Ctrl + Shift + " while only modifiers are
// held, or "None" for keys that cannot be a robot's hotkey; plain mode gives the key's name ("C"),
// empty for a key without one. In hotkey mode a key the hotkey parser would not register as
// that very key (F13 and above, the number-pad operators, ...) on `layout` also shows "None".
std::string HotkeyEditText(int virtualKey, const HeldModifiers& held, bool hotkeyMode,
                           KeyboardLayout& layout);

// The modifier prefix of a hotkey text, "Ctrl + Shift + Alt + " down to "" for none held.
std::string ModifierPrefix(const HeldModifiers& held);
