// CStepOptionsDlg: the modal "Robot Step Options" dialog (resource IDD_STEP_OPTIONS), which asks
// what a run does when one of the robot's steps fails (stop, retry, skip, or go to one of the TAG
// names the lines being edited hold) and how long a moved click target is looked for. "Go to tag"
// cannot be chosen while the lines hold no tag. Lives on the caller's stack for one Run; after
// IDOK the caller reads Policy and TargetTimeoutSeconds. User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "editor/num_edit_win32.h"
#include "editor/num_spin_ctrl_win32.h"
#include "robot/failure_policy.h"
#include "ui/dialog_win32.h"

class CStepOptionsDlg : public Dialog {
 public:
  CStepOptionsDlg(const FailurePolicy& policy, int targetTimeoutSeconds,
                  std::vector<std::string> tags);

  // Modal: IDOK when the values were taken, IDCANCEL otherwise, -1 when it could not be shown.
  INT_PTR Run(HINSTANCE instance, HWND owner);

  const FailurePolicy& Policy() const { return m_policy; }
  int TargetTimeoutSeconds() const { return m_targetTimeoutSeconds; }

 protected:
  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnInitDialog() override;
  bool OnCommand(int id) override;

 private:
  void OnOk();
  // Picking a tag chooses "Go to tag".
  void OnTagPicked();

  FailurePolicy m_policy;
  int m_targetTimeoutSeconds;
  std::vector<std::string> m_tags;
  CNumEdit m_retries;
  CNumSpinCtrl m_retriesSpin;
  CNumEdit m_retryGap;
  CNumSpinCtrl m_retryGapSpin;
  CNumEdit m_targetTimeout;
  CNumSpinCtrl m_targetTimeoutSpin;
};
