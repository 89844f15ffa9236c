// ClickTargetSearch: where a recorded click that remembers the picture it clicked on goes when the
// robot runs: to the recorded place while the picture is still there, else to the place nearest it
// where the picture shows now, looked for again until a time-out. Made for the built-in that
// replays recorded clicks and driven in the tests by a painted screen and a fake clock. It borrows
// the screen and the clock, which must outlive it; engine thread only.
#pragma once

#include <cstdint>
#include <optional>

#include "builtins/image_matcher.h"
#include "builtins/pixel_image.h"
#include "builtins/pixel_services.h"

struct RememberedClick;

// The run's time as the search sees it.
class SearchClock {
 public:
  virtual ~SearchClock() = default;
  // Milliseconds from any origin; the count may wrap.
  virtual uint32_t NowMs() = 0;
  // The pause between two looks; false when the run was stopped meanwhile.
  virtual bool Pause(int ms) = 0;
};

class ClickTargetSearch {
 public:
  static constexpr int kDefaultTimeoutMs = 10000;
  // Per colour channel: enough for the small shading differences of a redraw (font smoothing,
  // dithering), too little to take one control's colours for another's.
  static constexpr int kTolerance = 16;
  static constexpr int kLookGapMs = 100;

  enum class Outcome { kAtRecordedPlace, kFound, kNotFound, kStopped };
  struct Aim {
    Outcome m_outcome = Outcome::kNotFound;
    int m_x = 0;  // where the pointer goes, for the first two outcomes
    int m_y = 0;
  };

  ClickTargetSearch(ScreenPixels& screen, SearchClock& clock) : m_screen(screen), m_clock(clock) {}

  // Looks until the picture is seen or `timeoutMs` passed (0 or less: one look). Each look tries
  // the recorded place first, then searches `window`, the recorded window's rectangle, when given
  // and else the whole screen; a place found there lies wholly inside it. kNotFound leaves the
  // caller to end the run naming the step.
  Aim Find(const RememberedClick& click, const std::optional<PixelRect>& window,
           int timeoutMs = kDefaultTimeoutMs);

 private:
  // One look at the screen; false when the picture is not there or the screen cannot be read.
  bool Look(const ImageMatcher& matcher, const RememberedClick& click,
            const std::optional<PixelRect>& window, Aim& aim);

  ScreenPixels& m_screen;
  SearchClock& m_clock;
};

// What a recorded click keeps of its target.
struct RememberedClick {
  PixelImage m_image;  // the pixels around the click point, clipped to the screen, 0xRRGGBB
  int m_tolerance = ClickTargetSearch::kTolerance;  // the picture's own, per colour channel
  int m_offsetX = 0;                                // the click point inside m_image
  int m_offsetY = 0;
  int m_recordedX = 0;  // the click point on the screen when it was recorded
  int m_recordedY = 0;
};
