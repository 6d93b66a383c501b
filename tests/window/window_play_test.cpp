// The bot plays a level in the window with the picture drawn, and photographs
// the game's screens as a player sees them.
#include "app/play/window_play.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/boot/boot.h"
#include "app/boot/window_backends.h"
#include "app/play/play_options.h"
#include "engine/assets/texture.h"
#include "tests/support/temp_dir.h"
#include "tools/xvfb_display.h"

namespace {

std::optional<Engine::Texture2D> ReadPicture(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  if (bytes.empty()) return std::nullopt;
  return Engine::Texture2D::Decode(bytes);
}

struct Rgb {
  int r, g, b;
};
Rgb At(const Engine::Texture2D& p, int x, int yFromTop) {
  const std::uint8_t* px = &p.pixels[(static_cast<size_t>(yFromTop) * p.width + x) * 4];
  return {px[0], px[1], px[2]};
}

// Not blank: many colours, and no single colour covers nearly all of it.
void ExpectAPicture(const Engine::Texture2D& picture) {
  std::set<int> colours;
  std::vector<int> share(1 << 12);
  int most = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const Rgb c = At(picture, x, y);
      const int key = (c.r >> 4) << 8 | (c.g >> 4) << 4 | (c.b >> 4);
      colours.insert(key);
      most = std::max(most, ++share[key]);
    }
  EXPECT_GT(colours.size(), 40u) << "a picture, not a flat fill";
  EXPECT_LT(most, picture.width * picture.height * 9 / 10) << "one colour does not cover it all";
}

// Plays the options in a window of their size, booted with the seed 7 and the frame step
// into the data folder; the play's exit status, or -1 with why when no window opens.
int PlayInAWindow(const Play::PlayOptions& options, const std::filesystem::path& data, float dt, std::string& why) {
  Boot::BootSettings settings;
  settings.dt = dt;
  settings.seed = 7;
  settings.dataDir = data;
  std::unique_ptr<Boot::EngineBackends> window = Boot::OpenWindow(options.width, options.height, why);
  if (!window) return -1;
  Boot::Boot boot(settings, std::move(window));
  std::ostringstream err;
  const int status = Play::PlayInWindow(options, boot, err);
  why = err.str();
  return status;
}

bool Orange(Rgb c) { return c.r > 150 && c.r > c.g + 50 && c.g > c.b + 20; }
bool White(Rgb c) { return c.r > 215 && c.g > 215 && c.b > 215; }

TEST(WindowPlay, TheBotPlaysALevelInTheWindowAndPhotographsEachScreen) {
  std::string error;
  const auto display = Tools::XvfbDisplay::Start(error);
  if (!display) GTEST_SKIP() << "the window play test needs a virtual X display: " << error;
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  Testing::TempDir data, shots;
  Play::PlayOptions options;
  options.bot = true;
  options.levels = 1;
  // A small window and a coarse frame keep the level short to draw; the game runs as it would.
  options.width = 640;
  options.height = 360;
  options.screenshotDir = shots.Path();
  std::string why;
  ASSERT_EQ(PlayInAWindow(options, data.Path(), 0.1f, why), 0) << why;

  for (const char* name : {"start", "shop", "game", "settings", "boss"}) {
    SCOPED_TRACE(name);
    const auto picture = ReadPicture(shots.Path() / (std::string(name) + ".png"));
    ASSERT_TRUE(picture) << "the tour wrote it";
    EXPECT_EQ(picture->width, 640);
    EXPECT_EQ(picture->height, 360);
    ExpectAPicture(*picture);
  }

  // In the game, the eater (orange in the first skin) stands near the middle with its count's white ink above it.
  const auto game = ReadPicture(shots.Path() / "game.png");
  ASSERT_TRUE(game);
  int x0 = game->width, x1 = -1, y0 = game->height, y1 = -1;
  for (int y = game->height / 4; y < game->height * 3 / 4; ++y)
    for (int x = game->width / 4; x < game->width * 3 / 4; ++x)
      if (Orange(At(*game, x, y)))
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  ASSERT_GT(x1 - x0, 10) << "the eater shows near the middle";
  const int w = x1 - x0;
  int ink = 0;
  for (int y = std::max(0, y0 - w); y < y0 + (y1 - y0) / 4; ++y)
    for (int x = std::max(0, x0 - w / 2); x < std::min(game->width, x1 + w / 2); ++x) ink += White(At(*game, x, y));
  EXPECT_GT(ink, 15) << "the count is drawn above the eater";
}

// The runner's steps in a window, then the frame after them photographed (what
// the browser test compares its pictures with); steps that fail leave no picture.
TEST(WindowPlay, StepsRunInAnUprightWindowAndTheFrameAfterThemIsPhotographed) {
  std::string error;
  const auto display = Tools::XvfbDisplay::Start(error);
  if (!display) GTEST_SKIP() << "the window play test needs a virtual X display: " << error;
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  struct Case {
    const char* name;
    const char* steps;
    int status;
  };
  const Case cases[] = {
      {"the start panel",
       "{\"until\": {\"path\": \"Canvas/LevelText\", \"field\": \"Text.text\", \"equals\": \"关卡 1\"}, "
       "\"timeout\": 20}\n{\"frames\": 5}\n",
       0},
      {"a malformed line", "{\"frames\": -1}\n", 2},
      {"an expectation that fails",
       "{\"until\": {\"path\": \"Nowhere\", \"field\": \"active\", \"equals\": true}, "
       "\"timeout\": 0.1}\n",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Testing::TempDir data, dir;
    Play::PlayOptions options;
    options.width = 270;
    options.height = 585;
    options.steps = dir.Write("steps.jsonl", c.steps);
    options.screenshot = dir.Path() / "frame.png";
    std::string why;
    EXPECT_EQ(PlayInAWindow(options, data.Path(), 1.0f / 60.0f, why), c.status) << why;
    const auto picture = ReadPicture(*options.screenshot);
    if (c.status != 0) {
      EXPECT_FALSE(picture) << "no picture of steps that did not run to their end";
      continue;
    }
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 270);
    EXPECT_EQ(picture->height, 585);
    ExpectAPicture(*picture);
  }
}

}  // namespace
