// The tidying of a recording's action lines when it stops. Pure function; thread-safe.
#pragma once

#include <string>
#include <vector>

// In order: removes each key press whose release does not follow it (before the very last
// line), the releases of Ctrl and Alt at the start (left from the hotkey that started a hidden
// recording), the waits and presses at the end (the presses of the hotkey that stopped it), and
// the faster-speed mark of every move that a pause follows, so that such a move is kept.
void CleanUpRecordedLines(std::vector<std::string>& lines);
