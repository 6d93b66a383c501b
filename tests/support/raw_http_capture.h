#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace Testing {

// Accepts one connection on 127.0.0.1, keeps the request head exactly as sent
// (the loopback server's parser sorts headers, so order checks need the bytes),
// and answers 200 with an empty body.
class RawHttpCapture {
 public:
  RawHttpCapture();
  ~RawHttpCapture();
  RawHttpCapture(const RawHttpCapture&) = delete;
  RawHttpCapture& operator=(const RawHttpCapture&) = delete;

  std::string Url(std::string_view path) const;
  bool Captured() const;
  // The request line and headers, up to the blank line; empty until captured.
  std::string Head() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace Testing
