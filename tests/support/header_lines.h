#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Testing {

// A raw request head ("GET / HTTP/1.1\r\nName: value\r\n..."), split for checks.
struct HeaderLines {
  std::string requestLine;
  // Name and value as sent, in the order sent.
  std::vector<std::pair<std::string, std::string>> headers;

  static HeaderLines Parse(const std::string& head) {
    HeaderLines out;
    size_t at = head.find("\r\n");
    out.requestLine = head.substr(0, at);
    while (at != std::string::npos && at + 2 < head.size()) {
      const size_t start = at + 2;
      at = head.find("\r\n", start);
      const std::string line = head.substr(start, at == std::string::npos ? std::string::npos : at - start);
      if (line.empty()) break;
      const size_t colon = line.find(':');
      std::string value = colon == std::string::npos ? "" : line.substr(colon + 1);
      if (!value.empty() && value.front() == ' ') value.erase(0, 1);
      out.headers.emplace_back(line.substr(0, colon), std::move(value));
    }
    return out;
  }

  // The headers other than those the transport adds by itself.
  std::vector<std::pair<std::string, std::string>> Own() const {
    std::vector<std::pair<std::string, std::string>> own;
    for (const auto& h : headers)
      if (h.first != "Host" && h.first != "Accept" && h.first != "Content-Length" && h.first != "Accept-Encoding")
        own.push_back(h);
    return own;
  }
};

// Each expected header is present with its value, and they appear in the order given.
inline void ExpectHeadersInOrder(const std::string& head,
                                 const std::vector<std::pair<std::string, std::string>>& expected) {
  const HeaderLines lines = HeaderLines::Parse(head);
  size_t from = 0;
  for (const auto& want : expected) {
    SCOPED_TRACE(want.first);
    size_t found = from;
    while (found < lines.headers.size() && lines.headers[found] != want) ++found;
    ASSERT_LT(found, lines.headers.size()) << "missing or out of order in:\n" << head;
    from = found + 1;
  }
}

}  // namespace Testing
