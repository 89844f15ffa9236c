// Session built-ins: SHUTDOWN, ISADMIN, ENVGET, ENVSET, ENVUPDATE, CLIPGET, CLIPPUT, SOUNDPLAY,
// SOUNDSETWAVEVOLUME.
#include "builtins/process.h"
#include "builtins/system_services.h"
#include "engine/script_engine.h"

namespace {

using builtins::SystemServices;

constexpr char kSoundAlias[] = "PlayMe";

SystemServices& System(ScriptEngine& engine) { return engine.Services().Get<SystemServices>(); }

int SetResult(Variant& result, bool done) {
  result.SetInt(done ? 1 : 0);
  return 0;
}

bool Media(SystemServices& system, const std::string& command) {
  std::string reply;
  return system.MediaCommand(command, reply);
}

}  // namespace

namespace builtins {

int Shutdown(ScriptEngine& engine, const ArgList& args, Variant& result) {
  return SetResult(result, System(engine).Shutdown(ArgInt(args, 0)));
}

int IsAdmin(ScriptEngine& engine, const ArgList&, Variant& result) {
  return SetResult(result, System(engine).IsAdmin());
}

int EnvGet(ScriptEngine& engine, const ArgList& args, Variant& result) {
  std::string value;
  result.SetString(System(engine).EnvironmentValue(ArgText(args, 0), value) ? value
                                                                            : std::string());
  return 0;
}

int EnvSet(ScriptEngine& engine, const ArgList& args, Variant& result) {
  std::string value = ArgText(args, 1);
  return SetResult(
      result, System(engine).SetEnvironmentValue(ArgText(args, 0), args.Has(1) ? &value : nullptr));
}

int EnvUpdate(ScriptEngine& engine, const ArgList&, Variant& result) {
  if (System(engine).BroadcastEnvironmentChange()) return 0;
  engine.SetErrorCode(1);
  return SetResult(result, false);
}

int ClipGet(ScriptEngine& engine, const ArgList&, Variant& result) {
  std::string text;
  if (System(engine).ClipboardText(text)) {
    result.SetString(text);
  } else {
    result.SetString("");
    engine.SetErrorCode(1);
  }
  return 0;
}

int ClipPut(ScriptEngine& engine, const ArgList& args, Variant& result) {
  return SetResult(result, System(engine).SetClipboardText(ArgText(args, 0)));
}

// A double quote in the file name would end the quoted name inside the device command and let
// the rest of the name pass as further command words: such a name is refused.
int SoundPlay(ScriptEngine& engine, const ArgList& args, Variant& result) {
  std::string file = ArgText(args, 0);
  if (file.find('"') != std::string::npos) return SetResult(result, false);
  SystemServices& system = System(engine);
  std::string alias = kSoundAlias;
  std::string mode;
  if (system.MediaCommand("status " + alias + " mode", mode)) Media(system, "close " + alias);
  if (file.empty()) return 0;
  if (!Media(system, "open \"" + file + "\" alias " + alias)) return SetResult(result, false);
  bool wait = args.Has(1) && args[1].AsDouble() == 1;
  if (!wait) return SetResult(result, Media(system, "play " + alias));
  bool played = Media(system, "play " + alias + " wait");
  Media(system, "close " + alias);
  return SetResult(result, played);
}

int SoundSetWaveVolume(ScriptEngine& engine, const ArgList& args, Variant& result) {
  int percent = ArgInt(args, 0);
  bool done = percent >= 0 && percent <= 100 &&
              System(engine).SetWaveVolume(static_cast<uint16_t>(percent * 65535 / 100));
  if (!done) engine.SetErrorCode(1);
  return SetResult(result, done);
}

}  // namespace builtins
