// Resource and control identifiers of the record page (the input pane's "Record to Input").
#pragma once

#define IDD_RECORD_PAGE 158
#define IDC_RECORD_NOTE 1061
#define IDC_RECORD_START 1062
