/*
 * Hands the queued events over in order and empties the queue, so none is delivered twice.
 */
#include "engine/input/scripted_input_backend.h"

#include <iterator>

namespace Engine {

void ScriptedInputBackend::Poll(std::vector<InputEvent>& events) {
  events.insert(events.end(), std::make_move_iterator(queued.begin()), std::make_move_iterator(queued.end()));
  queued.clear();
}

}  // namespace Engine
