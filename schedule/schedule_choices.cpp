// From the wizard's choices to the job's trigger.
#include "schedule/schedule_choices.h"

#include <algorithm>

namespace {

// The cap is the largest value a 16-bit trigger field holds.
constexpr std::uint16_t kLargestNumber = 0xFFFF;

// Only the hour and minute are taken; the seconds of the picker are dropped.
void SetStartTime(TaskTrigger& trigger, const DateTime& time) {
  trigger.m_startHour = time.m_hour;
  trigger.m_startMinute = time.m_minute;
}

void SetBeginDate(TaskTrigger& trigger, const DateTime& date) {
  trigger.m_beginYear = date.m_year;
  trigger.m_beginMonth = date.m_month;
  trigger.m_beginDay = date.m_day;
}

std::uint16_t WeekdayBits(const std::array<bool, 7>& ticked) {
  std::uint16_t bits = 0;
  for (std::size_t i = 0; i < ticked.size(); ++i) {
    // Box `i` is counted from Monday, which MondayFirstWeekdayBit expects.
    if (ticked[i]) bits |= MondayFirstWeekdayBit(static_cast<int>(i));
  }
  return bits;
}

std::uint16_t MonthBits(const std::array<bool, 12>& ticked) {
  std::uint16_t bits = 0;
  for (std::size_t i = 0; i < ticked.size(); ++i) {
    // Box 0 is January, so the month number is the box position plus one.
    if (ticked[i]) bits |= MonthBit(static_cast<int>(i) + 1);
  }
  return bits;
}

void SetDaily(TaskTrigger& trigger, const ScheduleChoices& choices) {
  switch (choices.m_dailyMode) {
    case DailyMode::kEveryDay:
      trigger.m_type = TriggerType::kDaily;
      trigger.m_interval = 1;
      break;
    case DailyMode::kWeekdays:
      // "Every weekday" has no daily form, so it becomes a weekly trigger every week with the
      // Monday-to-Friday bits.
      trigger.m_type = TriggerType::kWeekly;
      trigger.m_interval = 1;
      trigger.m_daysOfTheWeek = kMondayToFriday;
      break;
    case DailyMode::kEveryNDays:
      trigger.m_type = TriggerType::kDaily;
      // Text without leading digits gives an interval of 0.
      trigger.m_interval = LeadingNumber(choices.m_numberText);
      break;
  }
}

void SetMonthly(TaskTrigger& trigger, const ScheduleChoices& choices) {
  // The month boxes are set for both monthly modes.
  trigger.m_months = MonthBits(choices.m_months);
  if (choices.m_monthlyMode == MonthlyMode::kDay) {
    trigger.m_type = TriggerType::kMonthlyDate;
    const int day = LeadingNumber(choices.m_numberText);
    // A day outside the month has no bit; the wizard does not go on with one.
    if (day >= 1 && day <= kLastDayOfMonth) trigger.m_daysOfTheMonth = MonthDayBit(day);
  } else {
    trigger.m_type = TriggerType::kMonthlyDayOfWeek;
    trigger.m_whichWeek =
        static_cast<std::uint16_t>(std::clamp(choices.m_whichWeek, 0, kLastWeek - 1) + 1);
    // An out-of-range list position is clamped to Monday (0) or Sunday (6).
    trigger.m_daysOfTheWeek = MondayFirstWeekdayBit(std::clamp(choices.m_weekday, 0, 6));
  }
}

}  // namespace

std::uint16_t LeadingNumber(const std::string& text) {
  unsigned value = 0;
  // The scan stops at the first non-digit: "12abc" gives 12, and an empty text gives 0.
  for (std::size_t i = 0; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Capping at each step keeps the value bounded; for example, "70000" goes 7000, then 70000,
    // which is capped to 65535.
    value = std::min<unsigned>(value * 10 + static_cast<unsigned>(text[i] - '0'), kLargestNumber);
  }
  return static_cast<std::uint16_t>(value);
}

// Monday (0) maps to index 1 and Sunday (6) wraps to index 0.
std::uint16_t MondayFirstWeekdayBit(int position) { return WeekdayBit((position + 1) % 7); }

TaskTrigger BuildTrigger(const ScheduleChoices& choices, const DateTime& now) {
  TaskTrigger trigger;
  SetStartTime(trigger, choices.m_startTime);
  // `now` is the default begin date; the daily and once cases replace it with the picker's date
  // after their own settings.
  SetBeginDate(trigger, now);
  switch (choices.m_kind) {
    case ScheduleKind::kDaily:
      SetDaily(trigger, choices);
      SetBeginDate(trigger, choices.m_startDate);
      break;
    case ScheduleKind::kWeekly:
      trigger.m_type = TriggerType::kWeekly;
      trigger.m_interval = LeadingNumber(choices.m_numberText);
      trigger.m_daysOfTheWeek = WeekdayBits(choices.m_weekdays);
      break;
    case ScheduleKind::kMonthly:
      SetMonthly(trigger, choices);
      break;
    case ScheduleKind::kOnce:
      trigger.m_type = TriggerType::kOnce;
      SetBeginDate(trigger, choices.m_startDate);
      break;
    case ScheduleKind::kAtSystemStart:
      trigger.m_type = TriggerType::kAtSystemStart;
      // The event triggers take the current time, overwriting the picker's start time set above.
      SetStartTime(trigger, now);
      break;
    case ScheduleKind::kAtLogon:
      trigger.m_type = TriggerType::kAtLogon;
      SetStartTime(trigger, now);
      break;
  }
  return trigger;
}
