// COtherInputPage: the other input page.
#include "editor/other_input_page_win32.h"

#include <algorithm>

#include "editor/combo_box_win32.h"
#include "editor/insert_page_lines.h"

namespace {

const char* const kWaitUnits[] = {"milliseconds", "seconds", "minutes"};
constexpr NumericRange kWaitRange{1, 9999};
constexpr NumericRange kLoopRange{1, 9999};
// 0 waits as long as it takes.
constexpr NumericRange kWindowWaitRange{0, 9999};
// The window-wait field starts at 30 seconds; the page's other spins start at 1.
constexpr long long kWindowWaitSeconds = 30;

}  // namespace

bool COtherInputPage::OnInitDialog() {
  FillComboBox(Item(IDC_OTHER_WAIT_UNIT), kWaitUnits);
  m_waitInterval.Attach(Item(IDC_OTHER_WAIT_INTERVAL), kWaitRange, CNumEdit::Empty::kShowsValue);
  m_waitSpin.Attach(Item(IDC_OTHER_WAIT_SPIN), m_waitInterval, 1);
  m_loopCount.Attach(Item(IDC_OTHER_LOOP_COUNT), kLoopRange, CNumEdit::Empty::kShowsValue);
  m_loopSpin.Attach(Item(IDC_OTHER_LOOP_SPIN), m_loopCount, 1);
  m_windowSeconds.Attach(Item(IDC_OTHER_WINDOW_SECONDS), kWindowWaitRange,
                         CNumEdit::Empty::kShowsValue);
  m_windowSpin.Attach(Item(IDC_OTHER_WINDOW_SPIN), m_windowSeconds, kWindowWaitSeconds);
  return true;
}

bool COtherInputPage::OnCommand(int id) {
  switch (id) {
    case IDC_OTHER_WAIT_INSERT:
      OnInsertWait();
      return true;
    case IDC_OTHER_INPUT_TEXT_INSERT:
      OnInsertText();
      return true;
    case IDC_OTHER_TAG_INSERT:
      OnInsertTag();
      return true;
    case IDC_OTHER_SWITCH_INSERT:
      OnInsertSwitch();
      return true;
    case IDC_OTHER_LOOP_START_INSERT:
      OnInsertLoopStart();
      return true;
    case IDC_OTHER_LOOP_END_INSERT:
      // A loop end takes no number, so it needs no page state.
      Editor().InsertActionLine(LoopEndLine());
      return true;
    case IDC_OTHER_WINDOW_INSERT:
      OnInsertWindowWait();
      return true;
    default:
      return false;
  }
}

void COtherInputPage::OnInsertWait() {
  Editor().InsertActionLine(
      WaitLine(m_waitInterval.Value(), ComboBoxText(Item(IDC_OTHER_WAIT_UNIT))));
}

void COtherInputPage::OnInsertText() {
  // Each line InputTextLines builds from the text is inserted in turn, in its order.
  for (const ActionLine& line : InputTextLines(ItemText(IDC_OTHER_INPUT_TEXT)))
    Editor().InsertActionLine(line);
}

void COtherInputPage::OnInsertTag() {
  const std::string name = ItemText(IDC_OTHER_TAG_NAME);
  // An empty name is ignored silently; only a non-empty invalid name shows the warning.
  if (name.empty()) return;
  if (!IsValidTagName(name)) {
    ShowMessage(kInvalidTagNameMessage, MB_OK | MB_ICONWARNING);
    return;
  }
  HWND tags = Item(IDC_OTHER_SWITCH_TAG);
  // CB_FINDSTRINGEXACT from -1 searches the whole list without regard to case, so a name that
  // differs only in case is not added twice.
  if (SendMessageA(tags, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                   reinterpret_cast<LPARAM>(name.c_str())) == CB_ERR) {
    const LRESULT added =
        SendMessageA(tags, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    // A jump usually follows its tag: the first tag is ready to be jumped to.
    if (SendMessageA(tags, CB_GETCURSEL, 0, 0) == CB_ERR)
      SendMessageA(tags, CB_SETCURSEL, static_cast<WPARAM>(added), 0);
  }
  // The tag line is inserted even for a name already listed; only the list stays free of repeats.
  Editor().InsertActionLine(TagLine(name));
}

void COtherInputPage::OnInsertSwitch() {
  // The combo's text may be typed or chosen from the list; an empty one inserts nothing.
  const std::string name = ComboBoxText(Item(IDC_OTHER_SWITCH_TAG));
  if (!name.empty()) Editor().InsertActionLine(SwitchToTagLine(name));
}

void COtherInputPage::OnInsertLoopStart() {
  // Starting above both the robot's highest loop number and the last number this page gave keeps
  // numbers rising after loops are deleted. With m_loopCounter 3 and loops up to 5, the new loop
  // gets 6; with loops up to 2, it gets 4.
  m_loopCounter = std::max(m_loopCounter, HighestLoopNumber(Editor().ActionLines())) + 1;
  Editor().InsertActionLine(LoopStartLine(m_loopCounter, m_loopCount.Value()));
}

void COtherInputPage::OnInsertWindowWait() {
  const std::optional<ActionLine> line =
      WaitForWindowLine(ItemText(IDC_OTHER_WINDOW_TITLE), m_windowSeconds.Value());
  if (!line) {
    // No line means the title was refused; the focus returns to the title field so it can be
    // corrected.
    ShowMessage(kInvalidWindowTitleMessage, MB_OK | MB_ICONWARNING);
    SetFocus(Item(IDC_OTHER_WINDOW_TITLE));
    return;
  }
  Editor().InsertActionLine(*line);
}
