// WebClient: the downloads behind URLDOWNLOADTOFILE. A Download runs on a worker of its own while
// the engine keeps pumping; the engine thread only polls it. Owned by the engine's
// ServiceRegistry, created on first use; tests put a fake in its place. Windows build:
// web_win32.cpp; native runs cannot download (web_headless.cpp).
#pragma once

#include <memory>
#include <string>

namespace builtins {

// One download in progress. Destroying an unfinished one abandons it: the target is then left
// as it was, and the worker removes what it wrote when it notices.
class Download {
 public:
  virtual ~Download() = default;
  virtual bool Finished() = 0;
  // Once finished: whether the whole body arrived and replaced the target.
  virtual bool Succeeded() = 0;
};

class WebClient {
 public:
  virtual ~WebClient() = default;
  // Starts downloading `address` into the file at the full path `target`, through a temporary
  // file beside it; null when no download can start.
  virtual std::unique_ptr<Download> Start(const std::string& address,
                                          const std::string& target) = 0;

  static std::unique_ptr<WebClient> CreateDefault();
};

}  // namespace builtins
