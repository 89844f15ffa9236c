// InputPage: creation and the pane's colour behind the page and its labels.
#include "editor/input_page_win32.h"

#include "editor/insert_page_lines.h"

bool InputPage::Create(HINSTANCE instance, HWND parent) {
  // The brush is made only on the first Create and is reused if the page is created again.
  if (!m_background) m_background.reset(CreateSolidBrush(kInputPaneColour));
  return Dialog::Create(instance, m_templateId, parent);
}

INT_PTR InputPage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      // The returned brush paints the background of the dialog, its labels and its buttons.
      // TRANSPARENT lets their text draw over it without a box of its own.
      return OnControlColour(reinterpret_cast<HDC>(wParam));
    default:
      return Dialog::HandleMessage(message, wParam, lParam);
  }
}

INT_PTR InputPage::OnControlColour(HDC dc) {
  SetBkMode(dc, TRANSPARENT);
  return reinterpret_cast<INT_PTR>(m_background.get());
}

// X is checked before Y, and the focus goes to the field the problem was found in.
bool InputPage::RefusesCoordinates(int xField, int yField) {
  const CoordinateProblem problem = CheckCoordinates(ItemText(xField), ItemText(yField));
  if (!problem) return false;
  ShowMessage(problem.m_message, MB_OK | MB_ICONWARNING);
  SetFocus(Item(problem.m_inY ? yField : xField));
  return true;
}
