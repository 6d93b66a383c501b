#include "app/bot/playthrough.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/storage/preference_store.h"
#include "tests/support/temp_dir.h"

namespace Bot {
namespace {

struct Played {
  int status = -1;
  std::vector<nlohmann::json> levels;
  nlohmann::json summary;
  std::string text;
};

Played Play(const std::filesystem::path& data, int levels, std::uint32_t seed, const std::string& sdk = "android",
            const std::filesystem::path& screenshots = {}) {
  PlaythroughOptions options;
  options.screenshotDir = screenshots;
  options.levels = levels;
  options.boot.sdk = sdk;
  options.boot.seed = seed;
  options.boot.dataDir = data;
  std::ostringstream out, err;
  Played played;
  played.status = RunPlaythrough(options, out, err);
  played.text = out.str();
  std::istringstream lines(played.text);
  for (std::string line; std::getline(lines, line);) {
    auto json = nlohmann::json::parse(line);
    if (json.contains("summary"))
      played.summary = json["summary"];
    else
      played.levels.push_back(json);
  }
  return played;
}

TEST(Playthrough, ThreeLevelsFromAFreshInstallEndWithTheStoredProgressTheLinesShow) {
  Testing::TempDir data;
  const Played played = Play(data.Path(), 3, 7);
  ASSERT_EQ(played.status, 0) << played.text;
  ASSERT_EQ(played.levels.size(), 3u) << played.text;
  // Rises only on a win, so a lost level must be followed by the same number and the same boss
  // health. After two wins the next line has to show level 2 and 1800 + 400 * 2 = 2600.
  int expectedLevel = 0;
  for (const auto& line : played.levels) {
    SCOPED_TRACE(line.dump());
    EXPECT_EQ(line["level"], expectedLevel);
    EXPECT_GT(line["eaten"].get<int>(), 0);
    EXPECT_EQ(line["bossHealth"], 1800 + 400 * expectedLevel);
    if (line["outcome"] == "won") ++expectedLevel;
  }
  EXPECT_EQ(played.summary["coins"], played.levels.back()["coins"]);
  EXPECT_EQ(played.summary["storedLevel"], expectedLevel);
}

// The gallery's tour: every picture is taken on its way through the real scenes (the
// consent dialog it opens is answered by the tour, so the play goes on), and the bot
// still plays its levels to their end.
TEST(Playthrough, TheScreenshotTourTakesEveryPictureAndThePlayStillEnds) {
  Testing::TempDir data;
  const std::filesystem::path shots = data.Path() / "shots";
  std::filesystem::create_directories(shots);
  // The first level's boss is lost with this seed and its retry won: the win panel shows in the second.
  const Played played = Play(data.Path(), 2, 7, "android", shots);
  ASSERT_EQ(played.status, 0) << played.text;
  ASSERT_EQ(played.levels.size(), 2u) << played.text;
  EXPECT_EQ(played.levels.back()["outcome"], "won") << played.text;
  for (const char* picture :
       {"loading", "start", "shop", "growth", "game", "settings", "consent", "timeup", "boss", "win"}) {
    SCOPED_TRACE(picture);
    EXPECT_TRUE(std::filesystem::exists(shots / (std::string(picture) + ".png")));
  }
}

// The bot claims every third win twice over with a video: wins count, the lost levels between them do not.
TEST(Playthrough, EveryThirdWinIsDoubledAndNoOtherLevel) {
  Testing::TempDir data;
  // Seed 7 loses the first level and wins the next seven.
  const Played played = Play(data.Path(), 8, 7);
  ASSERT_EQ(played.status, 0) << played.text;
  int wins = 0, lost = 0;
  for (const auto& line : played.levels) {
    SCOPED_TRACE(line.dump());
    if (line["outcome"] == "won") {
      EXPECT_EQ(line["doubled"], wins % 3 == 2);
      ++wins;
    } else {
      EXPECT_EQ(line["doubled"], false);
      ++lost;
    }
  }
  ASSERT_GE(wins, 6) << "two doubled wins at least";
  ASSERT_GE(lost, 1) << "a lost level before them, which must not count";
}

TEST(Playthrough, TheSameSeedPlaysTheSameGame) {
  // Separate folders keep the progress stored by the first run out of the second.
  Testing::TempDir first, second;
  const Played a = Play(first.Path(), 2, 11);
  const Played b = Play(second.Path(), 2, 11);
  ASSERT_EQ(a.status, 0) << a.text;
  EXPECT_EQ(a.text, b.text);
}

// The SDK's desktop platform shows each ad as an OK box that closes with an
// animation; the bot waits for an answered box to close rather than pressing
// it again, which would start the closing over for ever.
TEST(Playthrough, OnTheDesktopPlatformTheAdBoxesAreAnsweredAndTheLevelEnds) {
  Testing::TempDir data;
  const Played played = Play(data.Path(), 1, 7, "editor");
  ASSERT_EQ(played.status, 0) << played.text;
  ASSERT_EQ(played.levels.size(), 1u) << played.text;
  EXPECT_EQ(played.summary["storedLevel"], played.levels[0]["outcome"] == "won" ? 1 : 0);
}

}  // namespace
}  // namespace Bot
