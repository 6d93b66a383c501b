#pragma once
// Which route answers a request, and its answer: the stand-in's request
// handling without any socket, shared by the server and the fuzz target.
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "tools/backend/backend_routes.h"

namespace Backend {

class BackendRouter {
 public:
  explicit BackendRouter(Context& context);

  // Fills the request's target, its decoded path and its query parameters from
  // the target as sent ("/path?a=1").
  static void ReadTarget(const std::string& target, httplib::Request& request);

  // The route for the request's method and path, with `request.matches` filled
  // over `request.path`; null when none takes it (answered 404).
  const Route* Find(httplib::Request& request) const;
  // The route's answer: headers checked, then the handler; a request it
  // cannot read is 400 with a `msg`, a failure of the stand-in itself 500.
  Reply Answer(const Route& route, const httplib::Request& request) const;
  // Find and Answer together; 404 when no route takes the request.
  Reply Handle(httplib::Request& request) const;

  // Where refused requests are written, one line each; never a body or a key.
  void SetLog(std::function<void(const std::string&)> log);

 private:
  struct Compiled {
    Route route;
    std::regex pattern;
  };
  Context& context;
  std::vector<Compiled> routes;
  std::function<void(const std::string&)> log;
};

}  // namespace Backend
