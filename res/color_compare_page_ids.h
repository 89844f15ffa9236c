// Resource and control identifiers of the colour-compare page (the input pane's "Advanced Input").
#pragma once

#define IDD_COLOR_COMPARE_PAGE 198
#define IDC_COLOR_POINT_UNDER_MOUSE 1125
#define IDC_COLOR_FOLLOWING_POINT 1126
#define IDC_COLOR_POINT_X 1010
#define IDC_COLOR_POINT_Y 1011
#define IDC_COLOR_MOUSE_X 1037
#define IDC_COLOR_MOUSE_Y 1038
#define IDC_COLOR_COMPARISON 1119
#define IDC_COLOR_LIST 1118
#define IDC_COLOR_GET_LINK 1124
#define IDC_COLOR_INSERT 1120
#define IDC_COLOR_HELP_LINK 1123
