// Image built-ins: the picture is decoded once per call, the screen read with one capture per
// look, and the matcher finds the picture in memory.
#include "builtins/image.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>

#include "builtins/click_target_run.h"
#include "builtins/click_target_search.h"
#include "builtins/condition_wait.h"
#include "builtins/image_decoder.h"
#include "builtins/image_matcher.h"
#include "builtins/mouse.h"
#include "builtins/pixel_scan.h"
#include "builtins/robot_images.h"
#include "builtins/screen_area.h"
#include "builtins/window_services.h"
#include "engine/builtin_context.h"

namespace {

constexpr int kErrorNoMatch = 1;
constexpr int kErrorUnreadable = 2;
// IMAGEWAIT's and IMAGEMOVE's flags.
constexpr int kUntilGone = 1;
constexpr int kStopRun = 2;

struct Rect64 {
  int64_t m_left, m_top, m_right, m_bottom;
};
constexpr Rect64 kWholeScreen = {INT_MIN, INT_MIN, INT_MAX, INT_MAX};

// The picture an argument names: the running robot's image of that name, else a file's path.
// `tolerance` becomes the stored image's own.
bool LoadPicture(BuiltinContext& context, const std::string& name, PixelImage& image,
                 int& tolerance) {
  ImageDecoder& decoder = context.Services().Get<ImageDecoder>();
  tolerance = 0;
  if (const RobotImage* stored = context.Services().Get<RobotImages>().Find(name)) {
    tolerance = stored->m_tolerance;
    return decoder.Decode(stored->m_fileBytes, image);
  }
  return !name.empty() && decoder.DecodeFile(name, image);
}

// The matcher for argument 0 with the tolerance (-1 or none: the image's own) and transparent
// colour (-1 or none: no colour) at `toleranceArg` and the next; null when the picture cannot be
// read.
std::unique_ptr<ImageMatcher> MatcherFor(BuiltinContext& context, const ArgList& args,
                                         size_t toleranceArg) {
  PixelImage image;
  int tolerance = 0;
  if (!LoadPicture(context, ArgText(args, 0), image, tolerance)) return nullptr;
  if (args.Has(toleranceArg) && ArgInt(args, toleranceArg) >= 0)
    tolerance = ArgInt(args, toleranceArg);
  int64_t transparent = ImageMatcher::kNoTransparentColour;
  if (args.Has(toleranceArg + 1) && ArgInt(args, toleranceArg + 1) >= 0) {
    const uint32_t colour = static_cast<uint32_t>(ArgInt(args, toleranceArg + 1));
    // Pictures hold 0xRRGGBB, as ColorMode 0 writes colours; ColorMode 1 writes 0xBBGGRR.
    transparent = context.Options().m_colorMode == 0 ? colour : pixel_scan::SwapRedBlue(colour);
  }
  return std::make_unique<ImageMatcher>(image, tolerance, transparent);
}

// The top-left corner, in screen coordinates, of the picture's first place in `span`.
bool FindOnScreen(BuiltinContext& context, const ImageMatcher& matcher, const Rect64& span, int& x,
                  int& y) {
  std::unique_ptr<ScreenReader> screen = context.Services().Get<ScreenPixels>().Open();
  ScreenArea area;
  if (!screen || !area.Grab(*screen, span.m_left, span.m_top, span.m_right, span.m_bottom))
    return false;
  if (!matcher.Find(area.Pixels(), x, y)) return false;
  x += area.Left();
  y += area.Top();
  return true;
}

// The call fails: 0, @error `code`; with kStopRun in `flags` the run ends with `message` instead.
int Fail(BuiltinContext& context, const ArgList& args, Variant& result, int flags, int code,
         Message message) {
  if (flags & kStopRun)
    return context.ReportErrorWithText(message, "Image: \"" + ArgText(args, 0) + "\"");
  result.SetInt(0);
  context.SetErrorCode(code);
  return 0;
}

// The search's time: the host's clock, and pauses that keep the program answering (the end hotkey,
// Exit) and end as soon as the run is stopped.
class EngineSearchClock : public SearchClock {
 public:
  explicit EngineSearchClock(BuiltinContext& context) : m_context(context) {}
  uint32_t NowMs() override { return m_context.Host().TickMs(); }
  bool Pause(int ms) override { return m_context.PauseBetweenLines(ms); }

 private:
  BuiltinContext& m_context;
};

// The rectangle of the window the recorded-window check found last in this run; none without one
// or once it is gone, and the whole screen is searched.
std::optional<PixelRect> RecWinRect(BuiltinContext& context) {
  const WindowRef window = context.Services().Get<ClickTargetRun>().RecWinWindow();
  ScreenRect rect;
  if (window == 0 || !context.Services().Get<WindowSystem>().Rect(window, rect))
    return std::nullopt;
  return PixelRect{rect.m_left, rect.m_top, rect.Width(), rect.Height()};
}

int TimeoutMs(BuiltinContext& context) {
  const int64_t seconds = context.Services().Get<ClickTargetRun>().TimeoutSeconds();
  return static_cast<int>(std::clamp<int64_t>(seconds * 1000, 0, INT_MAX));
}

}  // namespace

namespace builtins {

// The rectangle and the answer follow PixelCoordMode, as PIXELSEARCH's do.
int ImageSearch(BuiltinContext& context, const ArgList& args, Variant& result) {
  std::unique_ptr<ImageMatcher> matcher = MatcherFor(context, args, 5);
  if (!matcher) return Fail(context, args, result, 0, kErrorUnreadable, kMessageImageUnreadable);
  int left = 0, top = 0;
  PixelOrigin(context, left, top);
  const Rect64 span = {
      static_cast<int64_t>(ArgInt(args, 1)) + left, static_cast<int64_t>(ArgInt(args, 2)) + top,
      static_cast<int64_t>(ArgInt(args, 3)) + left, static_cast<int64_t>(ArgInt(args, 4)) + top};
  int x = 0, y = 0;
  if (!FindOnScreen(context, *matcher, span, x, y))
    return Fail(context, args, result, 0, kErrorNoMatch, kMessageNone);
  result.CreateArray({2});
  result.Element({0})->SetInt(x - left);
  result.Element({1})->SetInt(y - top);
  return 0;
}

int ImageExists(BuiltinContext& context, const ArgList& args, Variant& result) {
  std::unique_ptr<ImageMatcher> matcher = MatcherFor(context, args, 1);
  if (!matcher) return Fail(context, args, result, 0, kErrorUnreadable, kMessageImageUnreadable);
  int x = 0, y = 0;
  result.SetInt(FindOnScreen(context, *matcher, kWholeScreen, x, y) ? 1 : 0);
  return 0;
}

int ImageWait(BuiltinContext& context, const ArgList& args, Variant& result) {
  const int flags = ArgInt(args, 2);
  std::unique_ptr<ImageMatcher> matcher = MatcherFor(context, args, 3);
  if (!matcher)
    return Fail(context, args, result, flags, kErrorUnreadable, kMessageImageUnreadable);
  const bool untilGone = (flags & kUntilGone) != 0;
  const int status = WaitForCondition(
      context, ExecutionState::kWaitImage, ArgDouble(args, 1),
      [&] {
        int x = 0, y = 0;
        return FindOnScreen(context, *matcher, kWholeScreen, x, y) != untilGone
                   ? WaitPoll::kDone
                   : WaitPoll::kPending;
      },
      result);
  if (status != 0 || context.ErrorReported() || result.AsInt() != 0) return status;
  return Fail(context, args, result, flags, kErrorNoMatch, kMessageImageWaitTimedOut);
}

int ImageMove(BuiltinContext& context, const ArgList& args, Variant& result) {
  const int flags = ArgInt(args, 1);
  std::unique_ptr<ImageMatcher> matcher = MatcherFor(context, args, 2);
  if (!matcher)
    return Fail(context, args, result, flags, kErrorUnreadable, kMessageImageUnreadable);
  int x = 0, y = 0;
  if (!FindOnScreen(context, *matcher, kWholeScreen, x, y)) {
    return Fail(context, args, result, flags, kErrorNoMatch, kMessageImageNotOnScreen);
  }
  JumpPointerTo(context, x + matcher->Width() / 2, y + matcher->Height() / 2);
  result.SetInt(1);
  return 0;
}

// Only the robot's own pictures: a recorded click never names a file, and a name the robot does
// not keep ends the run as an unreadable picture does for IMAGEMOVE with flags 2.
int MouseMoveToTarget(BuiltinContext& context, const ArgList& args, Variant& result) {
  RememberedClick click;
  const RobotImage* stored = context.Services().Get<RobotImages>().Find(ArgText(args, 0));
  if (!stored || !context.Services().Get<ImageDecoder>().Decode(stored->m_fileBytes, click.m_image))
    return Fail(context, args, result, kStopRun, kErrorUnreadable, kMessageImageUnreadable);
  click.m_tolerance = stored->m_tolerance;
  click.m_recordedX = ArgInt(args, 1);
  click.m_recordedY = ArgInt(args, 2);
  click.m_offsetX = ArgInt(args, 3);
  click.m_offsetY = ArgInt(args, 4);
  EngineSearchClock clock(context);
  const ClickTargetSearch::Aim aim =
      ClickTargetSearch(context.Services().Get<ScreenPixels>(), clock)
          .Find(click, RecWinRect(context), TimeoutMs(context));
  switch (aim.m_outcome) {
    case ClickTargetSearch::Outcome::kAtRecordedPlace:
    case ClickTargetSearch::Outcome::kFound:
      JumpPointerTo(context, aim.m_x, aim.m_y);
      result.SetInt(1);
      return 0;
    case ClickTargetSearch::Outcome::kStopped:
      result.SetInt(0);
      return 0;
    case ClickTargetSearch::Outcome::kNotFound:
      break;
  }
  return Fail(context, args, result, kStopRun, kErrorNoMatch, kMessageClickTargetNotFound);
}

}  // namespace builtins
