// ScheduleChoices: what the user chose on the schedule wizard's pages, and the one trigger the
// wizard gives the robot's job for it. Plain values and pure functions; thread-safe.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "schedule/date_time.h"
#include "schedule/task_trigger.h"

// The choices of the first page, in the order of its radio buttons.
enum class ScheduleKind { kDaily, kWeekly, kMonthly, kOnce, kAtSystemStart, kAtLogon };
enum class DailyMode { kEveryDay, kWeekdays, kEveryNDays };
enum class MonthlyMode { kDay, kWeekday };

struct ScheduleChoices {
  ScheduleKind m_kind = ScheduleKind::kDaily;
  // The start time and start date pickers of the chosen kind's page (hour, minute and date only
  // are used).
  DateTime m_startTime;
  DateTime m_startDate;
  DailyMode m_dailyMode = DailyMode::kEveryDay;
  // The number box of the chosen kind's page (days, weeks or the day of the month), as typed.
  std::string m_numberText = "1";
  std::array<bool, 7> m_weekdays{};  // the weekly page's boxes, Monday first
  MonthlyMode m_monthlyMode = MonthlyMode::kDay;
  int m_whichWeek = 0;              // "first" to "last" as list positions 0 to 4
  int m_weekday = 0;                // "Monday" to "Sunday" as list positions 0 to 6
  std::array<bool, 12> m_months{};  // the monthly page's boxes, January first
};

// The number a box holds: its leading decimal digits, 0 when there are none, at most 65535 (the
// largest the service's fields take).
std::uint16_t LeadingNumber(const std::string& text);

// The day bit of a day-of-the-week position counted from Monday (0) to Sunday (6).
std::uint16_t MondayFirstWeekdayBit(int position);

// The trigger for the choices. `now` is the current local time: the begin date of the weekly,
// monthly and event triggers, and the start time of the event triggers.
TaskTrigger BuildTrigger(const ScheduleChoices& choices, const DateTime& now);
