// InputPage: creation and the pane's colour behind the page and its labels.
#include "editor/input_page_win32.h"

bool InputPage::Create(HINSTANCE instance, HWND parent) {
  if (!m_background) m_background.reset(CreateSolidBrush(kInputPaneColour));
  return Dialog::Create(instance, m_templateId, parent);
}

INT_PTR InputPage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_CTLCOLORDLG:
  case WM_CTLCOLORSTATIC:
  case WM_CTLCOLORBTN: return OnControlColour(reinterpret_cast<HDC>(wParam));
  default: return Dialog::HandleMessage(message, wParam, lParam);
  }
}

INT_PTR InputPage::OnControlColour(HDC dc) {
  SetBkMode(dc, TRANSPARENT);
  return reinterpret_cast<INT_PTR>(m_background.get());
}
