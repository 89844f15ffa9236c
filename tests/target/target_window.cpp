// The target window: its controls, menu, log and the behaviour its options ask for.
#include "target_window.h"

#include <commctrl.h>

#include <cstdlib>

namespace {

// Ids below kOpen (201) name the controls and ids from kOpen up are menu commands. OnCommand
// relies on this split to tell menu commands from control notifications.
enum Id {
  kFirstEdit = 101,
  kSecondEdit,
  kCombo,
  kList,
  kCheck,
  kTabs,
  kStatus,
  kHidden,
  kLog,
  kOpen = 201,
  kFirstRecent,
  kSecondRecent,
  kExit,
  kRename = 301,
};

// Each timer fires at most once, because OnTimer kills it before acting.
enum Timer { kCloseTimer = 1, kHangTimer };

TargetOptions g_options;
HWND g_log = nullptr;
SIZE g_laidOutSize = {};  // the client size the button was last placed for
// The click counter is incremented before it is formatted, so the first click shows "1".
int g_buttonClicks = 0;

// Appends the entry after a space to the log static's current text, so entries pile up in order.
// For example, "Log:" followed by the Rename command becomes "Log: menu 301". At most 4095
// characters of the existing text are read back.
void Log(const std::string& entry) {
  char text[4096] = {};
  GetWindowTextA(g_log, text, sizeof text);
  SetWindowTextA(g_log, (std::string(text) + " " + entry).c_str());
}

// The id goes in as the HMENU argument, so GetDlgItem can find the control later. WS_CHILD is
// always added, and visibility is left to the caller's style.
HWND Child(HWND parent, const char* className, const char* text, DWORD style, int x, int y,
           int width, int height, int id) {
  return CreateWindowExA(0, className, text, WS_CHILD | style, x, y, width, height, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         GetModuleHandleA(nullptr), nullptr);
}

// Each item's command id arrives as the low word of WM_COMMAND's wParam. OnCommand logs every id
// from kOpen up, so both Recent entries, Open, Exit and Rename show up in the log.
HMENU BuildMenu() {
  HMENU recent = CreatePopupMenu();
  AppendMenuA(recent, MF_STRING, kFirstRecent, "first.txt");
  AppendMenuA(recent, MF_STRING, kSecondRecent, "second.txt");
  HMENU file = CreatePopupMenu();
  AppendMenuA(file, MF_STRING, kOpen, "&Open");
  AppendMenuA(file, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), "&Recent");
  AppendMenuA(file, MF_STRING, kExit, "E&xit");
  HMENU title = CreatePopupMenu();
  AppendMenuA(title, MF_STRING, kRename, "&Rename");
  HMENU bar = CreateMenu();
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(title), "&Title");
  return bar;
}

void CreateControls(HWND window) {
  Child(window, "EDIT", "first edit text", WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 10,
        10, 200, 24, kFirstEdit);
  HWND second = Child(window, "EDIT", "line one\r\nline two\r\nline three",
                      WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN, 10, 40,
                      200, 70, kSecondEdit);
  SendMessageA(second, EM_SETSEL, 13, 17);  // "e tw" on the second line
  HWND combo = Child(window, "COMBOBOX", "", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 220, 10,
                     150, 120, kCombo);
  for (const char* item : {"apple", "banana"})
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  HWND list =
      Child(window, "LISTBOX", "", WS_VISIBLE | WS_BORDER | LBS_NOTIFY, 220, 40, 150, 70, kList);
  for (const char* item : {"a", "b", "a"})
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  Child(window, "BUTTON", "Tick me", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 10, 120, 120, 24,
        kCheck);
  HWND tabs = Child(window, WC_TABCONTROLA, "", WS_VISIBLE, 10, 150, 300, 60, kTabs);
  for (const char* name : {"One", "Two", "Three"}) {
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(name);
    // Inserting at the current item count appends each tab, giving the order One, Two, Three.
    SendMessageA(tabs, TCM_INSERTITEMA,
                 static_cast<WPARAM>(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0)),
                 reinterpret_cast<LPARAM>(&item));
  }
  // It has no WS_VISIBLE, so the control exists but is never shown.
  Child(window, "STATIC", "hidden secret", 0, 10, 220, 100, 20, kHidden);
  g_log = Child(window, "STATIC", "Log:", WS_VISIBLE, 120, 220, 260, 20, kLog);
  // It is given a zero size because the status bar sizes and places itself along the parent's
  // bottom edge.
  HWND status = Child(window, STATUSCLASSNAMEA, "", WS_VISIBLE, 0, 0, 0, 0, kStatus);
  // These are the right edges of the parts: 0–100, 100–200, and -1 stretches the third part to the
  // window's right edge.
  int edges[] = {100, 200, -1};
  SendMessageA(status, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges));
  const char* parts[] = {"Ready", "Line 1", "Column 1 of a rather longer part text"};
  for (int i = 0; i < 3; ++i)
    SendMessageA(status, SB_SETTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(parts[i]));
}

void CreateButtonControls(HWND window) {
  // The button starts at (0, 0); PlaceButton and MoveButtonTo decide where it ends up.
  Child(window, "BUTTON", "Target", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 90, 30,
        kTargetButtonId);
  Child(window, "STATIC", "0", WS_VISIBLE, 10, 10, 80, 20, kTargetClickCountId);
}

// Wine leaves a moved child unpainted at its new place now and then: the whole window is drawn
// again at once, so that the screen shows the button where it is.
void MoveButtonTo(HWND window, int x, int y) {
  // SWP_NOSIZE keeps the button at 90 x 30, so only its position changes.
  SetWindowPos(GetDlgItem(window, kTargetButtonId), nullptr, x, y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// Only a change of size moves the button: a window put back where it was leaves it alone.
void PlaceButton(HWND window, int width, int height) {
  if (width == g_laidOutSize.cx && height == g_laidOutSize.cy) return;
  // The size is recorded so a repeated WM_SIZE with the same size returns early. MoveButtonBy does
  // not touch it, so a nudged button stays put until the size really changes.
  g_laidOutSize = {width, height};
  // The top-left corner is set 130 px from the right and 70 px from the bottom. For example, a 400
  // x 300 client area puts the button at (270, 230).
  MoveButtonTo(window, width - 130, height - 70);
}

void MoveButtonBy(HWND window, int dx, int dy) {
  RECT r{};
  // GetWindowRect gives screen coordinates, so the offset is added there and then converted to the
  // client coordinates that SetWindowPos expects for a child. For example, a button at screen
  // (300, 200) moved by (-10, 5) gives (290, 205) before conversion.
  GetWindowRect(GetDlgItem(window, kTargetButtonId), &r);
  POINT corner = {r.left + dx, r.top + dy};
  ScreenToClient(window, &corner);
  MoveButtonTo(window, corner.x, corner.y);
}

void OnCommand(HWND window, WPARAM wParam) {
  int id = LOWORD(wParam), code = HIWORD(wParam);
  // A button click returns here, so it never reaches the log or the menu handling.
  if (id == kTargetButtonId && code == BN_CLICKED) {
    SetDlgItemTextA(window, kTargetClickCountId, std::to_string(++g_buttonClicks).c_str());
    return;
  }
  // The notification is logged as its numeric code.
  if (id == kCombo && (code == CBN_SELCHANGE || code == CBN_SELENDOK))
    Log("combo " + std::to_string(code));
  if (id == kList && (code == LBN_SELCHANGE || code == LBN_DBLCLK))
    Log("list " + std::to_string(code));
  // Everything from kOpen up is a menu command and is logged with its id.
  if (id < kOpen) return;
  Log("menu " + std::to_string(id));
  // The new title is built from the option title, not the current one, so renaming twice gives the
  // same text.
  if (id == kRename) SetWindowTextA(window, (g_options.m_title + " renamed").c_str());
  if (id == kExit) DestroyWindow(window);
}

void OnTimer(HWND window, WPARAM timer) {
  KillTimer(window, timer);
  if (timer == kCloseTimer) DestroyWindow(window);
  // This blocks the thread that runs the message loop, so the window stops answering from then on.
  if (timer == kHangTimer) Sleep(INFINITE);
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(window, wParam);
      return 0;
    case WM_TIMER:
      OnTimer(window, wParam);
      return 0;
    case WM_SIZE:
      // The low and high words of lParam are the new client width and height.
      if (g_options.m_button) PlaceButton(window, LOWORD(lParam), HIWORD(lParam));
      return DefWindowProcA(window, message, wParam, lParam);
    case kMoveButtonMessage:
      // The casts to int let a sender pass negative offsets.
      if (g_options.m_button)
        MoveButtonBy(window, static_cast<int>(wParam), static_cast<int>(lParam));
      return 0;
    case WM_CLOSE:
      // With --ignore-close, close requests are swallowed. Exit and the close timer still work
      // because they call DestroyWindow directly.
      if (!g_options.m_ignoreClose) DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      // This posts WM_QUIT, which makes GetMessageA return 0 and ends RunTargetWindow's loop.
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

TargetOptions ParseTargetOptions(int argc, char** argv) {
  TargetOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string option = argv[i];
    // A valued option consumes the next argument only if there is one, so a trailing "--title" is
    // ignored. atoi returns 0 for text that is not a number, which means no delay and no timer.
    bool hasValue = i + 1 < argc;
    if (option == "--title" && hasValue) options.m_title = argv[++i];
    if (option == "--show-after" && hasValue)
      options.m_showAfter = static_cast<UINT>(std::atoi(argv[++i]));
    if (option == "--close-after" && hasValue)
      options.m_closeAfter = static_cast<UINT>(std::atoi(argv[++i]));
    if (option == "--hang-after" && hasValue)
      options.m_hangAfter = static_cast<UINT>(std::atoi(argv[++i]));
    if (option == "--ignore-close") options.m_ignoreClose = true;
    if (option == "--button") options.m_button = true;
  }
  return options;
}

int RunTargetWindow(const TargetOptions& options) {
  // The options are kept in a global because WindowProcedure and its helpers read them.
  g_options = options;
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_TAB_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = WindowProcedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "MorvantaWindowTarget";
  windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
  // The system-colour brush convention requires the +1.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  RegisterClassA(&windowClass);
  // The window does not exist before then: a hidden window would already count as existing.
  Sleep(g_options.m_showAfter);
  HWND window =
      CreateWindowExA(0, "MorvantaWindowTarget", g_options.m_title.c_str(), WS_OVERLAPPEDWINDOW, 60,
                      60, 420, 330, nullptr, BuildMenu(), windowClass.hInstance, nullptr);
  if (g_options.m_button) {
    // In this mode only the button and its click counter are created; the controls of
    // CreateControls are skipped.
    CreateButtonControls(window);
    RECT client = {};
    GetClientRect(window, &client);
    PlaceButton(window, client.right, client.bottom);
  } else {
    CreateControls(window);
  }
  ShowWindow(window, SW_SHOW);
  // A zero value leaves the timer unset.
  if (g_options.m_closeAfter > 0) SetTimer(window, kCloseTimer, g_options.m_closeAfter, nullptr);
  if (g_options.m_hangAfter > 0) SetTimer(window, kHangTimer, g_options.m_hangAfter, nullptr);
  MSG message;
  // GetMessageA returns 0 on WM_QUIT and -1 on error, and either one ends the loop.
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  // After WM_QUIT, wParam holds the code given to PostQuitMessage, which is 0 here.
  return static_cast<int>(message.wParam);
}
