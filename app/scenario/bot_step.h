#pragma once
#include <functional>
#include <iosfwd>
#include <memory>

namespace Boot {
class Boot;
}

namespace Engine {
class World;
}

namespace Scenario {

// The player behind the runner's "bot" step. The bot lives above the runner, so
// whoever starts a run hands one in (ScenarioOptions::bot); it keeps its state
// from one bot step to the next.
class BotPlayer {
 public:
  virtual ~BotPlayer() = default;
  // The moves for the coming frame, by what the screen shows; a level's report goes to out.
  virtual void Decide(std::ostream& out) = 0;
  // Levels played to their end (the boss stage decided and paid) since the bot began.
  virtual int LevelsEnded() const = 0;
};

using BotMaker = std::function<std::unique_ptr<BotPlayer>(Boot::Boot&, Engine::World&)>;

}  // namespace Scenario
