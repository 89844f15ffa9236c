// Built-ins of the engine itself.
#include "builtins/engine_builtins.h"

#include <cctype>

#include "builtins/keyboard.h"
#include "engine/builtin_context.h"

namespace builtins {

namespace {

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

int Call(BuiltinContext& context, const ArgList& args, Variant& result) {
  // Whatever status and result the context's call by name produces is passed straight back.
  return context.CallFunctionNamed(ArgText(args, 0), result);
}

int Eval(BuiltinContext& context, const ArgList& args, Variant& result) {
  // Names are looked up upper-cased, so "count" and "COUNT" find the same variable.
  const Variant* variable = context.FindVariable(Upper(ArgText(args, 0)));
  // An unknown name yields an empty string and error code 1 rather than a failing status.
  if (!variable) {
    result.SetString("");
    context.SetErrorCode(1);
    return 0;
  }
  result = *variable;
  return 0;
}

int IsDeclared(BuiltinContext& context, const ArgList& args, Variant& result) {
  // The name is upper-cased before the lookup, as in Eval.
  result.SetInt(context.IsDeclared(Upper(ArgText(args, 0))));
  return 0;
}

int UBound(BuiltinContext& context, const ArgList& args, Variant& result) {
  const Variant& array = args[0];
  // A non-array argument sets error code 1 and leaves the result untouched.
  if (!array.IsArray()) {
    context.SetErrorCode(1);
    return 0;
  }
  // The dimension defaults to 1; anything below 1 or above DimensionSize(0) gives 0 and error code
  // 1.
  int dimension = ArgInt(args, 1, 1);
  if (dimension < 1 || dimension > array.DimensionSize(0)) {
    result.SetInt(0);
    context.SetErrorCode(1);
    return 0;
  }
  result.SetInt(array.DimensionSize(dimension));
  return 0;
}

int SetError(BuiltinContext& context, const ArgList& args, Variant&) {
  context.SetErrorCode(ArgInt(args, 0));
  return 0;
}

int TarvelSetOption(BuiltinContext& context, const ArgList& args, Variant& result) {
  int previous = 0;
  // SetOption reports the option's old value through previous; an unknown option becomes a
  // reported error, whose status is returned.
  if (!context.SetOption(ArgText(args, 0), ArgInt(args, 1), previous)) {
    return context.ReportError(kMessageBadOption, BuiltinContext::kNoColumn);
  }
  result.SetInt(previous);
  return 0;
}

int AdlibEnable(BuiltinContext& context, const ArgList& args, Variant&) {
  return context.EnableAdlib(ArgText(args, 0), ArgInt(args, 1, 0));
}

int AdlibDisable(BuiltinContext& context, const ArgList&, Variant&) {
  context.DisableAdlib();
  return 0;
}

int HotkeySet(BuiltinContext& context, const ArgList& args, Variant& result) {
  std::string function;
  // Without a second argument the hotkey is set with no function, passed on as nullptr below.
  if (args.Has(1)) {
    function = Upper(ArgText(args, 1));
    if (!context.IsUserFunction(function))
      return context.ReportError(kMessageUnknownFunction, BuiltinContext::kNoColumn);
  }
  ParsedHotkey hotkey;
  // An unparsable key string gives result 0 without an error report.
  if (!SendKeys::ParseHotkey(ArgText(args, 0), context.Services().Get<KeyboardPort>(), hotkey)) {
    result.SetInt(0);
    return 0;
  }
  // Modifiers pack as Alt 1, Ctrl 2, Shift 4 and Win 8 in the low bits, and the virtual key goes
  // in bits 16 to 23; for example, Ctrl+Shift with key 0x41 gives 6 | 0x410000 = 0x410006.
  int modifiers = (hotkey.m_alt ? 1 : 0) | (hotkey.m_ctrl ? 2 : 0) | (hotkey.m_shift ? 4 : 0) |
                  (hotkey.m_win ? 8 : 0);
  int keyCode = modifiers | (hotkey.m_virtualKey & 0xFF) << 16;
  return context.SetHotkey(keyCode, args.Has(1) ? &function : nullptr, result);
}

// The flag is kept for compatibility; nothing reads it.
int Break(BuiltinContext&, const ArgList&, Variant&) { return 0; }

// The engine has no window: setting its title changes nothing and its title is empty.
int TarvelWinGetTitle(BuiltinContext&, const ArgList&, Variant& result) {
  result.SetString("");
  return 0;
}

int TarvelWinSetTitle(BuiltinContext&, const ArgList&, Variant&) { return 0; }

}  // namespace builtins
