// The schedule wizard's logic: the trigger built for every choice on its pages, the numbers read
// from its boxes, and its page flow with the states that keep Next disabled.
#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

#include "schedule/schedule_choices.h"
#include "schedule/wizard_navigation.h"
#include "schedule_test_support.h"

namespace {

// kNow's date starts weekly, monthly and event triggers, and its hour and minute also start the
// event ones. The picked date starts daily and once triggers. Seconds are dropped, so 14:05:33
// becomes 14:05.
const DateTime kNow = At(2024, 12, 6, 14, 5, 33);
const DateTime kPickedTime = At(2024, 12, 6, 9, 30, 45);  // the time picker's own date is not used
const DateTime kPickedDate = At(2025, 2, 14, 17, 0, 0);   // nor the date picker's time

ScheduleChoices Picked(ScheduleKind kind) {
  ScheduleChoices choices;
  choices.m_kind = kind;
  choices.m_startTime = kPickedTime;
  choices.m_startDate = kPickedDate;
  return choices;
}

// Sets only what every trigger needs. Interval, days and months stay at their defaults unless a
// case sets them.
TaskTrigger Expected(TriggerType type, const DateTime& begin, int hour = 9, int minute = 30) {
  TaskTrigger trigger;
  trigger.m_type = type;
  trigger.m_beginYear = begin.m_year;
  trigger.m_beginMonth = begin.m_month;
  trigger.m_beginDay = begin.m_day;
  trigger.m_startHour = static_cast<std::uint16_t>(hour);
  trigger.m_startMinute = static_cast<std::uint16_t>(minute);
  return trigger;
}

TEST(ScheduleTriggerTest, EveryChoiceGivesItsTrigger) {
  struct Case {
    const char* m_what;
    ScheduleChoices m_choices;
    TaskTrigger m_trigger;
  };
  std::vector<Case> cases;
  {
    TaskTrigger trigger = Expected(TriggerType::kDaily, kPickedDate);
    trigger.m_interval = 1;
    ScheduleChoices choices = Picked(ScheduleKind::kDaily);
    // Plain daily mode ignores the number box and uses interval 1. The weekdays mode builds a
    // weekly trigger for Monday to Friday, bits 1 to 5.
    choices.m_numberText = "7";  // only read for "Every"
    cases.push_back({"daily", choices, trigger});
  }
  {
    TaskTrigger trigger = Expected(TriggerType::kWeekly, kPickedDate);
    trigger.m_interval = 1;
    trigger.m_daysOfTheWeek = 0x3E;
    ScheduleChoices choices = Picked(ScheduleKind::kDaily);
    choices.m_dailyMode = DailyMode::kWeekdays;
    cases.push_back({"daily on weekdays", choices, trigger});
  }
  // The interval comes from the box's leading digits: empty gives 0, "12x" gives 12, and 99999 is
  // clamped to 65535, the largest 16-bit value.
  for (const auto& [text, interval] :
       {std::pair<const char*, int>{"3", 3}, {"", 0}, {"12x", 12}, {"99999", 65535}}) {
    TaskTrigger trigger = Expected(TriggerType::kDaily, kPickedDate);
    trigger.m_interval = static_cast<std::uint16_t>(interval);
    ScheduleChoices choices = Picked(ScheduleKind::kDaily);
    choices.m_dailyMode = DailyMode::kEveryNDays;
    choices.m_numberText = text;
    cases.push_back({"every N days", choices, trigger});
  }
  {
    TaskTrigger trigger = Expected(TriggerType::kWeekly, kNow);
    trigger.m_interval = 2;
    trigger.m_daysOfTheWeek = 0x02 | 0x20 | 0x01;  // Monday, Friday, Sunday
    ScheduleChoices choices = Picked(ScheduleKind::kWeekly);
    choices.m_numberText = "2";
    // The wizard's weekday boxes start on Monday, so boxes 0, 4 and 6 become the Monday, Friday
    // and Sunday bits.
    choices.m_weekdays = {true, false, false, false, true, false, true};
    cases.push_back({"weekly", choices, trigger});
  }
  {
    TaskTrigger trigger = Expected(TriggerType::kMonthlyDate, kNow);
    trigger.m_daysOfTheMonth = 1u << 14;
    trigger.m_months = 0x001 | 0x800;
    ScheduleChoices choices = Picked(ScheduleKind::kMonthly);
    choices.m_numberText = "15";
    // Box 0 is January at bit 0 and box 11 is December at 0x800.
    choices.m_months = {true,  false, false, false, false, false,
                        false, false, false, false, false, true};
    cases.push_back({"monthly on day 15", choices, trigger});
  }
  {
    TaskTrigger trigger = Expected(TriggerType::kMonthlyDate, kNow);
    trigger.m_daysOfTheMonth = 1u << 30;
    trigger.m_months = 0xFFF;
    ScheduleChoices choices = Picked(ScheduleKind::kMonthly);
    choices.m_numberText = "31";
    choices.m_months.fill(true);
    cases.push_back({"monthly on day 31", choices, trigger});
  }
  // Each tuple holds the week choice, the weekday box (Monday first), the stored week and the day
  // bit. Choice 0 is week 1 and choice 4 becomes 5, read as last. Weekday 6, Sunday, maps to 0x01
  // and weekday 5, Saturday, to 0x40. Month box 1 is February, 0x002.
  for (const auto& [which, day, whichWeek, dayBit] :
       {std::tuple<int, int, int, int>{0, 0, 1, 0x02}, {4, 6, 5, 0x01}, {2, 5, 3, 0x40}}) {
    TaskTrigger trigger = Expected(TriggerType::kMonthlyDayOfWeek, kNow);
    trigger.m_whichWeek = static_cast<std::uint16_t>(whichWeek);
    trigger.m_daysOfTheWeek = static_cast<std::uint16_t>(dayBit);
    trigger.m_months = 0x002;
    ScheduleChoices choices = Picked(ScheduleKind::kMonthly);
    choices.m_monthlyMode = MonthlyMode::kWeekday;
    choices.m_numberText = "40";  // the day box does not count here
    choices.m_whichWeek = which;
    choices.m_weekday = day;
    choices.m_months[1] = true;
    cases.push_back({"monthly on a week day", choices, trigger});
  }
  // Once takes the picked date and time; the two events take kNow.
  cases.push_back({"once", Picked(ScheduleKind::kOnce), Expected(TriggerType::kOnce, kPickedDate)});
  cases.push_back({"at system start", Picked(ScheduleKind::kAtSystemStart),
                   Expected(TriggerType::kAtSystemStart, kNow, 14, 5)});
  cases.push_back(
      {"at logon", Picked(ScheduleKind::kAtLogon), Expected(TriggerType::kAtLogon, kNow, 14, 5)});

  for (const Case& c : cases) {
    const TaskTrigger built = BuildTrigger(c.m_choices, kNow);
    // On a mismatch both triggers are described, so the difference reads as text.
    EXPECT_TRUE(built == c.m_trigger)
        << c.m_what << " (" << c.m_choices.m_numberText << "): " << DescribeTrigger(built)
        << " instead of " << DescribeTrigger(c.m_trigger);
  }
}

// Daily, weekly, monthly and once each have their own settings page. The two events go straight to
// the account page, and Next from there stays on it.
TEST(ScheduleWizardFlowTest, NextAndBackFollowTheFirstPagesChoice) {
  struct Case {
    ScheduleKind m_kind;
    WizardPage m_settingsPage;
  };
  const Case cases[] = {
      {ScheduleKind::kDaily, WizardPage::kDaily},
      {ScheduleKind::kWeekly, WizardPage::kWeekly},
      {ScheduleKind::kMonthly, WizardPage::kMonthly},
      {ScheduleKind::kOnce, WizardPage::kOnce},
      {ScheduleKind::kAtSystemStart, WizardPage::kAccount},
      {ScheduleKind::kAtLogon, WizardPage::kAccount},
  };
  for (const Case& c : cases) {
    const int kind = static_cast<int>(c.m_kind);
    EXPECT_EQ(NextPage(WizardPage::kKind, c.m_kind), c.m_settingsPage) << kind;
    EXPECT_EQ(NextPage(c.m_settingsPage, c.m_kind), WizardPage::kAccount) << kind;
    // Back from the account page returns to the kind's own page, or to the first for the events.
    const WizardPage back = BackPage(WizardPage::kAccount, c.m_kind);
    EXPECT_EQ(back, c.m_settingsPage == WizardPage::kAccount ? WizardPage::kKind : c.m_settingsPage)
        << kind;
    // Back from the kind's page returns to the first page, and for the events Back from the first
    // page stays there.
    EXPECT_EQ(BackPage(back, c.m_kind), WizardPage::kKind) << kind;
  }
}

TEST(ScheduleWizardFlowTest, NextWaitsForADayAMonthAndADayOfTheMonth) {
  ScheduleChoices none;
  ScheduleChoices monday = none;
  monday.m_weekdays[0] = true;
  ScheduleChoices allMonths = none;
  allMonths.m_months.fill(true);
  // Weekly needs a ticked day. Monthly needs a ticked month too, so Monday alone is not enough.
  EXPECT_FALSE(MayGoOn(WizardPage::kWeekly, none));
  EXPECT_TRUE(MayGoOn(WizardPage::kWeekly, monday));
  EXPECT_FALSE(MayGoOn(WizardPage::kMonthly, monday));
  EXPECT_TRUE(MayGoOn(WizardPage::kMonthly, allMonths));
  for (WizardPage page :
       {WizardPage::kKind, WizardPage::kDaily, WizardPage::kOnce, WizardPage::kAccount}) {
    EXPECT_TRUE(MayGoOn(page, none)) << static_cast<int>(page);
  }
  // In the date mode the day box must read 1 to 31; the weekday mode ignores it.
  for (const auto& [text, mayGoOn] : {std::pair<const char*, bool>{"1", true},
                                      {"31", true},
                                      {"0", false},
                                      {"32", false},
                                      {"", false},
                                      {"100000", false}}) {
    ScheduleChoices day = allMonths;
    day.m_numberText = text;
    EXPECT_EQ(MayGoOn(WizardPage::kMonthly, day), mayGoOn) << text;
    day.m_monthlyMode = MonthlyMode::kWeekday;
    EXPECT_TRUE(MayGoOn(WizardPage::kMonthly, day)) << text;
  }
}

}  // namespace
