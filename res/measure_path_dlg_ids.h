// Resource and control identifiers of the measure path dialog.
#pragma once

#define IDD_MEASURE_PATH 200
#define IDC_MEASURE_RELATIVE 1113
#define IDC_MEASURE_POINT2 1114
#define IDC_MEASURE_POINT1 1115
