// Key built-ins: SEND, CONTROLSEND, KEYSEND, KEYDOWN, KEYUP.
#include "builtins/keyboard.h"

#include <cstdlib>
#include <memory>

#include "builtins/window_search.h"
#include "engine/builtin_context.h"
#include "robot/key_names.h"

namespace {

// The engine's one SendKeys, kept in its service registry.
struct KeySender {
  std::unique_ptr<SendKeys> m_keys;
  static std::unique_ptr<KeySender> CreateDefault() { return std::make_unique<KeySender>(); }
};

WindowRef FindTarget(BuiltinContext& context, const ArgList& args) {
  return builtins::LookUpControl(context, ArgText(args, 0), ArgText(args, 1), ArgText(args, 2))
      .m_control;
}

// KEYSEND, KEYDOWN and KEYUP: the key is a key name of the robot vocabulary, sent system-wide
// once the window (or control) is found; no modifiers, CapsLock handling or attaching.
template <class Action>
int KeyAction(BuiltinContext& context, const ArgList& args, Variant& result, Action action) {
  if (FindTarget(context, args) == 0) {
    result.SetInt(0);
    return 0;
  }
  action(builtins::EngineSendKeys(context), KeyNameToCode(ArgText(args, 3)));
  return 0;
}

}  // namespace

namespace builtins {

SendKeys& EngineSendKeys(BuiltinContext& context) {
  KeySender& sender = context.Services().Get<KeySender>();
  if (!sender.m_keys) {
    sender.m_keys = std::make_unique<SendKeys>(context.Services().Get<KeyboardPort>(),
                                               context.Services().Get<InputClock>());
    SendKeys* keys = sender.m_keys.get();
    context.SetRunEndHandler("keyboard", [keys] { keys->ReleaseAll(); });
  }
  const EngineOptions& options = context.Options();
  SendKeys::Settings settings;
  settings.m_keyDelay = options.m_sendKeyDelay;
  settings.m_keyDownDelay = options.m_sendKeyDownDelay;
  settings.m_storeCapsLock = options.m_sendCapslockMode != 0;
  settings.m_attachMode = options.m_sendAttachMode != 0;
  sender.m_keys->Configure(settings);
  return *sender.m_keys;
}

int Send(BuiltinContext& context, const ArgList& args, Variant&) {
  SendKeys& keys = EngineSendKeys(context);
  if (ArgInt(args, 1) != 0) {
    keys.SendRaw(ArgText(args, 0), 0);
  } else {
    keys.Send(ArgText(args, 0), 0);
  }
  return 0;
}

int ControlSend(BuiltinContext& context, const ArgList& args, Variant& result) {
  WindowRef target = FindTarget(context, args);
  if (target == 0) {
    result.SetInt(0);
    return 0;
  }
  SendKeys& keys = EngineSendKeys(context);
  if (ArgInt(args, 4) != 0) {
    keys.SendRaw(ArgText(args, 3), target);
  } else {
    keys.Send(ArgText(args, 3), target);
  }
  return 0;
}

int KeySend(BuiltinContext& context, const ArgList& args, Variant& result) {
  std::string countText = ArgText(args, 4);
  long count = countText.empty() ? 1 : std::strtol(countText.c_str(), nullptr, 10);
  return KeyAction(context, args, result, [count](SendKeys& keys, int virtualKey) {
    for (long i = 0; i < count; ++i) keys.PressKey(virtualKey, false);
  });
}

int KeyDown(BuiltinContext& context, const ArgList& args, Variant& result) {
  return KeyAction(context, args, result,
                   [](SendKeys& keys, int virtualKey) { keys.KeyDown(virtualKey, false); });
}

int KeyUp(BuiltinContext& context, const ArgList& args, Variant& result) {
  return KeyAction(context, args, result,
                   [](SendKeys& keys, int virtualKey) { keys.KeyUp(virtualKey, false); });
}

}  // namespace builtins
