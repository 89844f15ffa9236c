// The schedule wizard's frame: its pages, the moves between them, and Finish.
#include "schedule/schedule_wizard_win32.h"

#include "base/program_version.h"
#include "base/files.h"
#include "schedule/date_time_win32.h"

namespace {

// The only timer OnTimer answers; any other id goes back to the default handling.
constexpr UINT_PTR kConsistencyTimer = 1;
// How often KeepConsistent runs while the wizard is open.
constexpr UINT kConsistencyPeriodMs = 200;
constexpr char kNextText[] = "Next >";
constexpr char kFinishText[] = "Finish";
constexpr char kPasswordsDiffer[] =
    "The password and its confirmation are not the same. Please type the password again in both "
    "boxes.";
constexpr char kNoSystemText[] = "The system has no description of this error.";

// In the order of WizardPage.
constexpr int kPageTemplates[] = {IDD_SCHEDULE_KIND_PAGE,   IDD_SCHEDULE_DAILY_PAGE,
                                  IDD_SCHEDULE_WEEKLY_PAGE, IDD_SCHEDULE_MONTHLY_PAGE,
                                  IDD_SCHEDULE_ONCE_PAGE,   IDD_SCHEDULE_ACCOUNT_PAGE};
// Page i is created from template kPageTemplates[i], so this table and m_pages must list the pages
// in the same order.
static_assert(std::size(kPageTemplates) == kWizardPageCount);

// The system's text for a result code, without its closing line break.
std::string SystemErrorText(HResult result) {
  char* text = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its pointer
  // through the buffer argument, hence the address of `text`; the buffer goes back with LocalFree.
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(result), 0, reinterpret_cast<char*>(&text), 0, nullptr);
  // An unknown code gives length 0, and the fixed kNoSystemText is returned instead of an empty
  // message.
  if (length == 0 || text == nullptr) return kNoSystemText;
  std::string message(text, length);
  LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
  return message;
}

}  // namespace

CScheduleWizard::CScheduleWizard(TaskScheduler& scheduler, std::string robotName)
    : m_scheduler(scheduler), m_robotName(std::move(robotName)) {
  // The order must match WizardPage, because Page() indexes this array by the enum's value.
  m_pages = {std::make_unique<CScheduleKindPage>(),   std::make_unique<CScheduleDailyPage>(),
             std::make_unique<CScheduleWeeklyPage>(), std::make_unique<CScheduleMonthlyPage>(),
             std::make_unique<CScheduleOncePage>(),   std::make_unique<CScheduleAccountPage>()};
}

bool CScheduleWizard::OnInitDialog() {
  const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(Handle(), GWLP_HINSTANCE));
  RECT area = {};
  GetWindowRect(Item(IDC_WIZARD_PAGE_AREA), &area);
  // The page area's rectangle is taken in screen coordinates and mapped into the wizard's client
  // area; the count 2 treats the RECT as its two corner points.
  MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&area), 2);
  for (std::size_t i = 0; i < m_pages.size(); ++i) {
    if (!m_pages[i]->Create(instance, kPageTemplates[i], Handle(), area)) {
      // If any page fails to be created the dialog ends at once with -1, and the timer is never
      // started.
      EndModal(-1);
      return true;
    }
  }
  // The first page is shown before the timer starts, so every tick finds a current page.
  MoveTo(WizardPage::kKind);
  SetTimer(Handle(), kConsistencyTimer, kConsistencyPeriodMs, nullptr);
  return true;
}

bool CScheduleWizard::OnCommand(int id) {
  switch (id) {
    case IDC_WIZARD_NEXT:
      OnNext();
      return true;
    case IDC_WIZARD_BACK:
      OnBack();
      return true;
    case IDC_WIZARD_CANCEL:
    // IDCANCEL comes from Esc or the close box; like Cancel it ends the wizard without saving.
    case IDCANCEL:
      EndModal(IDCANCEL);
      return true;
    default:
      return false;
  }
}

bool CScheduleWizard::OnTimer(UINT_PTR id) {
  if (id != kConsistencyTimer) return false;
  KeepConsistent();
  return true;
}

void CScheduleWizard::OnNext() {
  // The timer may not have caught up with the last click yet.
  if (!MayGoOn(m_page, Choices())) return KeepConsistent();
  // On every page but the account page, Next moves to the page NextPage picks for the kind chosen
  // on page 0.
  if (m_page != WizardPage::kAccount) return MoveTo(NextPage(m_page, Choices().m_kind));
  // When Finish fails it has already shown why, and the wizard stays on the account page for
  // another try.
  if (Finish()) {
    // Marking the wizard finished before EndModal makes any later timer tick a no-op in
    // KeepConsistent.
    m_page = WizardPage::kFinished;
    EndModal(IDOK);
  }
}

void CScheduleWizard::OnBack() {
  if (m_page != WizardPage::kKind) MoveTo(BackPage(m_page, Choices().m_kind));
}

void CScheduleWizard::MoveTo(WizardPage page) {
  m_page = page;
  for (std::size_t i = 0; i < m_pages.size(); ++i)
    m_pages[i]->Show(static_cast<WizardPage>(i) == page);
  EnableWindow(Item(IDC_WIZARD_BACK), page != WizardPage::kKind);
  // On the account page Next reads Finish, matching OnNext, which saves the job from there.
  SetItemText(IDC_WIZARD_NEXT, page == WizardPage::kAccount ? kFinishText : kNextText);
  KeepConsistent();
}

void CScheduleWizard::KeepConsistent() {
  // Once finished, no page is current, so neither the page nor Next is touched.
  if (m_page == WizardPage::kFinished) return;
  Page(m_page).KeepConsistent();
  // Next is enabled exactly when MayGoOn accepts the current page's choices.
  EnableWindow(Item(IDC_WIZARD_NEXT), MayGoOn(m_page, Choices()));
}

CScheduleWizardPage& CScheduleWizard::Page(WizardPage page) const {
  return *m_pages[static_cast<std::size_t>(page)];
}

ScheduleChoices CScheduleWizard::Choices() const {
  ScheduleChoices choices;
  // Page 0 is always read first, so m_kind is known on every page, the account page included.
  Page(WizardPage::kKind).ReadChoices(choices);
  const WizardPage settings =
      m_page == WizardPage::kAccount ? BackPage(m_page, choices.m_kind) : m_page;
  // On page 0 itself only the kind is read.
  if (settings != WizardPage::kKind) Page(settings).ReadChoices(choices);
  return choices;
}

bool CScheduleWizard::Finish() {
  const DateTime now = LocalNow();
  const TaskTrigger trigger = BuildTrigger(Choices(), now);
  // The cast holds because the constructor puts a CScheduleAccountPage at the account page's
  // index.
  const auto& accountPage = static_cast<const CScheduleAccountPage&>(Page(WizardPage::kAccount));
  const RobotJobResult result =
      CreateRobotJob(m_scheduler, m_robotName, ProgramFilePath(), WorkingDirectory(),
                     accountPage.ReadAccount(), trigger);
  switch (result.m_outcome) {
    case RobotJobResult::Outcome::kCreated:
      return true;
    case RobotJobResult::Outcome::kPasswordsDiffer:
      ShowMessage(kPasswordsDiffer, MB_OK | MB_ICONWARNING);
      break;
    case RobotJobResult::Outcome::kSaveFailed:
      // The failure text is built from both the result code and the system's own description of
      // it.
      ShowMessage(SaveFailureText(result.m_saveResult, SystemErrorText(result.m_saveResult)),
                  MB_OK | MB_ICONWARNING);
      break;
  }
  // Any outcome other than kCreated returns false, which keeps the wizard open.
  return false;
}
