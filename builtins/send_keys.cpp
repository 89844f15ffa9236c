// SendKeys: the key-string walk, brace groups, modifiers, accents and key events.
#include "builtins/send_keys.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "builtins/send_key_table.h"
#include "base/text_util.h"

namespace {

constexpr int kVkReturn = 0x0D, kVkShift = 0x10, kVkControl = 0x11, kVkMenu = 0x12,
              kVkCapital = 0x14;
constexpr int kVkLWin = 0x5B, kVkRWin = 0x5C, kVkNumpad0 = 0x60, kVkNumLock = 0x90,
              kVkScroll = 0x91;
// The four messages KeyEvent posts to a target window. The system forms are chosen when Alt is a
// one-shot and Ctrl is not.
constexpr unsigned kWmKeyDown = 0x100, kWmKeyUp = 0x101, kWmSysKeyDown = 0x104, kWmSysKeyUp = 0x105;

// Indexed by SendKeys' Modifier order: Ctrl, Alt, Shift, Win.
constexpr int kModifierKeys[] = {kVkControl, kVkMenu, kVkShift, kVkLWin};
// Indexed by SendKeys' Held order: Ctrl, Alt, Shift, LWin, RWin.
constexpr int kHeldKeys[] = {kVkControl, kVkMenu, kVkShift, kVkLWin, kVkRWin};

// KeyEvent sends these keys through SendKey even when a target window is set; it never posts them.
bool IsToggleKey(int virtualKey) {
  return virtualKey == kVkCapital || virtualKey == kVkNumLock || virtualKey == kVkScroll;
}

// Lowers each byte with std::tolower. BraceGroup uses it to match mode words in any letter case.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// One send: sets the target, attaches input queues and stores CapsLock, and undoes all of it
// (and any one-shot modifier state) however the send ends.
class SendKeys::SendScope {
 public:
  // The target is stored first, because the methods run during the send read m_target. Input
  // queues are attached when a target is given or attach mode is on, even with a target of 0.
  // CapsLock is forced off with its old state saved, but only when m_storeCapsLock is set.
  SendScope(SendKeys& keys, WindowRef target) : m_keys(keys) {
    m_keys.m_target = target;
    m_attached = target != 0 || m_keys.m_settings.m_attachMode;
    if (m_attached) m_keys.m_port.AttachInput(target, true);
    if (m_keys.m_settings.m_storeCapsLock) m_capsLock = m_keys.SetToggle(kVkCapital, false);
  }
  // Undoes the constructor in reverse and runs however Walk ends. One-shots are cleared, CapsLock
  // is restored, the same target is detached, and then the target is reset to 0. Held modifiers
  // and tracked down keys are not released here; ReleaseAll does that.
  ~SendScope() {
    m_keys.ClearOneShots();
    if (m_keys.m_settings.m_storeCapsLock) m_keys.SetToggle(kVkCapital, m_capsLock);
    if (m_attached) m_keys.m_port.AttachInput(m_keys.m_target, false);
    m_keys.m_target = 0;
  }
  SendScope(const SendScope&) = delete;
  SendScope& operator=(const SendScope&) = delete;

 private:
  SendKeys& m_keys;
  bool m_attached = false;
  bool m_capsLock = false;
};

// The one-shot modifiers around typed keys: pressed Win, Shift, Ctrl, Alt and released in the
// reverse order, also when the typing in between is cut short.
class SendKeys::ModifierPresses {
 public:
  // Presses only the modifiers flagged as one-shot, in the order Win, Shift, Ctrl, Alt, then waits
  // one key-down delay. For example, "^+a" gives Shift down, Ctrl down, a, Ctrl up, Shift up.
  // Presses go through SendKey, even with a target, and are tracked in m_down for ReleaseAll. The
  // flags are read again on release, so they must not change while this object lives.
  explicit ModifierPresses(SendKeys& keys) : m_keys(keys) {
    for (Modifier modifier : {kWin, kShift, kCtrl, kAlt}) Press(modifier, false);
    m_keys.Pause(m_keys.m_settings.m_keyDownDelay);
  }
  ~ModifierPresses() {
    for (Modifier modifier : {kAlt, kCtrl, kShift, kWin}) Press(modifier, true);
    m_keys.Pause(m_keys.m_settings.m_keyDelay);
  }
  ModifierPresses(const ModifierPresses&) = delete;
  ModifierPresses& operator=(const ModifierPresses&) = delete;

 private:
  void Press(Modifier modifier, bool up) {
    if (!m_keys.m_oneShot[modifier]) return;
    int virtualKey = kModifierKeys[modifier];
    m_keys.m_port.SendKey(virtualKey, m_keys.m_modifierScans[modifier], up, false);
    if (up) {
      m_keys.m_down.erase(virtualKey);
    } else {
      m_keys.m_down.insert(virtualKey);
    }
  }
  SendKeys& m_keys;
};

// Modifier scan codes are looked up once here. A dead key is kept only when its table entry is not
// blank, the layout name does not end in "09", the layout can type it, and it is not index 4 on a
// layout ending in "07". A layout name shorter than two characters matches neither ending. A blank
// entry makes TypeAccented type only the base letter.
SendKeys::SendKeys(KeyboardPort& port, InputClock& clock) : m_port(port), m_clock(clock) {
  for (int modifier = 0; modifier < kModifierCount; ++modifier) {
    m_modifierScans[modifier] = m_port.ScanCode(kModifierKeys[modifier]);
  }
  std::string layout = m_port.LayoutName();
  std::string country = layout.size() >= 2 ? layout.substr(layout.size() - 2) : std::string();
  for (int i = 0; i < 8; ++i) {
    char dead = sendkeys::kDeadKeys[i];
    bool unavailable =
        dead == ' ' || country == "09" || m_port.KeyScan(dead) == -1 || (country == "07" && i == 4);
    m_deadKeys[i] = unavailable ? ' ' : dead;
  }
}

void SendKeys::Send(const std::string& keys, WindowRef target) {
  SendScope scope(*this, target);
  Walk(keys);
}

// Every character is typed literally, including '!', '+', '^', '#' and '{'. The one-shots a
// character's layout shift bits set are cleared before the next character.
void SendKeys::SendRaw(const std::string& keys, WindowRef target) {
  SendScope scope(*this, target);
  for (char ch : keys) {
    TypeChar(ch, 1);
    ClearOneShots();
  }
}

// The prefixes '!', '+', '^' and '#' set one-shots and skip the clear, so consecutive prefixes add
// up and apply to the next character or brace group. For example, "+{TAB 3}" presses Tab three
// times inside one Shift press. A '{' with no later '}' is typed as itself. "{}}" finds the first
// '}', passes an empty group that does nothing, and then types the second '}'.
void SendKeys::Walk(const std::string& keys) {
  size_t i = 0;
  while (i < keys.size()) {
    char ch = keys[i];
    Modifier modifier = ch == '!'   ? kAlt
                        : ch == '+' ? kShift
                        : ch == '^' ? kCtrl
                        : ch == '#' ? kWin
                                    : kModifierCount;
    if (modifier != kModifierCount) {
      m_oneShot[modifier] = true;
      ++i;
      continue;
    }
    size_t close = ch == '{' ? keys.find('}', i + 1) : std::string::npos;
    if (close == std::string::npos) {
      TypeChar(ch, 1);
      ++i;
    } else {
      BraceGroup(keys.substr(i + 1, close - i - 1));
      i = close + 1;
    }
    ClearOneShots();
  }
}

void SendKeys::BraceGroup(const std::string& text) {
  // The name runs up to the first space, and the parameter starts after the following spaces and
  // tabs. A mode word in any case selects up, down, on or off. Any other parameter is read as a
  // count, at least 1, so "TAB", "TAB 0" and "TAB x" all press once and "ENTER 5" presses five
  // times. An unknown name acts on its first character only, so "{abc}" types 'a'. Special rows
  // get the raw parameter, which ASC needs for its digits.
  if (text.empty()) return;
  size_t blank = text.find(' ');
  std::string name = text.substr(0, blank);
  std::string parameter;
  if (blank != std::string::npos) {
    size_t start = text.find_first_not_of(" \t", blank);
    if (start != std::string::npos) parameter = text.substr(start);
  }
  std::string mode = Lower(parameter);
  int count = 1;
  if (mode != "up" && mode != "down" && mode != "on" && mode != "off") {
    mode.clear();
    count = std::max(1L, std::strtol(parameter.c_str(), nullptr, 10));
  }
  const sendkeys::BraceName* entry = sendkeys::FindBraceName(name);
  if (!entry) {
    UnknownName(name.empty() ? text[0] : name[0], mode, count);
  } else if (entry->m_special == sendkeys::Special::kNone) {
    OrdinaryKey(entry->m_virtualKey, mode, count);
  } else {
    SpecialKey(static_cast<int>(entry->m_special), mode, parameter);
  }
}

// Down and up send a single event. On and off press the key only when the toggle state differs.
// Anything else types the key `count` times with the current one-shots.
void SendKeys::OrdinaryKey(int virtualKey, const std::string& mode, int count) {
  if (mode == "down") {
    KeyDown(virtualKey, false);
  } else if (mode == "up") {
    KeyUp(virtualKey, false);
  } else if (mode == "on" || mode == "off") {
    SetToggle(virtualKey, mode == "on");
  } else {
    TypeVirtualKey(virtualKey, 0, count);
  }
}

void SendKeys::UnknownName(char ch, const std::string& mode, int count) {
  // Down and up send an event for the low byte of KeyScan, ignoring its shift bits; a character
  // the layout cannot map is ignored. Otherwise the character is typed `count` times and falls
  // through to the accent table when needed.
  if (mode == "down" || mode == "up") {
    int scan = m_port.KeyScan(ch);
    if (scan != -1) KeyEvent(scan & 0xFF, false, mode == "up");
  } else {
    TypeChar(ch, count);
  }
}

void SendKeys::SpecialKey(int special, const std::string& mode, const std::string& parameter) {
  using sendkeys::Special;
  // Each DOWN/UP name holds or releases one modifier until its match or ReleaseAll. ASC types the
  // parameter's digits on the keypad. NUMPADENTER's plain press sends Return with the extended
  // mark.
  switch (static_cast<Special>(special)) {
    case Special::kCtrlDown:
      HoldModifier(kHeldCtrl, true);
      break;
    case Special::kCtrlUp:
      HoldModifier(kHeldCtrl, false);
      break;
    case Special::kAltDown:
      HoldModifier(kHeldAlt, true);
      break;
    case Special::kAltUp:
      HoldModifier(kHeldAlt, false);
      break;
    case Special::kShiftDown:
      HoldModifier(kHeldShift, true);
      break;
    case Special::kShiftUp:
      HoldModifier(kHeldShift, false);
      break;
    case Special::kLWinDown:
      HoldModifier(kHeldLWin, true);
      break;
    case Special::kLWinUp:
      HoldModifier(kHeldLWin, false);
      break;
    case Special::kRWinDown:
      HoldModifier(kHeldRWin, true);
      break;
    case Special::kRWinUp:
      HoldModifier(kHeldRWin, false);
      break;
    case Special::kAsc:
      TypeByCode(parameter);
      break;
    case Special::kNumpadEnter:
      if (mode == "down" || mode == "up") {
        KeyEvent(kVkReturn, false, mode == "up");
      } else {
        PressKey(kVkReturn, true);
      }
      break;
    case Special::kAlt:
      // Does nothing while Alt is held. The Alt one-shot makes KeyEvent post a system message when
      // a target is set, and Walk clears it after the group.
      if (m_held[kHeldAlt]) break;
      m_oneShot[kAlt] = true;
      if (mode == "down" || mode == "up") {
        KeyEvent(kVkMenu, false, mode == "up");
      } else {
        PressKey(kVkMenu, false);
      }
      break;
    case Special::kNone:
      break;
  }
}

void SendKeys::HoldModifier(Held held, bool down) {
  // Asking for the state a modifier already has sends nothing, so no event is doubled. Held state
  // lasts across characters, and TypeVirtualKey cancels the matching one-shot so the key is not
  // pressed twice. The Alt one-shot set here is cleared by Walk after the group.
  if (m_held[held] == down) return;
  m_held[held] = down;
  // Posted Alt events go out as system keys.
  if (held == kHeldAlt) m_oneShot[kAlt] = true;
  KeyEvent(kHeldKeys[held], false, !down);
}

void SendKeys::TypeChar(char ch, int count) {
  // KeyScan packs the virtual key in the low byte and shift bits above it: 0x100 Shift, 0x200
  // Ctrl, 0x400 Alt. -1 sends the character to the accent path. For example, 0x141 gives key 0x41
  // with shift state 1, which sets the Shift one-shot.
  int scan = m_port.KeyScan(ch);
  if (scan == -1) {
    TypeAccented(static_cast<unsigned char>(ch), count);
    return;
  }
  TypeVirtualKey(scan & 0xFF, (scan >> 8) & 0x07, count);
}

void SendKeys::TypeVirtualKey(int virtualKey, int shiftState, int count) {
  // The layout's shift bits add to the one-shots, then held modifiers cancel the matching ones,
  // since those keys are already down. Physical modifiers are lifted before ModifierPresses
  // presses the one-shots. All `count` presses share one modifier press, released when the loop
  // ends.
  if (shiftState & 1) m_oneShot[kShift] = true;
  if (shiftState & 2) m_oneShot[kCtrl] = true;
  if (shiftState & 4) m_oneShot[kAlt] = true;
  if (m_held[kHeldCtrl]) m_oneShot[kCtrl] = false;
  if (m_held[kHeldAlt]) m_oneShot[kAlt] = false;
  if (m_held[kHeldShift]) m_oneShot[kShift] = false;
  if (WinHeld()) m_oneShot[kWin] = false;
  LiftPhysicalModifiers();
  ModifierPresses presses(*this);
  for (int i = 0; i < count; ++i) PressKey(virtualKey, false);
}

// Characters below 0x80 that the layout cannot type have no accent entry and are dropped.
void SendKeys::TypeAccented(unsigned char ch, int count) {
  // A compose types the dead key, when the constructor kept it, then the base letter; both were
  // checked as typeable. A keypad code is typed as its decimal digits. kNothing types nothing.
  // Each repetition does the whole sequence again.
  sendkeys::AccentAction action = sendkeys::AccentFor(ch);
  for (int i = 0; i < count; ++i) {
    if (action.m_kind == sendkeys::AccentAction::Kind::kCompose) {
      char dead = m_deadKeys[action.m_deadKey];
      if (dead != ' ') TypeChar(dead, 1);
      TypeChar(action.m_base, 1);
    } else if (action.m_kind == sendkeys::AccentAction::Kind::kAsc) {
      TypeByCode(std::to_string(action.m_code));
    }
  }
}

void SendKeys::TypeByCode(const std::string& digits) {
  // With a target set, its parent, or the target itself when it has no parent, is brought to the
  // foreground if needed, followed by a pause of 250. Alt is pressed unless already held, the
  // digits follow, and Alt is released. For example, "0233" gives Alt down, NUMPAD0, NUMPAD2,
  // NUMPAD3, NUMPAD3, Alt up.
  if (m_target != 0) {
    WindowRef parent = m_port.ParentOf(m_target);
    if (parent == 0) parent = m_target;
    if (!m_port.IsForeground(parent)) {
      m_port.ForceActivate(parent);
      Pause(250);
    }
  }
  bool altHeld = m_held[kHeldAlt];
  if (!altHeld) {
    m_port.SendKey(kVkMenu, m_modifierScans[kAlt], false, false);
    m_down.insert(kVkMenu);
    Pause(m_settings.m_keyDownDelay);
  }
  // Anything but digits has no meaning on the keypad and is skipped.
  for (char digit : digits) {
    if (digit >= '0' && digit <= '9') PressKey(kVkNumpad0 + (digit - '0'), false);
  }
  if (!altHeld) {
    m_port.SendKey(kVkMenu, m_modifierScans[kAlt], true, false);
    m_down.erase(kVkMenu);
    Pause(m_settings.m_keyDelay);
  }
}

// A user's fingers still on a hotkey must not change what is typed.
void SendKeys::LiftPhysicalModifiers() {
  // Modifiers the script holds are skipped so its own presses stay down; RWin is not checked. With
  // a target, only the port's key state for the key is cleared. Without one, a key the port
  // reports as down gets a real key-up event followed by a key delay.
  for (int held : {kHeldCtrl, kHeldAlt, kHeldShift, kHeldLWin}) {
    if (m_held[held]) continue;
    int virtualKey = kHeldKeys[held];
    if (m_target != 0) {
      m_port.ClearKeyState(virtualKey);
    } else if (m_port.IsDown(virtualKey)) {
      m_port.SendKey(virtualKey, m_port.ScanCode(virtualKey), true, false);
      Pause(m_settings.m_keyDelay);
    }
  }
}

// A key-down delay follows the down event and a key delay follows the up event.
void SendKeys::PressKey(int virtualKey, bool extended) {
  KeyDown(virtualKey, extended);
  Pause(m_settings.m_keyDownDelay);
  KeyUp(virtualKey, extended);
  Pause(m_settings.m_keyDelay);
}

void SendKeys::KeyEvent(int virtualKey, bool extended, bool up) {
  // With a target, every key but a toggle key is posted, and m_down is left alone because nothing
  // is pressed system-wide. lParam holds the scan code in bits 16 to 23 and a repeat count of 1.
  // Up sets bits 30 and 31, extended sets bit 24, and system sets bit 29. For example, scan 0x1C,
  // up and extended gives 0xC11C0001. Events sent through SendKey are tracked in m_down.
  int scan = m_port.ScanCode(virtualKey);
  extended = extended || sendkeys::IsExtendedKey(virtualKey);
  if (m_target != 0 && !IsToggleKey(virtualKey)) {
    bool system = m_oneShot[kAlt] && !m_oneShot[kCtrl];
    unsigned message =
        up ? (system ? kWmSysKeyUp : kWmKeyUp) : (system ? kWmSysKeyDown : kWmKeyDown);
    uint32_t lParam = static_cast<uint32_t>(scan) << 16 | (up ? 0xC0000001u : 1u);
    if (extended) lParam |= 0x01000000u;
    if (system) lParam |= 0x20000000u;
    m_port.PostKey(m_target, message, virtualKey, lParam);
    return;
  }
  m_port.SendKey(virtualKey, scan, up, extended);
  if (up) {
    m_down.erase(virtualKey);
  } else {
    m_down.insert(virtualKey);
  }
}

bool SendKeys::SetToggle(int virtualKey, bool on) {
  // Returns the state before the call, which SendScope uses to restore CapsLock. One press and
  // release flips the toggle, so it is sent only when the state differs.
  bool previous = m_port.ToggleState(virtualKey);
  if (previous == on) return previous;
  int scan = m_port.ScanCode(virtualKey);
  m_port.SendKey(virtualKey, scan, false, false);
  Pause(m_settings.m_keyDownDelay);
  m_port.SendKey(virtualKey, scan, true, false);
  Pause(m_settings.m_keyDelay);
  return previous;
}

void SendKeys::ReleaseAll() {
  // Sends a key-up for every tracked key, then clears held flags and one-shots. Events that were
  // posted were never tracked, so they get no key-up here.
  for (int virtualKey : m_down) {
    m_port.SendKey(virtualKey, m_port.ScanCode(virtualKey), true,
                   sendkeys::IsExtendedKey(virtualKey));
  }
  m_down.clear();
  for (bool& held : m_held) held = false;
  ClearOneShots();
}

void SendKeys::ClearOneShots() {
  for (bool& oneShot : m_oneShot) oneShot = false;
}

bool SendKeys::ParseHotkey(const std::string& text, KeyboardLayout& layout, ParsedHotkey& hotkey) {
  // Leading modifier characters add up. Text that is empty, or holds only modifiers, fails.
  // "<NAME>" takes an ordinary brace name's code, and special or unknown names fail. Otherwise
  // only the first character after the modifiers is used, and its layout Shift, Ctrl and Alt bits
  // are merged in; Win comes only from '#'. For example, "^<F5>" gives Ctrl with F5's code. Any
  // text after the key is ignored.
  hotkey = ParsedHotkey();
  size_t i = 0;
  for (; i < text.size(); ++i) {
    char ch = text[i];
    if (ch == '+')
      hotkey.m_shift = true;
    else if (ch == '^')
      hotkey.m_ctrl = true;
    else if (ch == '!')
      hotkey.m_alt = true;
    else if (ch == '#')
      hotkey.m_win = true;
    else
      break;
  }
  if (i >= text.size()) return false;
  if (text[i] == '<') {
    size_t close = text.find('>', i + 1);
    if (close == std::string::npos) return false;
    const sendkeys::BraceName* entry = sendkeys::FindBraceName(text.substr(i + 1, close - i - 1));
    if (!entry || entry->m_special != sendkeys::Special::kNone) return false;
    hotkey.m_virtualKey = entry->m_virtualKey & 0xFF;
    return true;
  }
  int scan = layout.KeyScan(text[i]);
  if (scan == -1) return false;
  hotkey.m_virtualKey = scan & 0xFF;
  hotkey.m_shift = hotkey.m_shift || (scan & 0x100) != 0;
  hotkey.m_ctrl = hotkey.m_ctrl || (scan & 0x200) != 0;
  hotkey.m_alt = hotkey.m_alt || (scan & 0x400) != 0;
  return true;
}
