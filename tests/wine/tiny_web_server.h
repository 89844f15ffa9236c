// A tiny web server for the tests that read from the web: fixed pages on 127.0.0.1, a path that is
// never answered and one whose connection drops midway. Windows test builds only.
#pragma once

#include <winsock2.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

// Serves fixed pages over HTTP on 127.0.0.1 at a free port, on its own thread, one request at a
// time. Unknown paths get 404; requests for kSilentPath are read and never answered; kDropPath
// announces a long body, sends a little of it and closes the connection.
class TinyWebServer {
 public:
  static constexpr char kSilentPath[] = "/silent";
  static constexpr char kDropPath[] = "/drop";

  explicit TinyWebServer(std::map<std::string, std::string> pages) : m_pages(std::move(pages)) {
    WSADATA data;
    m_started = WSAStartup(MAKEWORD(2, 2), &data) == 0;
    m_listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = Loopback(0);
    if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(m_listener, 8) != 0)
      return;
    m_port = PortOf(m_listener);
    m_thread = std::thread([this] { Serve(); });
  }

  ~TinyWebServer() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    for (SOCKET held : m_silent) closesocket(held);
    closesocket(m_listener);
    if (m_started) WSACleanup();
  }

  bool Ready() const { return m_port != 0; }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
  }
  // Whether the client has given up on a request that was never answered.
  bool SilentRequestDropped() const { return m_silentDropped; }

  // A port where nothing listens (it was free a moment ago).
  static unsigned short UnusedPort() {
    SOCKET probe = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = Loopback(0);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    unsigned short port = PortOf(probe);
    closesocket(probe);
    return port;
  }

 private:
  static sockaddr_in Loopback(unsigned short port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
  }

  static unsigned short PortOf(SOCKET s) {
    sockaddr_in address{};
    int size = sizeof address;
    if (getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) != 0) return 0;
    return ntohs(address.sin_port);
  }

  void Serve() {
    while (!m_stop) {
      fd_set readable;
      FD_ZERO(&readable);
      FD_SET(m_listener, &readable);
      for (SOCKET held : m_silent) FD_SET(held, &readable);
      timeval tick{0, 50000};
      if (select(0, &readable, nullptr, nullptr, &tick) <= 0) continue;
      if (FD_ISSET(m_listener, &readable)) Accept();
      DropClosedSilentRequests(readable);
    }
  }

  void Accept() {
    SOCKET client = accept(m_listener, nullptr, nullptr);
    if (client == INVALID_SOCKET) return;
    DWORD timeoutMs = 5000;
    setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeoutMs),
               sizeof timeoutMs);
    std::string path = RequestPath(client);
    if (path == kSilentPath) {
      m_silent.push_back(client);
      return;
    }
    if (path == kDropPath) {
      std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\nConnection: close\r\n\r\n";
      SendAll(client, head + std::string(1000, 'x'));
      closesocket(client);
      return;
    }
    auto page = m_pages.find(path);
    SendAll(client, page == m_pages.end() ? Response("404 Not Found", "Not here.")
                                          : Response("200 OK", page->second));
    shutdown(client, SD_SEND);
    closesocket(client);
  }

  void DropClosedSilentRequests(fd_set& readable) {
    for (auto it = m_silent.begin(); it != m_silent.end();) {
      char byte;
      if (FD_ISSET(*it, &readable) && recv(*it, &byte, 1, 0) <= 0) {
        closesocket(*it);
        it = m_silent.erase(it);
        m_silentDropped = true;
      } else {
        ++it;
      }
    }
  }

  // The path of a "GET /path HTTP/1.1" request, read up to the blank line that ends its head.
  static std::string RequestPath(SOCKET client) {
    std::string request;
    char chunk[1024];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
      int got = recv(client, chunk, sizeof chunk, 0);
      if (got <= 0) break;
      request.append(chunk, got);
    }
    std::size_t start = request.find(' ');
    if (start == std::string::npos) return {};
    std::size_t end = request.find(' ', start + 1);
    return request.substr(start + 1,
                          end == std::string::npos ? std::string::npos : end - start - 1);
  }

  static std::string Response(const std::string& status, const std::string& body) {
    return "HTTP/1.1 " + status +
           "\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
  }

  static void SendAll(SOCKET client, const std::string& data) {
    for (std::size_t sent = 0; sent < data.size();) {
      int now = send(client, data.data() + sent, static_cast<int>(data.size() - sent), 0);
      if (now <= 0) return;
      sent += now;
    }
  }

  std::map<std::string, std::string> m_pages;
  bool m_started = false;
  SOCKET m_listener = INVALID_SOCKET;
  unsigned short m_port = 0;
  std::thread m_thread;
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_silentDropped{false};
  std::vector<SOCKET> m_silent;  // the server thread's only
};
