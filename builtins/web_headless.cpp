// WebClient for native runs: there is no internet library, so no download starts.
#ifndef _WIN32
#include "builtins/web_services.h"

namespace builtins {

namespace {

class HeadlessWebClient : public WebClient {
 public:
  std::unique_ptr<Download> Start(const std::string&, const std::string&) override {
    return nullptr;
  }
};

}  // namespace

std::unique_ptr<WebClient> WebClient::CreateDefault() {
  return std::make_unique<HeadlessWebClient>();
}

}  // namespace builtins
#endif
