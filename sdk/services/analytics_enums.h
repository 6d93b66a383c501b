/*
 * Turns analytics enum values into the words reported for them. Each Name overload hands its
 * enum's table to Pick, which uses the value as an index. The tables must therefore follow the
 * declaration order of their enums, and the enums must count up from 0 without gaps.
 */
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace ZembraSDK {

// The analytics vocabularies. The backend gets a member's name, never its number.

enum class ShareAction { request, show, click };
enum class AdEventAction { request, show, onclick, playEnd };
// A new member needs its word at the same position in adEventType and a larger array size.
// Inserting one in the middle of the enum alone would shift the words of the members after it.
enum class AdEventType {
  banner,
  nativebanner,
  templatebanner,
  cross_banner,
  videospot,
  gamePortalAd,
  spot,
  nativespot,
  templatespot,
  cross_spot,
  reward,
  rewardsplash,
  splash,
  nativeSplash,
  cross_float,
  cross_exit,
  many,
  matrix,
  single,
};
enum class ConsumeOutputEventType { None, output, cost, transform };
// Words for the text field ConsumeOutput::action.
enum class ConsumeOutputAction { video_get, get, coin_get, share_get, purchase, cost };
// Words for the text field ConsumeOutputContent::goods.
enum class ConsumeOutputAeestType { gold, vit, revive };

namespace AnalyticsNames {

inline constexpr std::array<std::string_view, 3> shareAction{"request", "show", "click"};
// The third word is "onclick", while shareAction has "click"; the words are used exactly as
// spelled here.
inline constexpr std::array<std::string_view, 4> adEventAction{"request", "show", "onclick", "playEnd"};
// The position decides the word: reward has the value 10 and so reads the eleventh entry,
// "reward".
inline constexpr std::array<std::string_view, 19> adEventType{
    "banner",      "nativebanner", "templatebanner", "cross_banner", "videospot",    "gamePortalAd", "spot",
    "nativespot",  "templatespot", "cross_spot",     "reward",       "rewardsplash", "splash",       "nativeSplash",
    "cross_float", "cross_exit",   "many",           "matrix",       "single"};
// None is reported as the word "None", not as an empty text.
inline constexpr std::array<std::string_view, 4> consumeOutputEventType{"None", "output", "cost", "transform"};
inline constexpr std::array<std::string_view, 6> consumeOutputAction{"video_get", "get",      "coin_get",
                                                                     "share_get", "purchase", "cost"};
inline constexpr std::array<std::string_view, 3> consumeOutputAeestType{"gold", "vit", "revive"};

// A value outside the enumeration (a cast from a stray number) reads as its number.
template <std::size_t N, class E>
std::string Pick(const std::array<std::string_view, N>& names, E value) {
  // The signed index lets negative values fail the range check. With shareAction, 2 gives "click",
  // while 3 and -1 give "3" and "-1".
  const auto index = static_cast<int>(value);
  return index >= 0 && index < static_cast<int>(N) ? std::string(names[index]) : std::to_string(index);
}

}  // namespace AnalyticsNames

// The enum type selects the overload. A plain int matches none of them, so a number has to be cast
// to its enum first.
inline std::string Name(ShareAction v) { return AnalyticsNames::Pick(AnalyticsNames::shareAction, v); }
inline std::string Name(AdEventAction v) { return AnalyticsNames::Pick(AnalyticsNames::adEventAction, v); }
inline std::string Name(AdEventType v) { return AnalyticsNames::Pick(AnalyticsNames::adEventType, v); }
inline std::string Name(ConsumeOutputEventType v) {
  return AnalyticsNames::Pick(AnalyticsNames::consumeOutputEventType, v);
}
inline std::string Name(ConsumeOutputAction v) { return AnalyticsNames::Pick(AnalyticsNames::consumeOutputAction, v); }
inline std::string Name(ConsumeOutputAeestType v) {
  return AnalyticsNames::Pick(AnalyticsNames::consumeOutputAeestType, v);
}

}  // namespace ZembraSDK
