#pragma once
// The stand-in's request handlers and the helpers they share. Private to tools/backend.
#include <httplib.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tools/backend/backend_config.h"
#include "tools/backend/backend_store.h"
#include "tools/backend/documents.h"

namespace Backend {

using Json = nlohmann::ordered_json;

struct Reply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  // "gzip" for a body sent compressed; empty for one sent as it is.
  std::string contentEncoding;
};

// A request the stand-in cannot read: answered 400 with this text as `msg`, nothing stored.
struct Malformed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Which headers a path must carry.
enum class HeaderRule {
  // The SDK's standard set with "Content-Type" "application/json".
  SdkSet,
  // The standard set with "Content-Type" "application/octet-stream".
  SdkSetBinary,
  // "Content-Type" and "sign" only: the BI collector.
  Signed,
  // Anything: the server time and the documents, which are fetched without headers.
  Any,
};

struct Context {
  BackendStore& store;
  const BackendConfig& config;
  const Documents& documents;
  // The login data object of the config, parsed once.
  const Json& loginData;
};

struct Route {
  std::string method;   // "GET" or "POST"
  std::string pattern;  // a regular expression over the path
  HeaderRule headers;
  std::function<Reply(const httplib::Request&, Context&)> handle;
};

// The backend's envelope: {"code": 200, "msg": "suc"} and the data, when there is some.
Reply Success(const Json& data = nullptr);
// A request that was read but is declined: HTTP 200 and the code and text in the envelope.
Reply Declined(int code, const std::string& msg);
// The envelope of a failure with the same code as the HTTP status.
Reply Failure(int status, const std::string& msg);

// "" when the request carries what the rule asks, otherwise what is wrong.
std::string CheckHeaders(const httplib::Request& request, HeaderRule rule);
// The standard headers as sent, as one object, for records.
Json HeaderSetOf(const httplib::Request& request);
// Whose data a request touches: the application key and the open id (the uuid when there is none).
std::string PlayerOf(const httplib::Request& request);

// Outside JSON text as a value: a discarded value when it is not JSON, and
// Malformed when it nests deeper than any record does, before anything is built
// (copying or writing such a value would recurse past the stack).
Json ParseJson(std::string_view text);
// The body as a JSON object; Malformed when it is not one.
Json BodyObject(const httplib::Request& request);
// A text member; Malformed when it is missing or not text.
std::string TextField(const Json& form, const char* key);
// A decimal integer in text; Malformed otherwise.
long long IntegerText(const std::string& text, const char* name);
// A query parameter holding a decimal integer; Malformed when missing or not one.
long long IntegerParam(const httplib::Request& request, const char* name);

std::vector<Route> LoginRoutes();
std::vector<Route> EventRoutes();
std::vector<Route> ArchiveRoutes();
std::vector<Route> RankRoutes();
std::vector<Route> ComplianceRoutes();
std::vector<Route> CollectorRoutes();

}  // namespace Backend
