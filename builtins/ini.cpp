// INI built-ins: INIREAD, INIWRITE, INIDELETE. The file name is made absolute, so that the system
// never looks for a bare name in the Windows folder.
#include "builtins/file.h"
#include "builtins/file_services.h"
#include "builtins/ini_services.h"
#include "engine/script_engine.h"

namespace {

std::string IniPath(ScriptEngine& engine, const ArgList& args) {
  std::string path = engine.Services().Get<builtins::FileSystem>().FullPath(ArgText(args, 0));
  while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return path;
}

// A line break in a section, key or value would write further sections or keys into the file.
bool HasLineBreak(const ArgList& args, size_t first, size_t last) {
  for (size_t i = first; i <= last; ++i) {
    if (ArgText(args, i).find_first_of("\r\n") != std::string::npos) return true;
  }
  return false;
}

}  // namespace

namespace builtins {

int IniRead(ScriptEngine& engine, const ArgList& args, Variant& result) {
  result.SetString(engine.Services().Get<IniFiles>().Read(IniPath(engine, args), ArgText(args, 1),
                                                          ArgText(args, 2), ArgText(args, 3)));
  return 0;
}

int IniWrite(ScriptEngine& engine, const ArgList& args, Variant& result) {
  bool written = !HasLineBreak(args, 1, 3) &&
                 engine.Services().Get<IniFiles>().Write(IniPath(engine, args), ArgText(args, 1),
                                                         ArgText(args, 2), ArgText(args, 3));
  result.SetInt(written ? 1 : 0);
  return 0;
}

int IniDelete(ScriptEngine& engine, const ArgList& args, Variant& result) {
  bool deleted =
      !HasLineBreak(args, 1, 2) && engine.Services().Get<IniFiles>().Delete(
                                       IniPath(engine, args), ArgText(args, 1), ArgText(args, 2));
  result.SetInt(deleted ? 1 : 0);
  return 0;
}

}  // namespace builtins
