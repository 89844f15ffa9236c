// The tidying of a recording's action lines when it stops. Pure function; thread-safe.
#pragma once

#include <string>
#include <vector>

// Ctrl or Alt in any of the forms the hook reports: the plain keys (17, 18) or the left and right
// ones (162 to 165).
bool IsCtrlOrAltKey(unsigned virtualKey);

// In order: removes each key press whose release does not follow it (before the very last
// line), the releases of Ctrl and Alt at the start (left from the hotkey that started a hidden
// recording), the waits and presses at the end (the presses of the hotkey that stopped it), and
// the faster-speed mark of every move that a pause follows, so that such a move is kept.
void CleanUpRecordedLines(std::vector<std::string>& lines);
