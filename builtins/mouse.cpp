// Mouse built-ins: moves, clicks, drags, the wheel, the cursor and input blocking.
#include "builtins/mouse.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>

#include "builtins/input_clock.h"
#include "builtins/mouse_services.h"
#include "engine/builtin_context.h"
#include "base/text_util.h"

namespace {

// What a run left pressed or blocked, released when the run ends.
struct MouseHeld {
  // Buttons this run pressed and has not yet released.
  std::set<MouseButton> m_buttons;
  // True after the port accepted a block request, until it is undone.
  bool m_blocked = false;
  // Set once the run-end handler is registered, so it is registered only once.
  bool m_watching = false;
  static std::unique_ptr<MouseHeld> CreateDefault() { return std::make_unique<MouseHeld>(); }
};

// Returns the shared state. On its first call it registers a "mouse" handler that releases each
// recorded button and lifts blocking when the run ends. The handler holds raw pointers to the port
// and the state, so both must outlive the run.
MouseHeld& Held(BuiltinContext& context) {
  MouseHeld& held = context.Services().Get<MouseHeld>();
  if (!held.m_watching) {
    held.m_watching = true;
    MousePort* port = &context.Services().Get<MousePort>();
    MouseHeld* state = &held;
    context.SetRunEndHandler("mouse", [port, state] {
      // Releases through the port directly rather than Press, so the set is not changed while it
      // is iterated; it is cleared afterwards.
      for (MouseButton button : state->m_buttons) port->Button(button, false);
      state->m_buttons.clear();
      if (state->m_blocked) port->BlockInput(false);
      state->m_blocked = false;
    });
  }
  return held;
}

MouseButton ButtonNamed(const std::string& name) {
  if (EqualsNoCase(name, "RIGHT")) return MouseButton::kRight;
  if (EqualsNoCase(name, "MIDDLE")) return MouseButton::kMiddle;
  return MouseButton::kLeft;
}

void Press(BuiltinContext& context, MouseButton button, bool down) {
  // Held runs before the button is sent, so the release handler exists before any button can be
  // left down.
  MouseHeld& held = Held(context);
  context.Services().Get<MousePort>().Button(button, down);
  if (down) {
    held.m_buttons.insert(button);
  } else {
    held.m_buttons.erase(button);
  }
}

void Pause(BuiltinContext& context, int ms) { context.Services().Get<InputClock>().Delay(ms); }

// One step of an eased move: the remaining distance divided by the speed, at least 32, never
// past the target.
int StepToward(int current, int target, int speed) {
  // The difference is taken in 64 bits, so distant ints cannot overflow. From 0 toward 1000 at
  // speed 10 the step is max(32, 100), so the pointer moves to 100. Near the end a remaining 18 is
  // below the minimum 32, so the step lands exactly on the target. The caller keeps speed between
  // 1 and 100.
  int64_t remaining = static_cast<int64_t>(target) - current;
  int64_t distance = std::llabs(remaining);
  int64_t step = std::max<int64_t>(32, distance / speed);
  if (step >= distance) return target;
  return static_cast<int>(current + (remaining < 0 ? -step : step));
}

// The shared absolute move: speed 0 jumps, other speeds ease in steps of 20 ms.
void MoveTo(BuiltinContext& context, int x, int y, int speed) {
  MousePort& port = context.Services().Get<MousePort>();
  int left = 0, top = 0;
  // In coordinate mode 0, x and y are relative to the foreground window; without one they stay
  // screen coordinates.
  if (context.Options().m_mouseCoordMode == 0 && port.ForegroundOrigin(left, top)) {
    x += left;
    y += top;
  }
  // JumpPointerTo normalizes the coordinates itself.
  if (speed == 0) {
    builtins::JumpPointerTo(context, x, y);
    return;
  }
  int width = 0, height = 0;
  port.ScreenSize(width, height);
  int targetX = builtins::NormalizedCoordinate(x, width),
      targetY = builtins::NormalizedCoordinate(y, height);
  // Negative or over-100 speeds, including the drag's default -1, become 10.
  if (speed < 0 || speed > 100) speed = 10;
  int cursorX = 0, cursorY = 0;
  port.CursorPos(cursorX, cursorY);
  // Both points are converted into the 0 to 65535 space, so the steps count normalized units. Each
  // step reaches or nears the target on each axis, so the loop ends.
  int currentX = builtins::NormalizedCoordinate(cursorX, width),
      currentY = builtins::NormalizedCoordinate(cursorY, height);
  while (currentX != targetX || currentY != targetY) {
    currentX = StepToward(currentX, targetX, speed);
    currentY = StepToward(currentY, targetY, speed);
    port.MoveAbsolute(currentX, currentY);
    Pause(context, 20);
  }
}

void Click(BuiltinContext& context, MouseButton button) {
  Press(context, button, true);
  // The button stays down for the configured click-down delay.
  Pause(context, context.Options().m_mouseClickDownDelay);
  Press(context, button, false);
}

}  // namespace

namespace builtins {

int NormalizedCoordinate(int value, int extent) {
  // Maps pixels as value * 65535 / (extent - 1) + 1. On a 1920-pixel screen x 0 gives 1, x 959
  // gives 62848065 / 1919 = 32750, plus 1 = 32751, and x 1919 gives 65536. The result is clamped
  // to the int range.
  int64_t divisor = std::max<int64_t>(1, static_cast<int64_t>(extent) - 1);
  int64_t normal = static_cast<int64_t>(value) * 65535 / divisor + 1;
  return static_cast<int>(std::clamp<int64_t>(normal, INT_MIN, INT_MAX));
}

void JumpPointerTo(BuiltinContext& context, int x, int y) {
  MousePort& port = context.Services().Get<MousePort>();
  int width = 0, height = 0;
  port.ScreenSize(width, height);
  port.MoveAbsolute(NormalizedCoordinate(x, width), NormalizedCoordinate(y, height));
  Pause(context, 2);
}

int MouseClick(BuiltinContext& context, const ArgList& args, Variant&) {
  MouseButton button = ButtonNamed(ArgText(args, 0));
  // The count defaults to 1; zero or a negative count clicks nothing. Each click is followed by
  // the configured click delay.
  for (int i = 0, count = ArgInt(args, 1, 1); i < count; ++i) {
    Click(context, button);
    Pause(context, context.Options().m_mouseClickDelay);
  }
  return 0;
}

int MouseDoubleClick(BuiltinContext& context, const ArgList& args, Variant&) {
  MouseButton button = ButtonNamed(ArgText(args, 0));
  for (int i = 0, count = ArgInt(args, 1, 1); i < count; ++i) {
    Click(context, button);
    // Only 1 ms separates the two clicks of each double click.
    Pause(context, 1);
    Click(context, button);
    Pause(context, context.Options().m_mouseClickDelay);
  }
  return 0;
}

int MouseDown(BuiltinContext& context, const ArgList& args, Variant&) {
  Press(context, ButtonNamed(ArgText(args, 0)), true);
  return 0;
}

int MouseUp(BuiltinContext& context, const ArgList& args, Variant&) {
  Press(context, ButtonNamed(ArgText(args, 0)), false);
  return 0;
}

int MouseWheel(BuiltinContext& context, const ArgList& args, Variant&) {
  // Any text other than "UP", compared ignoring case, scrolls down, one notch of 120 per step.
  int delta = EqualsNoCase(ArgText(args, 0), "UP") ? 120 : -120;
  for (int i = 0, count = ArgInt(args, 1, 1); i < count; ++i) {
    context.Services().Get<MousePort>().Wheel(delta);
    Pause(context, context.Options().m_mouseClickDelay);
  }
  return 0;
}

int MouseMove(BuiltinContext& context, const ArgList& args, Variant&) {
  MoveTo(context, ArgInt(args, 0), ArgInt(args, 1), 0);
  return 0;
}

// Relative moves ignore the coordinate mode: they start from wherever the cursor is.
int MouseRelativeMove(BuiltinContext& context, const ArgList& args, Variant&) {
  MousePort& port = context.Services().Get<MousePort>();
  int x = 0, y = 0, width = 0, height = 0;
  port.CursorPos(x, y);
  port.ScreenSize(width, height);
  // The offsets are added in 64 bits and clamped to the int range before normalizing, so huge
  // offsets cannot overflow.
  int64_t targetX = static_cast<int64_t>(x) + ArgInt(args, 0),
          targetY = static_cast<int64_t>(y) + ArgInt(args, 1);
  port.MoveAbsolute(
      NormalizedCoordinate(static_cast<int>(std::clamp<int64_t>(targetX, INT_MIN, INT_MAX)), width),
      NormalizedCoordinate(static_cast<int>(std::clamp<int64_t>(targetY, INT_MIN, INT_MAX)),
                           height));
  Pause(context, 20);
  return 0;
}

int MouseClickDrag(BuiltinContext& context, const ArgList& args, Variant&) {
  MouseButton button = ButtonNamed(ArgText(args, 0));
  // The speed defaults to -1, which MoveTo treats as 10.
  int speed = ArgInt(args, 5, -1);
  MoveTo(context, ArgInt(args, 1), ArgInt(args, 2), speed);
  // The dragged move is never a jump: speeds 0 and 1, and negatives other than -1, become 2.
  if (speed < 2 && speed != -1) speed = 2;
  Press(context, button, true);
  Pause(context, context.Options().m_mouseClickDragDelay);
  MoveTo(context, ArgInt(args, 3), ArgInt(args, 4), speed);
  Pause(context, context.Options().m_mouseClickDragDelay);
  Press(context, button, false);
  Pause(context, context.Options().m_mouseClickDelay);
  return 0;
}

int MouseGetPos(BuiltinContext& context, const ArgList&, Variant& result) {
  MousePort& port = context.Services().Get<MousePort>();
  int x = 0, y = 0, left = 0, top = 0;
  port.CursorPos(x, y);
  // Undoes MoveTo's offset, so the reported position is in the same coordinates MouseMove takes.
  if (context.Options().m_mouseCoordMode == 0 && port.ForegroundOrigin(left, top)) {
    x -= left;
    y -= top;
  }
  result.CreateArray({2});
  result.Element({0})->SetInt(x);
  result.Element({1})->SetInt(y);
  return 0;
}

int MouseGetCursor(BuiltinContext& context, const ArgList&, Variant& result) {
  result.SetInt(context.Services().Get<MousePort>().CursorShape());
  return 0;
}

int BlockInput(BuiltinContext& context, const ArgList& args, Variant&) {
  bool block = ArgInt(args, 0) != 0;
  MouseHeld& held = Held(context);
  // m_blocked follows the request only when the port reports it made the call; Held makes sure run
  // end lifts it.
  if (context.Services().Get<MousePort>().BlockInput(block)) held.m_blocked = block;
  return 0;
}

}  // namespace builtins
