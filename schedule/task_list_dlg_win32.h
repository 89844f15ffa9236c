// CTaskListDlg: the modal task list of one robot: its scheduled job's trigger and run times, with
// Modify (the system's property sheet for the job) and Delete. Works through the TaskScheduler it
// is given, which must outlive it. Lives on the caller's stack for one DoModal; user-interface
// thread.
#pragma once

#include "ui/dialog_win32.h"
#include "schedule/robot_schedule.h"
#include "task_list_dlg_ids.h"

class CTaskListDlg : public Dialog {
 public:
  CTaskListDlg(TaskScheduler& scheduler, TaskListRow row)
      : m_scheduler(scheduler), m_row(std::move(row)) {}

 protected:
  bool OnInitDialog() override;
  bool OnCommand(int id) override;

 private:
  void AddRow();
  void OnModify();
  void OnDelete();

  TaskScheduler& m_scheduler;
  TaskListRow m_row;
};
