/*
 * Listens on a free loopback port and lets a background thread take one connection, collect bytes
 * up to the blank line that ends the headers, store the head and send a fixed reply. The
 * constructor starts the thread once the port is known. The destructor raises the stop flag, joins
 * the thread, and only then closes the listener the thread was using.
 */
#include "tests/support/raw_http_capture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace Testing {

struct RawHttpCapture::Impl {
  int listener = -1;
  int port = 0;
  std::thread thread;
  std::atomic<bool> stopping{false};
  std::atomic<bool> captured{false};
  mutable std::mutex lock;
  std::string head;

  // Waits for readability in short slices so the destructor can end the thread.
  bool WaitReadable(int fd) {
    pollfd p{fd, POLLIN, 0};
    while (!stopping) {
      const int ready = ::poll(&p, 1, 20);
      if (ready > 0) return true;
      if (ready < 0) return false;
    }
    return false;
  }

  void Serve() {
    if (!WaitReadable(listener)) return;
    const int client = ::accept(listener, nullptr, nullptr);
    if (client < 0) return;
    std::string bytes;
    char buffer[4096];
    // The search covers all bytes so far, so a blank line split across two reads is still found.
    while (bytes.find("\r\n\r\n") == std::string::npos && WaitReadable(client)) {
      const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      bytes.append(buffer, static_cast<size_t>(n));
    }
    {
      std::lock_guard guard(lock);
      // Drops the blank line and any body bytes read with it; if the client stopped early, npos
      // keeps everything received.
      head = bytes.substr(0, bytes.find("\r\n\r\n"));
    }
    // Set after the head is stored and before the reply goes out, so a client that has its answer
    // finds both ready.
    captured = true;
    const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
    ::close(client);
  }
};

RawHttpCapture::RawHttpCapture() : impl(std::make_unique<Impl>()) {
  impl->listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname reads back below.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (impl->listener < 0 || ::bind(impl->listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(impl->listener, 4) != 0 ||
      ::getsockname(impl->listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("the capture server could not listen");
  impl->port = ntohs(address.sin_port);
  impl->thread = std::thread([this] { impl->Serve(); });
}

RawHttpCapture::~RawHttpCapture() {
  impl->stopping = true;
  if (impl->thread.joinable()) impl->thread.join();
  if (impl->listener >= 0) ::close(impl->listener);
}

std::string RawHttpCapture::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(impl->port) + std::string(path);
}

bool RawHttpCapture::Captured() const { return impl->captured; }

std::string RawHttpCapture::Head() const {
  std::lock_guard guard(impl->lock);
  return impl->head;
}

}  // namespace Testing
