#pragma once
#include <httplib.h>

#include <string>

#include "tools/backend/backend_routes.h"

namespace Backend {

class ReplyPlan;

// The admin call that sets a canned answer while the stand-in runs:
// POST /admin/reply?path=P&status=S&times=N with the answer's body as the request body.
namespace ReplyAdmin {

inline constexpr const char* Path = "/admin/reply";
inline constexpr const char* TokenHeader = "X-Admin-Token";

// 403 unless the client is on this machine and sends the token; 400 for a bad
// path, status or count; otherwise sets the answer and returns 200.
Reply Answer(const httplib::Request& request, const std::string& token, ReplyPlan& replies);

}  // namespace ReplyAdmin
}  // namespace Backend
