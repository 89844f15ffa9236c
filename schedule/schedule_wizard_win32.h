// CScheduleWizard: the modal "Schedule Robot" wizard. It asks when a robot shall run and under
// which account, over six pages, and on Finish saves the robot's job through the TaskScheduler it
// is given (which must outlive it); DoModal then ends with IDOK. Cancel saves nothing. Lives on the
// caller's stack for one DoModal; user-interface thread.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "ui/dialog_win32.h"
#include "schedule/schedule_wizard_pages_win32.h"
#include "schedule/wizard_navigation.h"
#include "schedule_wizard_ids.h"

class CScheduleWizard : public Dialog {
 public:
  CScheduleWizard(TaskScheduler& scheduler, std::string robotName);

 protected:
  bool OnInitDialog() override;
  bool OnCommand(int id) override;
  bool OnTimer(UINT_PTR id) override;

 private:
  void OnNext();
  void OnBack();
  void MoveTo(WizardPage page);
  // The 200 ms check: Next only while the page allows it, and each page's dependent controls.
  void KeepConsistent();
  CScheduleWizardPage& Page(WizardPage page) const;
  // The first page's choice and the settings of the current page.
  ScheduleChoices Choices() const;
  // Saves the job; false (after saying why) when it could not be saved.
  bool Finish();

  TaskScheduler& m_scheduler;
  std::string m_robotName;
  WizardPage m_page = WizardPage::kKind;
  std::array<std::unique_ptr<CScheduleWizardPage>, kWizardPageCount> m_pages;
};
