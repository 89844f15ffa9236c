// The hotkey edit's text for a pressed key, in hotkey mode and in plain mode.
#include <gtest/gtest.h>

#include "editor/hotkey_edit_text.h"

namespace {

constexpr HeldModifiers kNone{};
constexpr HeldModifiers kCtrl{true, false, false};
constexpr HeldModifiers kCtrlShift{true, true, false};
constexpr HeldModifiers kCtrlAlt{true, false, true};
constexpr HeldModifiers kShift{false, true, false};
constexpr HeldModifiers kAll{true, true, true};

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
      {116, kShift, "Shift + <F5>"},            // F5
      {123, kCtrl, "Ctrl + <F12>"},             // refused later by the editor's check
      {32, kCtrl, "Ctrl + <Space>"},
      {188, kCtrl, "Ctrl + ,"},
      {122, kNone, "<F11>"},
      {16, kCtrlShift, "Ctrl + Shift + "},      // modifiers alone show their prefix
      {17, kCtrl, "Ctrl + "},
      {18, kNone, ""},
      {46, kCtrl, "None"},                      // Delete
      {9, kNone, "None"},                       // Tab
      {13, kNone, "None"},                      // Enter
      {27, kNone, "None"},                      // Escape
      {33, kNone, "None"},                      // Page Up
      {96, kNone, "None"},                      // number-pad 0
      {232, kCtrl, "Ctrl + "},                  // no name: the prefix alone
      // Named, but the hotkey parser would never register them as these keys.
      {124, kCtrl, "None"},                     // F13
      {106, kCtrl, "None"},                     // number-pad *
      {41, kNone, "None"},                      // Select
  };
  for (const Case& c : cases) EXPECT_EQ(HotkeyEditText(c.m_key, c.m_held, true), c.m_text) << c.m_key;
}

TEST(HotkeyEditTextTest, PlainModeShowsTheKeyNameAlone) {
  EXPECT_EQ(HotkeyEditText('C', kCtrl, false), "C");
  EXPECT_EQ(HotkeyEditText(13, kNone, false), "<Enter>");
  EXPECT_EQ(HotkeyEditText(17, kCtrl, false), "<Ctrl>");
  EXPECT_EQ(HotkeyEditText(124, kNone, false), "<F13>");
  EXPECT_EQ(HotkeyEditText(232, kShift, false), "");
}

}  // namespace
