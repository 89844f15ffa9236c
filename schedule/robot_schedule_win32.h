// The main window's Schedule command for one robot: the task list when the Task Scheduler already
// holds the robot's job for this program, the schedule wizard otherwise. Modal; user-interface
// thread.
#pragma once

#include <windows.h>

#include <string>

void ShowRobotSchedule(HINSTANCE instance, HWND owner, const std::string& robotName);
