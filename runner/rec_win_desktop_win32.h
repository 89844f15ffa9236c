// The recorded-window check's desktop in the program: CWindowFinder for the windows, the engine's
// own message-pumping pause between attempts and its window-wait delay once a window was found,
// and the program's error box for a window not found. User-interface thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/script_engine.h"
#include "runner/rec_win_check.h"

using ShowNotFoundFunction = std::function<void(const std::string& text, int step)>;

// Borrows `engine`, which must outlive the desktop.
std::unique_ptr<RecWinDesktop> CreateRecWinDesktop(ScriptEngine& engine,
                                                   ShowNotFoundFunction showNotFound);
