#pragma once
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace Bot {

// The pictures the bot takes when asked, as a player would show the game: the
// loading screen, the start panel and the shop before the first level starts,
// the eater growing, the game, its settings panel and the consent dialog a few
// seconds into it, the time-up panel, the boss stage during the fight and the
// win panel with its payout. Each moment is a short list of steps (a press, a
// picture, a wait); the bot hands over its frames while a list runs, and the
// files are written to one folder as loading.png, start.png, shop.png,
// growth.png, game.png, settings.png, consent.png, timeup.png, boss.png and win.png.
class ScreenshotTour {
 public:
  enum class Moment { Loading, LevelStart, Growing, Playing, TimeUp, Fighting, Won };

  // `press` presses a button by its path; `capture` asks for a picture of the coming frame;
  // `answer` taps "OK" on the top-most dialog; `frameSeconds` is the game time a frame takes, for the waits.
  ScreenshotTour(std::filesystem::path folder, float frameSeconds, std::function<void(const std::string&)> press,
                 std::function<void(const std::filesystem::path&)> capture, std::function<void()> answer);

  // True while the tour takes this frame for the moment (the bot then makes no move of its own).
  bool Take(Moment moment);
  // A moment is under way: its dialogs are the tour's to answer, not the bot's.
  bool Busy() const { return !steps.empty(); }
  bool Finished() const { return next == static_cast<int>(std::size(kMoments)); }
  const std::filesystem::path& Folder() const { return folder; }

 private:
  struct Step {
    // Wait holds the bot still; Play lets it go on playing for the frames.
    enum Kind { Press, Picture, Answer, Wait, Play } kind;
    std::string what;  // a button's path, or the picture's name
    float seconds = 0;
  };
  static constexpr Moment kMoments[] = {Moment::Loading, Moment::LevelStart, Moment::Growing, Moment::Playing,
                                        Moment::TimeUp,  Moment::Fighting,   Moment::Won};
  static std::vector<Step> StepsOf(Moment moment);

  std::filesystem::path folder;
  float frameSeconds;
  std::function<void(const std::string&)> press;
  std::function<void(const std::filesystem::path&)> capture;
  std::function<void()> answer;
  int next = 0;  // the moment to come
  std::vector<Step> steps;
  size_t step = 0;
  int waited = 0;
};

}  // namespace Bot
