// The schedule wizard's page flow.
#include "schedule/wizard_navigation.h"

#include <algorithm>

namespace {

// The page that sets up each kind; the event kinds have none and go straight to the account.
WizardPage PageOfKind(ScheduleKind kind) {
  switch (kind) {
    case ScheduleKind::kDaily:
      return WizardPage::kDaily;
    case ScheduleKind::kWeekly:
      return WizardPage::kWeekly;
    case ScheduleKind::kMonthly:
      return WizardPage::kMonthly;
    case ScheduleKind::kOnce:
      return WizardPage::kOnce;
    case ScheduleKind::kAtSystemStart:
    case ScheduleKind::kAtLogon:
      break;
  }
  return WizardPage::kAccount;
}

template <std::size_t N>
bool AnyTicked(const std::array<bool, N>& boxes) {
  return std::any_of(boxes.begin(), boxes.end(), [](bool ticked) { return ticked; });
}

}  // namespace

WizardPage NextPage(WizardPage page, ScheduleKind kind) {
  return page == WizardPage::kKind ? PageOfKind(kind) : WizardPage::kAccount;
}

WizardPage BackPage(WizardPage page, ScheduleKind kind) {
  if (page != WizardPage::kAccount) return WizardPage::kKind;
  const WizardPage settings = PageOfKind(kind);
  return settings == WizardPage::kAccount ? WizardPage::kKind : settings;
}

bool MayGoOn(WizardPage page, const ScheduleChoices& choices) {
  switch (page) {
    case WizardPage::kWeekly:
      return AnyTicked(choices.m_weekdays);
    case WizardPage::kMonthly: {
      if (!AnyTicked(choices.m_months)) return false;
      const int day = LeadingNumber(choices.m_numberText);
      return choices.m_monthlyMode != MonthlyMode::kDay || (day >= 1 && day <= kLastDayOfMonth);
    }
    default:
      return true;
  }
}
