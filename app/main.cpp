#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/scenario/scenario_runner.h"
#include "engine/core/world.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/render/headless_render_backend.h"
#include "engine/render/render_system.h"

namespace {

// The user's data folder for the game when --data-dir is not given.
std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "eater";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "eater";
  return std::filesystem::temp_directory_path() / "eater";
}

// Every output of a headless run: nothing drawn, frames kept for screenshots.
void AttachHeadlessBackends(Engine::World& world) {
  world.System<Engine::RenderSystem>().SetBackend(std::make_unique<Engine::HeadlessRenderBackend>());
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"eater: the game, and its headless scenario runner"};
  app.require_subcommand(1);

  Scenario::ScenarioOptions options;
  bool headless = false;
  std::string script;
  std::string dataDir;
  std::uint32_t seed = 0;
  CLI::App* run = app.add_subcommand("run", "run a scene");
  run->add_flag("--headless", headless, "run without a window (the only mode of this build)");
  auto* sceneOpt = run->add_option("--scene", options.scene, "scene name");
  auto* indexOpt = run->add_option("--build-index", options.buildIndex, "scene build index")->check(CLI::NonNegativeNumber);
  sceneOpt->excludes(indexOpt);
  run->add_option("--script", script, "JSON-lines script")->check(CLI::ExistingFile);
  run->add_option("--frames", options.frames, "frames to run without a script (600)")->check(CLI::NonNegativeNumber);
  run->add_option("--data-dir", dataDir, "persistent data folder");
  run->add_option("--dt", options.dt, "fixed frame delta in seconds (1/60)")->check(CLI::PositiveNumber);
  auto* seedOpt = run->add_option("--seed", seed, "seed for every random source");
  run->add_option("--sdk", options.sdk, "SDK platform: android (the native stand-in answers) or editor (local dialogs)")
      ->check(CLI::IsMember({"android", "editor"}));

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }
  if (!headless) {
    std::cerr << "eater: this build runs headless only; pass --headless\n";
    return 2;
  }
  // The one place that picks the engine's backends: headless runs read scripted input.
  options.makeInputBackend = [] { return std::make_unique<Engine::ScriptedInputBackend>(); };
  options.attachBackends = AttachHeadlessBackends;
  if (!*sceneOpt && !*indexOpt) options.buildIndex = 0;
  if (!script.empty()) options.script = script;
  options.dataDir = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
  std::error_code ec;
  std::filesystem::create_directories(options.dataDir, ec);
  if (*seedOpt) options.seed = seed;
  return Scenario::RunScenario(options, std::cout, std::cerr);
}
