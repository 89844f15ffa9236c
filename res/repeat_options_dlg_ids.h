// Resource and control identifiers of the repeat options dialog (IDD_REPEAT_OPTIONS).
#pragma once

#define IDD_REPEAT_OPTIONS 140
#define IDC_REPEAT_TIMES 1040
#define IDC_REPEAT_COUNT 1041
#define IDC_REPEAT_UNTIL_END_KEY 1043
#define IDC_REPEAT_SPIN 1044
