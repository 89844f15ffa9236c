// Resource and control identifiers of the task list dialog (IDD_TASK_LIST).
#pragma once

#define IDD_TASK_LIST 196
#define IDC_TASK_LIST 1107
#define IDC_TASK_MODIFY 1108
#define IDC_TASK_DELETE 1109
