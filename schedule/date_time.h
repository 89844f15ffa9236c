// DateTime: a local calendar date and clock time as the Task Scheduler and the date and time
// pickers give them (the fields of a SYSTEMTIME), and the texts the schedule dialogs show for
// dates and run times. Plain values and pure functions; thread-safe.
#pragma once

#include <cstdint>
#include <string>

struct DateTime {
  std::uint16_t m_year = 0;  // 0: no time at all (the service had none to give)
  std::uint16_t m_month = 0;
  std::uint16_t m_day = 0;
  std::uint16_t m_hour = 0;
  std::uint16_t m_minute = 0;
  std::uint16_t m_second = 0;

  bool operator==(const DateTime& other) const;
};

// Whether the fields name a real moment of the Gregorian calendar (year 1601 on, as the system's
// own times).
bool IsRealDateTime(const DateTime& time);

// 0 for Sunday to 6 for Saturday; the date must be real.
int DayOfWeek(const DateTime& time);

// The English names, Sunday first and January first.
const std::string& WeekdayName(int dayOfWeek);
const std::string& MonthName(int month);

// A run time as the task list shows it: "Never" for no time, a time before 1971 (the epoch's
// year stands for "never run") or fields that name no real moment; otherwise
// "%A, %B %d, %Y  %H:%M:%S", e.g. "Friday, December 06, 2024  09:30:00".
std::string FormatRunTime(const DateTime& time);

// "%B %d, %Y" of the date fields, e.g. "December 06, 2024"; "%Y-%m-%d" when the month is none.
std::string FormatDate(const DateTime& date);

// "%H:%M", e.g. "09:30".
std::string FormatClock(int hour, int minute);
