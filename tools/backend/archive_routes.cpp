// The cloud archive, both wire variants: uploads merge the changed keys into the
// player's archive, downloads hand back the whole of it with its version.
#include <map>

#include "tools/backend/backend_routes.h"
#include "tools/backend/wire_codec.h"

namespace Backend {
namespace {

// The archive content: storage key → JSON text of {"t": type, "k": key, "v": value}.
std::map<std::string, std::string> ReadContent(const std::string& text) {
  // One bad entry throws out of the whole parse, and both uploads parse before they call Keep, so
  // a refused upload merges nothing.
  const Json content = ParseJson(text);
  if (!content.is_object()) throw Malformed("the archive content must be a JSON object");
  std::map<std::string, std::string> entries;
  for (const auto& [key, value] : content.items()) {
    if (!value.is_string()) throw Malformed("the archive entry \"" + key + "\" must be text");
    const Json category = ParseJson(value.get<std::string>());
    // The checks run left to right: "t" is read only once it is known to exist, because indexing a
    // const Json by a missing key is undefined.
    const bool typed = category.is_object() && category.contains("t") && category["t"].is_number_integer() &&
                       category["t"].get<long long>() >= 0 && category["t"].get<long long>() <= 2;
    // The inner "k" must repeat the outer key, and "v" must be text or a number. Under the key
    // "coins", {"t":0,"k":"coins","v":5} passes, while "k":"gems" or "v":null is refused.
    if (!typed || !category.contains("k") || category["k"] != key || !category.contains("v") ||
        !(category["v"].is_string() || category["v"].is_number()))
      throw Malformed("the archive entry \"" + key + "\" is not a category of that key");
    // Keeps the text as it was sent, not a fresh dump, so its key order and number formatting
    // survive.
    entries[key] = value.get<std::string>();
  }
  return entries;
}

int VersionOf(const std::string& text) {
  // Held as long long so the range is checked before narrowing: 2147483648 is refused instead of
  // wrapping to a negative int.
  const long long version = IntegerText(text, "archivesVersion");
  if (version < 0 || version > INT32_MAX) throw Malformed("\"archivesVersion\" is out of range");
  return static_cast<int>(version);
}

// The shared end of both uploads. The channel, 1 from SavePlain and 2 from SaveMongo, goes only
// into the record and does not affect the merge.
Reply Keep(const httplib::Request& request, Context& context, int channel, int version,
           const std::map<std::string, std::string>& entries) {
  const std::string player = PlayerOf(request);
  context.store.MergeArchive(player, version, entries);
  Json keys = Json::array();
  // The record lists the keys of this upload without their values.
  for (const auto& [key, category] : entries) keys.push_back(key);
  context.store.Record("archiveUpload",
                       {Json{{"player", player}, {"channel", channel}, {"version", version}, {"keys", keys}}.dump()});
  return Success();
}

Reply SavePlain(const httplib::Request& request, Context& context) {
  const Json form = BodyObject(request);
  const int version = VersionOf(TextField(form, "archivesVersion"));
  // Parsed only as a check; the number is dropped.
  IntegerText(TextField(form, "gameVersion"), "gameVersion");
  const auto content = WireCodec::Base64Decode(TextField(form, "archivesContent"));
  if (!content) throw Malformed("\"archivesContent\" is not Base64");
  return Keep(request, context, 1, version, ReadContent(*content));
}

Reply SaveMongo(const httplib::Request& request, Context& context) {
  // An absent header would read back as an empty string, so presence is tested first to name the
  // one that is missing.
  for (const char* name : {"archivesVersion", "gameVersion"})
    if (!request.has_header(name)) throw Malformed(std::string("missing header ") + name);
  const int version = VersionOf(request.get_header_value("archivesVersion"));
  IntegerText(request.get_header_value("gameVersion"), "gameVersion");
  // The body is nothing but the compressed content, which is why the versions travel in headers
  // here.
  const auto content = WireCodec::Gunzip(request.body);
  if (!content) throw Malformed("the body is not gzip");
  return Keep(request, context, 2, version, ReadContent(*content));
}

// The content as the SDK reads it back: one JSON object of category texts.
std::string ContentText(const StoredArchive& archive) {
  // Starting from an object makes an empty archive dump as {} and not null. Each category goes in
  // as a string, so its JSON is escaped inside the outer JSON, the same shape ReadContent accepts.
  Json content = Json::object();
  for (const auto& [key, category] : archive.content) content[key] = category;
  return content.dump();
}

Reply GetPlain(const httplib::Request& request, Context& context) {
  IntegerParam(request, "gameVersion");
  const auto archive = context.store.Archive(PlayerOf(request));
  if (!archive) return Declined(404, "no archive for this player");
  return Success(
      Json{{"archivesVersion", archive->version}, {"archivesContent", WireCodec::Base64Encode(ContentText(*archive))}});
}

Reply GetMongo(const httplib::Request& request, Context& context) {
  IntegerParam(request, "gameVersion");
  const auto archive = context.store.Archive(PlayerOf(request));
  // This variant has no envelope: an empty content says there is nothing to read.
  const Json data = archive ? Json{{"archivesVersion", archive->version}, {"archivesContent", ContentText(*archive)}}
                            : Json{{"archivesVersion", 0}, {"archivesContent", ""}};
  // Built by hand because the body is gzip bytes, not the JSON that Success wraps for GetPlain.
  return {200, WireCodec::Gzip(data.dump()), "application/octet-stream"};
}

}  // namespace

// BackendRouter compiles each path as a regular expression, so special characters in a new one
// need escaping.
std::vector<Route> ArchiveRoutes() {
  return {
      {"POST", "/mini/archives/saveArchives", HeaderRule::SdkSet, SavePlain},
      {"POST", "/mini/archives/mongoSaveArchives", HeaderRule::SdkSetBinary, SaveMongo},
      {"GET", "/mini/archives/getArchivesCategory", HeaderRule::SdkSet, GetPlain},
      {"GET", "/mini/archives/mongoGetArchives", HeaderRule::SdkSet, GetMongo},
  };
}

}  // namespace Backend
