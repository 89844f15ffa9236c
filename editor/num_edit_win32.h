// CNumEdit: a numeric edit control. A typed character or a paste that would leave its text out
// of its range, or not a number, is refused with a beep, so the previous value stays; the
// Backspace and Delete keys still work. A range that admits negative numbers accepts a leading
// minus sign. An edit that must always show a number puts its value back when it loses the focus
// holding none (emptied, or reduced below its range by deleting).
//
// Attaches to an edit its dialog created; the dialog owns the window, and the object must not
// outlive the dialog's use of it. User-interface thread only.
#pragma once

#include <string>

#include "ui/subclassed_control_win32.h"
#include "editor/numeric_text.h"

class CNumEdit : public SubclassedControl {
 public:
  enum class Empty { kAllowed, kShowsValue };

  bool Attach(HWND edit, NumericRange range, Empty empty);

  // The text's number within the range; the range's minimum when the text holds none.
  long long Value() const;
  void SetValue(long long value);
  NumericRange Range() const { return m_range; }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  std::string Text() const;
  // Whether the text with the selection replaced by `typed` may stay in the edit.
  bool Accepts(const std::string& typed) const;
  LRESULT OnChar(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnPaste(UINT message, WPARAM wParam, LPARAM lParam);
  void OnKillFocus();

  NumericRange m_range;
  Empty m_empty = Empty::kAllowed;
};
