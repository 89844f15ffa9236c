// Reads from an http or https address with WinINet, fresh from the server (never from the
// cache), with connect, send and receive time-outs so a silent server cannot hold a reader for
// long. The update check reads a small document; URLDOWNLOADTOFILE streams a body to a file.
// Blocks: call it on a worker thread. Safe on any thread; each call owns every handle it opens.
// Windows builds only.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

struct WebFetchResult {
  enum class Status { kOk, kUnreachable, kHttpError, kBroken, kStopped, kTooLarge };
  Status m_status = Status::kUnreachable;
  // The server's status code for kHttpError (anything outside 200 to 299).
  unsigned long m_httpStatus = 0;
  // The document for FetchWebDocument's kOk.
  std::string m_body;
};

// Receives the body piece by piece; false stops the reading (the fetch then gives kStopped).
using WebBodySink = std::function<bool(const char* data, std::size_t size)>;

// Streams the body of `address` to `sink`. kOk only when the whole body arrived: a connection
// that drops before the length the server announced gives kBroken.
WebFetchResult FetchWeb(const std::string& address, unsigned timeoutMs, const WebBodySink& sink);

// Reads a whole small document; kUnreachable for anything but an HTTP error status, and
// kTooLarge for a document longer than `maxBytes` (not read beyond that).
WebFetchResult FetchWebDocument(const std::string& address, std::size_t maxBytes);
