// CStepOptionsDlg: the choice, its figures, the tag list and the click target's time-out.
#include "editor/step_options_dlg_win32.h"

#include <windowsx.h>

#include <iterator>

#include "editor/combo_box_win32.h"
#include "editor/step_options.h"
#include "robot/robot_settings_section.h"
#include "step_options_dlg_ids.h"

namespace {

// These are the ranges ReadStepOptions uses, so the edits and spins stay within the limits OK
// applies.
constexpr NumericRange kRetriesRange{kLeastRetries, kMostRetries};
constexpr NumericRange kRetryGapRange{0, kLongestRetryGapSeconds};
constexpr NumericRange kTimeoutRange{kLeastTargetTimeoutSeconds, kLongestTargetTimeoutSeconds};

// The radio buttons in the order of FailureAction.
constexpr int kChoiceButtons[] = {IDC_STEP_STOP, IDC_STEP_RETRY, IDC_STEP_SKIP, IDC_STEP_GOTO};

// The index of the first checked button is cast to FailureAction, which relies on kChoiceButtons
// following the enum's order; with no button checked the answer is kStop.
FailureAction CheckedAction(HWND dialog) {
  for (int i = 0; i < static_cast<int>(std::size(kChoiceButtons)); ++i) {
    if (IsDlgButtonChecked(dialog, kChoiceButtons[i]) == BST_CHECKED)
      return static_cast<FailureAction>(i);
  }
  return FailureAction::kStop;
}

}  // namespace

CStepOptionsDlg::CStepOptionsDlg(const FailurePolicy& policy, int targetTimeoutSeconds,
                                 std::vector<std::string> tags)
    : m_policy(policy), m_targetTimeoutSeconds(targetTimeoutSeconds), m_tags(std::move(tags)) {}

INT_PTR CStepOptionsDlg::Run(HINSTANCE instance, HWND owner) {
  return DoModal(instance, IDD_STEP_OPTIONS, owner);
}

INT_PTR CStepOptionsDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Only a selection change in the tag list is handled here; every other message goes to the
  // dialog base.
  if (message == WM_COMMAND && LOWORD(wParam) == IDC_STEP_TAG && HIWORD(wParam) == CBN_SELCHANGE) {
    OnTagPicked();
    return Reply(0);
  }
  return Dialog::HandleMessage(message, wParam, lParam);
}

bool CStepOptionsDlg::OnInitDialog() {
  // The policy's action indexes kChoiceButtons, so it must be one of the four FailureAction values
  // listed there.
  const int choice = kChoiceButtons[static_cast<int>(m_policy.m_action)];
  // CheckRadioButton checks `choice` and clears every button whose identifier lies between
  // IDC_STEP_STOP and IDC_STEP_GOTO.
  CheckRadioButton(Handle(), IDC_STEP_STOP, IDC_STEP_GOTO, choice);
  // Each spin is attached after its edit, and it takes that edit along with the starting value
  // from the policy.
  m_retries.Attach(Item(IDC_STEP_RETRIES), kRetriesRange, CNumEdit::Empty::kShowsValue);
  m_retriesSpin.Attach(Item(IDC_STEP_RETRIES_SPIN), m_retries, m_policy.m_retries);
  m_retryGap.Attach(Item(IDC_STEP_RETRY_GAP), kRetryGapRange, CNumEdit::Empty::kShowsValue);
  m_retryGapSpin.Attach(Item(IDC_STEP_RETRY_GAP_SPIN), m_retryGap, m_policy.m_retryGapSeconds);
  m_targetTimeout.Attach(Item(IDC_STEP_TARGET_TIMEOUT), kTimeoutRange,
                         CNumEdit::Empty::kShowsValue);
  m_targetTimeoutSpin.Attach(Item(IDC_STEP_TARGET_TIMEOUT_SPIN), m_targetTimeout,
                             m_targetTimeoutSeconds);
  HWND tagList = Item(IDC_STEP_TAG);
  for (const std::string& tag : m_tags) ComboBox_AddString(tagList, tag.c_str());
  // A tag no line has any more selects nothing (-1), so OK asks for one.
  ComboBox_SetCurSel(tagList, TagIndex(m_tags, m_policy.m_tag));
  // Without tags there is nothing to go to; a robot that still says so keeps the button, and OK
  // explains.
  const bool canGo = !m_tags.empty() || m_policy.m_action == FailureAction::kGoto;
  // Without tags and with Stop chosen, the Go to button is disabled; without tags but with "Go to
  // tag" chosen, it stays enabled so that OK can refuse it with its message.
  EnableWindow(Item(IDC_STEP_GOTO), canGo);
  // With no tags the list is disabled, so it never offers a selection.
  EnableWindow(tagList, !m_tags.empty());
  return true;
}

// Only IDOK is intercepted here; IDCANCEL and the other commands go to the base class.
bool CStepOptionsDlg::OnCommand(int id) {
  if (id != IDOK) return Dialog::OnCommand(id);
  OnOk();
  return true;
}

void CStepOptionsDlg::OnOk() {
  StepOptionsFields fields;
  fields.m_action = CheckedAction(Handle());
  fields.m_retries = ItemText(IDC_STEP_RETRIES);
  fields.m_retryGap = ItemText(IDC_STEP_RETRY_GAP);
  // This is the text of the list's selected entry, which TagIndex matches against m_tags inside
  // ReadStepOptions.
  fields.m_tag = ComboBoxText(Item(IDC_STEP_TAG));
  fields.m_targetTimeout = ItemText(IDC_STEP_TARGET_TIMEOUT);
  const StepOptionsAnswer answer = ReadStepOptions(fields, m_tags);
  if (!answer.m_accepted) {
    ShowMessage(answer.m_message, MB_OK | MB_ICONWARNING);
    // With no tags the tag list is disabled, so the focus goes to the Stop button instead.
    SetFocus(Item(m_tags.empty() ? IDC_STEP_STOP : IDC_STEP_TAG));
    return;
  }
  // The members change only on acceptance, so after a cancel Policy and TargetTimeoutSeconds still
  // return what the constructor received.
  m_policy = answer.m_policy;
  m_targetTimeoutSeconds = answer.m_targetTimeoutSeconds;
  EndModal(IDOK);
}

void CStepOptionsDlg::OnTagPicked() {
  // CB_ERR means no entry is selected, and then the radio buttons are left as they are.
  if (ComboBox_GetCurSel(Item(IDC_STEP_TAG)) == CB_ERR) return;
  CheckRadioButton(Handle(), IDC_STEP_STOP, IDC_STEP_GOTO, IDC_STEP_GOTO);
}
