// Runs one example of the manual as the runners run a script and compares what it gives with
// what the manual says. Single-threaded; each call uses a fresh engine on the given host and, as
// its current folder, a fresh folder that is removed afterwards, so examples may write files by
// plain names.
#pragma once

#include <string>

#include "engine/host.h"
#include "manual/doc_page.h"

namespace manual {

// "" when the example gives what it is documented to give; otherwise what it gave instead. The
// host (a headless one natively, the platform's for desktop examples) must outlive the call.
std::string RunExample(const Example& example, EngineHost& host);

}  // namespace manual
