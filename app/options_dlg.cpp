// The Options dialog's commands.
#include "app/options_dlg.h"

#include "base/app_paths.h"
#include "app/robot_transfer_ui.h"
#include "app/update_dlg.h"
#include "update_dlg_ids.h"

bool COptionsDlg::OnCommand(int id) {
  switch (id) {
    case IDC_OPTIONS_CHECK_NOW:
      // The update dialog runs modally over this one, with its template taken from the program's
      // own module; Options stays open afterwards.
      CUpdateDlg().DoModal(GetModuleHandleA(nullptr), IDD_UPDATE, Handle());
      return true;
    case IDC_OPTIONS_EXPORT:
      ExportRobotsWithDialogs(Handle(), ScriptFolder());
      return true;
    case IDC_OPTIONS_IMPORT:
      // The caller's reload callback runs only when the import reports that robots must be
      // reloaded; a cancelled or refused import leaves the main window as it is.
      if (ImportRobotsWithDialogs(Handle(), ScriptFolder())) m_robotsImported();
      return true;
    case IDC_OPTIONS_RUN_HISTORY:
      m_showRunHistory(Handle());
      return true;
    case IDC_OPTIONS_START:
      // Ending with the command's own identifier lets the caller tell Start apart from an ordinary
      // close.
      EndModal(IDC_OPTIONS_START);
      return true;
    default:
      return Dialog::OnCommand(id);
  }
}
