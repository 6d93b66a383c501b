/*
 * Moves what the event pump queued onto the end of the caller's list, then empties the shared
 * queue so that each event is delivered once.
 */
#include "engine/window/sdl_input_backend.h"

#include <iterator>

namespace Engine {

void SdlInputBackend::Poll(std::vector<InputEvent>& events) {
  events.insert(events.end(), std::make_move_iterator(queue->events.begin()),
                std::make_move_iterator(queue->events.end()));
  queue->events.clear();
}

}  // namespace Engine
