// The locked-desktop guard's question: does input sent now reach applications? Input sent while
// the lock screen or the secure desktop holds the input goes nowhere, and a robot would report
// success. The program asks the system; tests give a fake. Any thread.
#pragma once

#include <optional>
#include <string>

// The name of the desktop that receives input, nullopt when it cannot be asked (as happens while
// the workstation is locked). Borrowed by whoever asks.
class InputDesktop {
 public:
  virtual ~InputDesktop() = default;
  virtual std::optional<std::string> InputDesktopName() = 0;
};

// Only the user's own desktop ("Default") passes input on; the lock screen ("Winlogon") and the
// screen saver ("Screen-saver") do not.
bool InputReachesApplications(InputDesktop& desktop);
