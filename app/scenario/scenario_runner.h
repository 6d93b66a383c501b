#pragma once
#include <iosfwd>
#include <string>

#include "app/scenario/scenario_options.h"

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
//   {"pointer": "down"|"move"|"up", "x": X, "y": Y}   {"key": "T"}   {"click": "PATH"}
//   {"dialog": "OK"|"Cancel"} (that button of the top-most open dialog)
//   {"type": {"path": PATH, "text": TEXT}} (into a text input)
//   {"reachable": BOOL}   {"setprefs": {KEY: VALUE}}   {"device": {FACT: VALUE}}
//   {"settings": {"Class.Setting": VALUE}} (build settings, before the scene starts)
//   {"message": {"object": NAME, "method": METHOD, "text": TEXT}}
//   {"dump": "prefs"|"scene"|"audio"|"dialogs"}   {"dump": "object", "path": PATH}
// A scene dump includes the quality settings in force; an audio dump lists the
// clips played so far, in order.
int RunScenario(const ScenarioOptions& options, std::ostream& out, std::ostream& err);

// Runs script steps on a world that is already playing (the browser build's
// game, through its page's JS entry), in the scene it shows, with the frames
// the steps ask for. Prints and returns as RunScenario; the world goes on.
int RunSteps(Engine::World& world, std::istream& script, std::ostream& out, std::ostream& err);

}  // namespace Scenario
