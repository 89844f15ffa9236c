// Session built-ins: SHUTDOWN, ISADMIN, ENVGET, ENVSET, ENVUPDATE, CLIPGET, CLIPPUT, SOUNDPLAY,
// SOUNDSETWAVEVOLUME.
#include "builtins/process.h"
#include "builtins/system_services.h"
#include "engine/builtin_context.h"

namespace {

using builtins::SystemServices;

// The same alias Win32System closes when the engine goes, so a sound still open from SOUNDPLAY is
// closed then.
constexpr char kSoundAlias[] = "PlayMe";

SystemServices& System(BuiltinContext& context) { return context.Services().Get<SystemServices>(); }

// Returns 0 so the engine goes on; the outcome is only in the result, 1 or 0.
int SetResult(Variant& result, bool done) {
  result.SetInt(done ? 1 : 0);
  return 0;
}

// Only the command's success matters here; its reply is dropped.
bool Media(SystemServices& system, const std::string& command) {
  std::string reply;
  return system.MediaCommand(command, reply);
}

}  // namespace

namespace builtins {

int Shutdown(BuiltinContext& context, const ArgList& args, Variant& result) {
  return SetResult(result, System(context).Shutdown(ArgInt(args, 0)));
}

int IsAdmin(BuiltinContext& context, const ArgList&, Variant& result) {
  return SetResult(result, System(context).IsAdmin());
}

int EnvGet(BuiltinContext& context, const ArgList& args, Variant& result) {
  // An unset variable gives an empty string, the same as a set but empty one, and sets no error
  // code.
  std::string value;
  result.SetString(System(context).EnvironmentValue(ArgText(args, 0), value) ? value
                                                                             : std::string());
  return 0;
}

int EnvSet(BuiltinContext& context, const ArgList& args, Variant& result) {
  // The value is passed only when a second argument was given; without one the variable is
  // removed.
  std::string value = ArgText(args, 1);
  return SetResult(result, System(context).SetEnvironmentValue(ArgText(args, 0),
                                                               args.Has(1) ? &value : nullptr));
}

int EnvUpdate(BuiltinContext& context, const ArgList&, Variant& result) {
  // Only a failed broadcast sets error code 1 and a result of 0.
  if (System(context).BroadcastEnvironmentChange()) return 0;
  context.SetErrorCode(1);
  return SetResult(result, false);
}

int ClipGet(BuiltinContext& context, const ArgList&, Variant& result) {
  std::string text;
  if (System(context).ClipboardText(text)) {
    result.SetString(text);
  } else {
    result.SetString("");
    context.SetErrorCode(1);
  }
  return 0;
}

int ClipPut(BuiltinContext& context, const ArgList& args, Variant& result) {
  return SetResult(result, System(context).SetClipboardText(ArgText(args, 0)));
}

// A double quote in the file name would end the quoted name inside the device command and let
// the rest of the name pass as further command words: such a name is refused.
int SoundPlay(BuiltinContext& context, const ArgList& args, Variant& result) {
  std::string file = ArgText(args, 0);
  if (file.find('"') != std::string::npos) return SetResult(result, false);
  SystemServices& system = System(context);
  std::string alias = kSoundAlias;
  std::string mode;
  // The status query succeeds only while the alias is open, so any earlier sound is closed first
  // and one sound plays at a time.
  if (system.MediaCommand("status " + alias + " mode", mode)) Media(system, "close " + alias);
  // An empty file name only stops the sound that was open.
  if (file.empty()) return 0;
  if (!Media(system, "open \"" + file + "\" alias " + alias)) return SetResult(result, false);
  // Waits only when the second argument is exactly 1.
  bool wait = args.Has(1) && args[1].AsDouble() == 1;
  // Without waiting the alias stays open while the sound plays, to be closed by the next call or
  // when the engine goes.
  if (!wait) return SetResult(result, Media(system, "play " + alias));
  // The waiting play blocks until the sound ends, so the alias can be closed right after it.
  bool played = Media(system, "play " + alias + " wait");
  Media(system, "close " + alias);
  return SetResult(result, played);
}

int SoundSetWaveVolume(BuiltinContext& context, const ArgList& args, Variant& result) {
  int percent = ArgInt(args, 0);
  // Out-of-range percents fail without touching the device; 50 percent gives 50 * 65535 / 100 =
  // 32767 by integer division.
  bool done = percent >= 0 && percent <= 100 &&
              System(context).SetWaveVolume(static_cast<uint16_t>(percent * 65535 / 100));
  if (!done) context.SetErrorCode(1);
  return SetResult(result, done);
}

}  // namespace builtins
