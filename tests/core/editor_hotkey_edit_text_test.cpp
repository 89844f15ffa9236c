// The hotkey edit's text for a pressed key, in hotkey mode and in plain mode, on the keyboard
// layout it is given.
#include <gtest/gtest.h>

#include <string>

#include "builtins/keyboard_services.h"
#include "editor/hotkey_edit_text.h"

namespace {

constexpr HeldModifiers kNone{};
constexpr HeldModifiers kCtrl{true, false, false};
constexpr HeldModifiers kCtrlShift{true, true, false};
constexpr HeldModifiers kCtrlAlt{true, false, true};
constexpr HeldModifiers kShift{false, true, false};
constexpr HeldModifiers kAll{true, true, true};

class UsLayout : public KeyboardLayout {
 public:
  int KeyScan(char ch) override { return UsLayoutKeyScan(ch); }
};

// A US layout, except that the comma is typed with Shift on it.
class ShiftedCommaLayout : public KeyboardLayout {
 public:
  int KeyScan(char ch) override { return ch == ',' ? 0x1BC : UsLayoutKeyScan(ch); }
};

std::string TextOnUsLayout(int key, const HeldModifiers& held, bool hotkeyMode) {
  UsLayout layout;
  return HotkeyEditText(key, held, hotkeyMode, layout);
}

TEST(HotkeyEditTextTest, HotkeyModeShowsModifiersAndTheKeyOrNone) {
  struct Case {
    int m_key;
    HeldModifiers m_held;
    const char* m_text;
  };
  const Case cases[] = {
      {'K', kCtrlAlt, "Ctrl + Alt + K"},
      {'M', kAll, "Ctrl + Shift + Alt + M"},
      {'9', kCtrlShift, "Ctrl + Shift + 9"},
      {116, kShift, "Shift + <F5>"},  // F5
      {123, kCtrl, "Ctrl + <F12>"},   // refused later by the editor's check
      {32, kCtrl, "Ctrl + <Space>"},
      {188, kCtrl, "Ctrl + ,"},
      {122, kNone, "<F11>"},
      {16, kCtrlShift, "Ctrl + Shift + "},  // modifiers alone show their prefix
      {17, kCtrl, "Ctrl + "},
      {18, kNone, ""},
      {46, kCtrl, "None"},      // Delete
      {9, kNone, "None"},       // Tab
      {13, kNone, "None"},      // Enter
      {27, kNone, "None"},      // Escape
      {33, kNone, "None"},      // Page Up
      {96, kNone, "None"},      // number-pad 0
      {232, kCtrl, "Ctrl + "},  // no name: the prefix alone
      // Named, but the hotkey parser would never register them as these keys.
      {124, kCtrl, "None"},  // F13
      {106, kCtrl, "None"},  // number-pad *
      {41, kNone, "None"},   // Select
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextOnUsLayout(c.m_key, c.m_held, true), c.m_text) << c.m_key;
}

// Whether a key can be a hotkey is the layout's answer: where the comma needs Shift, Ctrl and the
// comma's key is no hotkey the parser would register as that key.
TEST(HotkeyEditTextTest, TheLayoutDecidesWhichKeysRegister) {
  ShiftedCommaLayout layout;
  EXPECT_EQ(HotkeyEditText(188, kCtrl, true, layout), "None");
  EXPECT_EQ(HotkeyEditText('K', kCtrlAlt, true, layout), "Ctrl + Alt + K");
}

TEST(HotkeyEditTextTest, PlainModeShowsTheKeyNameAlone) {
  EXPECT_EQ(TextOnUsLayout('C', kCtrl, false), "C");
  EXPECT_EQ(TextOnUsLayout(13, kNone, false), "<Enter>");
  EXPECT_EQ(TextOnUsLayout(17, kCtrl, false), "<Ctrl>");
  EXPECT_EQ(TextOnUsLayout(124, kNone, false), "<F13>");
  EXPECT_EQ(TextOnUsLayout(232, kShift, false), "");
}

}  // namespace
