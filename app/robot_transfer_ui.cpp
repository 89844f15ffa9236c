// Folder browser and message boxes around the portable export and import.
#include "app/robot_transfer_ui.h"

#include <commctrl.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <vector>

#include "ui/resource_text_win32.h"
#include "base/com_scope_win32.h"
#include "base/code_page.h"
#include "base/files.h"
#include "robot/robot_transfer.h"

namespace {

constexpr char kAppTitle[] = "Morvanta";
constexpr char kFolderTitle[] = "Select a folder to store your robots";

// Restores the arrow even when a step returns early.
class WaitCursor {
 public:
  WaitCursor() : m_previous(SetCursor(LoadCursor(nullptr, IDC_WAIT))) {}
  ~WaitCursor() { SetCursor(m_previous); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  HCURSOR m_previous;
};

// Frees the browser's item list on every path.
struct ItemList {
  PIDLIST_ABSOLUTE m_items = nullptr;
  ~ItemList() { CoTaskMemFree(m_items); }
};

// Some browsers (Wine's among them) ignore a folder typed into the edit box and return the tree's
// selection instead, so the text is taken when OK is pressed.
LRESULT CALLBACK KeepTypedFolder(HWND browser, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR typed) {
  try {
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
      HWND edit = FindWindowExA(browser, nullptr, "Edit", nullptr);
      std::vector<char> text(static_cast<std::size_t>(GetWindowTextLengthA(edit)) + 1, '\0');
      GetWindowTextA(edit, text.data(), static_cast<int>(text.size()));
      *reinterpret_cast<std::string*>(typed) = text.data();
    }
  } catch (...) {
    // Out of memory: the tree's selection still counts.
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(browser, KeepTypedFolder, 0);
  return DefSubclassProc(browser, message, wParam, lParam);
}

int CALLBACK OnBrowserEvent(HWND browser, UINT message, LPARAM, LPARAM typed) {
  if (message == BFFM_INITIALIZED)
    SetWindowSubclass(browser, KeepTypedFolder, 0, static_cast<DWORD_PTR>(typed));
  return 0;
}

// The folder the user meant: the tree's selection while the edit box still shows its name (or
// nothing), else the typed path, a relative one taken inside the selection.
std::string MeantFolder(const std::string& typed, PCIDLIST_ABSOLUTE selection) {
  char path[MAX_PATH] = {};
  if (!SHGetPathFromIDListA(selection, path)) return {};
  SHFILEINFOA shown = {};
  SHGetFileInfoA(reinterpret_cast<const char*>(selection), 0, &shown, sizeof shown,
                 SHGFI_PIDL | SHGFI_DISPLAYNAME);
  if (typed.empty() || typed == shown.szDisplayName) return path;
  return PathIsRelativeA(typed.c_str()) ? JoinPath(path, typed) : typed;
}

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Asks for a folder; false when the user cancels. `folder` may not exist: the caller decides.
bool ChooseFolder(HWND owner, std::string& folder) {
  std::string typed;
  BROWSEINFOA info = {};
  info.hwndOwner = owner;
  info.lpszTitle = kFolderTitle;
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_EDITBOX | BIF_VALIDATE | BIF_NEWDIALOGSTYLE;
  info.lpfn = OnBrowserEvent;
  info.lParam = reinterpret_cast<LPARAM>(&typed);
  // The new-style browser needs COM on this thread, and nothing else here starts it.
  ComScope com;
  ItemList chosen;
  chosen.m_items = SHBrowseForFolderA(&info);
  if (chosen.m_items == nullptr) return false;
  folder = MeantFolder(typed, chosen.m_items);
  return !folder.empty();
}

// A typed folder that does not exist is never swapped for another: export offers to create it,
// import says so; false when there is no folder to use.
bool ExportFolderExists(HWND owner, const std::string& folder) {
  if (IsFolder(folder)) return true;
  const std::string question =
      "The folder " + folder + " does not exist. Do you want to create it?";
  if (MessageBoxA(owner, question.c_str(), kAppTitle, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  if (CreateFolderPath(folder)) return true;
  MessageBoxA(owner, ("The folder " + folder + " could not be created.").c_str(), kAppTitle,
              MB_OK | MB_ICONWARNING);
  return false;
}

bool ImportFolderExists(HWND owner, const std::string& folder) {
  if (IsFolder(folder)) return true;
  MessageBoxA(owner, ("The folder " + folder + " does not exist.").c_str(), kAppTitle,
              MB_OK | MB_ICONWARNING);
  return false;
}

OverwriteQuestion AskWithBox(HWND owner) {
  return [owner](const std::string& question) {
    switch (MessageBoxA(owner, question.c_str(), kAppTitle, MB_YESNOCANCEL | MB_ICONQUESTION)) {
      case IDYES:
        return OverwriteAnswer::kYes;
      case IDNO:
        return OverwriteAnswer::kNo;
      default:
        return OverwriteAnswer::kCancel;
    }
  };
}

void ReportProblems(HWND owner, const TransferResult& result) {
  std::u16string message = Utf16FromAnsi(TransferProblemsMessage(result));
  if (!result.m_unusableNames.empty()) {
    if (!message.empty()) message += u"\n";
    message += UnusableNamesMessage(result.m_unusableNames);
  }
  if (!message.empty()) ShowAppMessage(owner, message, MB_OK | MB_ICONWARNING);
}

}  // namespace

void ExportRobotsWithDialogs(HWND owner, const std::string& scriptFolder) {
  std::string folder;
  if (!ChooseFolder(owner, folder) || !ExportFolderExists(owner, folder)) return;
  WaitCursor wait;
  ReportProblems(owner, ExportRobots(scriptFolder, folder, AskWithBox(owner)));
}

bool ImportRobotsWithDialogs(HWND owner, const std::string& scriptFolder) {
  std::string folder;
  if (!ChooseFolder(owner, folder) || !ImportFolderExists(owner, folder)) return false;
  WaitCursor wait;
  const TransferResult result = ImportRobots(folder, scriptFolder, AskWithBox(owner));
  ReportProblems(owner, result);
  return ImportNeedsReload(result);
}
