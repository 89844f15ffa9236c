// RobotEditor: what the input pane's pages need of the robot editor they sit in. The editor
// dialog implements it; every page keeps a reference to its editor, which owns the page and
// outlives it. User-interface thread only.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "robot/rec_win_entry.h"
#include "robot/robot_image.h"

class RobotEditor {
 public:
  // Puts one action line into the action list, before the selected row or at the end.
  virtual void InsertActionLine(const std::string& actionText) = 0;
  // Sets the robot's RecWin flag and its check box; the similar-windows box follows it.
  virtual void SetRecWin(bool on) = 0;
  // Removes every action line and every script line of the robot being edited.
  virtual void ClearActions() = 0;
  // Empties and extends the list of windows recorded with the robot.
  virtual void ClearRecWinEntries() = 0;
  virtual void AddRecWinEntry(const RecWinEntry& entry) = 0;
  // The pictures of the robot being edited, which the image page adds to and prunes.
  virtual std::vector<RobotImage>& Images() = 0;
  // The action lines of the list, top to bottom.
  virtual std::vector<std::string> ActionLines() const = 0;
  // The editor's dialog window, for hiding and showing it around a recording.
  virtual HWND EditorWindow() const = 0;

 protected:
  ~RobotEditor() = default;
};
