// CRecordPage: the input pane's "Record to Input" page, which starts recordings and puts their
// actions into the robot editor. Created in its section of the pane when the editor opens and
// destroyed with the editor, which owns it. User-interface thread only.
#pragma once

#include "editor/input_page_win32.h"
#include "record_page_ids.h"

class CRecordPage : public InputPage {
public:
  explicit CRecordPage(RobotEditor& editor) : InputPage(editor, IDD_RECORD_PAGE) {}

  // A recording with the recorder's toolbar shown (the "Start Record" button, record-on-open).
  void StartRecord() {}
  // A recording without the toolbar, started by Ctrl+Alt+R and ended by Ctrl+Alt+S.
  void StartHidden() {}
  void StopHidden() {}
};
