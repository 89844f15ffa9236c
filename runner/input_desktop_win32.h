// The system's answer to the locked-desktop guard: the name of the input desktop. Stateless; any
// thread.
#pragma once

#include "runner/input_desktop.h"

class SystemInputDesktop : public InputDesktop {
 public:
  std::optional<std::string> InputDesktopName() override;
};
