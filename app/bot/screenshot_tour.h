#pragma once
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace Bot {

// The pictures the bot takes when asked, as a player would show the game: the
// start panel and the shop before the first level starts, the game and its
// settings panel a few seconds into it, and the boss stage during the fight.
// Each moment is a short list of steps (a press, a picture, a wait); the bot
// hands over its frames while a list runs, and the files are written to one
// folder as start.png, shop.png, game.png, settings.png and boss.png.
class ScreenshotTour {
 public:
  enum class Moment { LevelStart, Playing, Fighting };

  // `press` presses a button by its path; `capture` asks for a picture of the coming frame;
  // `frameSeconds` is the game time a frame takes, for the waits.
  ScreenshotTour(std::filesystem::path folder, float frameSeconds, std::function<void(const std::string&)> press,
                 std::function<void(const std::filesystem::path&)> capture);

  // True while the tour takes this frame for the moment (the bot then makes no move of its own).
  bool Take(Moment moment);
  bool Finished() const { return next == static_cast<int>(std::size(kMoments)); }
  const std::filesystem::path& Folder() const { return folder; }

 private:
  struct Step {
    // Wait holds the bot still; Play lets it go on playing for the frames.
    enum Kind { Press, Picture, Wait, Play } kind;
    std::string what;  // a button's path, or the picture's name
    float seconds = 0;
  };
  static constexpr Moment kMoments[] = {Moment::LevelStart, Moment::Playing, Moment::Fighting};
  static std::vector<Step> StepsOf(Moment moment);

  std::filesystem::path folder;
  float frameSeconds;
  std::function<void(const std::string&)> press;
  std::function<void(const std::filesystem::path&)> capture;
  int next = 0;  // the moment to come
  std::vector<Step> steps;
  size_t step = 0;
  int waited = 0;
};

}  // namespace Bot
