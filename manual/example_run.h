// Runs one example of the manual as the native runner runs a script (headless host, fake clock)
// and compares what it gives with what the manual says. Single-threaded; each call uses a fresh
// engine and, as its current folder, a fresh folder that is removed afterwards, so examples may
// write files by plain names.
#pragma once

#include <string>

#include "manual/doc_page.h"

namespace manual {

// "" when the example gives what it is documented to give; otherwise what it gave instead.
std::string RunExample(const Example& example);

}  // namespace manual
