// Every dialog of the program, opened from morvanta.exe's own templates under Wine: each label,
// check box, radio button, group box and button has room for its whole text in its own font,
// wrapped where the control wraps its text. The main window is left out: the program places its
// controls itself once it is open.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "res/resource_ids.h"

namespace {

// What a control draws beside its text, in pixels at 96 DPI, and whether it wraps the text.
struct TextRoom {
  int m_besideText;
  bool m_wraps;
};

constexpr int kButtonMargins = 8;  // the raised edges and the focus frame, both sides
constexpr int kGroupCaptionIndent = 16;
constexpr int kCheckBoxGap = 4;  // between the box or circle and the text

std::string ClassOf(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

int CheckBoxWidth(HDC dc) {
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  return GetSystemMetrics(SM_CXMENUCHECK) +
         std::max(kCheckBoxGap, static_cast<int>(metrics.tmAveCharWidth) / 2);
}

// nullopt for controls whose text is not checked: pictures, frames, edits, lists.
std::optional<TextRoom> RoomAroundText(HWND control, HDC dc) {
  const LONG style = GetWindowLongA(control, GWL_STYLE);
  const std::string type = ClassOf(control);
  if (_stricmp(type.c_str(), "Static") == 0) {
    switch (style & SS_TYPEMASK) {
      case SS_LEFT:
      case SS_CENTER:
      case SS_RIGHT:
        return TextRoom{0, true};
      case SS_LEFTNOWORDWRAP:
      case SS_SIMPLE:
        return TextRoom{0, false};
      default:
        return std::nullopt;
    }
  }
  if (_stricmp(type.c_str(), "Button") != 0 || (style & (BS_BITMAP | BS_ICON)) != 0)
    return std::nullopt;
  const bool multiline = (style & BS_MULTILINE) != 0;
  switch (style & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
      return TextRoom{kButtonMargins, multiline};
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE:
      return TextRoom{CheckBoxWidth(dc), multiline};
    case BS_GROUPBOX:
      return TextRoom{kGroupCaptionIndent, false};
    default:
      return std::nullopt;
  }
}

struct Misfit {
  std::string m_text;
  int m_id;
  SIZE m_needs;
  SIZE m_has;
};

// The text's extent as the control draws it in the width it leaves for the text.
SIZE TextExtent(HDC dc, const std::string& text, const TextRoom& room, int width, bool noPrefix) {
  RECT bounds = {0, 0, width - room.m_besideText, 0};
  UINT format = DT_CALCRECT | DT_EXPANDTABS | (room.m_wraps ? DT_WORDBREAK : DT_SINGLELINE);
  if (noPrefix) format |= DT_NOPREFIX;
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &bounds, format);
  return {bounds.right - bounds.left + room.m_besideText, bounds.bottom - bounds.top};
}

std::optional<Misfit> MisfitOf(HWND control) {
  const std::string text = driver::WindowText(control);
  if (text.empty()) return std::nullopt;
  HDC dc = GetDC(control);
  HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
  std::optional<Misfit> misfit;
  if (const std::optional<TextRoom> room = RoomAroundText(control, dc)) {
    RECT client{};
    GetClientRect(control, &client);
    const bool noPrefix =
        ClassOf(control) == "Static" && (GetWindowLongA(control, GWL_STYLE) & SS_NOPREFIX) != 0;
    const SIZE needs = TextExtent(dc, text, *room, client.right, noPrefix);
    if (needs.cx > client.right || needs.cy > client.bottom) {
      misfit = Misfit{text, GetDlgCtrlID(control), needs, {client.right, client.bottom}};
    }
  }
  SelectObject(dc, previous);
  ReleaseDC(control, dc);
  return misfit;
}

INT_PTR CALLBACK SilentDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

BOOL CALLBACK CollectDialogId(HMODULE, LPCSTR, LPSTR name, LONG_PTR ids) {
  if (IS_INTRESOURCE(name))
    reinterpret_cast<std::vector<int>*>(ids)->push_back(
        static_cast<int>(reinterpret_cast<UINT_PTR>(name)));
  return TRUE;
}

class DialogTexts : public testing::Test {
 protected:
  void SetUp() override {
    const INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_WIN95_CLASSES | ICC_DATE_CLASSES};
    ASSERT_TRUE(InitCommonControlsEx(&classes));
    m_program =
        LoadLibraryExA(driver::WindowsPath(std::string(MORVANTA_BIN_DIR) + "/morvanta.exe").c_str(),
                       nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(m_program, nullptr);
    // Child templates (pages) need a parent.
    m_parent = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr,
                               nullptr);
    ASSERT_NE(m_parent, nullptr);
  }
  void TearDown() override {
    if (m_parent != nullptr) DestroyWindow(m_parent);
    if (m_program != nullptr) FreeLibrary(m_program);
  }

  // Each control of dialog `id` whose text does not fit, described.
  std::vector<std::string> MisfitsOf(int id) {
    HRSRC resource = FindResourceA(m_program, MAKEINTRESOURCEA(id), RT_DIALOG);
    auto dialogTemplate =
        static_cast<LPCDLGTEMPLATEA>(LockResource(LoadResource(m_program, resource)));
    HWND dialog = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), dialogTemplate, m_parent,
                                             SilentDialogProc, 0);
    if (dialog == nullptr) return {"dialog " + std::to_string(id) + " could not be opened"};
    std::vector<std::string> misfits;
    for (HWND control = GetWindow(dialog, GW_CHILD); control != nullptr;
         control = GetWindow(control, GW_HWNDNEXT)) {
      if (const std::optional<Misfit> misfit = MisfitOf(control)) {
        misfits.push_back(
            "dialog " + std::to_string(id) + ", control " + std::to_string(misfit->m_id) + " \"" +
            misfit->m_text + "\" needs " + std::to_string(misfit->m_needs.cx) + " x " +
            std::to_string(misfit->m_needs.cy) + " pixels, has " +
            std::to_string(misfit->m_has.cx) + " x " + std::to_string(misfit->m_has.cy));
      }
    }
    DestroyWindow(dialog);
    return misfits;
  }

  HMODULE m_program = nullptr;
  HWND m_parent = nullptr;
};

TEST_F(DialogTexts, EveryTextFitsItsControl) {
  std::vector<int> dialogs;
  EnumResourceNamesA(m_program, RT_DIALOG, CollectDialogId, reinterpret_cast<LONG_PTR>(&dialogs));
  ASSERT_FALSE(dialogs.empty());
  for (int id : dialogs) {
    if (id == IDD_MAIN) continue;
    for (const std::string& misfit : MisfitsOf(id)) ADD_FAILURE() << misfit;
  }
}

}  // namespace
