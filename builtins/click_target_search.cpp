// The click target's search: a look at the recorded place alone, which is one small capture, then
// one capture of the searched rectangle and the matcher's nearest-first search over it.
#include "builtins/click_target_search.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "builtins/screen_area.h"

namespace {

// Clamps a 64-bit coordinate into int range, where a plain cast would wrap.
int Narrow(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

}  // namespace

ClickTargetSearch::Aim ClickTargetSearch::Find(const RememberedClick& click,
                                               const std::optional<PixelRect>& window,
                                               int timeoutMs) {
  const ImageMatcher matcher(click.m_image, click.m_tolerance, ImageMatcher::kNoTransparentColour);
  const uint32_t start = m_clock.NowMs();
  for (;;) {
    Aim aim;
    if (Look(matcher, click, window, aim)) return aim;
    // The elapsed time is subtracted in uint32 before widening, so a wrap of NowMs between looks
    // still gives the true gap. A timeout of 0 or less ends after the first look.
    const int64_t left = static_cast<int64_t>(timeoutMs) - (m_clock.NowMs() - start);
    if (left <= 0) return {Outcome::kNotFound};
    // Pauses for the shorter of the time left and kLookGapMs, so the last pause does not run past
    // the time-out.
    if (!m_clock.Pause(static_cast<int>(std::min<int64_t>(left, kLookGapMs))))
      return {Outcome::kStopped};
  }
}

bool ClickTargetSearch::Look(const ImageMatcher& matcher, const RememberedClick& click,
                             const std::optional<PixelRect>& window, Aim& aim) {
  std::unique_ptr<ScreenReader> screen = m_screen.Open();
  if (!screen) return false;
  // The picture's top-left at the recorded place is the click point minus its offset inside the
  // picture. A click at (500, 300) with offset (10, 8) gives (490, 292).
  const int64_t placeLeft = static_cast<int64_t>(click.m_recordedX) - click.m_offsetX;
  const int64_t placeTop = static_cast<int64_t>(click.m_recordedY) - click.m_offsetY;
  int x = 0, y = 0;
  ScreenArea place;
  if (place.Grab(*screen, placeLeft, placeTop, placeLeft + matcher.Width() - 1,
                 placeTop + matcher.Height() - 1) &&
      matcher.Find(place.Pixels(), x, y)) {
    aim = {Outcome::kAtRecordedPlace, click.m_recordedX, click.m_recordedY};
    return true;
  }
  const PixelRect span = window ? *window : screen->Bounds();
  ScreenArea area;
  if (!area.Grab(*screen, span.m_left, span.m_top,
                 static_cast<int64_t>(span.m_left) + span.m_width - 1,
                 static_cast<int64_t>(span.m_top) + span.m_height - 1) ||
      !matcher.FindNearest(area.Pixels(), Narrow(placeLeft - area.Left()),
                           Narrow(placeTop - area.Top()), x, y)) {
    return false;
  }
  // Moves the match from area coordinates back to the screen and adds the offset, giving the click
  // point rather than the picture's corner.
  aim = {Outcome::kFound, Narrow(static_cast<int64_t>(area.Left()) + x + click.m_offsetX),
         Narrow(static_cast<int64_t>(area.Top()) + y + click.m_offsetY)};
  return true;
}
