// Resource and control identifiers of the Run History dialog.
#pragma once

#define IDD_RUN_HISTORY 230
#define IDC_HISTORY_LIST 1190
#define IDC_HISTORY_STATUS 1191
#define IDC_HISTORY_SHOW_PICTURE 1192
#define IDC_HISTORY_OPEN_FOLDER 1193
#define IDC_HISTORY_DETAILS 1194
