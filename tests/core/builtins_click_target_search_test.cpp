// Where a remembered click goes: at its place, moved, shown late, never shown, stopped, two copies,
// the recorded window's rectangle as the limit, and pictures cut off by the screen's edge, on a
// painted screen that changes as a fake clock runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "builtins/click_target_search.h"
#include "tests/core/image_test_support.h"

namespace {

constexpr int kScreenWidth = 320, kScreenHeight = 240, kButtonSide = 10, kMargin = 5;
constexpr uint32_t kBackground = 0xFFC0C0C0u;

// A tick that wraps during the searches.
class FakeClock : public SearchClock {
 public:
  static constexpr uint32_t kStart = 0xFFFFF000u;
  uint32_t NowMs() override { return m_now; }
  bool Pause(int ms) override {
    m_now += static_cast<uint32_t>(ms);
    return ++m_pauses != m_stopAtPause;
  }
  uint32_t Elapsed() const { return m_now - kStart; }

  uint32_t m_now = kStart;
  int m_pauses = 0;
  int m_stopAtPause = 0;  // the pause during which the run is stopped; 0: never
};

// A button of three colours at (left, top), `dim` taken off each channel of each pixel.
void PaintButton(PixelImage& screen, int left, int top, uint32_t dim = 0) {
  Paint(screen, left, top, kButtonSide, kButtonSide, 0xFF2060A0u - dim);
  Paint(screen, left + 3, top + 3, 4, 4, 0xFFF0E010u - dim);
  Paint(screen, left + 1, top + 8, 1, 1, 0xFF10A040u - dim);
}

PixelImage ScreenWith(const std::vector<std::pair<int, int>>& buttons, uint32_t dim = 0) {
  PixelImage screen = Canvas(kScreenWidth, kScreenHeight, kBackground);
  for (const auto& [left, top] : buttons) PaintButton(screen, left, top, dim);
  return screen;
}

// The screen shows the last of its frames whose time (ms after the clock's start) has come.
class FakeScreen : public ScreenPixels {
 public:
  explicit FakeScreen(const FakeClock& clock) : m_clock(clock) {}
  std::unique_ptr<ScreenReader> Open() override {
    const PixelImage* shown = &m_frames.front().second;
    for (const auto& [time, frame] : m_frames) {
      if (time <= m_clock.Elapsed()) shown = &frame;
    }
    return std::make_unique<PictureReader>(*shown);
  }

  std::vector<std::pair<uint32_t, PixelImage>> m_frames;

 private:
  const FakeClock& m_clock;
};

// The click recorded at a button's (3, 4): the button and a margin around it, clipped to the
// screen, as the recorder keeps it.
RememberedClick Recorded(int buttonLeft, int buttonTop) {
  const PixelImage screen = ScreenWith({{buttonLeft, buttonTop}});
  const int left = std::max(buttonLeft - kMargin, 0), top = std::max(buttonTop - kMargin, 0);
  const int right = std::min(buttonLeft + kButtonSide + kMargin, kScreenWidth);
  const int bottom = std::min(buttonTop + kButtonSide + kMargin, kScreenHeight);
  RememberedClick click;
  click.m_image = Cut(screen, left, top, right - left, bottom - top);
  click.m_recordedX = buttonLeft + 3;
  click.m_recordedY = buttonTop + 4;
  click.m_offsetX = click.m_recordedX - left;
  click.m_offsetY = click.m_recordedY - top;
  return click;
}

using Buttons = std::vector<std::pair<int, int>>;

// One search: the screens shown from given times on, the recorded button, the search's limits.
struct Scene {
  std::vector<std::pair<uint32_t, PixelImage>> m_frames;
  std::pair<int, int> m_recorded{100, 80};
  std::optional<PixelRect> m_window;
  int m_timeoutMs = ClickTargetSearch::kDefaultTimeoutMs;
  int m_stopAtPause = 0;
  int m_tolerance = ClickTargetSearch::kTolerance;

  Scene Then(uint32_t ms, const Buttons& buttons) const {
    Scene next = *this;
    next.m_frames.push_back({ms, ScreenWith(buttons)});
    return next;
  }
  Scene RecordedAt(int left, int top) const {
    return With(&Scene::m_recorded, std::pair<int, int>{left, top});
  }
  Scene Within(const PixelRect& window) const {
    return With(&Scene::m_window, std::optional<PixelRect>(window));
  }
  Scene TimeOut(int ms) const { return With(&Scene::m_timeoutMs, ms); }
  Scene StopAtPause(int pause) const { return With(&Scene::m_stopAtPause, pause); }
  Scene Tolerance(int tolerance) const { return With(&Scene::m_tolerance, tolerance); }

 private:
  template <typename Field>
  Scene With(Field Scene::*field, Field value) const {
    Scene next = *this;
    next.*field = std::move(value);
    return next;
  }
};

Scene Showing(const Buttons& buttons, uint32_t dim = 0) {
  Scene scene;
  scene.m_frames.push_back({0, ScreenWith(buttons, dim)});
  return scene;
}

// "found 173,34 after 0 ms": the outcome, where the pointer goes and the time the fake clock ran.
std::string Search(const Scene& scene) {
  FakeClock clock;
  clock.m_stopAtPause = scene.m_stopAtPause;
  FakeScreen screen(clock);
  screen.m_frames = scene.m_frames;
  RememberedClick click = Recorded(scene.m_recorded.first, scene.m_recorded.second);
  click.m_tolerance = scene.m_tolerance;
  const ClickTargetSearch::Aim aim =
      ClickTargetSearch(screen, clock).Find(click, scene.m_window, scene.m_timeoutMs);
  const char* const outcomes[] = {"at the place", "found", "not found", "stopped"};
  std::string text = outcomes[static_cast<int>(aim.m_outcome)];
  if (aim.m_outcome == ClickTargetSearch::Outcome::kAtRecordedPlace ||
      aim.m_outcome == ClickTargetSearch::Outcome::kFound) {
    text += " " + std::to_string(aim.m_x) + "," + std::to_string(aim.m_y);
  }
  return text + " after " + std::to_string(clock.Elapsed()) + " ms";
}

TEST(ClickTargetSearchTest, GoesWhereTheRecordedPictureShows) {
  const PixelRect leftHalf = {0, 0, 160, 240}, rightPart = {200, 0, 120, 240};
  struct Case {
    const char* name;
    Scene scene;
    const char* outcome;
  };
  const Case cases[] = {
      {"at the place", Showing({{100, 80}}), "at the place 103,84 after 0 ms"},
      {"at the place, shaded a little", Showing({{100, 80}}, 0x101010),
       "at the place 103,84 after 0 ms"},
      {"too different to be taken", Showing({{100, 80}}, 0x202020), "not found after 10000 ms"},
      {"shaded a little, the picture kept without tolerance",
       Showing({{100, 80}}, 0x101010).Tolerance(0), "not found after 10000 ms"},
      {"moved", Showing({{170, 30}}), "found 173,34 after 0 ms"},
      {"shown after 3 s", Showing({}).Then(2950, {{20, 200}}), "found 23,204 after 3000 ms"},
      {"never shown: the time-out", Showing({}), "not found after 10000 ms"},
      {"never shown: a time-out of its own", Showing({}).TimeOut(2550), "not found after 2550 ms"},
      {"never shown: no time-out, one look", Showing({}).TimeOut(0), "not found after 0 ms"},
      {"stopped while waiting", Showing({}).StopAtPause(3), "stopped after 300 ms"},
      {"two copies: the nearer one below, not the first row by row",
       Showing({{100, 10}, {110, 140}}), "found 113,144 after 0 ms"},
      {"two copies: the nearer one left, not the first row by row", Showing({{300, 60}, {60, 90}}),
       "found 63,94 after 0 ms"},
      {"the window limits the search: the nearer copy outside it is not taken",
       Showing({{170, 80}, {10, 220}}).Within(leftHalf), "found 13,224 after 0 ms"},
      {"the window limits the search: a copy across its edge is not taken",
       Showing({{155, 80}}).Within(leftHalf), "not found after 10000 ms"},
      {"the recorded place is looked at even outside the window",
       Showing({{100, 80}}).Within(rightPart), "at the place 103,84 after 0 ms"},
      {"cut off by the top-left corner, at the place", Showing({{0, 0}}).RecordedAt(0, 0),
       "at the place 3,4 after 0 ms"},
      {"cut off by the top-left corner, moved", Showing({{200, 100}}).RecordedAt(0, 0),
       "found 203,104 after 0 ms"},
      {"cut off by the bottom-right corner, at the place",
       Showing({{310, 230}}).RecordedAt(310, 230), "at the place 313,234 after 0 ms"},
      {"cut off by the bottom-right corner, moved", Showing({{40, 50}}).RecordedAt(310, 230),
       "found 43,54 after 0 ms"},
      {"moved where the recorded margin would hang off the screen", Showing({{0, 230}}),
       "not found after 10000 ms"},
  };
  for (const Case& c : cases) EXPECT_EQ(Search(c.scene), c.outcome) << c.name;
}

}  // namespace
