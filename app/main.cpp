#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/play/headless_play.h"
#include "app/play/window_play.h"
#include "app/play/window_size.h"
#include "app/scenario/backend_settings.h"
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

std::filesystem::path PrepareDataDir(const std::string& given) {
  std::filesystem::path dir = given.empty() ? DefaultDataDir() : std::filesystem::path(given);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir;
}

// The one place that picks the engine's backends for a headless run: scripted
// input, nothing drawn (frames kept for screenshots). A window play picks its own.
void UseHeadlessBackends(Scenario::ScenarioOptions& options) {
  options.makeInputBackend = [] { return std::make_unique<Engine::ScriptedInputBackend>(); };
  options.attachBackends = AttachHeadlessBackends;
}

// A display to open a window on: X11 or Wayland.
bool DisplayAvailable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"eater: the game, and its headless scenario runner"};
  app.require_subcommand(1);
  // --backend and --sdk-config may stand before or after the subcommand.
  app.fallthrough();
  std::string backend;
  std::string sdkConfig;
  app.add_option("--backend", backend, "base address of the backend, document host and BI collector");
  app.add_option("--sdk-config", sdkConfig, "JSON file of the settings a build supplies (app key, channel, ...)")
      ->check(CLI::ExistingFile);

  Scenario::ScenarioOptions options;
  bool headless = false;
  std::string script;
  std::string dataDir;
  std::uint32_t seed = 0;
  CLI::App* run = app.add_subcommand("run", "run a scene");
  run->add_flag("--headless", headless, "run without a window (the runner's only mode)");
  auto* sceneOpt = run->add_option("--scene", options.scene, "scene name");
  auto* indexOpt =
      run->add_option("--build-index", options.buildIndex, "scene build index")->check(CLI::NonNegativeNumber);
  sceneOpt->excludes(indexOpt);
  run->add_option("--script", script, "JSON-lines script")->check(CLI::ExistingFile);
  run->add_option("--frames", options.frames, "frames to run without a script (600)")->check(CLI::NonNegativeNumber);
  run->add_option("--data-dir", dataDir, "persistent data folder");
  run->add_option("--dt", options.dt, "fixed frame delta in seconds (1/60)")->check(CLI::PositiveNumber);
  auto* seedOpt = run->add_option("--seed", seed, "seed for every random source");
  run->add_option("--sdk", options.sdk, "SDK platform: android (the native stand-in answers) or editor (local dialogs)")
      ->check(CLI::IsMember({"android", "editor"}));

  Play::PlayOptions play;
  std::string windowSize;
  bool portrait = false;
  std::string playData;
  std::string screenshot;
  std::uint32_t playSeed = 0;
  CLI::App* playCmd = app.add_subcommand("play", "play the game: in a window when a display is available");
  playCmd->add_flag("--headless", play.headless, "play without a window");
  playCmd->add_option("--window", windowSize, "window size WxH (1280x720, or 720x1280 with --portrait)");
  playCmd->add_flag("--portrait", portrait, "a portrait window");
  playCmd->add_option("--scene", play.scene, "window: start in this scene instead of the loading scene");
  playCmd->add_option("--levels", play.levels, "headless: levels the playthrough bot plays (3)")
      ->check(CLI::PositiveNumber);
  playCmd->add_option("--frames", play.frames, "window: stop after N frames (0: until the window closes)")
      ->check(CLI::NonNegativeNumber);
  playCmd->add_option("--screenshot", screenshot, "window: write a PNG of the last frame (with --frames)");
  playCmd->add_flag("--bot", play.bot, "window: the playthrough bot plays --levels levels with the picture drawn");
  playCmd->add_option("--screenshots", play.screenshotDir,
                      "window, with --bot: photograph the start panel, shop, game, settings and boss stage into DIR");
  playCmd->add_option("--data-dir", playData, "persistent data folder");
  playCmd->add_option("--dt", play.dt, "headless: fixed frame delta in seconds (1/60)")->check(CLI::PositiveNumber);
  auto* playSeedOpt = playCmd->add_option("--seed", playSeed, "seed for every random source");
  std::string record;
  playCmd->add_option("--record", record, "write the session to FILE as a runner script (eater run --script FILE)");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }
  try {
    if (!backend.empty()) Scenario::UseBackend(backend);
    if (!sdkConfig.empty()) Scenario::ApplySdkConfig(sdkConfig);
  } catch (const std::exception& e) {
    std::cerr << "eater: " << e.what() << "\n";
    return 2;
  }

  if (playCmd->parsed()) {
    if (portrait) std::swap(play.width, play.height);
    if (!windowSize.empty()) {
      const auto size = Play::ParseWindowSize(windowSize);
      if (!size) {
        std::cerr << "eater: --window takes WIDTHxHEIGHT, each 64 to 16384, such as 1280x720\n";
        return 2;
      }
      play.width = size->width;
      play.height = size->height;
    }
    if (!screenshot.empty()) play.screenshot = screenshot;
    if (!play.screenshotDir.empty() && !play.bot) {
      std::cerr << "eater: --screenshots needs --bot\n";
      return 2;
    }
    play.dataDir = PrepareDataDir(playData);
    if (*playSeedOpt) play.seed = playSeed;
    if (!record.empty()) play.record = record;
    if (!play.headless && Play::WindowAvailable() && DisplayAvailable()) {
      const int status = Play::PlayInWindow(play, std::cerr);
      if (status >= 0) return status;
      std::cerr << "eater: playing headless instead\n";
    } else if (!play.headless) {
      std::cerr << "eater: " << (Play::WindowAvailable() ? "no display" : "no window backend in this build")
                << "; playing headless\n";
    }
    return Play::PlayHeadless(play, AttachHeadlessBackends, std::cout, std::cerr);
  }

  if (!headless) {
    std::cerr << "eater: the scenario runner runs headless only; pass --headless (or use eater play)\n";
    return 2;
  }
  UseHeadlessBackends(options);
  if (!*sceneOpt && !*indexOpt) options.buildIndex = 0;
  if (!script.empty()) options.script = script;
  options.dataDir = PrepareDataDir(dataDir);
  if (*seedOpt) options.seed = seed;
  return Scenario::RunScenario(options, std::cout, std::cerr);
}
