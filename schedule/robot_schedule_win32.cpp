// The Schedule command: task list or wizard.
#include "schedule/robot_schedule_win32.h"

#include "base/program_version.h"
#include "schedule/schedule_wizard_win32.h"
#include "schedule/task_list_dlg_win32.h"
#include "schedule/task_scheduler_win32.h"

void ShowRobotSchedule(HINSTANCE instance, HWND owner, const std::string& robotName) {
  // The scheduler lives until both modal dialogs have closed, since each dialog is given it by
  // reference.
  ComTaskScheduler scheduler;
  const std::optional<TaskListRow> row = FindRobotSchedule(scheduler, ProgramFilePath(), robotName);
  // A found row means the robot already has a job, so the list is shown instead of the wizard.
  if (row) {
    CTaskListDlg(scheduler, *row).DoModal(instance, IDD_TASK_LIST, owner);
  } else {
    CScheduleWizard(scheduler, robotName).DoModal(instance, IDD_SCHEDULE_WIZARD, owner);
  }
}
