#pragma once
#include <iosfwd>
#include <memory>
#include <string>

#include "app/scenario/scenario_options.h"

namespace Boot {
class Boot;
}

namespace Engine {
class World;
}

namespace Scenario {

// Runs one scene headless from a script of JSON lines and prints what happens
// as JSON lines: log lines, and the state the script asks to dump.
// Returns 0 when the script ran to its end, 2 for a malformed line or bad options.
//
// Script steps, one per line (blank lines and lines starting with '#' are skipped):
//   {"frames": N}  {"seconds": S}
//   {"until": {"path": PATH, "field": "Type.field"|"active", "equals": VALUE}, "timeout": S}
//     runs frames until the field has the value; exit status 1 when it has not after S seconds
//   {"pointer": "down"|"move"|"up", "x": X, "y": Y}   {"key": "T"}
//   {"click": "PATH"} (a tap through the pointer: exit status 1 naming what took it when something covers PATH)
//   {"press": "PATH"} (the button's click called directly, whatever covers it)
//   {"dialog": "OK"|"Cancel"} (a tap on that button of the top-most open dialog)
//   {"type": {"path": PATH, "text": TEXT}} (into a text input)
//   {"reachable": BOOL}   {"setprefs": {KEY: VALUE}}   {"device": {FACT: VALUE}}
//   {"settings": {"Class.Setting": VALUE}} (build settings, before the scene starts)
//   {"message": {"object": NAME, "method": METHOD, "text": TEXT}}
//   {"call": {"path": PATH, "op": "Op"|"Type.Op", "args": [...]}} (a declared operation, at once)
//   {"set": {"path": PATH, "field": "Type.field"|"active", "value": V}} (through the field's codec)
//   {"reward": "grant"|"decline"|"none"} (how the native stand-in answers the next rewarded video)
//   {"session": {"seed": N, "dt": S, "scene": NAME, "clock": MS, "sdk": P, "backend": "local"|"none"}}
//     (a recorded session's start, first line only: the run takes its seed, step, scene, platform and
//     backend, and the wall clock runs on with the frames)
//   {"dump": "prefs"|"scene"|"audio"|"dialogs"|"alerts"}   {"dump": "object", "path": PATH}
//   {"bot": {"frames": N}}   {"bot": {"levels": N, "timeout": S}}
//     (the playthrough bot plays N frames, or until N more levels have ended, printing a line for each;
//     exit status 1 when they have not after S seconds, 600 a level unless given; the run needs
//     ScenarioOptions::bot)
// A scene dump includes the quality settings and the target frame rate; an audio
// dump lists the clips played so far, in order; an object dump has rotations,
// the material and the animator's triggers where the object has them.
int RunScenario(const ScenarioOptions& options, Boot::Boot& boot, std::ostream& out, std::ostream& err);
// The same, booted headless from options.boot (as tests and benchmarks run it);
// exit status 2 when the boot settings are refused.
int RunScenario(const ScenarioOptions& options, std::ostream& out, std::ostream& err);

// Runs script steps, call after call, on a world the boot already started and
// that is playing (the browser build's game, through its page's JS entry), in
// the scene it shows, with the frames the steps ask for. What one call's steps
// leave (the bot in the middle of a level) the next call goes on with. Each
// call prints and returns as RunScenario; the world goes on.
class LiveSteps {
 public:
  LiveSteps(Boot::Boot& boot, Engine::World& world, ScenarioOptions options = {});
  ~LiveSteps();
  LiveSteps(const LiveSteps&) = delete;
  LiveSteps& operator=(const LiveSteps&) = delete;

  int Run(std::istream& script, std::ostream& out, std::ostream& err);

 private:
  struct State;
  std::unique_ptr<State> state;
};

// One call of LiveSteps, without a bot.
int RunSteps(Boot::Boot& boot, Engine::World& world, std::istream& script, std::ostream& out, std::ostream& err);

}  // namespace Scenario
