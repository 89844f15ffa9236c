// CImagePage: the input pane's "Image Input" page. Capture hides the editor, freezes the screen
// and lets the user drag a rectangle around a picture (ScreenSnipOverlay); the page shows it,
// offers a free name, and Insert stores it in the robot being edited (as PNG) and inserts the
// chosen action for it: wait for it (with a time-out in seconds), move the pointer to it, or an
// If test that it is on the screen with its Else and EndIf.
//
// Created in its section of the robot editor's input pane when the editor opens and destroyed
// with the editor, which owns it. User-interface thread only.
#pragma once

#include <string>

#include "ui/screen_picture_win32.h"
#include "editor/input_page_win32.h"
#include "editor/num_edit_win32.h"
#include "image_page_ids.h"

class CImagePage : public InputPage {
 public:
  explicit CImagePage(RobotEditor& editor) : InputPage(editor, IDD_IMAGE_PAGE) {}

 protected:
  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnInitDialog() override;
  bool OnCommand(int id) override;

 private:
  void OnCapture();
  void OnInsert();
  void EnableTimeout();
  void DrawPreview(const DRAWITEMSTRUCT& item) const;

  ScreenPicture m_capture;
  std::string m_capturePng;  // the capture as the robot keeps it; "" while there is none
  std::string m_storedAs;    // the name Insert stored the capture under; "" while not stored
  CNumEdit m_tolerance;
  CNumEdit m_timeout;
};
