// Resource and control identifiers of the key input page (the input pane's "Keyboard Input").
#pragma once

#define IDD_KEY_INPUT_PAGE 147
#define IDC_KEY_TO_PRESS 1012
#define IDC_KEY_PRESS_OPTIONS 1013
#define IDC_KEY_PRESS_COUNT 1014
#define IDC_KEY_PRESS_SPIN 1015
#define IDC_KEY_INSERT 1009
