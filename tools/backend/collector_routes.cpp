// The BI collector: signed batches of behaviour events, kept one by one.
#include "tools/backend/backend_routes.h"
#include "tools/backend/wire_codec.h"

namespace Backend {
namespace {

// The key is looked up first because operator[] on a const Json must not be given a key that is
// absent.
bool HasText(const Json& object, const char* key) { return object.contains(key) && object[key].is_string(); }
bool HasInteger(const Json& object, const char* key) { return object.contains(key) && object[key].is_number_integer(); }

// Returns quietly or throws Malformed. The integer checks go by JSON type: 3 passes, while 3.0 and
// "3" are refused. "level" and "episode" may be left out.
void CheckEvent(const Json& event) {
  if (!event.is_object()) throw Malformed("every event must be an object");
  for (const char* key : {"$action", "$network_type", "$app_version"})
    if (!HasText(event, key)) throw Malformed(std::string("every event needs a text \"") + key + "\"");
  for (const char* key : {"$time", "$seq", "$conf_version"})
    if (!HasInteger(event, key)) throw Malformed(std::string("every event needs an integer \"") + key + "\"");
  for (const char* key : {"level", "episode"})
    if (event.contains(key) && !event[key].is_number_integer())
      throw Malformed(std::string("\"") + key + "\" must be an integer");
  // Properties are optional, but a "$props" that is present and null is refused like any other
  // non-object.
  if (event.contains("$props")) {
    const Json& props = event["$props"];
    if (!props.is_object()) throw Malformed("\"$props\" must be an object");
    for (const auto& [name, value] : props.items())
      if (!value.is_string()) throw Malformed("the property \"" + name + "\" must be text");
  }
}

Reply Track(const httplib::Request& request, Context& context) {
  const std::string app = request.matches[1];
  const auto key = context.config.biKeys.find(app);
  if (key == context.config.biKeys.end()) return Failure(404, "unknown application");
  // The signature covers the raw body bytes followed by the application's key, so it is checked
  // before parsing; JSON written out again could differ in bytes.
  if (!WireCodec::SameText(request.get_header_value("sign"), WireCodec::Md5Hex(request.body + key->second)))
    return Failure(401, "bad signature");
  const Json body = BodyObject(request);
  for (const char* field : {"$uid", "$client", "$timezone"})
    if (!HasText(body, field)) throw Malformed(std::string("the batch needs a text \"") + field + "\"");
  if (!body.contains("$events") || !body["$events"].is_array()) throw Malformed("\"$events\" must be an array");
  // Lines are gathered first and stored in one call, so a malformed third event also keeps the
  // first two out of the store.
  std::vector<std::string> lines;
  for (const Json& event : body["$events"]) {
    CheckEvent(event);
    // The batch's fields are copied into each line, so an event can be read without its
    // neighbours.
    lines.push_back(Json{
        {"app", app},
        {"uid", body["$uid"]},
        {"client", body["$client"]},
        {"timezone", body["$timezone"]},
        {"event",
         event}}.dump());
  }
  context.store.Record("bi", lines);
  return Success();
}

}  // namespace

std::vector<Route> CollectorRoutes() { return {{"POST", R"(/v1/track/([^/]+))", HeaderRule::Signed, Track}}; }

}  // namespace Backend
