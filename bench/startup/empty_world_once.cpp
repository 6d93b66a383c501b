// The floor of a start-up: a program linked with the game's libraries that
// creates an empty world on a data folder, steps it once and exits.
#include <iostream>

#include "engine/core/world.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: empty_world_once DATA_DIR\n";
    return 2;
  }
  Engine::World world({argv[1]});
  world.Step();
  return 0;
}
