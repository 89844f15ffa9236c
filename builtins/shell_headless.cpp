// ShellServices for native runs: there is no shell, recycle bin or dialog, so every operation
// fails and nothing is touched.
#ifndef _WIN32
#include "builtins/shell_services.h"

namespace builtins {

namespace {

class HeadlessShell : public ShellServices {
 public:
  bool Recycle(const std::string&) override { return false; }
  bool EmptyRecycleBin(const std::string&) override { return false; }
  bool DeleteTree(const std::string&) override { return false; }
  bool CopyTree(const std::string&, const std::string&) override { return false; }
  bool MoveTree(const std::string&, const std::string&) override { return false; }
  bool CreateShortcut(const std::string&, const Shortcut&) override { return false; }
  bool ReadShortcut(const std::string&, Shortcut&) override { return false; }
  bool ShowFileDialog(const FileDialogRequest&, std::vector<std::string>&) override {
    return false;
  }
  bool BrowseForFolder(const FolderBrowseRequest&, std::string&) override { return false; }
};

}  // namespace

std::unique_ptr<ShellServices> ShellServices::CreateDefault() {
  return std::make_unique<HeadlessShell>();
}

}  // namespace builtins
#endif
