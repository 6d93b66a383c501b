/*
 * Turns a request into a reply through one table of routes, compiled once in the constructor.
 * Handle looks up the route, then Answer checks its headers, runs its handler and turns exceptions
 * into replies, so handlers can simply throw Malformed to get a 400. Error replies from Answer go
 * to the log if one is set; an unmatched path gets its 404 without a log line.
 */
#include "tools/backend/backend_router.h"

namespace Backend {

BackendRouter::BackendRouter(Context& context_) : context(context_) {
  for (auto group :
       {LoginRoutes(), EventRoutes(), ArchiveRoutes(), RankRoutes(), ComplianceRoutes(), CollectorRoutes()})
    for (Route& route : group) {
      // Compiled before the route is moved from, which may leave its pattern string empty.
      std::regex pattern(route.pattern);
      routes.push_back({std::move(route), std::move(pattern)});
    }
}

void BackendRouter::ReadTarget(const std::string& target, httplib::Request& request) {
  request.target = target;
  // With no '?' this is npos, and substr then takes the whole target as the path.
  const std::size_t query = target.find('?');
  request.path = httplib::detail::decode_url(target.substr(0, query), false);
  if (query != std::string::npos) httplib::detail::parse_query_text(target.substr(query + 1), request.params);
}

const Route* BackendRouter::Find(httplib::Request& request) const {
  // The whole path must match and the first fitting route wins. The captures left in
  // request.matches point into request.path, so the path must stay unchanged while a handler reads
  // them.
  for (const Compiled& compiled : routes)
    if (compiled.route.method == request.method && std::regex_match(request.path, request.matches, compiled.pattern))
      return &compiled.route;
  return nullptr;
}

Reply BackendRouter::Answer(const Route& route, const httplib::Request& request) const {
  Reply reply;
  if (const std::string wrong = CheckHeaders(request, route.headers); !wrong.empty()) {
    reply = Failure(400, wrong);
  } else {
    try {
      reply = route.handle(request, context);
    } catch (const Malformed& e) {
      reply = Failure(400, e.what());
    } catch (const nlohmann::json::type_error& e) {
      // Keeping a record writes its text as JSON, which only takes UTF-8.
      reply = e.id == 316 ? Failure(400, "the request holds text that is not UTF-8")
                          : Failure(500, "the stand-in failed: " + std::string(e.what()));
    } catch (const std::exception& e) {
      reply = Failure(500, "the stand-in failed: " + std::string(e.what()));
    }
  }
  if (reply.status >= 400 && log)
    log(std::to_string(reply.status) + " " + request.method + " " + request.path + ": " +
        Json::parse(reply.body, nullptr, false).value("msg", ""));
  return reply;
}

Reply BackendRouter::Handle(httplib::Request& request) const {
  const Route* route = Find(request);
  if (!route) return Failure(404, "no such path");
  return Answer(*route, request);
}

void BackendRouter::SetLog(std::function<void(const std::string&)> log_) { log = std::move(log_); }

}  // namespace Backend
