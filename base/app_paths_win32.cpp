// Where the program finds its files.
#include "base/app_paths.h"

#include <windows.h>

#include <shlobj.h>

#include "base/program_version.h"
#include "base/files.h"

namespace {

// Each manual page sits in the Help folder under the exe folder, so "index.html" becomes, for
// example, "C:\Prog\Help\index.html".
std::string HelpPagePath(const char* page) { return JoinPath(JoinPath(ExeFolder(), "Help"), page); }

}  // namespace

// Cuts the program path at its last backslash: "C:\Prog\robo.exe" gives "C:\Prog". A path without
// a backslash gives "".
std::string ExeFolder() {
  std::string path = ProgramFilePath();
  std::size_t lastBackslash = path.rfind('\\');
  return path.substr(0, lastBackslash == std::string::npos ? 0 : lastBackslash);
}

std::string ScriptFolder() { return JoinPath(ExeFolder(), "script"); }

std::string OptionFilePath() { return JoinPath(ExeFolder(), "option.ini"); }

std::string HtmlManualPath() { return HelpPagePath("index.html"); }

std::string GettingStartedPagePath() { return HelpPagePath("howtouse.html"); }

std::string RunsFolder() { return JoinPath(ExeFolder(), "runs"); }

std::string UpdateIniPath() { return JoinPath(ExeFolder(), "update.ini"); }

std::string DocumentsFolder() {
  // SHGetFolderPathA needs a buffer of MAX_PATH characters. When the call fails, the exe folder is
  // used.
  char folder[MAX_PATH] = {};
  if (SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, folder)))
    return folder;
  return ExeFolder();
}
