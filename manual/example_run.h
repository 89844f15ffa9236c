// Runs one example of the manual as the native runner runs a script (headless host, fake clock)
// and compares what it gives with what the manual says. Single-threaded; each call uses a fresh
// engine.
#pragma once

#include <string>

#include "manual/doc_page.h"

namespace manual {

// "" when the example gives what it is documented to give; otherwise what it gave instead.
std::string RunExample(const Example& example);

}  // namespace manual
