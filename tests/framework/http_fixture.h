#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/framework_config.h"
#include "framework/core/gi.h"
#include "framework/net/http_manager.h"
#include "tests/framework/kept_framework_settings.h"
#include "tests/support/loopback_server.h"
#include "tests/support/step_until.h"
#include "tests/support/test_world.h"

namespace ZembraFramework {

// A started framework talking to a loopback server that is also its base URL.
class HttpFixture : public Testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    FrameworkConfig::BaseUrl = server.Url("/");
    GI::Init();
  }
  void TearDown() override {
    // The client outlives the test: a reply limit one test sets must not reach the next.
    GI::Http().MaxResponseBytes = Engine::WebRequestState::kDefaultMaxResponseBytes;
    TestWorld::TearDown();
  }
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
    return Testing::StepUntil(*world, done, maxFrames);
  }
  std::vector<std::string> LinesStartingWith(std::string_view prefix) const {
    std::vector<std::string> found;
    for (const auto& text : log.Texts())
      if (text.rfind(prefix, 0) == 0) found.push_back(text);
    return found;
  }

  KeptFrameworkSettings settings;
  Testing::LoopbackServer server;
};

}  // namespace ZembraFramework
