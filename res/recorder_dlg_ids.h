// Resource and control identifiers of the recording toolbar.
#pragma once

#define IDD_RECORDER 159
#define IDC_RECORDER_START 1064
#define IDC_RECORDER_STOP 1065
#define IDC_RECORDER_DETAIL_MOVES 1104
#define IDC_RECORDER_HELP 1123
#define IDC_RECORDER_REMEMBER_CLICKS 1106
