/*
 * Builds the form body by escaping each name and value with curl and joining the pairs in order.
 */
#include "engine/net/web_form.h"

#include <curl/curl.h>

namespace Engine {
namespace {

std::string Escape(const std::string& text) {
  if (text.empty()) return {};
  char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
  if (!escaped) return {};
  // Copied first, because curl allocated the buffer and curl_free must release it.
  std::string out(escaped);
  curl_free(escaped);
  return out;
}

}  // namespace

std::string WebForm::Encode() const {
  std::string out;
  for (const auto& [name, value] : fields) {
    if (!out.empty()) out += '&';
    out += Escape(name);
    out += '=';
    out += Escape(value);
  }
  return out;
}

}  // namespace Engine
