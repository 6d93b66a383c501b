#include "app/bot/screenshot_tour.h"

#include <algorithm>
#include <utility>

namespace Bot {

ScreenshotTour::ScreenshotTour(std::filesystem::path folder, float frameSeconds,
                               std::function<void(const std::string&)> press,
                               std::function<void(const std::filesystem::path&)> capture, std::function<void()> answer)
    : folder(std::move(folder)),
      frameSeconds(frameSeconds),
      press(std::move(press)),
      capture(std::move(capture)),
      answer(std::move(answer)) {}

std::vector<ScreenshotTour::Step> ScreenshotTour::StepsOf(Moment moment) {
  // Waits let a panel open and its first frame draw before the picture.
  switch (moment) {
    case Moment::Loading:
      // The bar about half full.
      return {{Step::Wait, "", 0.45f}, {Step::Picture, "loading"}};
    case Moment::LevelStart:
      return {{Step::Picture, "start"}, {Step::Press, "Canvas/StartPanel/ShopButton"}, {Step::Wait, "", 0.2f},
              {Step::Picture, "shop"},  {Step::Press, "Canvas/ShopPanel/CloseButton"}, {Step::Wait, "", 0.1f}};
    case Moment::Growing:
      // Taken once the eater has begun to grow: the pulse and the camera easing out.
      return {{Step::Play, "", 0.25f}, {Step::Picture, "growth"}};
    case Moment::Playing:
      // A few seconds in: the eater has eaten and its count shows. The settings
      // panel's privacy button opens the consent dialog over it.
      return {{Step::Play, "", 4},
              {Step::Picture, "game"},
              {Step::Press, "Canvas/GamePanel/SettingButton"},
              {Step::Wait, "", 0.2f},
              {Step::Picture, "settings"},
              {Step::Press, "Canvas/SettingPanel/PrivacyButton"},
              {Step::Wait, "", 0.6f},
              {Step::Picture, "consent"},
              {Step::Answer, ""},
              {Step::Wait, "", 0.5f},
              {Step::Press, "Canvas/SettingPanel/CloseButton"},
              {Step::Wait, "", 0.1f}};
    case Moment::TimeUp:
      // The panel has popped up.
      return {{Step::Wait, "", 0.5f}, {Step::Picture, "timeup"}};
    case Moment::Fighting:
      // The first volleys are in the air.
      return {{Step::Wait, "", 0.75f}, {Step::Picture, "boss"}};
    case Moment::Won:
      // The panel has popped up with the amount to claim, and the confetti has spread out over it.
      return {{Step::Wait, "", 1.4f}, {Step::Picture, "win"}};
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
    case Step::Answer:
      answer();
      break;
    case Step::Wait:
    case Step::Play:
      // Counted in frames of game time; at least one, so what was pressed has drawn.
      done = static_cast<float>(++waited) * frameSeconds >= std::max(now.seconds, frameSeconds);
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
