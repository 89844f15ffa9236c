// The locked-desktop guard's decision.
#include "runner/input_desktop.h"

#include "base/text_util.h"

namespace {
constexpr char kNormalDesktop[] = "Default";
}  // namespace

bool InputReachesApplications(InputDesktop& desktop) {
  const std::optional<std::string> name = desktop.InputDesktopName();
  // A name that cannot be asked counts as not reaching applications; the compare ignores case.
  return name && EqualsNoCase(*name, kNormalDesktop);
}
