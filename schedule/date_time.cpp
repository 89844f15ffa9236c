// Dates and run times as the schedule dialogs show them.
#include "schedule/date_time.h"

#include <cstdio>

namespace {

const std::string kWeekdayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
const std::string kMonthNames[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};
constexpr char kNever[] = "Never";
constexpr int kFirstYearRun = 1971;
constexpr int kFirstSystemYear = 1601;

// For example, 2000 is a leap year (divisible by 400), 1900 is not (divisible by 100), and 2024 is
// (divisible by 4).
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // `month` must be 1 to 12; callers test the month range before calling.
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The fields are 16-bit values, so at most five digits and the terminator fit the buffer; 6 gives
// "06".
std::string TwoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

}  // namespace

bool DateTime::operator==(const DateTime& other) const {
  return m_year == other.m_year && m_month == other.m_month && m_day == other.m_day &&
         m_hour == other.m_hour && m_minute == other.m_minute && m_second == other.m_second;
}

bool IsRealDateTime(const DateTime& time) {
  // The month range is tested before DaysInMonth indexes its table, and `&&` keeps that order.
  return time.m_year >= kFirstSystemYear && time.m_month >= 1 && time.m_month <= 12 &&
         time.m_day >= 1 && time.m_day <= DaysInMonth(time.m_year, time.m_month) &&
         time.m_hour < 24 && time.m_minute < 60 && time.m_second < 60;
}

int DayOfWeek(const DateTime& time) {
  // Counting years from March, so that the leap day ends a year.
  static constexpr int kMonthOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // Worked example, December 6, 2024: 2024 + 506 - 20 + 5 + 4 + 6 = 2525, and 2525 % 7 = 5, which
  // is Friday.
  const int year = time.m_year - (time.m_month < 3 ? 1 : 0);
  return (year + year / 4 - year / 100 + year / 400 + kMonthOffsets[time.m_month - 1] +
          time.m_day) %
         7;
}

// `dayOfWeek` must be 0 to 6, as DayOfWeek returns; it is not checked.
const std::string& WeekdayName(int dayOfWeek) { return kWeekdayNames[dayOfWeek]; }

const std::string& MonthName(int month) { return kMonthNames[month - 1]; }

std::string FormatRunTime(const DateTime& time) {
  // A year of 0 (no time) is below 1971, so it also gives "Never" before the fields are checked.
  if (time.m_year < kFirstYearRun || !IsRealDateTime(time)) return kNever;
  return WeekdayName(DayOfWeek(time)) + ", " + FormatDate(time) + "  " +
         FormatClock(time.m_hour, time.m_minute) + ":" + TwoDigits(time.m_second);
}

std::string FormatDate(const DateTime& date) {
  // A trigger read from the service may carry any month; it is shown, not trusted.
  if (date.m_month < 1 || date.m_month > 12) {
    // The numeric form avoids indexing the month names with a month outside 1 to 12; for example,
    // 2024, 13, 6 gives "2024-13-06".
    return std::to_string(date.m_year) + "-" + TwoDigits(date.m_month) + "-" +
           TwoDigits(date.m_day);
  }
  return MonthName(date.m_month) + " " + TwoDigits(date.m_day) + ", " + std::to_string(date.m_year);
}

std::string FormatClock(int hour, int minute) { return TwoDigits(hour) + ":" + TwoDigits(minute); }
