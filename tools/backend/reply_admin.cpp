/*
 * Handles the HTTP call that plants a canned answer in a ReplyPlan. The method is checked first,
 * then the caller's address and token, then the parameters. The plan is touched only after all of
 * them have passed, so a refused call leaves earlier canned answers as they were.
 */
#include "tools/backend/reply_admin.h"

#include <charconv>

#include "tools/backend/reply_plan.h"

namespace Backend::ReplyAdmin {
namespace {

// Takes as long whatever the first difference, so the token cannot be guessed byte by byte.
bool SameSecret(const std::string& a, const std::string& b) {
  // The loop reads b at the indices of a, so the lengths must be equal before it starts.
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

bool IsLoopback(const std::string& address) {
  return address == "127.0.0.1" || address == "::1" || address.starts_with("127.") || address == "::ffff:127.0.0.1";
}

bool ReadInt(const httplib::Request& request, const char* name, int fallback, int& out) {
  if (!request.has_param(name)) {
    out = fallback;
    return true;
  }
  const std::string text = request.get_param_value(name);
  // std::from_chars stops at the first character that is not part of the number, so the end is
  // compared too: "20x" is refused instead of read as 20.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

Reply Answer(const httplib::Request& request, const std::string& token, ReplyPlan& replies) {
  if (request.method != "POST") return Failure(405, "the admin call is a POST");
  if (!IsLoopback(request.remote_addr) || !SameSecret(request.get_header_value(TokenHeader), token))
    return Failure(403, "refused");
  const std::string path = request.get_param_value("path");
  int status = 0, times = 0;
  if (path.empty() || path == Path) return Failure(400, "\"path\" names the path to answer");
  if (!ReadInt(request, "status", 200, status) || !ReplyPlan::IsStatus(status))
    return Failure(400, "\"status\" must be 100 to 599");
  // Zero is let through because ReplyPlan::Set takes it as the order to drop the path's answer.
  if (!ReadInt(request, "times", 1, times) || times < 0) return Failure(400, "\"times\" must be a whole number >= 0");
  replies.Set(path, ReplyPlan::Canned(status, request.body), times);
  Reply done;
  done.body = R"({"code":200,"msg":"ok"})";
  return done;
}

}  // namespace Backend::ReplyAdmin
