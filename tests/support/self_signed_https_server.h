#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace Testing {

// An HTTPS server on 127.0.0.1 whose certificate is self-signed, made fresh for
// each server, answering every GET with 200 and the body "served". A client
// that verifies certificates must refuse it.
class SelfSignedHttpsServer {
 public:
  SelfSignedHttpsServer();
  ~SelfSignedHttpsServer();
  SelfSignedHttpsServer(const SelfSignedHttpsServer&) = delete;
  SelfSignedHttpsServer& operator=(const SelfSignedHttpsServer&) = delete;

  std::string Url(std::string_view path) const;
  // Whether a client that skips verification gets the page: shows the server itself works.
  bool ServesWithoutVerification() const;
  // GET requests that reached a handler.
  int Served() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace Testing
