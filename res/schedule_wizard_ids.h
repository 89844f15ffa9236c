// Resource and control identifiers of the schedule wizard (IDD_SCHEDULE_WIZARD) and its six pages,
// which are child dialogs of it. Pages reuse identifiers for controls of the same kind.
#pragma once

#define IDD_SCHEDULE_WIZARD 188
#define IDD_SCHEDULE_KIND_PAGE 189
#define IDD_SCHEDULE_DAILY_PAGE 190
#define IDD_SCHEDULE_WEEKLY_PAGE 191
#define IDD_SCHEDULE_MONTHLY_PAGE 192
#define IDD_SCHEDULE_ONCE_PAGE 193
#define IDD_SCHEDULE_ACCOUNT_PAGE 194

// The wizard's frame.
#define IDC_WIZARD_PAGE_AREA 1073
#define IDC_WIZARD_NEXT 1074
#define IDC_WIZARD_BACK 1075
#define IDC_WIZARD_CANCEL 1103

// The first page: when the robot runs.
#define IDC_KIND_DAILY 1075
#define IDC_KIND_WEEKLY 1041
#define IDC_KIND_MONTHLY 1042
#define IDC_KIND_ONCE 1076
#define IDC_KIND_AT_STARTUP 1044
#define IDC_KIND_AT_LOGON 1045

// The settings pages: the start time and date, and the number box with its spin.
#define IDC_START_TIME 1078
#define IDC_START_DATE 1084
#define IDC_NUMBER 1081
#define IDC_NUMBER_SPIN 1083

// The daily page.
#define IDC_DAILY_EVERY_DAY 1075
#define IDC_DAILY_WEEKDAYS 1079
#define IDC_DAILY_EVERY_N_DAYS 1080

// The weekly page's day boxes, Monday to Sunday.
#define IDC_MONDAY 1085
#define IDC_TUESDAY 1086
#define IDC_WEDNESDAY 1087
#define IDC_THURSDAY 1088
#define IDC_FRIDAY 1089
#define IDC_SATURDAY 1090
#define IDC_SUNDAY 1091

// The monthly page: a day of the month or a week day, and the month boxes.
#define IDC_MONTHLY_DAY 1093
#define IDC_MONTHLY_WEEKDAY 1094
#define IDC_WHICH_WEEK 1095
#define IDC_WEEKDAY 1082
#define IDC_JANUARY 1085
#define IDC_FEBRUARY 1086
#define IDC_MARCH 1087
#define IDC_APRIL 1088
#define IDC_MAY 1089
#define IDC_JUNE 1090
#define IDC_JULY 1091
#define IDC_AUGUST 1092
#define IDC_SEPTEMBER 1096
#define IDC_OCTOBER 1097
#define IDC_NOVEMBER 1098
#define IDC_DECEMBER 1099

// The account page.
#define IDC_CURRENT_ACCOUNT 1040
#define IDC_OTHER_ACCOUNT 1043
#define IDC_USER_NAME 1096
#define IDC_USER_NAME_LABEL 1097
#define IDC_PASSWORD 1099
#define IDC_PASSWORD_LABEL 1098
#define IDC_CONFIRM_PASSWORD 1101
#define IDC_CONFIRM_PASSWORD_LABEL 1100
#define IDC_ACCOUNT_NOTE 1102
