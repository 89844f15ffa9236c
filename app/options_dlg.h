// COptionsDlg: the modal Options dialog with the update check, robot export and import, the run
// history, and the "Start" command that adds a robot in the editor (the dialog then ends with
// IDC_OPTIONS_START).
// Lives on the caller's stack for one DoModal; user-interface thread only.
#pragma once

#include <functional>

#include "ui/dialog_win32.h"
#include "options_dlg_ids.h"

class COptionsDlg : public Dialog {
 public:
  // `robotsImported` is called after an import that copied robots (the main window reloads);
  // `showRunHistory` shows the run history over the window it is given.
  COptionsDlg(std::function<void()> robotsImported, std::function<void(HWND owner)> showRunHistory)
      : m_robotsImported(std::move(robotsImported)), m_showRunHistory(std::move(showRunHistory)) {}

 protected:
  bool OnCommand(int id) override;

 private:
  std::function<void()> m_robotsImported;
  std::function<void(HWND owner)> m_showRunHistory;
};
