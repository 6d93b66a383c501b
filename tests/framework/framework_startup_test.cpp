/*
 * Starts the framework, directly through GI or by adding a GameLoader, and reads the log to see
 * that the start-up ran once. The fixture adds nothing to TestWorld, which supplies the log and
 * the world that the cases step, pause and quit. The loader case also follows those world signals
 * out through FrameworkEvent, where lambdas write them into one list so that their order can be
 * compared.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/core/framework_config.h"
#include "framework/core/framework_event.h"
#include "framework/core/game_loader.h"
#include "framework/core/gi.h"
#include "tests/support/test_world.h"

namespace ZembraFramework {
namespace {

class FrameworkStartup : public Testing::TestWorld {};

TEST_F(FrameworkStartup, RunsOnceAndLogsItsFirstAndLastLines) {
  GI::EnsureStarted();
  // The second call must add no lines, so the closing line is counted once below.
  GI::EnsureStarted();
  const auto texts = log.Texts();
  // Stops the case on a short log, as front() and back() need a line to read.
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts.front(), "ZBFM.ZBFramework Init Start Version: 1.0.7");
  EXPECT_EQ(texts.back(), "ZBFM.ZBFramework Init Completed");
  EXPECT_EQ(log.Count("ZBFM.ZBFramework Init Completed"), 1u);
  EXPECT_EQ(world->Find("FMCamera"), nullptr) << "no UI camera unless UseFMCamera";
}

TEST_F(FrameworkStartup, GameLoaderStartsTheFrameworkSurvivesLoadsAndRelaysTheFrame) {
  std::vector<std::string> seen;
  // Held by the test: the hooks outlive it, and "seen" does not.
  const Engine::Subscription hooks[] = {
      FrameworkEvent::MonoUpdate.Connect([&] { seen.push_back("update"); }),
      FrameworkEvent::MonoLateUpdate.Connect([&] { seen.push_back("late"); }),
      FrameworkEvent::MonoApplicationPause.Connect([&](bool p) { seen.push_back(p ? "pause" : "resume"); }),
      FrameworkEvent::MonoApplicationQuit.Connect([&] { seen.push_back("quit"); })};
  Engine::GameObject* holder = world->CreateObject("GameLoader");
  auto* loader = holder->AddComponent<GameLoader>();
  EXPECT_TRUE(loader->_isInit);
  EXPECT_TRUE(GI::Started());
  EXPECT_TRUE(holder->GetScene()->IsPersistent());
  // One frame gives one update followed by one late update.
  Step();
  world->SetPaused(true);
  world->SetPaused(false);
  world->Quit();
  EXPECT_EQ(seen, (std::vector<std::string>{"update", "late", "pause", "resume", "quit"}));
}

TEST_F(FrameworkStartup, ASecondGameLoaderDoesNotRunTheStartUpAgain) {
  world->CreateObject("GameLoader")->AddComponent<GameLoader>();
  world->CreateObject("GameLoader")->AddComponent<GameLoader>();
  EXPECT_EQ(log.Count("ZBFM.ZBFramework Init Start Version: 1.0.7"), 1u);
}

}  // namespace
}  // namespace ZembraFramework
