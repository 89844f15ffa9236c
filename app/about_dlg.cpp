// CAboutDlg: fills in the version when the box opens.
#include "app/about_dlg.h"

#include "about_dlg_ids.h"
#include "base/program_version.h"

bool CAboutDlg::OnInitDialog() {
  SetItemText(IDC_ABOUT_VERSION, ProgramFileVersion());
  return true;
}
