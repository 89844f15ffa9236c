// ShellServices for Windows: shell file operations with no user interface, the recycle bin,
// IShellLinkA links, the common file dialogs and the folder browser. Every path list handed to
// the shell is built for the call with its double terminator.
#include <windows.h>

#include <commdlg.h>
#include <shlobj.h>

#include <vector>

#include "base/com_ptr_win32.h"
#include "base/com_scope_win32.h"
#include "builtins/shell_services.h"
#include "base/wide_text_win32.h"

namespace builtins {

namespace {

constexpr DWORD kDialogBufferSize = 65535;
// Link texts are short; this is room for any the shell stores.
constexpr int kLinkTextSize = 32768;

// The shell reads a list of paths ended by an empty one.
std::string PathList(const std::string& path) { return path + '\0'; }

bool ShellOperation(UINT operation, const std::string& from, const std::string& to,
                    FILEOP_FLAGS flags) {
  std::string fromList = PathList(from), toList = PathList(to);
  SHFILEOPSTRUCTA request{};
  request.wFunc = operation;
  request.pFrom = fromList.c_str();
  request.pTo = to.empty() ? nullptr : toList.c_str();
  request.fFlags =
      static_cast<FILEOP_FLAGS>(flags | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI);
  return SHFileOperationA(&request) == 0 && !request.fAnyOperationsAborted;
}

// Reads one of the link's texts through a getter that fills a buffer.
template <class Getter>
std::string LinkText(Getter getter) {
  std::vector<char> buffer(kLinkTextSize, '\0');
  if (FAILED(getter(buffer.data(), kLinkTextSize))) return std::string();
  buffer.back() = '\0';
  return buffer.data();
}

// The chosen names in an open dialog's buffer: one full path, or the folder and then each name.
std::vector<std::string> ChosenNames(const std::vector<char>& buffer) {
  std::vector<std::string> names;
  for (size_t at = 0; at < buffer.size() && buffer[at] != '\0';) {
    names.emplace_back(&buffer[at]);
    at += names.back().size() + 1;
  }
  return names;
}

LPITEMIDLIST ItemOfPath(const std::string& path) {
  auto desktop = Made<IShellFolder>(SHGetDesktopFolder);
  if (!desktop) return nullptr;
  std::wstring wide = WideFromAnsi(path);
  LPITEMIDLIST item = nullptr;
  if (FAILED(desktop->ParseDisplayName(nullptr, nullptr, &wide[0], nullptr, &item, nullptr)))
    return nullptr;
  return item;
}

ComPtr<IShellLinkA> CreateShellLink() {
  return Made<IShellLinkA>([](IShellLinkA** out) {
    return CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                            reinterpret_cast<void**>(out));
  });
}

ComPtr<IPersistFile> PersistFileOf(IShellLinkA& link) {
  return Made<IPersistFile>([&](IPersistFile** out) {
    return link.QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(out));
  });
}

class Win32Shell : public ShellServices {
 public:
  bool Recycle(const std::string& fullPath) override {
    return ShellOperation(FO_DELETE, fullPath, "", FOF_ALLOWUNDO);
  }

  bool EmptyRecycleBin(const std::string& drive) override {
    return SHEmptyRecycleBinA(nullptr, drive.empty() ? nullptr : drive.c_str(),
                              SHERB_NOCONFIRMATION | SHERB_NOPROGRESSUI | SHERB_NOSOUND) == S_OK;
  }

  bool DeleteTree(const std::string& folder) override {
    return ShellOperation(FO_DELETE, folder, "", 0);
  }

  bool CopyTree(const std::string& fromPattern, const std::string& toFolder) override {
    return ShellOperation(FO_COPY, fromPattern, toFolder, FOF_NOCONFIRMMKDIR);
  }

  bool MoveTree(const std::string& from, const std::string& to) override {
    return ShellOperation(FO_MOVE, from, to, FOF_NOCONFIRMMKDIR);
  }

  bool CreateShortcut(const std::string& linkPath, const Shortcut& shortcut) override {
    ComScope com;
    ComPtr<IShellLinkA> link = CreateShellLink();
    if (!link) return false;
    link->SetPath(shortcut.m_target.c_str());
    link->SetWorkingDirectory(shortcut.m_folder.c_str());
    link->SetArguments(shortcut.m_arguments.c_str());
    link->SetDescription(shortcut.m_description.c_str());
    link->SetIconLocation(shortcut.m_iconFile.c_str(), shortcut.m_iconNumber);
    if (shortcut.m_hotkeyKey != 0) {
      link->SetHotkey(static_cast<WORD>((shortcut.m_hotkeyModifiers & 0xFF) << 8 |
                                        (shortcut.m_hotkeyKey & 0xFF)));
    }
    link->SetShowCmd(shortcut.m_showState);
    ComPtr<IPersistFile> file = PersistFileOf(*link);
    return file && SUCCEEDED(file->Save(WideFromAnsi(linkPath).c_str(), TRUE));
  }

  bool ReadShortcut(const std::string& linkPath, Shortcut& shortcut) override {
    if (GetFileAttributesA(linkPath.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
    ComScope com;
    ComPtr<IShellLinkA> link = CreateShellLink();
    ComPtr<IPersistFile> file = link ? PersistFileOf(*link) : nullptr;
    if (!file || FAILED(file->Load(WideFromAnsi(linkPath).c_str(), STGM_READ))) {
      return false;
    }
    shortcut.m_target =
        LinkText([&](char* text, int size) { return link->GetPath(text, size, nullptr, 0); });
    shortcut.m_folder =
        LinkText([&](char* text, int size) { return link->GetWorkingDirectory(text, size); });
    shortcut.m_arguments =
        LinkText([&](char* text, int size) { return link->GetArguments(text, size); });
    shortcut.m_description =
        LinkText([&](char* text, int size) { return link->GetDescription(text, size); });
    int iconNumber = 0;
    shortcut.m_iconFile = LinkText(
        [&](char* text, int size) { return link->GetIconLocation(text, size, &iconNumber); });
    shortcut.m_iconNumber = iconNumber;
    int showState = SW_SHOWNORMAL;
    link->GetShowCmd(&showState);
    shortcut.m_showState = showState;
    return true;
  }

  bool ShowFileDialog(const FileDialogRequest& request, std::vector<std::string>& chosen) override {
    std::string filter =
        request.m_filterDescription + '\0' + request.m_filterPatterns + '\0' + '\0';
    std::vector<char> buffer(kDialogBufferSize, '\0');
    request.m_defaultName.copy(buffer.data(), kDialogBufferSize - 1);
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = kDialogBufferSize;
    dialog.lpstrInitialDir =
        request.m_initialFolder.empty() ? nullptr : request.m_initialFolder.c_str();
    dialog.lpstrTitle = request.m_title.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_NODEREFERENCELINKS | OFN_HIDEREADONLY |
                   (request.m_fileMustExist ? OFN_FILEMUSTEXIST : 0) |
                   (request.m_pathMustExist ? OFN_PATHMUSTEXIST : 0) |
                   (request.m_multipleSelection ? OFN_ALLOWMULTISELECT : 0) |
                   (request.m_createPrompt ? OFN_CREATEPROMPT : 0) |
                   (request.m_overwritePrompt ? OFN_OVERWRITEPROMPT : 0);
    bool open = request.m_kind == FileDialogKind::kOpen;
    if (!(open ? GetOpenFileNameA(&dialog) : GetSaveFileNameA(&dialog))) return false;
    chosen = open ? ChosenNames(buffer) : std::vector<std::string>{buffer.data()};
    return !chosen.empty();
  }

  bool BrowseForFolder(const FolderBrowseRequest& request, std::string& chosen) override {
    ComScope com;
    BROWSEINFOA browse{};
    browse.lpszTitle = request.m_text.c_str();
    browse.pidlRoot = request.m_root.empty() ? nullptr : ItemOfPath(request.m_root);
    browse.ulFlags = (request.m_newFolderButton ? 0 : BIF_NONEWFOLDERBUTTON) |
                     (request.m_newStyle ? BIF_NEWDIALOGSTYLE : 0) |
                     (request.m_editBox ? BIF_EDITBOX : 0);
    LPITEMIDLIST item = SHBrowseForFolderA(&browse);
    if (browse.pidlRoot) CoTaskMemFree(const_cast<LPITEMIDLIST>(browse.pidlRoot));
    if (!item) return false;
    char path[MAX_PATH] = {};
    bool found = SHGetPathFromIDListA(item, path) != FALSE;
    CoTaskMemFree(item);
    if (found) chosen = path;
    return found;
  }
};

}  // namespace

std::unique_ptr<ShellServices> ShellServices::CreateDefault() {
  return std::make_unique<Win32Shell>();
}

}  // namespace builtins
