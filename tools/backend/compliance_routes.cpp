// The real-name check, the subscription messages and the publisher's documents.
#include <chrono>
#include <ctime>

#include "tools/backend/backend_routes.h"
#include "tools/backend/wire_codec.h"

namespace Backend {
namespace {

// Characters, not bytes: a name or number typed with a wide keyboard still counts right.
std::size_t CodePoints(const std::string& text) {
  // In UTF-8 the continuation bytes have 10 as their top two bits; skipping them counts one per
  // character. A full-width digit takes three bytes and adds one.
  std::size_t count = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

// Adult by the birth date inside the number (yyyymmdd at 6 in 18-digit numbers,
// yymmdd of the 1900s in 15-digit ones); a number without a readable date is not.
bool IsAdult(const std::string& id) {
  const bool longForm = id.size() == 18;
  // Sizes here are in bytes, and the check also keeps the substr calls below within the text.
  if (id.size() != 18 && id.size() != 15) return false;
  // In a 15-digit number with 850312 at position 6 the date becomes "19850312", the same
  // eight-digit shape as the long form.
  const std::string date = longForm ? id.substr(6, 8) : "19" + id.substr(6, 6);
  // Eight plain digits always fit an int, so stoi below cannot throw.
  if (date.find_first_not_of("0123456789") != std::string::npos) return false;
  const int birth = std::stoi(date);
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm today{};
  gmtime_r(&now, &today);
  const int todayDate = (today.tm_year + 1900) * 10000 + (today.tm_mon + 1) * 100 + today.tm_mday;
  // Dates as yyyymmdd numbers differ by 180000 exactly on the eighteenth birthday. For 20060615,
  // the day 20240614 gives 179999 (minor) and 20240615 gives 180000 (adult). Today is taken in
  // UTC.
  return todayDate - birth >= 180000;
}

// Only the last four characters are kept: the number itself is not the stand-in's to store.
std::string Masked(const std::string& id) {
  // A text of 18 bytes becomes 14 stars and its last four; one of four or fewer becomes stars
  // only, so a short entry is not stored in full.
  return id.size() <= 4 ? std::string(id.size(), '*') : std::string(id.size() - 4, '*') + id.substr(id.size() - 4);
}

// Declined checks are recorded as well as accepted ones, since both reach the Record call at the
// end. A uuid that differs from the header throws before that and leaves no record.
Reply AuthenticationCheck(const httplib::Request& request, Context& context) {
  const Json form = BodyObject(request);
  const std::string id = TextField(form, "idNum");
  const std::string name = TextField(form, "realName");
  const std::string uuid = TextField(form, "uuid");
  if (uuid != request.get_header_value("uuid")) throw Malformed("\"uuid\" does not match the uuid header");
  Json record{{"uuid", uuid}, {"idNum", Masked(id)}};
  Reply reply;
  if (name.empty()) {
    reply = Declined(400, "the real name is empty");
  } else if (const std::size_t length = CodePoints(id); length != 15 && length != 18) {
    reply = Declined(400, "the identity number must have 15 or 18 characters");
  } else {
    const bool adult = IsAdult(id);
    record["isAdult"] = adult;
    // The reply gives the adult flag as 1 or 0, while the record holds a boolean. "pi" is a hash
    // of the umid header and the number, so the same pair gets the same value each time.
    reply = Success({{"authenticationStatus", 0},
                     {"isAdult", adult ? 1 : 0},
                     {"pi", WireCodec::Md5Hex(request.get_header_value("umid") + "/" + id)}});
  }
  // The outcome is read back from the reply text, which serves all three branches. It depends on
  // the body being written with no space after the colon.
  record["accepted"] = reply.body.find("\"code\":200") != std::string::npos;
  context.store.Record("realName", {record.dump()});
  return reply;
}

Reply Subscribe(const httplib::Request& request, Context& context) {
  const Json form = BodyObject(request);
  const std::string templateId = TextField(form, "template_id");
  if (templateId.empty()) throw Malformed("\"template_id\" is empty");
  // With exceptions turned off, unreadable text parses to a discarded value, which is not an
  // object, so the next check covers both cases.
  const Json data = Json::parse(TextField(form, "data"), nullptr, false);
  if (!data.is_object()) throw Malformed("\"data\" must be the text of a JSON object");
  const long long expire = IntegerText(TextField(form, "expire"), "expire");
  // The range is checked while the value is still a long long, before the cast to int below could
  // change it.
  if (expire < INT32_MIN || expire > INT32_MAX) throw Malformed("\"expire\" is out of range");
  // Called for its check alone; the value is not stored.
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
