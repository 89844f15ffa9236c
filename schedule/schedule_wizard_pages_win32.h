// The schedule wizard's six pages: child dialogs created once with the wizard and shown one at a
// time over its page area. Each page sets up its own controls, copies its settings into the
// wizard's choices, and enables the controls that depend on its own choices. Owned by the wizard
// (CScheduleWizard), destroyed with it; user-interface thread.
#pragma once

#include <initializer_list>

#include "ui/dialog_win32.h"
#include "schedule/robot_schedule.h"
#include "schedule/schedule_choices.h"

class CScheduleWizardPage : public Dialog {
 public:
  // Creates the page hidden, over `area` of the wizard's client area.
  bool Create(HINSTANCE instance, int templateId, HWND wizard, const RECT& area);
  void Show(bool shown) const;
  // Copies the settings this page owns into `choices`.
  virtual void ReadChoices(ScheduleChoices&) const {}
  // Enables the controls that depend on the page's choices; called every 200 ms and after moves.
  virtual void KeepConsistent() {}

 protected:
  // The pages' commands are their controls' own: Enter and Esc belong to the wizard.
  bool OnCommand(int) override { return false; }

  // The number box with its spin: 1 at first, the spin from 1 to `maximum`.
  void SetUpNumber(int maximum);
  DateTime PickedTime(int pickerId) const;
  void Check(int id);
  void EnableItems(std::initializer_list<int> ids, bool enabled) const;
};

// Page 0: when the robot runs.
class CScheduleKindPage : public CScheduleWizardPage {
 public:
  void ReadChoices(ScheduleChoices& choices) const override;

 protected:
  bool OnInitDialog() override;
};

// Page 1: daily, on weekdays or every N days, from a start date.
class CScheduleDailyPage : public CScheduleWizardPage {
 public:
  void ReadChoices(ScheduleChoices& choices) const override;
  void KeepConsistent() override;

 protected:
  bool OnInitDialog() override;
};

// Page 2: every N weeks on the ticked days.
class CScheduleWeeklyPage : public CScheduleWizardPage {
 public:
  void ReadChoices(ScheduleChoices& choices) const override;

 protected:
  bool OnInitDialog() override;
};

// Page 3: on a day of the month or on a week day of a week, in the ticked months.
class CScheduleMonthlyPage : public CScheduleWizardPage {
 public:
  void ReadChoices(ScheduleChoices& choices) const override;
  void KeepConsistent() override;

 protected:
  bool OnInitDialog() override;
};

// Page 4: once, at a start time and date.
class CScheduleOncePage : public CScheduleWizardPage {
 public:
  void ReadChoices(ScheduleChoices& choices) const override;
};

// Page 5: the current account or another one, with its password typed twice.
class CScheduleAccountPage : public CScheduleWizardPage {
 public:
  void KeepConsistent() override;
  // The password boxes are read into texts that wipe themselves.
  ScheduleAccount ReadAccount() const;

 protected:
  bool OnInitDialog() override;

 private:
  SecretText SecretItemText(int id) const;
};
