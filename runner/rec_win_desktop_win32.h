// The recorded-window check's desktop in the program: CWindowFinder for the windows, the engine's
// own message-pumping pause between attempts and its window-wait delay once a window was found,
// and an error box without owner for a window not found. User-interface thread only.
#pragma once

#include <memory>

#include "engine/script_engine.h"
#include "runner/rec_win_check.h"

// Borrows `engine`, which must outlive the desktop.
std::unique_ptr<RecWinDesktop> CreateRecWinDesktop(ScriptEngine& engine);
