// Base class of the program's subclassed controls: attaches to a control the dialog manager
// already created and routes its messages through one virtual handler.
//
// Attach stores `this` with the control through the common controls' subclass chain; every
// message then reaches HandleMessage, whose default passes it on to the control's own procedure.
// The object does not own the control: the control's window belongs to its dialog. The object
// detaches when it is destroyed or when the control is destroyed first, so late messages never
// reach a dead object. No exception leaves the procedure. User-interface thread only.
#pragma once

#include <windows.h>

class SubclassedControl {
 public:
  SubclassedControl() = default;
  SubclassedControl(const SubclassedControl&) = delete;
  SubclassedControl& operator=(const SubclassedControl&) = delete;
  virtual ~SubclassedControl();

  // Attaches to `control` (detaching from an earlier one first); false when it cannot.
  bool Attach(HWND control);
  void Detach();

  HWND Handle() const { return m_hwnd; }

 protected:
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // The control's own handling of a message.
  LRESULT DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR self);

  HWND m_hwnd = nullptr;
};
