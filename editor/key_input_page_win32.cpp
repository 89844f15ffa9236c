// CKeyInputPage: the key input page.
#include "editor/key_input_page_win32.h"

#include "editor/combo_box_win32.h"
#include "editor/insert_page_lines.h"

namespace {

const char* const kPressOptions[] = {"Key Press", "Key Down", "Key Up"};
constexpr NumericRange kCountRange{1, 9999999};

}  // namespace

bool CKeyInputPage::OnInitDialog() {
  m_key.Attach(Item(IDC_KEY_TO_PRESS));
  FillComboBox(Item(IDC_KEY_PRESS_OPTIONS), kPressOptions);
  // Value() clamps the text into 1 to 9999999 and reads the minimum 1 when the field holds no
  // number; kShowsValue also puts that value back into the field when it loses the focus empty.
  m_count.Attach(Item(IDC_KEY_PRESS_COUNT), kCountRange, CNumEdit::Empty::kShowsValue);
  m_countSpin.Attach(Item(IDC_KEY_PRESS_SPIN), m_count, 1);
  return true;
}

bool CKeyInputPage::OnCommand(int id) {
  if (id != IDC_KEY_INSERT) return false;
  OnInsert();
  return true;
}

void CKeyInputPage::OnInsert() {
  // The chosen press option, the key field's text and the count are combined into one line; when
  // KeyActionLine returns no line, nothing is inserted and no message is shown.
  const std::optional<ActionLine> line = KeyActionLine(ComboBoxText(Item(IDC_KEY_PRESS_OPTIONS)),
                                                       ItemText(IDC_KEY_TO_PRESS), m_count.Value());
  if (line) Editor().InsertActionLine(*line);
}
