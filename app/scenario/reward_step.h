#pragma once
#include <string>

namespace Scenario {

// {"reward": "grant"|"decline"|"none"}: how the native stand-in answers the next
// rewarded video; later ones get its usual answer again. Throws ScriptError when
// the run has no stand-in (the editor platform asks with its own dialog).
void AnswerNextReward(const std::string& answer);

}  // namespace Scenario
