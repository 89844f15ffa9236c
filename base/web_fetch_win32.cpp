// Reading web documents and bodies with WinINet.
#include "base/web_fetch.h"

#include <windows.h>

#include <wininet.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace {

// Each of the connect, send and receive time-outs is set to this, so a stalled document fetch is
// given up after about ten seconds per stage.
constexpr unsigned kDocumentTimeoutMs = 10000;
// These flags make every request go to the server, store nothing in the cache, and keep WinINet
// from showing dialogs, sending cookies or answering authentication on its own.
constexpr DWORD kRequestFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE |
                                INTERNET_FLAG_PRAGMA_NOCACHE | INTERNET_FLAG_NO_UI |
                                INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_AUTH;
constexpr DWORD kTimeoutOptions[] = {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT,
                                     INTERNET_OPTION_RECEIVE_TIMEOUT};

// The deleter for InternetHandle; unique_ptr never calls it for a null handle, so failed opens
// need no special case.
struct HandleCloser {
  void operator()(void* handle) const { InternetCloseHandle(handle); }
};
using InternetHandle = std::unique_ptr<void, HandleCloser>;

// InternetSetOptionA takes the value by pointer, so each option gets its own local copy; a failure
// to set one is ignored.
void SetTimeouts(HINTERNET handle, DWORD timeoutMs) {
  for (DWORD option : kTimeoutOptions) {
    DWORD timeout = timeoutMs;
    InternetSetOptionA(handle, option, &timeout, sizeof timeout);
  }
}

// The parts of an http or https address that WinINet asks for one by one.
struct WebAddress {
  bool m_secure = false;
  std::string m_host;
  INTERNET_PORT m_port = 0;
  std::string m_object;
};

std::optional<WebAddress> CrackAddress(const std::string& address) {
  URL_COMPONENTSA parts{};
  parts.dwStructSize = sizeof parts;
  // A non-zero length with a null pointer makes InternetCrackUrlA return pointers into `address`
  // and their lengths instead of copies, which is why they are copied into `web` below.
  parts.dwHostNameLength = parts.dwUrlPathLength = parts.dwExtraInfoLength =
      1;  // point into `address`
  // A malformed address, or a scheme other than http or https, gives nullopt, and FetchWeb then
  // reports its default kUnreachable.
  if (!InternetCrackUrlA(address.c_str(), 0, 0, &parts)) return std::nullopt;
  if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS)
    return std::nullopt;
  WebAddress web;
  web.m_secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
  web.m_host.assign(parts.lpszHostName, parts.dwHostNameLength);
  web.m_port = parts.nPort;
  web.m_object.assign(parts.lpszUrlPath, parts.dwUrlPathLength);
  web.m_object.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  if (web.m_object.empty()) web.m_object = "/";
  return web;
}

InternetHandle Connect(HINTERNET session, const WebAddress& web, DWORD timeoutMs) {
  InternetHandle connection(InternetConnectA(session, web.m_host.c_str(), web.m_port, nullptr,
                                             nullptr, INTERNET_SERVICE_HTTP, 0, 0));
  if (connection) SetTimeouts(connection.get(), timeoutMs);
  return connection;
}

// A sent GET request, or null when the server could not be reached.
InternetHandle SendRequest(HINTERNET connection, const WebAddress& web, DWORD timeoutMs) {
  DWORD flags = kRequestFlags | (web.m_secure ? INTERNET_FLAG_SECURE : 0);
  InternetHandle request(HttpOpenRequestA(connection, "GET", web.m_object.c_str(), nullptr, nullptr,
                                          nullptr, flags, 0));
  if (!request) return nullptr;
  SetTimeouts(request.get(), timeoutMs);
  // A server that cannot be reached fails here; returning null closes the request handle.
  if (!HttpSendRequestA(request.get(), nullptr, 0, nullptr, 0)) return nullptr;
  return request;
}

// The response's status code; 0 when it has none.
DWORD HttpStatus(HINTERNET request) {
  DWORD status = 0;
  DWORD size = sizeof status;
  // HTTP_QUERY_FLAG_NUMBER returns the code as a DWORD rather than as text.
  if (!HttpQueryInfoA(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size,
                      nullptr))
    return 0;
  return status;
}

// The length the server announced; false when it announced none.
bool AnnouncedLength(HINTERNET request, unsigned long long& length) {
  char text[32] = {};
  // One byte is held back so that `text` stays NUL-terminated for strtoull even when the header
  // fills the buffer.
  DWORD size = sizeof text - 1;
  if (!HttpQueryInfoA(request, HTTP_QUERY_CONTENT_LENGTH, text, &size, nullptr)) return false;
  char* end = nullptr;
  length = std::strtoull(text, &end, 10);
  // A header with no leading digits counts as no length; "1024" gives 1024.
  return end != text;
}

WebFetchResult::Status ReadBody(HINTERNET request, const WebBodySink& sink) {
  unsigned long long announced = 0, received = 0;
  // With no announced length, for example a chunked body, the end of reading is taken as the whole
  // body.
  bool known = AnnouncedLength(request, announced);
  char chunk[8192];
  for (;;) {
    DWORD read = 0;
    if (!InternetReadFile(request, chunk, sizeof chunk, &read))
      return WebFetchResult::Status::kBroken;
    // A successful read of zero bytes marks the end of the body.
    if (read == 0) break;
    received += read;
    if (!sink(chunk, read)) return WebFetchResult::Status::kStopped;
  }
  // Announced 1000 but received 600: the connection dropped early, so kBroken.
  return known && received != announced ? WebFetchResult::Status::kBroken
                                        : WebFetchResult::Status::kOk;
}

}  // namespace

WebFetchResult FetchWeb(const std::string& address, unsigned timeoutMs, const WebBodySink& sink) {
  WebFetchResult result;
  std::optional<WebAddress> web = CrackAddress(address);
  if (!web) return result;
  InternetHandle session(
      InternetOpenA("Morvanta", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
  if (!session) return result;
  SetTimeouts(session.get(), timeoutMs);
  // The time-outs go on every handle: some WinINet versions take them only from the connection or
  // the request itself. Handles close children first, as they are declared in this order.
  InternetHandle connection = Connect(session.get(), *web, timeoutMs);
  if (!connection) return result;
  InternetHandle request = SendRequest(connection.get(), *web, timeoutMs);
  if (!request) return result;
  DWORD status = HttpStatus(request.get());
  // A response with no readable status is treated as unreachable.
  if (status == 0) return result;
  // For example, 404 gives kHttpError with m_httpStatus 404, and the body is not read.
  if (status < 200 || status > 299) {
    result.m_status = WebFetchResult::Status::kHttpError;
    result.m_httpStatus = status;
    return result;
  }
  result.m_status = ReadBody(request.get(), sink);
  return result;
}

WebFetchResult FetchWebDocument(const std::string& address, std::size_t maxBytes) {
  std::string body;
  WebFetchResult result =
      FetchWeb(address, kDocumentTimeoutMs, [&body, maxBytes](const char* data, std::size_t size) {
        body.append(data, size);
        return body.size() <= maxBytes;
      });
  if (result.m_status == WebFetchResult::Status::kStopped)
    result.m_status = WebFetchResult::Status::kTooLarge;
  // Document readers see a body cut short as unreachable.
  if (result.m_status == WebFetchResult::Status::kBroken)
    result.m_status = WebFetchResult::Status::kUnreachable;
  // The body is handed over only on kOk, so a partial or oversized text is never returned.
  if (result.m_status == WebFetchResult::Status::kOk) result.m_body = std::move(body);
  return result;
}
