/*
 * Drives a game world from a script of JSON lines. RunLines parses each line and hands it to a
 * Run, which keeps the world, the clock and the bot from one step to the next; log lines and dumps
 * go to the same output stream. A Run either starts its own world and quits it at the end, or
 * adopts one that is already playing, which is how LiveSteps keeps going across calls. Errors in
 * the script end in status 2, while steps that ran and failed end in status 1.
 */
#include "app/scenario/scenario_runner.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "app/boot/boot.h"
#include "app/boot/headless_backends.h"
#include "app/scenario/bot_step.h"
#include "app/scenario/call_steps.h"
#include "app/scenario/dialog_steps.h"
#include "app/scenario/field_probe.h"
#include "app/scenario/pointer_tap.h"
#include "app/scenario/reward_step.h"
#include "app/scenario/script_step.h"
#include "app/scenario/session_clock.h"
#include "app/scenario/session_start.h"
#include "app/scenario/settings_step.h"
#include "app/scenario/state_dump.h"
#include "engine/assets/resources.h"
#include "engine/bridge/native_bridge.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/log/log.h"
#include "engine/scene/build_list.h"
#include "engine/storage/preferences.h"
#include "engine/ui/ui_events.h"

namespace Scenario {
namespace {

using nlohmann::json;
using Out = nlohmann::ordered_json;

// Game seconds a bot step may take for each level it is to play, unless it says.
constexpr double kBotLevelSeconds = 600;

// Prints every engine log line as a JSON line while it lives.
class JsonLogPrinter {
 public:
  // The sink keeps a reference to out, so the stream must outlive this printer.
  explicit JsonLogPrinter(std::ostream& out) {
    Engine::Log::SetStandardErrorSink(false);
    sink = Engine::Log::AddSink([&out](Engine::LogLevel level, std::string_view text) {
      // With the replace handler, invalid UTF-8 in a log text is substituted; the default handler
      // would throw from inside the log call.
      out << Out{{"log", {{"level", Engine::LogLevelName(level)}, {"text", text}}}}.dump(-1, ' ', false,
                                                                                         Out::error_handler_t::replace)
          << '\n';
    });
  }
  ~JsonLogPrinter() {
    Engine::Log::RemoveSink(sink);
    Engine::Log::SetStandardErrorSink(true);
  }

 private:
  int sink;
};

// Values are stored one at a time, so when one is refused, those before it stay set.
void SetPrefs(const json& values) {
  for (auto it = values.begin(); it != values.end(); ++it) {
    const json& v = it.value();
    // Integers are tested first because is_number is true for them too: 5 is stored as an int, 5.0
    // as a float.
    if (v.is_number_integer()) {
      if (!IsInt32(v)) throw ScriptError("\"" + it.key() + "\" does not fit a 32-bit int");
      Engine::Preferences::SetInt(it.key(), v.get<int>());
    } else if (v.is_number()) {
      if (!IsFiniteFloat(v)) throw ScriptError("\"" + it.key() + "\" does not fit a float");
      Engine::Preferences::SetFloat(it.key(), v.get<float>());
    } else if (v.is_string()) {
      Engine::Preferences::SetString(it.key(), v.get<std::string>());
    } else {
      throw ScriptError("\"" + it.key() + "\" must be an integer, a number or a string");
    }
  }
}

// Tries the enum values from 0 up to and including Unknown, so a language numbered after Unknown
// would not be found. The name must match exactly.
Engine::SystemLanguage LanguageNamed(const std::string& name) {
  for (int i = 0; i <= static_cast<int>(Engine::SystemLanguage::Unknown); ++i) {
    auto language = static_cast<Engine::SystemLanguage>(i);
    if (Engine::SystemLanguageName(language) == name) return language;
  }
  throw ScriptError("unknown language \"" + name + "\"");
}

// Unix milliseconds: the wall clock reads this instant and stands still, so dates repeat.
// The last millisecond of 9999: the clock's dates are converted and written with four-digit years.
constexpr std::int64_t kLatestClockMs = 253402300799999;

void PinClock(Engine::DeviceFacts& d, const json& v) {
  if (!v.is_number_integer()) throw ScriptError("device \"clock\" must be whole milliseconds since 1970");
  // The parser keeps non-negative literals as unsigned, so each kind is compared in its own type:
  // 253402300800000 fails the first test and -1 fails the second.
  const bool inRange = v.is_number_unsigned() ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(kLatestClockMs)
                                              : v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() <= kLatestClockMs;
  if (!inRange)
    throw ScriptError("device \"clock\" must be from 0 (1970) to " + std::to_string(kLatestClockMs) +
                      " (the end of 9999)");
  d.pinnedClock = std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(v.get<long long>()));
}

// Writes straight into the shared device facts. An unknown key or a wrong type throws, and the
// facts set before it remain.
void SetDevice(const json& facts) {
  Engine::DeviceFacts& d = Engine::Device::Facts();
  for (auto it = facts.begin(); it != facts.end(); ++it) {
    const std::string& key = it.key();
    const json& v = it.value();
    auto integer = [&](int& field) {
      if (!IsInt32(v)) throw ScriptError("device \"" + key + "\" must be a 32-bit integer");
      field = v.get<int>();
    };
    auto text = [&](std::string& field) {
      if (!v.is_string()) throw ScriptError("device \"" + key + "\" must be a string");
      field = v.get<std::string>();
    };
    if (key == "language") {
      if (!v.is_string()) throw ScriptError("device \"language\" must be a string");
      d.language = LanguageNamed(v.get<std::string>());
    } else if (key == "processorCount")
      integer(d.processorCount);
    else if (key == "systemMemoryMB")
      integer(d.systemMemoryMB);
    else if (key == "graphicsMemoryMB")
      integer(d.graphicsMemoryMB);
    else if (key == "graphicsVendorId")
      integer(d.graphicsVendorId);
    else if (key == "screenWidth")
      integer(d.screenWidth);
    else if (key == "screenHeight")
      integer(d.screenHeight);
    else if (key == "deviceName")
      text(d.deviceName);
    else if (key == "deviceModel")
      text(d.deviceModel);
    else if (key == "deviceUniqueIdentifier")
      text(d.deviceUniqueIdentifier);
    else if (key == "clock")
      PinClock(d, v);
    else
      throw ScriptError("unknown device fact \"" + key + "\"");
  }
}

// The state that lasts from step to step. Start or Adopt must give it a world before the first
// Execute, and the options and boot it refers to must outlive it.
class Run {
 public:
  Run(const ScenarioOptions& o, Boot::Boot& boot, std::ostream& out_) : options(o), boot(boot), out(&out_) {}

  // Where the next steps print (a live game's steps come in one call after another).
  void PrintTo(std::ostream& next) { out = &next; }

  // Only frames, seconds, until and bot reach StepFrame. The input steps just leave their events,
  // so a script needs one of those four afterwards to see a click's effect.
  void Execute(const ScriptStep& step) {
    ++stepsRun;
    // The scene is loaded by the first step that needs it, which lets earlier steps prepare the
    // state it starts in.
    if (step.NeedsScene()) EnsureScene();
    const json& j = step.json;
    // On a const json, operator[] does not check for a missing key, so ParseStep must have
    // delivered the keys that the branches read.
    const json& v = j[step.kind];
    if (step.kind == "frames") {
      for (int frame = v.get<int>(); frame > 0; --frame) StepFrame();
    } else if (step.kind == "seconds") {
      // The small slack in the loop below absorbs rounding: ten frames of 0.1 s add up to
      // 0.9999999999999999, and without it a one-second step would run an eleventh frame. A
      // duration between frames rounds up, so 0.25 s takes three.
      const double until = world->Clock().unscaledTime + v.get<double>();
      while (world->Clock().unscaledTime + 1e-9 < until) StepFrame();
    } else if (step.kind == "until") {
      RunUntil(v, j["timeout"].get<double>());
    } else if (step.kind == "pointer") {
      const Engine::Vector2 p{j["x"].get<float>(), j["y"].get<float>()};
      if (v == "down") ScriptedInput().PointerDown(p);
      if (v == "move") ScriptedInput().PointerMove(p);
      if (v == "up") ScriptedInput().PointerUp(p);
    } else if (step.kind == "key") {
      ScriptedInput().KeyDown(v.get<std::string>());
    } else if (step.kind == "click") {
      // A finger's tap: whatever lies on top of the button takes it instead.
      TapThrough(*world, ScriptedInput(), Target(step.kind, v.get<std::string>()), step.kind);
    } else if (step.kind == "press") {
      // The button's own click, in the next frame, for setting up a state whatever covers it.
      Engine::UIEvents::Current().QueueClick(Target(step.kind, v.get<std::string>()));
    } else if (step.kind == "dialog") {
      TapThrough(*world, ScriptedInput(), DialogAnswerButton(*world, v.get<std::string>()), step.kind);
    } else if (step.kind == "type") {
      TypeInto(*world, v["path"].get<std::string>(), v["text"].get<std::string>());
    } else if (step.kind == "reachable") {
      Engine::Device::Facts().internetReachability = v.get<bool>()
                                                         ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                         : Engine::NetworkReachability::NotReachable;
    } else if (step.kind == "settings") {
      ApplySettings(v);
    } else if (step.kind == "setprefs") {
      SetPrefs(v);
    } else if (step.kind == "device") {
      SetDevice(v);
    } else if (step.kind == "message") {
      // As the native side sends it: delivered at the start of the next frame.
      Engine::NativeBridge::SendMessage(v["object"].get<std::string>(), v["method"].get<std::string>(),
                                        v["text"].get<std::string>());
    } else if (step.kind == "call") {
      CallOperation(*world, v);
    } else if (step.kind == "set") {
      SetField(*world, v);
    } else if (step.kind == "session") {
      // The counter was raised on entry, so the first step sees 1. Blank and comment lines never
      // get here and do not count, but steps from earlier LiveSteps calls do.
      if (stepsRun > 1) throw ScriptError("a session step must be the script's first");
      // Only the clock is taken here; seed, frame step and scene had to be applied before the
      // boot, in the RunScenario overload without a boot.
      clock.emplace(ParseSessionStart(v).clockMs);
      // Followed at once, so the clock is already set for steps that come before the next frame.
      clock->Follow(world->Clock().unscaledTime);
    } else if (step.kind == "reward") {
      AnswerNextReward(v.get<std::string>());
    } else if (step.kind == "dump") {
      if (v == "prefs") *out << Out{{"prefs", DumpPrefs()}}.dump() << '\n';
      if (v == "scene") *out << Out{{"scene", DumpScene(*world)}}.dump() << '\n';
      if (v == "audio") *out << Out{{"audio", DumpAudio()}}.dump() << '\n';
      if (v == "object") *out << Out{{"object", DumpObject(*world, j["path"].get<std::string>())}}.dump() << '\n';
      if (v == "dialogs") *out << Out{{"dialogs", DumpDialogs(*world)}}.dump() << '\n';
      if (v == "alerts") *out << Out{{"alerts", DumpAlerts(*world)}}.dump() << '\n';
    } else if (step.kind == "bot") {
      PlayBot(v);
    }
  }

  // Loads the scene even if no step needed it, so an empty script still starts and quits the
  // scene. LiveSteps does not call this, as its world goes on.
  void Finish() {
    EnsureScene();
    world->Quit();
  }

  void Start() {
    owned = boot.StartWorld();
    world = owned.get();
  }

  Engine::World& TheWorld() { return *world; }

  // Steps a world that is already running, in the scene it shows.
  void Adopt(Engine::World& running) {
    world = &running;
    // Keeps EnsureScene from loading a scene over the one being played.
    sceneLoaded = true;
  }

 private:
  // One frame, paced by the backends (a headless frame waits for transfers in flight).
  void StepFrame(BotPlayer* player = nullptr) {
    // The order matters: the bot decides after the backends have begun the frame and before the
    // world steps, so its choice belongs to this frame. The session clock follows last, once the
    // step has moved the game time.
    boot.Backends().BeginFrame(*world);
    if (player) player->Decide(*out);
    world->Step();
    if (clock) clock->Follow(world->Clock().unscaledTime);
  }

  // The bot plays a number of frames, or until that many more levels have ended.
  void PlayBot(const json& v) {
    if (!options.bot) throw ScriptError("bot: this run has no bot to play with");
    // Made once and kept, so a later bot step goes on with the same player and its count of ended
    // levels.
    if (!bot) bot = options.bot(boot, *world);
    if (v.contains("frames")) {
      for (int frame = v["frames"].get<int>(); frame > 0; --frame) StepFrame(bot.get());
      return;
    }
    // The count is relative: with 3 levels already ended, a step asking for 2 waits for the fifth.
    const int target = bot->LevelsEnded() + v["levels"].get<int>();
    // Without a timeout, 3 levels get 3 * 600 = 1800 game seconds.
    const double timeout = v.value("timeout", kBotLevelSeconds * v["levels"].get<double>());
    const double end = world->Clock().unscaledTime + timeout;
    while (bot->LevelsEnded() < target) {
      // Checked after the loop's own condition, so a level that ends in the very last frame still
      // counts.
      if (world->Clock().unscaledTime + 1e-9 >= end)
        throw StepFailed("bot: " + std::to_string(target - bot->LevelsEnded()) + " of " + v["levels"].dump() +
                         " levels had not ended after " + json(timeout).dump() + " s");
      StepFrame(bot.get());
    }
  }

  // A path that finds nothing is a ScriptError, so the script stops with status 2 rather than 1.
  Engine::GameObject& Target(const std::string& kind, const std::string& path) {
    Engine::GameObject* target = world->FindByPath(path);
    if (!target) throw ScriptError(kind + ": no object at \"" + path + "\"");
    return *target;
  }

  Engine::ScriptedInputBackend& ScriptedInput() {
    Engine::ScriptedInputBackend* scripted = world->Input().Scripted();
    if (!scripted) throw ScriptError("pointer and key steps need scripted input");
    return *scripted;
  }

  // Frames until the field matches, at most timeout seconds of frame time.
  void RunUntil(const json& until, double timeout) {
    const std::string path = until["path"].get<std::string>();
    const std::string field = until["field"].get<std::string>();
    const json& expected = until["equals"];
    const double end = world->Clock().unscaledTime + timeout;
    // Read before any frame, so a field that already matches costs none. With a timeout of 1 s and
    // frames of 0.5 s it is compared at 0, 0.5 and 1 s, and only then does the step fail.
    json actual = ReadField(*world, path, field);
    while (!FieldMatches(actual, expected)) {
      if (world->Clock().unscaledTime + 1e-9 >= end)
        throw StepFailed("until: " + path + " " + field + " did not become " + expected.dump() + " within " +
                         json(timeout).dump() + " s (it is " + actual.dump() + ")");
      StepFrame();
      actual = ReadField(*world, path, field);
    }
  }

  // A scene name wins over the build index; RunScenario has made sure that just one of them is
  // given.
  void EnsureScene() {
    if (sceneLoaded) return;
    sceneLoaded = true;
    if (!options.scene.empty())
      world->LoadSceneNow(options.scene);
    else
      world->LoadSceneNow(Engine::BuildList::NameOf(options.buildIndex));
  }

  const ScenarioOptions& options;
  Boot::Boot& boot;
  std::ostream* out;
  // Stays empty for an adopted world, which belongs to the caller.
  std::unique_ptr<Engine::World> owned;
  // The pointer the steps use in either case, null until Start or Adopt.
  Engine::World* world = nullptr;
  bool sceneLoaded = false;
  int stepsRun = 0;
  // A recorded session's clock, which runs with the frames.
  std::optional<SessionClock> clock;
  // The bot of the bot steps, made by the first one.
  std::unique_ptr<BotPlayer> bot;
};

// A carriage return counts as blank, so empty lines of a file with Windows line endings are
// skipped too.
bool IsSkipped(const std::string& line) {
  const size_t first = line.find_first_not_of(" \t\r");
  return first == std::string::npos || line[first] == '#';
}

// Named apart from LiveSteps::Run, which holds one.
using ScriptRun = Run;

// Runs the script's lines in order; 0 at its end, 2 for a malformed line, 1 for a failed step.
int RunLines(Run& run, std::istream& script, std::ostream& out, std::ostream& err) {
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    // Skipped lines are counted as well, so the number in a message is the line's place in the
    // file.
    ++number;
    if (IsSkipped(line)) continue;
    try {
      run.Execute(ParseStep(line, number));
    } catch (const ScriptError& e) {
      // Flushed first, so that the output of earlier steps comes before the error when both
      // streams end up in one place.
      out.flush();
      err << "eater: script line " << number << ": " << e.what() << "\n";
      return 2;
    } catch (const StepFailed& e) {
      out.flush();
      err << "eater: script line " << number << ": " << e.what() << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace

struct LiveSteps::State {
  // Must stay declared before run, which keeps a reference to it: members are built in this order.
  // For the same reason a State must not be moved or copied.
  ScenarioOptions options;
  ScriptRun run;
  Engine::World& world;
  State(Boot::Boot& boot, Engine::World& w, ScenarioOptions o, std::ostream& out)
      : options(std::move(o)), run(options, boot, out), world(w) {
    run.Adopt(world);
  }
};

LiveSteps::LiveSteps(Boot::Boot& boot, Engine::World& world, ScenarioOptions options)
    : state(std::make_unique<State>(boot, world, std::move(options), std::cout)) {}

// Defined here because the unique_ptr can only delete State where the type is complete.
LiveSteps::~LiveSteps() = default;

int LiveSteps::Run(std::istream& script, std::ostream& out, std::ostream& err) {
  JsonLogPrinter printer(out);
  state->run.PrintTo(out);
  // The steps' frames are the runner's: fixed, so a played level repeats.
  state->world.SetFrameDelta(state->options.boot.dt);
  // Stands unless RunLines returns, so an exception it does not handle gives 1.
  int status = 1;
  try {
    status = RunLines(state->run, script, out, err);
  } catch (const std::exception& e) {
    out.flush();
    err << "eater: the steps failed: " << e.what() << "\n";
  }
  out.flush();
  // Nothing prints into a stream of a call that has returned.
  state->run.PrintTo(std::cout);
  return status;
}

// The LiveSteps is a temporary, so its clock and step count end with the call.
int RunSteps(Boot::Boot& boot, Engine::World& world, std::istream& script, std::ostream& out, std::ostream& err) {
  return LiveSteps(boot, world).Run(script, out, err);
}

int RunScenario(const ScenarioOptions& options, Boot::Boot& boot, std::ostream& out, std::ostream& err) {
  // Two flags are compared: "no name" and "no index". They are equal both when neither is given
  // and when both are, and either case is refused.
  if (options.scene.empty() == (options.buildIndex < 0)) {
    err << "eater: give exactly one of --scene NAME or --build-index N\n";
    return 2;
  }
  // Written as a negation so that NaN is refused along with zero and negative values.
  if (!(boot.Settings().dt > 0)) {
    err << "eater: --dt must be a positive number of seconds\n";
    return 2;
  }
  // A name is accepted if it is in the build list or if a scene asset can be found for it.
  if (!options.scene.empty() && Engine::BuildList::IndexOf(options.scene) < 0 &&
      !Engine::Resources::Find("Scenes/" + options.scene, {".scene"})) {
    err << "eater: no scene named \"" << options.scene << "\"\n";
    return 2;
  }
  if (options.buildIndex >= 0 && Engine::BuildList::NameOf(options.buildIndex).empty()) {
    err << "eater: no scene at build index " << options.buildIndex << "\n";
    return 2;
  }
  std::ifstream script;
  if (options.script) {
    script.open(*options.script);
    if (!script) {
      err << "eater: cannot read the script " << options.script->string() << "\n";
      return 2;
    }
  }

  // Declared before run and so destroyed after it, which lets log lines from the world's teardown
  // still be printed as JSON.
  JsonLogPrinter printer(out);
  Run run(options, boot, out);
  try {
    run.Start();
    if (!options.script) {
      // A run without a script takes the same path as a scripted one, as a single frames step; no
      // real line has the number 0.
      run.Execute(ParseStep("{\"frames\": " + std::to_string(options.frames) + "}", 0));
    } else if (const int status = RunLines(run, script, out, err); status != 0) {
      // Returns without Finish, so after a failed step the world is destroyed without a Quit.
      return status;
    }
    run.Finish();
  } catch (const std::exception& e) {
    out.flush();
    err << "eater: the run failed: " << e.what() << "\n";
    return 1;
  }
  out.flush();
  return 0;
}

int RunScenario(const ScenarioOptions& given, std::ostream& out, std::ostream& err) {
  // A recorded session names its own start: seed, frame step and scene, which the boot needs.
  ScenarioOptions options = given;
  try {
    // The script's start is read before the boot, because these settings cannot wait for the step
    // itself to run. Without a session the options stay as given.
    if (given.script)
      if (const auto session = ReadSessionStart(*given.script)) ApplySessionStart(*session, options);
  } catch (const ScriptError& e) {
    err << "eater: the script's session step: " << e.what() << "\n";
    return 2;
  }
  std::unique_ptr<Boot::Boot> boot;
  try {
    // A failure to boot returns 2, like bad options, while an exception once the run has begun
    // returns 1.
    boot = std::make_unique<Boot::Boot>(options.boot, std::make_unique<Boot::HeadlessBackends>());
  } catch (const std::exception& e) {
    err << "eater: " << e.what() << "\n";
    return 2;
  }
  return RunScenario(options, *boot, out, err);
}

}  // namespace Scenario
