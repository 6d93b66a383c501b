#include "app/play/headless_play.h"

#include "app/scenario/scenario_runner.h"

namespace Play {

int PlayHeadless(const PlayOptions& options, Scenario::ScenarioOptions run, std::ostream& out, std::ostream& err) {
  if (options.scene.empty())
    run.buildIndex = 0;
  else
    run.scene = options.scene;
  run.frames = options.frames > 0 ? options.frames : 600;
  run.dataDir = options.dataDir;
  run.seed = options.seed;
  return Scenario::RunScenario(run, out, err);
}

}  // namespace Play
