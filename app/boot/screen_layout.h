#pragma once

namespace Boot {

// Turns the UI's reference resolution to the screen's shape: an upright screen
// plays as a portrait build does (its canvases and dialogs take the portrait
// layouts), a wide one as a landscape build. A build's own resolution keeps its
// size; only its orientation follows. Canvases and dialogs made afterwards lay
// out by it.
void FollowScreenShape(int width, int height);

}  // namespace Boot
