// The schedule wizard's page flow: which page Next and Back lead to, and when Next may be pressed.
// Pure functions; thread-safe.
#pragma once

#include "schedule/schedule_choices.h"

enum class WizardPage { kKind, kDaily, kWeekly, kMonthly, kOnce, kAccount, kFinished };
constexpr int kWizardPageCount = 6;  // kKind to kAccount

// Next from any page but the account page, whose Next is Finish (the caller creates the job and
// only then moves on to kFinished).
WizardPage NextPage(WizardPage page, ScheduleKind kind);
// Back from any page but the first.
WizardPage BackPage(WizardPage page, ScheduleKind kind);
// Whether the page's settings allow Next (or Finish): the weekly page needs a day, the monthly
// page a month and, for a day of the month, a day from 1 to 31.
bool MayGoOn(WizardPage page, const ScheduleChoices& choices);
