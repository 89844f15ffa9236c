// ShellServices: what the folder, recycle-bin, shortcut and dialog built-ins need of the shell
// (tree operations without any user interface, the recycle bin, shell links, the open and save
// dialogs and the folder browser). Owned by the engine's ServiceRegistry, created on first use;
// tests put a fake in its place, so that no test touches the real recycle bin. Engine thread
// only. Paths given to the tree operations are full paths that the caller has checked are no
// root. Windows build: shell_win32.cpp; native runs have no shell (shell_headless.cpp).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace builtins {

struct Shortcut {
  std::string m_target;
  std::string m_folder;
  std::string m_arguments;
  std::string m_description;
  std::string m_iconFile;
  int m_iconNumber = 0;
  int m_showState = 1;
  int m_hotkeyKey = 0;        // virtual key; 0 for none
  int m_hotkeyModifiers = 0;  // the link's modifier bits: Shift 1, Ctrl 2, Alt 4
};

enum class FileDialogKind { kOpen, kSave };

struct FileDialogRequest {
  FileDialogKind m_kind = FileDialogKind::kOpen;
  std::string m_title;
  std::string m_initialFolder;
  std::string m_filterDescription;  // the whole filter argument
  std::string m_filterPatterns;     // the text between its first "(" and the ")"
  std::string m_defaultName;
  bool m_fileMustExist = false;
  bool m_pathMustExist = false;
  bool m_multipleSelection = false;
  bool m_createPrompt = false;
  bool m_overwritePrompt = false;
};

struct FolderBrowseRequest {
  std::string m_text;
  std::string m_root;  // "" starts at the desktop
  bool m_newFolderButton = false;
  bool m_newStyle = false;
  bool m_editBox = false;
};

class ShellServices {
 public:
  virtual ~ShellServices() = default;

  // Moves a file or pattern to the recycle bin, without confirmation.
  virtual bool Recycle(const std::string& fullPath) = 0;
  // Empties the recycle bin of a drive such as "C:\", or of every drive for "".
  virtual bool EmptyRecycleBin(const std::string& drive) = 0;
  // Deletes a folder with everything in it.
  virtual bool DeleteTree(const std::string& folder) = 0;
  // Copies what a pattern such as "C:\a\*.*" names, folders with their contents, into a folder.
  virtual bool CopyTree(const std::string& fromPattern, const std::string& toFolder) = 0;
  // Moves a folder to a new place on the same drive.
  virtual bool MoveTree(const std::string& from, const std::string& to) = 0;

  virtual bool CreateShortcut(const std::string& linkPath, const Shortcut& shortcut) = 0;
  virtual bool ReadShortcut(const std::string& linkPath, Shortcut& shortcut) = 0;

  // Shows the dialog; false when cancelled. `chosen` is one full path, or with several files
  // chosen the folder followed by each file's name.
  virtual bool ShowFileDialog(const FileDialogRequest& request,
                              std::vector<std::string>& chosen) = 0;
  virtual bool BrowseForFolder(const FolderBrowseRequest& request, std::string& chosen) = 0;

  static std::unique_ptr<ShellServices> CreateDefault();
};

}  // namespace builtins
