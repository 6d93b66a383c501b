/*
 * Keeps the granted permissions and a log of requests in one process-wide state that every method
 * here goes through. A request is logged whether or not it is granted, and it adds to the granted
 * set only while granting on request is switched on. Checks look at the set alone.
 */
#include "engine/device/permissions.h"

#include <functional>
#include <set>

namespace Engine {
namespace {

struct State {
  std::set<std::string, std::less<>> granted;
  std::vector<std::string> requests;
  bool grantOnRequest = false;
};

State& Current() {
  static State state;
  return state;
}

}  // namespace

bool Permissions::HasUserAuthorizedPermission(std::string_view permission) {
  return Current().granted.contains(permission);
}

void Permissions::RequestUserPermission(std::string_view permission) {
  State& state = Current();
  state.requests.emplace_back(permission);
  if (state.grantOnRequest) state.granted.emplace(permission);
}

void Permissions::Grant(std::string_view permission) { Current().granted.emplace(permission); }

void Permissions::Revoke(std::string_view permission) {
  State& state = Current();
  // A permission that is not held is left alone, so revoking twice is harmless.
  if (auto it = state.granted.find(permission); it != state.granted.end()) state.granted.erase(it);
}

void Permissions::SetGrantOnRequest(bool grant) { Current().grantOnRequest = grant; }

const std::vector<std::string>& Permissions::Requests() { return Current().requests; }

void Permissions::Reset() { Current() = State{}; }

}  // namespace Engine
