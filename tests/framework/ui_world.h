#pragma once
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/screen.h"
#include "framework/core/gi.h"
#include "tests/framework/kept_framework_settings.h"
#include "tests/support/test_world.h"

namespace Testing {

// A test world with the framework started on a 1920×1080 screen, stepping 0.1 s frames.
class UiWorld : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Engine::Screen::SetSize(1920, 1080);
    world->SetFrameDelta(0.1f);
    ZembraFramework::GI::EnsureStarted();
  }
  // Steps until the scaled clock has advanced by at least this much.
  void Seconds(double seconds) {
    const double until = world->Clock().time + seconds - 1e-6;
    while (world->Clock().time < until) Step();
  }
  std::vector<std::string> PersistentRootNames() const {
    std::vector<std::string> names;
    for (const auto& root : world->PersistentScene().Roots())
      if (!root->IsDestroyed()) names.push_back(root->name);
    return names;
  }
  ZembraFramework::KeptFrameworkSettings settings;
};

}  // namespace Testing
