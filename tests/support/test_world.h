#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/resources.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "tests/support/temp_dir.h"

namespace Testing {

// A fresh engine per test: a temporary data folder, a fixed 1/60 s frame,
// captured log lines, and a temporary assets folder laid over the shipped one.
class TestWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Resources::AddRoot(assets.Path());
    world = std::make_unique<Engine::World>(Engine::WorldSettings{data.Path(), 1.0f / 60.0f});
  }
  void TearDown() override {
    world.reset();
    Engine::Resources::RemoveRoot(assets.Path());
  }
  // Destroys and recreates the world on the same data folder (an app restart).
  void Restart() {
    world.reset();
    world = std::make_unique<Engine::World>(Engine::WorldSettings{data.Path(), 1.0f / 60.0f});
  }
  void Step(int frames = 1) { world->Step(frames); }

  TempDir data;
  TempDir assets;
  Engine::LogCapture log;
  std::unique_ptr<Engine::World> world;
};

}  // namespace Testing
