#pragma once

// Registers the game's component types and those of every layer below it: the
// app calls it once at start, before any scene loads.
void RegisterGameComponents();
