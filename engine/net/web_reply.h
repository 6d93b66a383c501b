#pragma once
#include <string_view>

#include "engine/net/web_request.h"

namespace Engine {

// What every transport behind WebRequests does alike, so the desktop's curl and
// the browser's fetch finish a request the same way.

// Whether the request sets this header itself (names compare without case).
bool HasRequestHeader(const WebRequestState& state, std::string_view name);

// A reply past the request's limit: fails with the error naming the limit, keeping no body.
void FailOverLimit(WebRequestState& state);

// The end of a reply whose result is set: decodes the picture a texture
// request asked for (an undecodable one fails with DataProcessingError), and
// marks the download complete.
void FinishReply(WebRequestState& state);

}  // namespace Engine
