// TaskTrigger: one trigger of a Task Scheduler job, the fields of the service's 48-byte trigger
// structure in portable types, and the description the task list shows for it. The same English
// description on every system, whatever the service's language or whether it describes triggers
// at all. Plain values and pure functions; thread-safe.
#pragma once

#include <cstdint>
#include <string>

// The service's trigger types, with its numbers.
enum class TriggerType : std::uint32_t {
  kOnce = 0,
  kDaily = 1,
  kWeekly = 2,
  kMonthlyDate = 3,
  kMonthlyDayOfWeek = 4,
  kOnIdle = 5,
  kAtSystemStart = 6,
  kAtLogon = 7,
};

// The service's day-of-the-week bits (Sunday 0x01 to Saturday 0x40, bit n for DayOfWeek n) and
// month bits (January 0x001 to December 0x800).
constexpr std::uint16_t kMondayToFriday = 0x003E;
constexpr std::uint16_t kEveryMonth = 0x0FFF;
constexpr std::uint16_t WeekdayBit(int dayOfWeek) {
  return static_cast<std::uint16_t>(1u << dayOfWeek);
}
constexpr std::uint16_t MonthBit(int month) {
  return static_cast<std::uint16_t>(1u << (month - 1));
}
// Day N of the month is bit N - 1.
constexpr std::uint32_t MonthDayBit(int day) { return 1u << (day - 1); }
constexpr int kLastDayOfMonth = 31;
// "Which week" of the monthly trigger by week day: 1 to 4, and 5 for the last week.
constexpr std::uint16_t kLastWeek = 5;

// Trigger flags.
constexpr std::uint32_t kTriggerHasEndDate = 0x1;
constexpr std::uint32_t kTriggerDisabled = 0x4;

struct TaskTrigger {
  std::uint16_t m_beginYear = 0;
  std::uint16_t m_beginMonth = 0;
  std::uint16_t m_beginDay = 0;
  std::uint16_t m_endYear = 0;
  std::uint16_t m_endMonth = 0;
  std::uint16_t m_endDay = 0;
  std::uint16_t m_startHour = 0;
  std::uint16_t m_startMinute = 0;
  std::uint32_t m_minutesDuration = 0;
  std::uint32_t m_minutesInterval = 0;
  std::uint32_t m_flags = 0;
  TriggerType m_type = TriggerType::kOnce;
  // The type's own fields (one union in the service's structure): which of them count depends on
  // the type, the others stay 0.
  std::uint16_t m_interval = 0;        // daily: days between runs; weekly: weeks between runs
  std::uint16_t m_daysOfTheWeek = 0;   // weekly and monthly by week day: weekday bits
  std::uint32_t m_daysOfTheMonth = 0;  // monthly by date: MonthDayBit of each day
  std::uint16_t m_months = 0;          // both monthly types: month bits
  std::uint16_t m_whichWeek = 0;       // monthly by week day: 1 to 4, kLastWeek
  std::uint16_t m_randomMinutesInterval = 0;

  bool operator==(const TaskTrigger& other) const;
};

// What the trigger does, e.g. "At 09:30 every Mon, Fri of every week, starting December 06, 2024";
// "Run at system startup" and "Run at user logon" for the two event triggers.
std::string DescribeTrigger(const TaskTrigger& trigger);
