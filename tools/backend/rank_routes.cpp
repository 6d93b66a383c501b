// Leaderboards: a score's key names its board; a board id listed in the config's
// "provinceBoards" is answered aggregated by province, every other one by player.
#include <algorithm>
#include <cstdint>
#include <map>

#include "tools/backend/backend_routes.h"
#include "tools/backend/wire_codec.h"

namespace Backend {
namespace {

// Rows handed out per board.
constexpr std::size_t BoardLength = 100;

// An absent key reads as empty text, so the optional profile fields need no check by the caller; a
// key that is present still goes through TextField like a required one.
std::string OptionalText(const Json& form, const char* key) {
  if (!form.contains(key)) return "";
  return TextField(form, key);
}

// The score content: Base64 of a JSON object with one member, board key → score.
std::pair<std::string, std::string> ReadScore(const std::string& encoded) {
  const auto text = WireCodec::Base64Decode(encoded);
  if (!text) throw Malformed("\"rankContents\" is not Base64");
  const Json content = ParseJson(*text);
  // Exactly one member is required so that begin() below is valid and there is no doubt which
  // score is meant.
  if (!content.is_object() || content.size() != 1) throw Malformed("\"rankContents\" must hold one key and score");
  // The iteration proxy is a temporary: take copies, not references into it.
  const auto member = content.begin();
  const std::string key = member.key();
  const Json& value = member.value();
  // This test has to come before the integer branch, which also accepts unsigned values:
  // 9223372036854775808 would turn negative in the conversion to long long.
  if (value.is_number_unsigned() && value.get<unsigned long long>() > static_cast<unsigned long long>(INT64_MAX))
    throw Malformed("the score is out of range");
  if (value.is_number_integer()) return {key, std::to_string(value.get<long long>())};
  // A score sent as text is parsed and printed again, so what gets stored is the decimal text of a
  // number, which std::stoll in ProvinceBoard depends on.
  if (value.is_string()) return {key, std::to_string(IntegerText(value.get<std::string>(), "score"))};
  if (value.is_number()) {
    // Only a fraction that truncates into 64 signed bits is a score.
    const double score = value.get<double>();
    // Converting a double outside the range of long long is undefined, so the range is tested
    // first. The upper bound is exclusive because 2^63 itself does not fit. A score of 12.9 is
    // kept as 12, and -12.9 as -12.
    if (!(score >= -0x1p63 && score < 0x1p63)) throw Malformed("the score is out of range");
    return {key, std::to_string(static_cast<long long>(score))};
  }
  throw Malformed("the score must be a number");
}

Reply SaveRank(const httplib::Request& request, Context& context) {
  const Json form = BodyObject(request);
  RankEntry entry;
  std::tie(entry.board, entry.value) = ReadScore(TextField(form, "rankContents"));
  // Game and player come from the headers, not the form. GetRank looks boards up by the same umid
  // header, so a score shows only to requests carrying the umid it was saved with.
  entry.game = request.get_header_value("umid");
  entry.openId = request.get_header_value("openid");
  if (entry.openId.empty()) throw Malformed("a score needs the player's openid");
  entry.userName = OptionalText(form, "userName");
  entry.avatar = OptionalText(form, "avatar");
  entry.extendField = OptionalText(form, "extendField");
  entry.city = OptionalText(form, "city");
  entry.province = OptionalText(form, "province");
  // Saving comes last, after each check that can throw, so a refused request stores nothing.
  context.store.SaveRank(entry);
  return Success();
}

Json RowOf(const RankEntry& entry, int rank) {
  return {{"value", entry.value},   {"openId", entry.openId},           {"userName", entry.userName},
          {"avatar", entry.avatar}, {"extendField", entry.extendField}, {"rank", rank},
          {"city", entry.city},     {"province", entry.province}};
}

// The rank is the position in rows, so the rows must arrive already sorted best first. The loop
// runs past BoardLength on purpose: a player in place 250 is left out of rankList but still gets
// rank 250 in userInfo.
Json PlayerBoard(const std::vector<RankEntry>& rows, const std::string& openId) {
  Json list = Json::array();
  // Stays in the answer when the player has no row on this board; rank 0 marks that, since real
  // ranks start at 1.
  Json self = RowOf(RankEntry{"", "", openId, "0"}, 0);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int rank = static_cast<int>(i + 1);
    if (rows[i].openId == openId) self = RowOf(rows[i], rank);
    if (i < BoardLength) list.push_back(RowOf(rows[i], rank));
  }
  return {{"userInfo", self}, {"rankList", list}};
}

Json ProvinceBoard(const std::vector<RankEntry>& rows) {
  struct Sum {
    long long count = 0;
    long long sum = 0;
  };
  std::map<std::string, Sum> provinces;
  for (const RankEntry& row : rows) {
    // Players without a province count towards neither the number of players nor the sum.
    if (row.province.empty()) continue;
    Sum& s = provinces[row.province];
    ++s.count;
    // Scores fill 64 bits each: a sum past them stays at the limit instead of wrapping.
    const long long score = std::stoll(row.value);
    // The sum can only overflow when both operands have the same sign, so the sign of the score
    // tells which limit was passed. Later rows go on from that limit.
    if (__builtin_add_overflow(s.sum, score, &s.sum)) s.sum = score > 0 ? INT64_MAX : INT64_MIN;
  }
  std::vector<std::pair<std::string, Sum>> ordered(provinces.begin(), provinces.end());
  // The vector starts in the map's name order and the sort is stable, so provinces with equal sums
  // stay in order of name.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a.second.sum > b.second.sum; });
  Json data = Json::object();
  for (const auto& [name, s] : ordered)
    data[name] = {{"virtualSum", 0}, {"count", s.count}, {"sum", s.sum}, {"list", Json::array()}, {"virtualCount", 0}};
  return data;
}

Reply GetRank(const httplib::Request& request, Context& context) {
  if (!request.has_param("openId")) throw Malformed("missing parameter openId");
  const long long board = IntegerParam(request, "paramId");
  // Checked before the cast to int below, where 4294967297 would become 1 and could match another
  // board's id in provinceBoards.
  if (board < INT32_MIN || board > INT32_MAX) throw Malformed("\"paramId\" is out of range");
  const auto rows = context.store.Board(request.get_header_value("umid"), std::to_string(board));
  if (context.config.provinceBoards.count(static_cast<int>(board))) return Success(ProvinceBoard(rows));
  return Success(PlayerBoard(rows, request.get_param_value("openId")));
}

// Nothing is looked up from the request: each caller gets the location set in the config.
Reply ProvinceByIp(const httplib::Request&, Context& context) { return Success(context.config.location); }

}  // namespace

std::vector<Route> RankRoutes() {
  return {
      {"POST", "/mini/archives/saveRankArchive", HeaderRule::SdkSet, SaveRank},
      {"GET", "/mini/archives/getRankArchive", HeaderRule::SdkSet, GetRank},
      {"GET", "/mini/archives/getProvinceByIp", HeaderRule::SdkSet, ProvinceByIp},
  };
}

}  // namespace Backend
