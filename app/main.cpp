/*
 * Reads the command line and turns it into one of three actions: clearing a data folder, playing
 * the game, or running a scripted scene. Options land in local variables during parsing, and the
 * branches afterwards check how they combine before anything starts. A play picks its engine
 * backends first, because whether a window opened decides which data folder it may use, and then
 * builds the boot that both play modes share. A run fills in the scenario options and hands them
 * to the runner. Exit status 2 stands for a bad command line or a failed setup.
 */
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>

#include "app/boot/boot.h"
#include "app/boot/data_folders.h"
#include "app/boot/data_reset.h"
#include "app/boot/game_log.h"
#include "app/boot/headless_backends.h"
#include "app/boot/window_backends.h"
#include "app/bot/playthrough.h"
#include "app/play/headless_play.h"
#include "app/play/window_play.h"
#include "app/play/window_size.h"
#include "app/scenario/scenario_runner.h"

namespace {

// The data folder a run uses: the one given, else the default for who plays.
std::filesystem::path DataDirFor(const std::string& given, const std::filesystem::path& fallback) {
  // Empty text counts as not given, so the fallback applies. Either way the folder goes through
  // PrepareDataDir, and callers use the path it returns.
  return Boot::PrepareDataDir(given.empty() ? fallback : std::filesystem::path(given));
}

// The engine backends of a play: a window where one opens, else headless with the bot.
std::unique_ptr<Boot::EngineBackends> ChoosePlayBackends(const Play::PlayOptions& play, bool& windowed) {
  // The flag tells the caller which kind of backends came back; it turns true only once a window
  // has really opened.
  windowed = false;
  if (!play.headless) {
    std::string why;
    if (auto window = Boot::OpenWindow(play.width, play.height, why)) {
      windowed = true;
      return window;
    }
    // A window that cannot open is not an error here: the reason is printed and the play goes on
    // headless. A caller that must have a window has to check the flag.
    std::cerr << "eater: " << why << "; playing headless\n";
  }
  return std::make_unique<Boot::HeadlessBackends>();
}

// What a player sees first: which game, where its data is, what it talks to, where it shows.
void PrintStartLine(const Boot::Boot& boot, Boot::EngineBackends& backends, const Boot::GameLog& log) {
  // Written to the error stream, which keeps standard output for what the play itself reports. The
  // closing endl flushes the line before the game starts.
  std::cerr << "eater " << EATER_VERSION << ": data " << boot.Settings().dataDir.string() << ", backend "
            << boot.BackendDescription() << ", display " << backends.Describe() << " (log: " << log.File().string()
            << ")" << std::endl;
}

}  // namespace

// The order of the branches matters: reset returns first, then play, and whatever is left is a
// run, since parsing accepts exactly one subcommand.
int main(int argc, char** argv) {
  CLI::App app{"eater: the game, and its headless scenario runner"};
  app.require_subcommand(1);
  // --backend and --sdk-config may stand before or after the subcommand.
  app.fallthrough();
  std::string backend;
  std::string sdkConfig;
  app.add_option("--backend", backend,
                 "backend, document host and BI collector: an address, or none (offline); eater play starts a local "
                 "stand-in when it is not given");
  app.add_option("--sdk-config", sdkConfig, "JSON file of the settings a build supplies (app key, channel, ...)")
      ->check(CLI::ExistingFile);

  // The options below bind to these variables by reference, so the variables must live until
  // parsing is done. An option left out keeps the value its variable starts with.
  Scenario::ScenarioOptions options;
  bool headless = false;
  std::string script;
  std::string dataDir;
  // The 0 is no sign of a missing seed. The option object is asked instead whether it was given,
  // so --seed 0 is a real choice.
  std::uint32_t seed = 0;
  CLI::App* run = app.add_subcommand("run", "run a scene");
  run->add_flag("--headless", headless, "run without a window (the runner's only mode)");
  auto* sceneOpt = run->add_option("--scene", options.scene, "scene name");
  auto* indexOpt =
      run->add_option("--build-index", options.buildIndex, "scene build index")->check(CLI::NonNegativeNumber);
  // Giving both a name and an index is a parse error, so later code never has to rank them.
  sceneOpt->excludes(indexOpt);
  run->add_option("--script", script, "JSON-lines script")->check(CLI::ExistingFile);
  run->add_option("--frames", options.frames, "frames to run without a script (600)")->check(CLI::NonNegativeNumber);
  run->add_option("--data-dir", dataDir, "persistent data folder");
  run->add_option("--dt", options.boot.dt, "fixed frame delta in seconds (1/60)")->check(CLI::PositiveNumber);
  auto* seedOpt = run->add_option("--seed", seed, "seed for every random source");
  run->add_option("--sdk", options.boot.sdk,
                  "SDK platform: android (the native stand-in answers) or editor (local dialogs)")
      ->check(CLI::IsMember({"android", "editor"}));

  // The play command has its own options and boot settings, apart from the runner's, so the
  // defaults and choices of one never leak into the other.
  Play::PlayOptions play;
  Boot::BootSettings playBoot;
  std::string windowSize;
  bool portrait = false;
  std::string playData;
  std::string screenshot;
  std::uint32_t playSeed = 0;
  CLI::App* playCmd = app.add_subcommand("play", "play the game: in a window when a display is available");
  playCmd->add_flag("--headless", play.headless, "play without a window (the playthrough bot plays)");
  playCmd->add_option("--window", windowSize, "window size WxH (1280x720, or 720x1280 with --portrait)");
  playCmd->add_flag("--portrait", portrait, "a portrait window");
  playCmd->add_option("--scene", play.scene, "window: start in this scene instead of the loading scene");
  playCmd->add_option("--levels", play.levels, "headless: levels the playthrough bot plays (3)")
      ->check(CLI::PositiveNumber);
  playCmd->add_option("--frames", play.frames, "window: stop after N frames (0: until the window closes)")
      ->check(CLI::NonNegativeNumber);
  playCmd->add_option("--screenshot", screenshot, "window: write a PNG of the last frame (with --frames)");
  std::string steps;
  playCmd->add_option("--steps", steps,
                      "window: run the runner's JSON-lines steps from FILE (bot steps included), then one frame more "
                      "(photographed with --screenshot)");
  playCmd->add_flag("--bot", play.bot, "window: the playthrough bot plays --levels levels with the picture drawn");
  playCmd->add_option("--screenshots", play.screenshotDir,
                      "window, with --bot: photograph the start panel, shop, game, settings and boss stage into DIR");
  playCmd->add_option("--data-dir", playData,
                      "persistent data folder (the player's, or the bot's own when the bot plays)");
  playCmd->add_option("--dt", playBoot.dt, "headless: fixed frame delta in seconds (1/60)")->check(CLI::PositiveNumber);
  auto* playSeedOpt = playCmd->add_option("--seed", playSeed, "seed for every random source");
  std::string record;
  playCmd->add_option("--record", record, "write the session to FILE as a runner script (eater run --script FILE)");
  playCmd->add_flag("--verbose", play.verbose, "print every log line, not only real problems");

  // With neither option the player's own saved game is the one cleared.
  std::string resetData;
  bool resetBot = false;
  CLI::App* resetCmd = app.add_subcommand("reset", "start afresh: delete the saved game of a data folder");
  resetCmd->add_option("--data-dir", resetData, "the data folder to clear (the player's by default)");
  resetCmd->add_flag("--bot", resetBot, "clear the playthrough bot's data folder instead");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // exit prints the message or the help text. Asking for help gives 0 and stays 0; the parser's
    // various error codes all become 2.
    return app.exit(e) == 0 ? 0 : 2;
  }

  if (resetCmd->parsed()) {
    // A folder named with --data-dir wins over --bot, which only chooses between the two default
    // folders.
    const auto result = Boot::ResetDataFolder(
        resetData.empty() ? (resetBot ? Boot::BotDataDir() : Boot::PlayerDataDir()) : std::filesystem::path(resetData));
    (result.ok ? std::cout : std::cerr) << result.message << "\n";
    return result.ok ? 0 : 1;
  }

  if (playCmd->parsed()) {
    // The swap comes before --window is read, so an explicit size wins. --portrait alone turns
    // 1280x720 into 720x1280, while --portrait --window 800x600 stays 800 wide and 600 high.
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
    // Empty text means the option was not used, and the optional then stays unset; the play code
    // tests the optional, not the text.
    if (!screenshot.empty()) play.screenshot = screenshot;
    if (!steps.empty()) play.steps = steps;
    // Checked before any window opens, so a contradictory command line leaves nothing started.
    if (play.steps && (play.bot || play.headless)) {
      std::cerr << "eater: --steps plays in a window, without --bot or --headless\n";
      return 2;
    }
    if (!play.screenshotDir.empty() && !play.bot) {
      std::cerr << "eater: --screenshots needs --bot\n";
      return 2;
    }
    // A play always has a seed, drawn now when none is given, so a recording of it can name it.
    playBoot.seed = *playSeedOpt ? playSeed : std::random_device{}();
    if (!record.empty()) play.record = record;
    bool windowed = false;
    // This has to come before the data folder is chosen, because the fallback to headless also
    // changes who plays.
    std::unique_ptr<Boot::EngineBackends> backends = ChoosePlayBackends(play, windowed);
    // Asking for a window is not enough for steps: ChoosePlayBackends may have fallen back to
    // headless, where the bot would play instead of the script.
    if (play.steps && !windowed) {
      std::cerr << "eater: --steps needs a window, and none could open\n";
      return 2;
    }
    // The bot, headless or in the window, never plays the player's save; nor do scripted steps.
    const bool botPlays = !windowed || play.bot || play.steps;
    // With no display and no options, windowed is false, so the bot's folder is used even though
    // --bot was not given. An explicit --data-dir overrides this for the bot and the player alike.
    playBoot.dataDir = DataDirFor(playData, botPlays ? Boot::BotDataDir() : Boot::PlayerDataDir());
    if (!sdkConfig.empty()) playBoot.sdkConfig = sdkConfig;
    // Declared outside the try block, so the log is destroyed after the boot and is still there
    // while the boot shuts down.
    Boot::GameLog log(playBoot.dataDir, play.verbose, std::cerr);
    try {
      // The choice is parsed even when --backend was left out, unlike in a run, which then keeps
      // its default. A choice that makes the parser throw ends in the handler below.
      playBoot.backend = Boot::ParseBackendChoice(backend);
      if (playBoot.backend.kind != Boot::BackendChoice::Kind::None) {
        // With a backend to talk to, the SDK's desktop platform logs in over HTTP and keeps the cloud archive.
        playBoot.sdk = "desktop";
        playBoot.cloudArchive = true;
      }
      // The backends move into the boot here, so from now on they are reached through
      // boot.Backends(); the local pointer is empty.
      Boot::Boot boot(playBoot, std::move(backends));
      PrintStartLine(boot, boot.Backends(), log);
      return windowed ? Play::PlayInWindow(play, boot, std::cerr)
                      : Play::PlayHeadless(play, boot, std::cout, std::cerr);
    } catch (const std::exception& e) {
      // Setup errors and exceptions that leave PlayHeadless end here with 2. In a window, a
      // failure of the game is caught further down and gives 1.
      std::cerr << "eater: " << e.what() << "\n";
      return 2;
    }
  }

  // The flag must be given even though it is the only mode, so a bare run points the user to the
  // play command.
  if (!headless) {
    std::cerr << "eater: the scenario runner runs headless only; pass --headless (or use eater play)\n";
    return 2;
  }
  // With neither a name nor an index, the run starts at the first scene of the build list.
  if (!*sceneOpt && !*indexOpt) options.buildIndex = 0;
  if (!script.empty()) options.script = script;
  options.boot.dataDir = DataDirFor(dataDir, Boot::PlayerDataDir());
  // Set only when given, so that an unset seed stays distinct from a chosen 0.
  if (*seedOpt) options.boot.seed = seed;
  if (!sdkConfig.empty()) options.boot.sdkConfig = sdkConfig;
  // The runner talks to a backend only when given one.
  try {
    if (!backend.empty()) options.boot.backend = Boot::ParseBackendChoice(backend);
  } catch (const std::exception& e) {
    std::cerr << "eater: " << e.what() << "\n";
    return 2;
  }
  options.bot = Bot::MakeStepBot;
  // Headless, the runner's only mode; a recorded script's session names the seed and frame step.
  return Scenario::RunScenario(options, std::cout, std::cerr);
}
