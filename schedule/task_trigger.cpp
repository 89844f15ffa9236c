// Trigger descriptions for the task list.
#include "schedule/task_trigger.h"

#include <tuple>

#include "schedule/date_time.h"

namespace {

constexpr char kAtSystemStart[] = "Run at system startup";
constexpr char kAtLogon[] = "Run at user logon";
constexpr char kOnIdle[] = "Run when idle";
const std::string kWhichWeekNames[] = {"first", "second", "third", "fourth", "last"};

auto Fields(const TaskTrigger& t) {
  return std::tie(t.m_beginYear, t.m_beginMonth, t.m_beginDay, t.m_endYear, t.m_endMonth,
                  t.m_endDay, t.m_startHour, t.m_startMinute, t.m_minutesDuration,
                  t.m_minutesInterval, t.m_flags, t.m_type, t.m_interval, t.m_daysOfTheWeek,
                  t.m_daysOfTheMonth, t.m_months, t.m_whichWeek, t.m_randomMinutesInterval);
}

std::string ShortName(const std::string& name) { return name.substr(0, 3); }

// The ticked names joined by ", ", in calendar order with Monday first; `none` when none is.
std::string WeekdayList(std::uint16_t bits) {
  std::string list;
  for (int i = 1; i <= 7; ++i) {
    const int day = i % 7;
    if ((bits & WeekdayBit(day)) != 0)
      list += (list.empty() ? "" : ", ") + ShortName(WeekdayName(day));
  }
  return list.empty() ? "no day" : list;
}

std::string MonthList(std::uint16_t bits) {
  if ((bits & kEveryMonth) == kEveryMonth) return "every month";
  std::string list;
  for (int month = 1; month <= 12; ++month) {
    if ((bits & MonthBit(month)) != 0)
      list += (list.empty() ? "" : ", ") + ShortName(MonthName(month));
  }
  return list.empty() ? "no month" : list;
}

std::string MonthDayList(std::uint32_t bits) {
  std::string list;
  int count = 0;
  for (int day = 1; day <= kLastDayOfMonth; ++day) {
    if ((bits & MonthDayBit(day)) == 0) continue;
    list += (list.empty() ? "" : ", ") + std::to_string(day);
    ++count;
  }
  return count == 0 ? "no day" : (count == 1 ? "day " : "days ") + list;
}

std::string Every(std::uint16_t interval, const char* unit) {
  return interval == 1 ? std::string("every ") + unit
                       : "every " + std::to_string(interval) + " " + unit + "s";
}

std::string WhichWeek(std::uint16_t whichWeek) {
  if (whichWeek >= 1 && whichWeek <= kLastWeek) return kWhichWeekNames[whichWeek - 1];
  return "week " + std::to_string(whichWeek);
}

// The schedule of a time trigger, after its start time.
std::string Recurrence(const TaskTrigger& trigger) {
  const std::string begin =
      FormatDate({trigger.m_beginYear, trigger.m_beginMonth, trigger.m_beginDay});
  const std::string starting = ", starting " + begin;
  switch (trigger.m_type) {
    case TriggerType::kOnce:
      return " on " + begin;
    case TriggerType::kDaily:
      return " " + Every(trigger.m_interval, "day") + starting;
    case TriggerType::kWeekly:
      return " every " + WeekdayList(trigger.m_daysOfTheWeek) + " of " +
             Every(trigger.m_interval, "week") + starting;
    case TriggerType::kMonthlyDate:
      return " on " + MonthDayList(trigger.m_daysOfTheMonth) + " of " +
             MonthList(trigger.m_months) + starting;
    default:
      return " on the " + WhichWeek(trigger.m_whichWeek) + " " +
             WeekdayList(trigger.m_daysOfTheWeek) + " of " + MonthList(trigger.m_months) + starting;
  }
}

std::string Schedule(const TaskTrigger& trigger) {
  switch (trigger.m_type) {
    case TriggerType::kAtSystemStart:
      return kAtSystemStart;
    case TriggerType::kAtLogon:
      return kAtLogon;
    case TriggerType::kOnIdle:
      return kOnIdle;
    case TriggerType::kOnce:
    case TriggerType::kDaily:
    case TriggerType::kWeekly:
    case TriggerType::kMonthlyDate:
    case TriggerType::kMonthlyDayOfWeek:
      return "At " + FormatClock(trigger.m_startHour, trigger.m_startMinute) + Recurrence(trigger);
  }
  return "Unknown schedule";
}

}  // namespace

bool TaskTrigger::operator==(const TaskTrigger& other) const {
  return Fields(*this) == Fields(other);
}

std::string DescribeTrigger(const TaskTrigger& trigger) {
  std::string text = Schedule(trigger);
  if ((trigger.m_flags & kTriggerHasEndDate) != 0) {
    text += ", ending " + FormatDate({trigger.m_endYear, trigger.m_endMonth, trigger.m_endDay});
  }
  if ((trigger.m_flags & kTriggerDisabled) != 0) text += " (disabled)";
  return text;
}
