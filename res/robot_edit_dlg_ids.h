// Resource and control identifiers of the robot editor (IDD_ROBOT_EDIT) and its input pane's
// pictures.
#pragma once

#define IDD_ROBOT_EDIT 155
#define IDC_EDITOR_NAME 1028
#define IDC_EDITOR_START_KEY 1032
#define IDC_EDITOR_END_KEY 1033
#define IDC_EDITOR_SPEED 1105
#define IDC_EDITOR_DESCRIPTION 1031
#define IDC_EDITOR_REPEAT_OPTIONS 1035
#define IDC_EDITOR_REPEAT_SUMMARY 1036
#define IDC_EDITOR_STEP_OPTIONS 1349
#define IDC_EDITOR_USE_RECWIN 1137
#define IDC_EDITOR_USE_SIMILAR_WIN 1136
#define IDC_EDITOR_ACTION_LIST 1039
#define IDC_EDITOR_DELETE 1048
#define IDC_EDITOR_MOVE_UP 1045
#define IDC_EDITOR_MOVE_DOWN 1046
#define IDC_EDITOR_UNDO 1142

// The input pane: its sections' title bars and the arrows that expand and collapse them.
#define IDB_PANE_OTHER 150
#define IDB_PANE_KEYBOARD 151
#define IDB_PANE_MOUSE 152
#define IDB_PANE_EXPAND 153
#define IDB_PANE_COLLAPSE 154
#define IDB_PANE_RECORD 160
#define IDB_PANE_ADVANCED 199
#define IDB_PANE_IMAGE 241
