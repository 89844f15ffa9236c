// The schedule wizard's pages: their controls, their settings and their consistency.
#include "schedule/schedule_wizard_pages_win32.h"

#include <commctrl.h>

#include <iterator>

#include "schedule/date_time_win32.h"
#include "schedule_wizard_ids.h"

namespace {

// In the order of ScheduleKind, DailyMode and MonthlyMode.
constexpr int kKindButtons[] = {IDC_KIND_DAILY, IDC_KIND_WEEKLY,     IDC_KIND_MONTHLY,
                                IDC_KIND_ONCE,  IDC_KIND_AT_STARTUP, IDC_KIND_AT_LOGON};
// The position of each button is the enum value it stands for: CheckedChoice casts the index
// straight to ScheduleKind, so a kind added after kAtLogon without a button here fails this check.
static_assert(std::size(kKindButtons) == static_cast<std::size_t>(ScheduleKind::kAtLogon) + 1);
constexpr int kDailyButtons[] = {IDC_DAILY_EVERY_DAY, IDC_DAILY_WEEKDAYS, IDC_DAILY_EVERY_N_DAYS};
// The same holds for DailyMode: position 2, IDC_DAILY_EVERY_N_DAYS, reads back as kEveryNDays.
static_assert(std::size(kDailyButtons) == static_cast<std::size_t>(DailyMode::kEveryNDays) + 1);

// Monday first, as ScheduleChoices counts them.
constexpr int kWeekdayBoxes[] = {IDC_MONDAY, IDC_TUESDAY,  IDC_WEDNESDAY, IDC_THURSDAY,
                                 IDC_FRIDAY, IDC_SATURDAY, IDC_SUNDAY};
// Box i fills m_weekdays[i], so index 0 is Monday and 6 is Sunday.
static_assert(std::size(kWeekdayBoxes) == std::tuple_size_v<decltype(ScheduleChoices::m_weekdays)>);
constexpr int kMonthBoxes[] = {IDC_JANUARY,   IDC_FEBRUARY, IDC_MARCH,    IDC_APRIL,
                               IDC_MAY,       IDC_JUNE,     IDC_JULY,     IDC_AUGUST,
                               IDC_SEPTEMBER, IDC_OCTOBER,  IDC_NOVEMBER, IDC_DECEMBER};
// Box i fills m_months[i], January at 0 and December at 11.
static_assert(std::size(kMonthBoxes) == std::tuple_size_v<decltype(ScheduleChoices::m_months)>);
// The which-week list is filled in this order, so the selection read into m_whichWeek is 0 for
// "first" up to 4 for "last".
const char* const kWhichWeekNames[] = {"first", "second", "third", "fourth", "last"};

// Upper ends of the number spin on the daily, weekly and monthly pages; SetUpNumber always makes 1
// the lower end.
constexpr int kMostDays = 365;
constexpr int kMostWeeks = 52;
constexpr int kMostDaysOfMonth = 31;

template <std::size_t N>
std::array<bool, N> TickedBoxes(HWND page, const int (&ids)[N]) {
  std::array<bool, N> ticked{};
  // Only BST_CHECKED counts as ticked; an unchecked or indeterminate box reads as false.
  for (std::size_t i = 0; i < N; ++i) ticked[i] = IsDlgButtonChecked(page, ids[i]) == BST_CHECKED;
  return ticked;
}

// The position of the checked button among `ids`; 0 when none is checked.
template <class Choice, std::size_t N>
Choice CheckedChoice(HWND page, const int (&ids)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    if (IsDlgButtonChecked(page, ids[i]) == BST_CHECKED) return static_cast<Choice>(i);
  }
  // With no button checked, the first choice is reported, so a group that lost its check reads as
  // its first option.
  return static_cast<Choice>(0);
}

void AddListItem(HWND list, const std::string& text) {
  // The combo box keeps its own copy of the text, so `text` may go away once the call returns.
  SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// CB_GETCURSEL gives CB_ERR (-1) when nothing is selected; the monthly page selects item 0 in
// OnInitDialog, so -1 only comes back if the selection is cleared later.
int ListSelection(HWND list) { return static_cast<int>(SendMessageA(list, CB_GETCURSEL, 0, 0)); }

}  // namespace

bool CScheduleWizardPage::Create(HINSTANCE instance, int templateId, HWND wizard,
                                 const RECT& area) {
  // On failure the page is neither placed nor ordered, and the wizard ends its dialog with -1.
  if (!Dialog::Create(instance, templateId, wizard)) return false;
  // Just after the page area in the wizard's order, so that Tab reaches the page before the
  // buttons.
  SetWindowPos(Handle(), GetDlgItem(wizard, IDC_WIZARD_PAGE_AREA), area.left, area.top, 0, 0,
               SWP_NOSIZE | SWP_NOACTIVATE);
  return true;
}

void CScheduleWizardPage::Show(bool shown) const {
  ShowWindow(Handle(), shown ? SW_SHOW : SW_HIDE);
}

void CScheduleWizardPage::SetUpNumber(int maximum) {
  // UDM_SETRANGE32 takes the low end in wParam and the high end in lParam: 1 to `maximum`.
  SendMessageA(Item(IDC_NUMBER_SPIN), UDM_SETRANGE32, 1, maximum);
  // The spin's position and the edit box's text both start at 1; ReadChoices reads the edit box's
  // text, not the spin.
  SendMessageA(Item(IDC_NUMBER_SPIN), UDM_SETPOS32, 0, 1);
  SetItemText(IDC_NUMBER, "1");
}

DateTime CScheduleWizardPage::PickedTime(int pickerId) const {
  SYSTEMTIME picked = {};
  // When the picker holds no valid value, the current local time stands in, so the choices always
  // carry a time.
  if (DateTime_GetSystemtime(Item(pickerId), &picked) != GDT_VALID) GetLocalTime(&picked);
  return ToDateTime(picked);
}

void CScheduleWizardPage::Check(int id) { CheckDlgButton(Handle(), id, BST_CHECKED); }

void CScheduleWizardPage::EnableItems(std::initializer_list<int> ids, bool enabled) const {
  for (int id : ids) EnableWindow(Item(id), enabled ? TRUE : FALSE);
}

bool CScheduleKindPage::OnInitDialog() {
  // The kind page always starts on daily, so a fresh wizard goes from page 0 to the daily page.
  Check(IDC_KIND_DAILY);
  return true;
}

void CScheduleKindPage::ReadChoices(ScheduleChoices& choices) const {
  choices.m_kind = CheckedChoice<ScheduleKind>(Handle(), kKindButtons);
}

bool CScheduleDailyPage::OnInitDialog() {
  // Every day is the default, so the number box and spin start disabled once KeepConsistent runs.
  Check(IDC_DAILY_EVERY_DAY);
  SetUpNumber(kMostDays);
  return true;
}

void CScheduleDailyPage::ReadChoices(ScheduleChoices& choices) const {
  choices.m_startTime = PickedTime(IDC_START_TIME);
  choices.m_startDate = PickedTime(IDC_START_DATE);
  choices.m_dailyMode = CheckedChoice<DailyMode>(Handle(), kDailyButtons);
  // The number stays as typed text, unchecked here: it may lie outside the spin's range or not be
  // a number at all.
  choices.m_numberText = ItemText(IDC_NUMBER);
}

void CScheduleDailyPage::KeepConsistent() {
  // The day count only matters for every-N-days; in the other two modes its controls stay
  // disabled.
  EnableItems({IDC_NUMBER, IDC_NUMBER_SPIN}, IsChecked(IDC_DAILY_EVERY_N_DAYS));
}

bool CScheduleWeeklyPage::OnInitDialog() {
  // No weekday box is ticked here, so m_weekdays starts all false until the user ticks one.
  SetUpNumber(kMostWeeks);
  return true;
}

void CScheduleWeeklyPage::ReadChoices(ScheduleChoices& choices) const {
  choices.m_startTime = PickedTime(IDC_START_TIME);
  choices.m_numberText = ItemText(IDC_NUMBER);
  choices.m_weekdays = TickedBoxes(Handle(), kWeekdayBoxes);
}

bool CScheduleMonthlyPage::OnInitDialog() {
  // Day of the month is the default mode, so the which-week and weekday lists start disabled.
  Check(IDC_MONTHLY_DAY);
  SetUpNumber(kMostDaysOfMonth);
  for (const char* which : kWhichWeekNames) AddListItem(Item(IDC_WHICH_WEEK), which);
  for (int position = 0; position < 7; ++position) {
    // Item i of the weekday list is WeekdayName((i + 1) % 7): item 0 is WeekdayName(1), item 5 is
    // WeekdayName(6) and item 6 is WeekdayName(0).
    AddListItem(Item(IDC_WEEKDAY), WeekdayName((position + 1) % 7));
  }
  SendMessageA(Item(IDC_WHICH_WEEK), CB_SETCURSEL, 0, 0);
  SendMessageA(Item(IDC_WEEKDAY), CB_SETCURSEL, 0, 0);
  // All twelve months start ticked.
  for (int month : kMonthBoxes) Check(month);
  return true;
}

void CScheduleMonthlyPage::ReadChoices(ScheduleChoices& choices) const {
  choices.m_startTime = PickedTime(IDC_START_TIME);
  // Only the weekday button gives kWeekday; any other state, including none checked, gives kDay.
  choices.m_monthlyMode =
      IsChecked(IDC_MONTHLY_WEEKDAY) ? MonthlyMode::kWeekday : MonthlyMode::kDay;
  choices.m_numberText = ItemText(IDC_NUMBER);
  choices.m_whichWeek = ListSelection(Item(IDC_WHICH_WEEK));
  // The index follows the list's order built in OnInitDialog, not WeekdayName's numbering: index 6
  // names WeekdayName(0).
  choices.m_weekday = ListSelection(Item(IDC_WEEKDAY));
  choices.m_months = TickedBoxes(Handle(), kMonthBoxes);
}

void CScheduleMonthlyPage::KeepConsistent() {
  EnableItems({IDC_WHICH_WEEK, IDC_WEEKDAY}, IsChecked(IDC_MONTHLY_WEEKDAY));
}

void CScheduleOncePage::ReadChoices(ScheduleChoices& choices) const {
  choices.m_startTime = PickedTime(IDC_START_TIME);
  choices.m_startDate = PickedTime(IDC_START_DATE);
}

bool CScheduleAccountPage::OnInitDialog() {
  Check(IDC_CURRENT_ACCOUNT);
  return true;
}

void CScheduleAccountPage::KeepConsistent() {
  // Every field of the other account, its labels and the note follow the single other-account
  // button.
  EnableItems({IDC_USER_NAME, IDC_USER_NAME_LABEL, IDC_PASSWORD, IDC_PASSWORD_LABEL,
               IDC_CONFIRM_PASSWORD, IDC_CONFIRM_PASSWORD_LABEL, IDC_ACCOUNT_NOTE},
              IsChecked(IDC_OTHER_ACCOUNT));
}

ScheduleAccount CScheduleAccountPage::ReadAccount() const {
  ScheduleAccount account;
  account.m_otherAccount = IsChecked(IDC_OTHER_ACCOUNT);
  // For the current account, the name and both passwords stay empty.
  if (!account.m_otherAccount) return account;
  account.m_userName = ItemText(IDC_USER_NAME);
  // The password and its confirmation are both kept here; ScheduleAccount carries both onward.
  account.m_password = SecretItemText(IDC_PASSWORD);
  account.m_confirmation = SecretItemText(IDC_CONFIRM_PASSWORD);
  return account;
}

SecretText CScheduleAccountPage::SecretItemText(int id) const {
  std::string text = ItemText(id);
  // SecretText gets its own copy of the text here, so wiping `text` on the next line leaves the
  // returned secret intact.
  SecretText secret(text);
  // The plain string from the box is overwritten before it is freed, so this function's own copy
  // does not linger in memory.
  WipeText(text);
  return secret;
}
