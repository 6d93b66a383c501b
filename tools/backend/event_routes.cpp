// The analytics paths: every accepted record is kept in arrival order as one "event".
#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string_view>

#include "tools/backend/backend_routes.h"

namespace Backend {
namespace {

// A JSON object of text values (null allowed where the SDK sends a missing value
// as null) holding at least the required keys as text.
Json TextForm(const httplib::Request& request, std::initializer_list<const char*> required, bool nullAllowed = false) {
  Json form = BodyObject(request);
  // Unknown keys are accepted and kept as long as their values are text.
  for (const auto& [key, value] : form.items())
    if (!value.is_string() && !(nullAllowed && value.is_null())) throw Malformed("\"" + key + "\" must be text");
  // Called only for its check. A null that passed the loop above is still refused for a required
  // key.
  for (const char* key : required) TextField(form, key);
  return form;
}

// The comparison is exact, including case. The message names both the field and the refused value.
void OneOf(const std::string& value, std::initializer_list<const char*> names, const char* field) {
  if (std::none_of(names.begin(), names.end(), [&](const char* name) { return value == name; }))
    throw Malformed(std::string("\"") + field + "\" is not a known value: " + value);
}

Json EventLine(const httplib::Request& request, const Json& body) {
  // The path loses its leading slash: "/mini/events/adRecord" is kept as "mini/events/adRecord".
  // As every record here has the kind "event", the path is what tells them apart.
  return Json{{"path", request.path.substr(1)}, {"headers", HeaderSetOf(request)}, {"body", body}};
}

Reply Keep(Context& context, const httplib::Request& request, const Json& body) {
  // Returns only after the commit and throws when it failed, so success is answered only for a
  // stored record.
  context.store.Record("event", {EventLine(request, body).dump()});
  return Success();
}

Reply BatchRecord(const httplib::Request& request, Context& context) {
  if (!request.has_header("miniPlatform")) throw Malformed("missing header miniPlatform");
  const Json events = ParseJson(request.body);
  if (!events.is_array()) throw Malformed("the body must be a JSON array of events");
  std::vector<std::string> lines;
  // Every event is checked before anything is stored, so one bad event refuses the whole batch. An
  // empty array is accepted and stores no record.
  for (const Json& event : events) {
    // The order matters: reading a missing key of a const object is undefined, so contains must
    // come before the lookup.
    if (!event.is_object() || !event.contains("eventName") || !event["eventName"].is_string())
      throw Malformed("every event must be an object with a text \"eventName\"");
    // Each event gets its own line with the request's path and headers repeated, so a line can be
    // read without the rest of its batch.
    lines.push_back(EventLine(request, event).dump());
  }
  // A batch is kept whole or not at all.
  context.store.Record("event", lines);
  return Success();
}

Reply LevelRecord(const httplib::Request& request, Context& context) {
  const Json form = TextForm(request, {"gameVersion", "level", "model", "time", "type"});
  // "model" is left out because it may be any text. The numbers are only checked; the record keeps
  // them as the text that was sent.
  for (const char* key : {"gameVersion", "level", "time", "type"}) IntegerText(form[key].get<std::string>(), key);
  return Keep(context, request, form);
}

Reply ConsumeOutput(const httplib::Request& request, Context& context) {
  const Json form = TextForm(request, {"gameVersion", "action", "content", "eventType", "source"});
  // The array must come as text: "content": "[1]" passes, while a bare [1] was already refused by
  // TextForm. The record keeps the unparsed text.
  if (!ParseJson(form["content"].get<std::string>()).is_array())
    throw Malformed("\"content\" must be the text of a JSON array");
  OneOf(form["eventType"].get<std::string>(), {"output", "cost", "transform"}, "eventType");
  return Keep(context, request, form);
}

Reply CustomEvent(const httplib::Request& request, Context& context) {
  // Optional fields may be null and are kept as null; the three listed ones must be text.
  return Keep(context, request, TextForm(request, {"eventCode", "eventName", "gameVersion"}, true));
}

Reply AdRecord(const httplib::Request& request, Context& context) {
  const Json form = TextForm(request, {"action", "advertId", "type", "clientTime"});
  // A click is called "onclick" here but "click" in ShareEvent, so the two lists cannot be shared.
  OneOf(form["action"].get<std::string>(), {"request", "show", "onclick", "playEnd"}, "action");
  IntegerText(form["clientTime"].get<std::string>(), "clientTime");
  return Keep(context, request, form);
}

Reply ShareEvent(const httplib::Request& request, Context& context) {
  // The fields arrive as headers and the request body is not read; the object built here takes its
  // place in the record.
  Json record = Json::object();
  for (const char* name : {"location", "action", "type"}) {
    if (!request.has_header(name)) throw Malformed(std::string("missing header ") + name);
    record[name] = request.get_header_value(name);
  }
  OneOf(record["action"].get<std::string>(), {"request", "show", "click"}, "action");
  // Optional: when the header is absent, the key is left out of the record.
  if (request.has_header("combineShareId")) record["combineShareId"] = request.get_header_value("combineShareId");
  return Keep(context, request, record);
}

bool SameName(std::string_view a, std::string_view b) {
  // Header names ignore case, so "HOST" equals "Host". Passing both ends makes different lengths
  // unequal, so a prefix does not match. The casts keep tolower defined for bytes above 127.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

Reply InviteeData(const httplib::Request& request, Context& context) {
  // The invite fields travel as headers beside the standard set; transport headers are not part of it.
  static const std::initializer_list<const char*> transport = {
      "Host",   "Accept",      "Accept-Encoding", "User-Agent", "Content-Length", "Connection",
      "Expect", "REMOTE_ADDR", "REMOTE_PORT",     "LOCAL_ADDR", "LOCAL_PORT"};
  // These headers are already kept under "headers" by EventLine, so they are left out of the body
  // below.
  const Json standard = HeaderSetOf(request);
  Json record = Json::object();
  for (const auto& header : request.headers) {
    const std::string& name = header.first;
    auto named = [&name](std::string_view other) { return SameName(name, other); };
    bool skip = std::any_of(transport.begin(), transport.end(), named);
    for (const auto& item : standard.items()) skip = skip || named(item.key());
    // The name keeps the spelling it came with. When a header is repeated in the same spelling,
    // the last one visited replaces the others.
    if (!skip) record[name] = header.second;
  }
  return Keep(context, request, record);
}

// Takes a plain function pointer, so handlers keep no state of their own and reach the store
// through Context.
Route Post(const char* path, Reply (*handle)(const httplib::Request&, Context&)) {
  return {"POST", path, HeaderRule::SdkSet, handle};
}

}  // namespace

std::vector<Route> EventRoutes() {
  // The path is written into each record, so changing one here also changes what later records
  // hold.
  return {
      Post("/app/events/batchOutputConsumeRecord", BatchRecord),
      Post("/mini/events/levelRecord", LevelRecord),
      Post("/app/events/consumeOutputEvents", ConsumeOutput),
      Post("/app/events/customEventsPro", CustomEvent),
      Post("/mini/events/shareEvents", ShareEvent),
      Post("/mini/events/saveInviteeData", InviteeData),
      Post("/mini/events/adRecord", AdRecord),
  };
}

}  // namespace Backend
