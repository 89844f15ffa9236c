// Feedback built-ins: message box, tooltip, tray tip, splash and progress windows. They read
// their arguments and leave the windows to the engine's FeedbackUi.
#include "builtins/feedback.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>

#include "builtins/feedback_services.h"
#include "engine/builtin_context.h"

namespace builtins {

namespace {

// Bits of the splash and progress windows' option argument.
constexpr int kOptionNoCaption = 1;
constexpr int kOptionNotTopmost = 2;
constexpr int kOptionAlignLeft = 4;
constexpr int kOptionAlignRight = 8;
constexpr int kOptionEnabled = 16;

// Client-area sizes in pixels: the splash defaults used when its width or height is not given, and
// the progress window's fixed size.
constexpr int kSplashWidth = 500;
constexpr int kSplashHeight = 400;
constexpr int kProgressWidth = 300;
constexpr int kProgressHeight = 100;
// Characters kept of the tray title and text, one fewer than NOTIFYICONDATA's 64- and 256-byte
// buffers so a terminator fits.
constexpr size_t kTrayTitleLimit = 63;
constexpr size_t kTrayTextLimit = 255;

// Each call fetches the FeedbackUi from the engine's service registry.
FeedbackUi& Ui(BuiltinContext& context) { return context.Services().Get<FeedbackUi>(); }

// Seconds as milliseconds, saturating instead of overflowing.
int SecondsToMs(int seconds) {
  // The product is formed in 64 bits: 3000000 seconds is 3e9 ms, which clamps to 2147483647.
  int64_t ms = static_cast<int64_t>(seconds) * 1000;
  return static_cast<int>(
      std::clamp<int64_t>(ms, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The argument's value, or nothing when it is missing or -1 (the "default" marker).
std::optional<int> Given(const ArgList& args, size_t i) {
  if (!args.Has(i) || args[i].AsInt() == -1) return std::nullopt;
  return args[i].AsInt();
}

FeedbackPlacement Placement(const ArgList& args, size_t xIndex, size_t optionIndex, int width,
                            int height) {
  FeedbackPlacement placement;
  // Negative sizes become 0.
  placement.m_clientWidth = std::max(0, width);
  placement.m_clientHeight = std::max(0, height);
  placement.m_x = Given(args, xIndex);
  placement.m_y = Given(args, xIndex + 1);
  // A missing or -1 option is 0; set bits turn off the caption (1) and the topmost style (2) and
  // turn on input (16), while the alignment bits are read by SplashAlign.
  int option = Given(args, optionIndex).value_or(0);
  placement.m_caption = (option & kOptionNoCaption) == 0;
  placement.m_topmost = (option & kOptionNotTopmost) == 0;
  placement.m_enabled = (option & kOptionEnabled) != 0;
  return placement;
}

// Splash arguments: title, content, width, height, x, y, option.
FeedbackPlacement SplashPlacement(const ArgList& args) {
  // Width and height at indices 2 and 3 fall back to 500 by 400 when missing or -1; x and y sit at
  // 4 and 5 and the option at 6.
  return Placement(args, 4, 6, Given(args, 2).value_or(kSplashWidth),
                   Given(args, 3).value_or(kSplashHeight));
}

TextAlign SplashAlign(const ArgList& args) {
  int option = Given(args, 6).value_or(0);
  // Only exactly one alignment bit chooses a side; option 12, with both bits set, centres like 0.
  switch (option & (kOptionAlignLeft | kOptionAlignRight)) {
    case kOptionAlignLeft:
      return TextAlign::kLeft;
    case kOptionAlignRight:
      return TextAlign::kRight;
    default:
      return TextAlign::kCentre;
  }
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  std::ifstream file(path, std::ios::binary);
  // A path that cannot be opened fails; an empty file succeeds with empty bytes.
  if (!file) return false;
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

}  // namespace

int MsgBox(BuiltinContext& context, const ArgList& args, Variant& result) {
  int timeoutMs = args.Has(3) ? std::max(0, SecondsToMs(args[3].AsInt())) : 0;
  result.SetInt(
      Ui(context).ShowMessageBox(ArgInt(args, 0), ArgText(args, 1), ArgText(args, 2), timeoutMs));
  return 0;
}

int ToolTip(BuiltinContext& context, const ArgList& args, Variant&) {
  // Unlike Given, -1 is kept here as a real coordinate; only a missing argument means the mouse
  // position.
  std::optional<int> x = args.Has(1) ? std::optional<int>(args[1].AsInt()) : std::nullopt;
  std::optional<int> y = args.Has(2) ? std::optional<int>(args[2].AsInt()) : std::nullopt;
  Ui(context).ToolTip(ArgText(args, 0), x, y);
  return 0;
}

int TrayTip(BuiltinContext& context, const ArgList& args, Variant&) {
  // Title and text are cut to the limits above before they reach the UI.
  Ui(context).TrayTip(ArgText(args, 0).substr(0, kTrayTitleLimit),
                      ArgText(args, 1).substr(0, kTrayTextLimit), SecondsToMs(ArgInt(args, 2)),
                      ArgInt(args, 3));
  return 0;
}

int SplashTextOn(BuiltinContext& context, const ArgList& args, Variant&) {
  SplashTextRequest request;
  request.m_title = ArgText(args, 0);
  request.m_text = ArgText(args, 1);
  request.m_placement = SplashPlacement(args);
  request.m_align = SplashAlign(args);
  request.m_fontName = ArgText(args, 7);
  int points = ArgInt(args, 8);
  // Sizes of 5 points or less become 12.
  request.m_fontPoints = points > 5 ? points : 12;
  int weight = ArgInt(args, 9, -1);
  // A missing weight reads as -1, which, like any value outside 0 to 1000, falls back to 400.
  request.m_fontWeight = weight >= 0 && weight <= 1000 ? weight : 400;
  Ui(context).ShowSplashText(request);
  return 0;
}

int SplashImageOn(BuiltinContext& context, const ArgList& args, Variant&) {
  FeedbackUi& ui = Ui(context);
  // The old splash closes first, so a failed read or decode leaves no splash window.
  ui.CloseSplash();
  SplashPictureRequest request;
  request.m_title = ArgText(args, 0);
  request.m_placement = SplashPlacement(args);
  // The picture is offered to the UI only when the file was read; either failure reports the same
  // error.
  if (!ReadWholeFile(ArgText(args, 1), request.m_pictureBytes) || !ui.ShowSplashPicture(request)) {
    return context.ReportError(kMessagePictureNotLoaded, BuiltinContext::kNoColumn);
  }
  return 0;
}

int SplashOff(BuiltinContext& context, const ArgList&, Variant&) {
  Ui(context).CloseSplash();
  return 0;
}

int ProgressOn(BuiltinContext& context, const ArgList& args, Variant&) {
  ProgressRequest request;
  request.m_title = ArgText(args, 0);
  request.m_mainText = ArgText(args, 1);
  request.m_subText = ArgText(args, 2);
  // Arguments 3 and 4 are x and y and argument 5 is the option; the size is fixed at 300 by 100.
  request.m_placement = Placement(args, 3, 5, kProgressWidth, kProgressHeight);
  Ui(context).ShowProgress(request);
  return 0;
}

int ProgressSet(BuiltinContext& context, const ArgList& args, Variant&) {
  FeedbackUi& ui = Ui(context);
  // Without an open progress window the call does nothing and reports no error.
  if (!ui.HasProgress()) return 0;
  int percent = ArgInt(args, 0);
  // A percent outside 0 to 100 is skipped, but the texts are still updated.
  if (percent >= 0 && percent <= 100) ui.SetProgressPercent(percent);
  // An empty sub-text leaves the old one in place, while a given main text replaces it even when
  // empty.
  if (args.Has(1) && !args[1].AsString().empty()) ui.SetProgressSubText(args[1].AsString());
  if (args.Has(2)) ui.SetProgressMainText(args[2].AsString());
  return 0;
}

int ProgressOff(BuiltinContext& context, const ArgList&, Variant&) {
  Ui(context).CloseProgress();
  return 0;
}

}  // namespace builtins
