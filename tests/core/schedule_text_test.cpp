// The texts of the task list: run times ("Never" for none), trigger descriptions, and the message
// of a failed save.
#include <gtest/gtest.h>

#include <vector>

#include "schedule/date_time.h"
#include "schedule/robot_schedule.h"
#include "schedule/task_trigger.h"
#include "schedule_test_support.h"

namespace {

// FormatRunTime gives "Never" for a zero time and for any time in 1970. From 1971 on it gives a
// weekday, month name, two-digit day, year, two spaces and the time. Leap years follow the full
// rule: 2024 and 2000 have a February 29 and 2023 does not. Fields out of range also give "Never".
TEST(ScheduleTextTest, RunTimesShowTheirDateOrNever) {
  struct Case {
    DateTime m_time;
    const char* m_text;
  };
  const Case cases[] = {
      {DateTime(), "Never"},
      {At(1970, 1, 1, 0, 0, 0), "Never"},
      {At(1970, 12, 31, 23, 59, 59), "Never"},
      {At(1971, 1, 1, 0, 0, 0), "Friday, January 01, 1971  00:00:00"},
      {At(2024, 12, 6, 9, 30, 0), "Friday, December 06, 2024  09:30:00"},
      {At(2024, 2, 29, 23, 5, 7), "Thursday, February 29, 2024  23:05:07"},
      {At(2000, 3, 1, 12, 0, 0), "Wednesday, March 01, 2000  12:00:00"},
      {At(2100, 12, 31, 8, 0, 0), "Friday, December 31, 2100  08:00:00"},
      // Fields a service should never give are not trusted to name a day.
      {At(2023, 2, 29, 9, 0, 0), "Never"},
      {At(2024, 13, 1, 9, 0, 0), "Never"},
      {At(2024, 0, 1, 9, 0, 0), "Never"},
      {At(2024, 1, 0, 9, 0, 0), "Never"},
      {At(2024, 1, 1, 24, 0, 0), "Never"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatRunTime(c.m_time), c.m_text)
        << c.m_time.m_year << "-" << c.m_time.m_month << "-" << c.m_time.m_day;
  }
}

// Every trigger built here begins December 6, 2024 at 09:30, which the expected texts repeat.
TaskTrigger Trigger(TriggerType type) {
  TaskTrigger trigger;
  trigger.m_type = type;
  trigger.m_beginYear = 2024;
  trigger.m_beginMonth = 12;
  trigger.m_beginDay = 6;
  trigger.m_startHour = 9;
  trigger.m_startMinute = 30;
  return trigger;
}

TEST(ScheduleTextTest, TriggersAreDescribedTheSameOnEverySystem) {
  std::vector<std::pair<TaskTrigger, std::string>> cases;
  TaskTrigger trigger = Trigger(TriggerType::kOnce);
  cases.push_back({trigger, "At 09:30 on December 06, 2024"});
  trigger = Trigger(TriggerType::kDaily);
  trigger.m_interval = 1;
  cases.push_back({trigger, "At 09:30 every day, starting December 06, 2024"});
  trigger.m_interval = 3;
  cases.push_back({trigger, "At 09:30 every 3 days, starting December 06, 2024"});
  trigger = Trigger(TriggerType::kWeekly);
  trigger.m_interval = 1;
  // Weekday bits run from Sunday at bit 0 to Saturday at bit 6, so 0x22 is Monday and Friday. The
  // list starts on Monday and puts Sunday last.
  trigger.m_daysOfTheWeek = 0x22;
  cases.push_back({trigger, "At 09:30 every Mon, Fri of every week, starting December 06, 2024"});
  trigger.m_interval = 2;
  trigger.m_daysOfTheWeek = 0x41;  // Sunday ends the list
  cases.push_back(
      {trigger, "At 09:30 every Sat, Sun of every 2 weeks, starting December 06, 2024"});
  trigger = Trigger(TriggerType::kMonthlyDate);
  // Day n of the month is bit n − 1, so bit 14 is day 15. Months run from January at bit 0 to
  // December at bit 11, and all twelve read "every month".
  trigger.m_daysOfTheMonth = 1u << 14;
  trigger.m_months = 0xFFF;
  cases.push_back({trigger, "At 09:30 on day 15 of every month, starting December 06, 2024"});
  trigger.m_daysOfTheMonth = 1u | (1u << 30);
  trigger.m_months = 0x801;
  cases.push_back({trigger, "At 09:30 on days 1, 31 of Jan, Dec, starting December 06, 2024"});
  trigger = Trigger(TriggerType::kMonthlyDayOfWeek);
  // A week number of 5 reads as "last".
  trigger.m_whichWeek = 5;
  trigger.m_daysOfTheWeek = 0x20;
  trigger.m_months = 0xFFF;
  cases.push_back({trigger, "At 09:30 on the last Fri of every month, starting December 06, 2024"});
  // The end date is added only with its flag, and the disabled flag appends "(disabled)".
  trigger.m_flags = kTriggerHasEndDate | kTriggerDisabled;
  trigger.m_endYear = 2025;
  trigger.m_endMonth = 6;
  trigger.m_endDay = 30;
  cases.push_back(
      {trigger,
       "At 09:30 on the last Fri of every month, starting December 06, 2024, ending June 30, "
       "2025 (disabled)"});
  cases.push_back({Trigger(TriggerType::kAtSystemStart), "Run at system startup"});
  cases.push_back({Trigger(TriggerType::kAtLogon), "Run at user logon"});
  cases.push_back({Trigger(TriggerType::kOnIdle), "Run when idle"});
  // A trigger as another program may have left it: nothing ticked, no valid date.
  trigger = Trigger(TriggerType::kWeekly);
  trigger.m_interval = 1;
  // With month 0 the start date is printed as numbers instead of a month name.
  trigger.m_beginMonth = 0;
  cases.push_back({trigger, "At 09:30 every no day of every week, starting 2024-00-06"});
  // A type with no known meaning gives a fixed text.
  trigger.m_type = static_cast<TriggerType>(99);
  cases.push_back({trigger, "Unknown schedule"});
  for (const auto& [described, text] : cases) EXPECT_EQ(DescribeTrigger(described), text);
}

TEST(ScheduleTextTest, AFailedSaveShowsTheServicesCodeAndText) {
  // Win32 codes are shown as their decimal number and any other result as eight hex digits. The
  // service's text follows a blank line, even when it is empty.
  EXPECT_EQ(SaveFailureText(HResultFromWin32(5), "Access denied."),
            "Error code: 5\n\nAccess denied.");
  EXPECT_EQ(SaveFailureText(HResultFromWin32(87), ""), "Error code: 87\n\n");
  EXPECT_EQ(SaveFailureText(kFailed, "Unspecified error"),
            "Error code: 0x80004005\n\nUnspecified error");
  EXPECT_EQ(SaveFailureText(static_cast<HResult>(0x80041311), "x"), "Error code: 0x80041311\n\nx");
}

}  // namespace
