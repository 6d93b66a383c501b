#pragma once

// Placeholders for the per-game identifiers of every channel: they have the
// forms the backends expect and are plainly not real. A build assigns the
// real values to the settings before the SDK starts.
namespace ZembraSDK::PlaceholderIds {

// 24 lower-case hexadecimal digits.
inline constexpr const char* AppKey = "000000000000000000000000";
// A fixed 6-character prefix and 24 hexadecimal digits.
inline constexpr const char* TestKey = "zbtest000000000000000000000000";
// A fixed 7-character prefix and 16 hexadecimal digits.
inline constexpr const char* AdUnitId = "zbadid-0000000000000000";
// 28 characters.
inline constexpr const char* TestOpenId = "zbtest-openid-00000000000000";
// 20 characters.
inline constexpr const char* TouTiaoAppId = "tt000000000000000000";
// 18 lower-case letters and digits.
inline constexpr const char* TouTiaoAdUnitId = "zbad00000000000000";
// Images on the publisher's file server (a reserved host until a build sets one).
inline constexpr const char* AvatarUrl = "https://data.zembra.invalid/test/avatar.png";
inline constexpr const char* ClubImageUrl = "https://data.zembra.invalid/test/club.png";

}  // namespace ZembraSDK::PlaceholderIds
