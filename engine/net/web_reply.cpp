/*
 * The steps of a reply that do not depend on the transport. A transport sets the result, calls
 * FailOverLimit for an oversized reply, and calls FinishReply last, which can still turn a Success
 * into a DataProcessingError.
 */
#include "engine/net/web_reply.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

namespace Engine {

bool HasRequestHeader(const WebRequestState& state, std::string_view name) {
  return std::any_of(state.headers.begin(), state.headers.end(), [&](const auto& h) {
    return std::equal(h.first.begin(), h.first.end(), name.begin(), name.end(), [](char a, char b) {
      return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
  });
}

void FailOverLimit(WebRequestState& s) {
  s.overSizeLimit = true;
  s.result = WebRequestResult::ConnectionError;
  s.error = "the reply is larger than the limit of " + std::to_string(s.maxResponseBytes) + " bytes";
  s.data.clear();
  // clear alone would keep the buffer; this asks for its memory back too.
  s.data.shrink_to_fit();
}

void FinishReply(WebRequestState& s) {
  if (s.result == WebRequestResult::Success && s.decodeTexture) {
    std::string why;
    if (auto decoded = Texture2D::Decode(s.data, &why)) {
      decoded->name = s.url;
      s.texture = std::make_shared<Texture2D>(std::move(*decoded));
    } else {
      s.result = WebRequestResult::DataProcessingError;
      s.error = "the response is not a usable picture: " + why;
    }
  }
  // Set on failures as well, so 1 means ended, not successful.
  s.downloadProgress = 1;
}

}  // namespace Engine
