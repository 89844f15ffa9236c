// Resource and control identifiers of the pick colour dialog, its dropper picture and drag cursor.
#pragma once

#define IDD_PICK_COLOR 201
#define IDB_PICK 202
#define IDCUR_PICK 206
#define IDC_PICK_GET_COLOR 1128
#define IDC_PICK_RGB 1129
#define IDC_PICK_HEX 1130
#define IDC_PICK_ICON 1131
#define IDC_PICK_SWATCH 1132
#define IDC_PICK_POSITION 1133
#define IDC_PICK_ADD_POSITION 1134
