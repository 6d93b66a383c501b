// The real-name check, the subscription messages and the publisher's documents.
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "tools/backend/backend_routes.h"
#include "tools/backend/wire_codec.h"

namespace Backend {
namespace {

// The text split into its characters (UTF-8 sequences), so that a name or
// number typed with a wide keyboard counts, masks and reads right.
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> characters;
  for (const char c : text) {
    if (characters.empty() || (static_cast<unsigned char>(c) & 0xC0) != 0x80) characters.emplace_back();
    characters.back() += c;
  }
  return characters;
}

// A decimal digit, ASCII or full-width; -1 for anything else.
int DigitOf(const std::string& character) {
  if (character.size() == 1 && character[0] >= '0' && character[0] <= '9') return character[0] - '0';
  // U+FF10..U+FF19 FULLWIDTH DIGIT ZERO..NINE
  if (character.size() == 3 && character.compare(0, 2, "\xEF\xBC") == 0) {
    const int low = static_cast<unsigned char>(character[2]);
    if (low >= 0x90 && low <= 0x99) return low - 0x90;
  }
  return -1;
}

// The number read from characters `from`..`from + count`; -1 when one is no digit.
int NumberAt(const std::vector<std::string>& characters, std::size_t from, std::size_t count) {
  int number = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    const int digit = DigitOf(characters[i]);
    if (digit < 0) return -1;
    number = number * 10 + digit;
  }
  return number;
}

// Adult by the birth date inside the number (yyyymmdd at 6 in 18-character numbers,
// yymmdd of the 1900s in 15-character ones); a number without a readable date is not.
bool IsAdult(const std::vector<std::string>& id) {
  if (id.size() != 18 && id.size() != 15) return false;
  const bool longForm = id.size() == 18;
  const int date = longForm ? NumberAt(id, 6, 8) : NumberAt(id, 6, 6);
  if (date < 0) return false;
  const int birth = longForm ? date : 19000000 + date;
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm today{};
  gmtime_r(&now, &today);
  const int todayDate = (today.tm_year + 1900) * 10000 + (today.tm_mon + 1) * 100 + today.tm_mday;
  return todayDate - birth >= 180000;
}

// Only the last four characters are kept: the number itself is not the stand-in's to store.
std::string Masked(const std::vector<std::string>& id) {
  const std::size_t hidden = id.size() <= 4 ? id.size() : id.size() - 4;
  std::string masked(hidden, '*');
  for (std::size_t i = hidden; i < id.size(); ++i) masked += id[i];
  return masked;
}

Reply AuthenticationCheck(const httplib::Request& request, Context& context) {
  const Json form = BodyObject(request);
  const std::string id = TextField(form, "idNum");
  const std::string name = TextField(form, "realName");
  const std::string uuid = TextField(form, "uuid");
  if (uuid != request.get_header_value("uuid")) throw Malformed("\"uuid\" does not match the uuid header");
  const std::vector<std::string> characters = Characters(id);
  Json record{{"uuid", uuid}, {"idNum", Masked(characters)}};
  Reply reply;
  if (name.empty()) {
    reply = Declined(400, "the real name is empty");
  } else if (characters.size() != 15 && characters.size() != 18) {
    reply = Declined(400, "the identity number must have 15 or 18 characters");
  } else {
    const bool adult = IsAdult(characters);
    record["isAdult"] = adult;
    reply = Success({{"authenticationStatus", 0},
                     {"isAdult", adult ? 1 : 0},
                     {"pi", WireCodec::Md5Hex(request.get_header_value("umid") + "/" + id)}});
  }
  record["accepted"] = reply.body.find("\"code\":200") != std::string::npos;
  context.store.Record("realName", {record.dump()});
  return reply;
}

Reply Subscribe(const httplib::Request& request, Context& context) {
  const Json form = BodyObject(request);
  const std::string templateId = TextField(form, "template_id");
  if (templateId.empty()) throw Malformed("\"template_id\" is empty");
  const Json data = ParseJson(TextField(form, "data"));
  if (!data.is_object()) throw Malformed("\"data\" must be the text of a JSON object");
  const long long expire = IntegerText(TextField(form, "expire"), "expire");
  if (expire < INT32_MIN || expire > INT32_MAX) throw Malformed("\"expire\" is out of range");
  TextField(form, "messageType");
  context.store.Subscribe(PlayerOf(request), templateId, data.dump(), static_cast<int>(expire));
  return Success();
}

Reply CancelSubscription(const httplib::Request& request, Context& context) {
  const Json form = BodyObject(request);
  const std::string templateId = TextField(form, "template_id");
  TextField(form, "messageType");
  // Cancelling twice therefore succeeds once and is declined the second time, unless the player
  // subscribed again in between.
  if (!context.store.Cancel(PlayerOf(request), templateId)) return Declined(404, "no such subscription");
  return Success();
}

Reply Document(const httplib::Request& request, Context& context) {
  if (request.matches[1] != context.config.companyName) return Failure(404, "no documents for this company");
  const std::string name = request.matches[2];
  // Recorded only after the company matched; substr drops the leading slash of the path.
  context.store.Record("document", {Json{{"path", request.path.substr(1)}}.dump()});
  if (name == "privacypolicy.txt") return {200, context.documents.privacyPolicy, "text/plain; charset=utf-8"};
  // The route's pattern lets only the digits 1 to 3 through, which keeps the index inside the
  // array: "agreement_2.jpg" gives '2' - '1' = 1. Allowing more pages there needs a larger array.
  const std::size_t page = static_cast<std::size_t>(name[std::string("agreement_").size()] - '1');
  return {200, context.documents.agreements[page], "image/jpeg"};
}

}  // namespace

std::vector<Route> ComplianceRoutes() {
  return {
      {"POST", "/app/antiAddiction/authenticationCheck", HeaderRule::SdkSet, AuthenticationCheck},
      {"POST", "/mini/subscribe/subscribeMessage", HeaderRule::SdkSet, Subscribe},
      {"POST", "/mini/subscribe/cancelSubscribe", HeaderRule::SdkSet, CancelSubscription},
      {"GET", R"(/comm/company/([^/]+)/app/src/main/assets/(privacypolicy\.txt|agreement_[123]\.jpg))", HeaderRule::Any,
       Document},
  };
}

}  // namespace Backend
