// INI built-ins: INIREAD, INIWRITE, INIDELETE. The file name is made absolute, so that the system
// never looks for a bare name in the Windows folder.
#include "builtins/file.h"
#include "builtins/file_services.h"
#include "builtins/ini_services.h"
#include "engine/builtin_context.h"

namespace {

std::string IniPath(BuiltinContext& context, const ArgList& args) {
  std::string path = context.Services().Get<builtins::FileSystem>().FullPath(ArgText(args, 0));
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

int IniRead(BuiltinContext& context, const ArgList& args, Variant& result) {
  result.SetString(context.Services().Get<IniFiles>().Read(IniPath(context, args), ArgText(args, 1),
                                                           ArgText(args, 2), ArgText(args, 3)));
  return 0;
}

int IniWrite(BuiltinContext& context, const ArgList& args, Variant& result) {
  bool written = !HasLineBreak(args, 1, 3) &&
                 context.Services().Get<IniFiles>().Write(IniPath(context, args), ArgText(args, 1),
                                                          ArgText(args, 2), ArgText(args, 3));
  result.SetInt(written ? 1 : 0);
  return 0;
}

int IniDelete(BuiltinContext& context, const ArgList& args, Variant& result) {
  bool deleted =
      !HasLineBreak(args, 1, 2) && context.Services().Get<IniFiles>().Delete(
                                       IniPath(context, args), ArgText(args, 1), ArgText(args, 2));
  result.SetInt(deleted ? 1 : 0);
  return 0;
}

}  // namespace builtins
