#include "tools/backend/backend_routes.h"

#include <array>
#include <charconv>
#include <chrono>

namespace Backend {
namespace {

// The SDK's standard request header set, in the order it is built.
constexpr std::array<const char*, 8> SdkHeaders = {"Content-Type", "channel", "platform", "umid",
                                                   "uuid",         "device",  "openid",   "userTag"};
// Members of the set that identify the caller and so must hold something. The
// others may be empty, and the HTTP library drops a header with an empty value,
// so for them absent and empty are the same.
constexpr std::array<const char*, 5> RequiredHeaders = {"Content-Type", "channel", "platform", "umid", "uuid"};

bool IsMediaType(const std::string& value, const std::string& type) {
  // Parameters may follow the type: "application/json; charset=utf-8" passes, while
  // "application/jsonp" does not, because the prefix has to end in a semicolon. The comparison is
  // case-sensitive.
  return value == type || value.rfind(type + ";", 0) == 0;
}

std::string CheckSdkSet(const httplib::Request& request, const std::string& contentType) {
  // The first missing header in list order is the one reported.
  for (const char* name : RequiredHeaders)
    if (request.get_header_value(name).empty()) return std::string("missing header ") + name;
  if (!IsMediaType(request.get_header_value("Content-Type"), contentType)) return "Content-Type must be " + contentType;
  return "";
}

// Far beyond any record the SDK sends, far below what the stack holds.
constexpr std::size_t MaxNesting = 256;

// The library's own value builder, refusing to open a container past the bound.
class BoundedBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
 public:
  using Base = nlohmann::detail::json_sax_dom_parser<Json>;
  BoundedBuilder(Json& result, bool& tooDeep_) : Base(result, false), tooDeep(tooDeep_) {}
  bool start_object(std::size_t size) { return Open() && Base::start_object(size); }
  bool start_array(std::size_t size) { return Open() && Base::start_array(size); }
  bool end_object() { return Close() && Base::end_object(); }
  bool end_array() { return Close() && Base::end_array(); }

 private:
  bool Open() {
    tooDeep = ++depth > MaxNesting;
    return !tooDeep;
  }
  bool Close() {
    --depth;
    return true;
  }
  bool& tooDeep;
  std::size_t depth = 0;
};

// A message may quote what the client sent, which need not be UTF-8: such bytes
// are written as U+FFFD rather than failing the answer.
std::string Envelope(const Json& body) { return body.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

Json ParseJson(std::string_view text) {
  Json value;
  bool tooDeep = false;
  BoundedBuilder builder(value, tooDeep);
  const bool parsed = Json::sax_parse(text, &builder, nlohmann::detail::input_format_t::json, true, false);
  if (tooDeep) throw Malformed("the JSON nests deeper than " + std::to_string(MaxNesting) + " levels");
  if (!parsed) return Json(Json::value_t::discarded);
  return value;
}

Reply Success(const Json& data) {
  Json body{{"code", 200}, {"msg", "suc"}};
  if (!data.is_null()) body["data"] = data;
  return {200, Envelope(body)};
}

Reply Declined(int code, const std::string& msg) { return {200, Envelope(Json{{"code", code}, {"msg", msg}})}; }

Reply Failure(int status, const std::string& msg) { return {status, Envelope(Json{{"code", status}, {"msg", msg}})}; }

std::string CheckHeaders(const httplib::Request& request, HeaderRule rule) {
  switch (rule) {
    case HeaderRule::SdkSet:
      return CheckSdkSet(request, "application/json");
    case HeaderRule::SdkSetBinary:
      return CheckSdkSet(request, "application/octet-stream");
    case HeaderRule::Signed:
      if (!IsMediaType(request.get_header_value("Content-Type"), "application/json"))
        return "Content-Type must be application/json";
      if (!request.has_header("sign")) return "missing header sign";
      // The collector is not the game backend: the SDK's own headers have no business here.
      for (const char* name : SdkHeaders)
        if (std::string_view(name) != "Content-Type" && request.has_header(name))
          return std::string("unexpected header ") + name;
      return "";
    case HeaderRule::Any:
      return "";
  }
  return "";
}

Json HeaderSetOf(const httplib::Request& request) {
  Json headers = Json::object();
  // A header that was not sent is recorded as "", so the object has the same eight keys in the
  // same order for any request.
  for (const char* name : SdkHeaders) headers[name] = request.get_header_value(name);
  return headers;
}

// With umid "a" and uuid "u1" the key is "a/u1"; once the request also carries openid "o9" it is
// "a/o9". Stored archives hang on this form, so changing it would cut players off from what they
// saved.
std::string PlayerOf(const httplib::Request& request) {
  const std::string openId = request.get_header_value("openid");
  return request.get_header_value("umid") + "/" + (openId.empty() ? request.get_header_value("uuid") : openId);
}

Json BodyObject(const httplib::Request& request) {
  Json body = ParseJson(request.body);
  if (!body.is_object()) throw Malformed("the body must be a JSON object");
  return body;
}

std::string TextField(const Json& form, const char* key) {
  const auto it = form.find(key);
  if (it == form.end() || !it->is_string()) throw Malformed(std::string("\"") + key + "\" must be text");
  return it->get<std::string>();
}

long long IntegerText(const std::string& text, const char* name) {
  long long value = 0;
  // The parser stops at the first character that does not fit, so the end has to be compared as
  // well: "12a" yields 12 but stops before the "a" and is refused. Leading spaces, "+12" and
  // values beyond long long are refused too, while "-3" is accepted, which leaves range checks to
  // the caller.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size())
    throw Malformed(std::string("\"") + name + "\" must be a decimal integer");
  return value;
}

long long IntegerParam(const httplib::Request& request, const char* name) {
  if (!request.has_param(name)) throw Malformed(std::string("missing parameter ") + name);
  return IntegerText(request.get_param_value(name), name);
}

std::vector<Route> LoginRoutes() {
  return {
      {"GET", "/mini/login/login", HeaderRule::SdkSet,
       [](const httplib::Request& request, Context& context) {
         const long long gameVersion = IntegerParam(request, "gameVersion");
         IntegerParam(request, "dataVersion");
         // The shared login data is const and serves all requests, so each login changes its own
         // copy.
         Json data = context.loginData;
         // The version of the archive this player keeps here, so a new device downloads it.
         const auto archive = context.store.Archive(PlayerOf(request));
         // A player without an archive gets version 0.
         data["archivesVersion"] = archive ? archive->version : 0;
         Json query{{"dataVersion", request.get_param_value("dataVersion")}, {"gameVersion", gameVersion}};
         if (request.has_param("newArchiveVersion"))
           query["newArchiveVersion"] = request.get_param_value("newArchiveVersion");
         // The record is written before the answer is built, so a store failure fails the login.
         context.store.Record("login", {Json{{"headers", HeaderSetOf(request)}, {"query", query}}.dump()});
         return Success(data);
       }},
      {"GET", "/tool/time", HeaderRule::Any,
       [](const httplib::Request&, Context&) {
         // The data of this reply is a bare number, milliseconds since the epoch of the system
         // clock, and not an object.
         const auto now =
             std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
         return Success(static_cast<long long>(now.count()));
       }},
  };
}

}  // namespace Backend
