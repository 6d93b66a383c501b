#include "app/bot/screenshot_tour.h"

#include <utility>

namespace Bot {

ScreenshotTour::ScreenshotTour(std::filesystem::path folder, std::function<void(const std::string&)> press,
                               std::function<void(const std::filesystem::path&)> capture)
    : folder(std::move(folder)), press(std::move(press)), capture(std::move(capture)) {}

std::vector<ScreenshotTour::Step> ScreenshotTour::StepsOf(Moment moment) {
  // Waits let a panel open and its first frame draw before the picture.
  switch (moment) {
    case Moment::LevelStart:
      return {{Step::Picture, "start"}, {Step::Press, "Canvas/StartPanel/ShopButton"}, {Step::Wait, "", 10},
              {Step::Picture, "shop"},  {Step::Press, "Canvas/ShopPanel/CloseButton"}, {Step::Wait, "", 5}};
    case Moment::Playing:
      // A few seconds in: the eater has eaten and its count shows.
      return {{Step::Play, "", 240}, {Step::Picture, "game"},     {Step::Press, "Canvas/GamePanel/SettingButton"},
              {Step::Wait, "", 10},  {Step::Picture, "settings"}, {Step::Press, "Canvas/SettingPanel/CloseButton"},
              {Step::Wait, "", 5}};
    case Moment::Fighting:
      // The first volleys are in the air.
      return {{Step::Wait, "", 45}, {Step::Picture, "boss"}};
  }
  return {};
}

bool ScreenshotTour::Take(Moment moment) {
  if (Finished() || kMoments[next] != moment) return false;
  if (steps.empty()) steps = StepsOf(moment);
  const Step& now = steps[step];
  bool done = true;
  const bool holds = now.kind != Step::Play;
  switch (now.kind) {
    case Step::Press:
      press(now.what);
      break;
    case Step::Picture:
      capture(folder / (now.what + ".png"));
      break;
    case Step::Wait:
    case Step::Play:
      done = ++waited >= now.frames;
      break;
  }
  if (done) {
    waited = 0;
    if (++step == steps.size()) {
      steps.clear();
      step = 0;
      ++next;
    }
  }
  return holds;
}

}  // namespace Bot
