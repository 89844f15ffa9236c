// The Windows WebClient with a chosen time-out for connecting, sending and each receive; the
// default client waits 30 seconds. Tests use short time-outs. Windows builds only.
#pragma once

#include <memory>

#include "builtins/web_services.h"

namespace builtins {

std::unique_ptr<WebClient> CreateWinInetClient(unsigned timeoutMs);

}  // namespace builtins
