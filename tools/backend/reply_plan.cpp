/*
 * Keeps canned replies by path and hands each out a limited number of times. Set and Take both
 * normalise the path and hold the same lock, so they agree on the key and each count goes down by
 * one per request. ParseSpec and Canned only prepare the input and touch no shared state.
 */
#include "tools/backend/reply_plan.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Backend {

void ReplyPlan::Set(const std::string& path, Reply reply, int times) {
  std::lock_guard guard(lock);
  if (times <= 0) {
    entries.erase(Normalised(path));
    return;
  }
  entries[Normalised(path)] = Entry{std::move(reply), times};
}

std::optional<Reply> ReplyPlan::Take(const std::string& path) {
  std::lock_guard guard(lock);
  auto it = entries.find(Normalised(path));
  if (it == entries.end()) return std::nullopt;
  // Copied before the count goes down, because the last use erases the entry that holds the reply.
  Reply reply = it->second.reply;
  if (--it->second.left <= 0) entries.erase(it);
  return reply;
}

ReplyPlan::Spec ReplyPlan::ParseSpec(const std::string& text) {
  const size_t equals = text.find('=');
  // The colon is searched for only after the equals sign, so the path may contain one:
  // "/a:b=404:x.json" gives path "/a:b", status 404 and file "x.json".
  const size_t colon = equals == std::string::npos ? std::string::npos : text.find(':', equals);
  if (equals == std::string::npos || equals == 0 || colon == std::string::npos || colon + 1 >= text.size())
    throw std::runtime_error("a reply is PATH=STATUS:FILE, not \"" + text + "\"");
  Spec spec;
  spec.path = Normalised(text.substr(0, equals));
  const std::string status = text.substr(equals + 1, colon - equals - 1);
  const auto [end, ec] = std::from_chars(status.data(), status.data() + status.size(), spec.status);
  if (ec != std::errc() || end != status.data() + status.size() || !IsStatus(spec.status))
    throw std::runtime_error("the status of a reply must be 100 to 599, not \"" + status + "\"");
  spec.file = text.substr(colon + 1);
  return spec;
}

Reply ReplyPlan::Canned(int status, std::string body) {
  Reply reply;
  reply.status = status;
  // The body has to be tested before it is moved from below. An empty body is not valid JSON and
  // goes out as text.
  if (!nlohmann::json::accept(body)) reply.contentType = "text/plain; charset=utf-8";
  reply.body = std::move(body);
  return reply;
}

std::string ReplyPlan::Normalised(const std::string& path) {
  return !path.empty() && path.front() == '/' ? path : "/" + path;
}

}  // namespace Backend
