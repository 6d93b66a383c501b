/*
 * Checks the level timer in two ways: on a bare world, where a test sets the remaining time and
 * asks for the display by hand, and in a loaded level, where frames drive it. In a level the clock
 * stands still until StartGame, then counts down, turns red near the end and hands over to the
 * boss scene. The frame counts rest on 60 steps making one second at a time scale of 1.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/ui/text.h"
#include "game/player/player_controller.h"
#include "tests/game/game_level_test.h"

namespace {

using Testing::GameLevelTest;

class LevelTimer : public GameLevelTest {
 protected:
  std::string Shown() const { return timer->timerText->text; }
  Engine::Color Colour() const { return timer->timerText->color; }
  static constexpr Engine::Color kRed{1, 0, 0, 1};
  static constexpr Engine::Color kWhite{1, 1, 1, 1};
};

TEST(TimerText, MinutesAndSecondsTwoDigitsAtLeast) {
  struct Case {
    float remaining;
    const char* shown;
  };
  // Seconds are cut, not rounded: 59.99 shows 00:59 and 75.4 shows 01:15. Minutes may grow past
  // two digits, so 6000 / 60 gives 100:00.
  const Case cases[] = {{60, "01:00"}, {59.99f, "00:59"}, {75.4f, "01:15"},
                        {4, "00:04"},  {0, "00:00"},      {6000, "100:00"}};
  Testing::TempDir data;
  Engine::World world({data.Path()});
  Engine::GameObject* object = world.CreateObject("Timer");
  auto* label = world.CreateObject("Text")->AddComponent<Engine::Text>();
  auto* timer = object->AddComponent<Timer>();
  timer->timerText = label;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    timer->timeRemaining = c.remaining;
    timer->DisplayTime();
    EXPECT_EQ(label->text, c.shown);
  }
}

// The label is written only when the shown second changes: a label someone else
// wrote over, or a label swapped in, still shows the time at the next display.
TEST(TimerText, ALabelWrittenOverOrSwappedInShowsTheTimeAgain) {
  Testing::TempDir data;
  Engine::World world({data.Path()});
  auto* first = world.CreateObject("Text")->AddComponent<Engine::Text>();
  auto* second = world.CreateObject("Text")->AddComponent<Engine::Text>();
  auto* timer = world.CreateObject("Timer")->AddComponent<Timer>();
  timer->timerText = first;
  timer->timeRemaining = 42.5f;
  timer->DisplayTime();
  ASSERT_EQ(first->text, "00:42");
  // 42.5 is still second 42, so a check on the second alone would skip the write and leave this
  // text standing.
  first->text = "paused";
  timer->DisplayTime();
  EXPECT_EQ(first->text, "00:42");
  timer->timerText = second;
  timer->DisplayTime();
  EXPECT_EQ(second->text, "00:42");
  timer->timeRemaining = 41.9f;
  timer->DisplayTime();
  EXPECT_EQ(second->text, "00:41");
}

TEST_F(LevelTimer, ShowsTheLimitUntilStartThenCountsDown) {
  LoadLevel(0);
  EXPECT_EQ(timer->maxTimeInSeconds, 60);
  EXPECT_EQ(Shown(), "01:00");
  Step(30);
  EXPECT_EQ(Shown(), "01:00");
  manager->StartGame();
  EXPECT_TRUE(timer->timerIsRunning);
  // One frame takes the time just below 60, and the cut to whole seconds shows 59 at once.
  Step();
  EXPECT_EQ(Shown(), "00:59");
  EXPECT_EQ(Colour(), kWhite);
}

TEST_F(LevelTimer, AStoredTimeReplacesTheScenesLimit) {
  Engine::Preferences::SetFloat("Time", 80);
  LoadLevel(0);
  EXPECT_EQ(timer->maxTimeInSeconds, 80);
  EXPECT_EQ(Shown(), "01:20");
}

TEST_F(LevelTimer, TheLastFourSecondsAreRedWithOneCountdownSound) {
  LoadLevel(0);
  manager->StartGame();
  timer->timeRemaining = 5;
  Step(30);  // 4.5 s left
  EXPECT_EQ(Colour(), kWhite);
  EXPECT_EQ(PlayedCount("New/countdown"), 0);
  // 61 frames since the 5 was set leave about 5 - 61 / 60 = 3.98 s, just under the limit of four.
  Step(31);
  EXPECT_EQ(Colour(), kRed);
  Step(60);
  EXPECT_EQ(PlayedCount("New/countdown"), 1);
  // A new limit plays it again once it is reached.
  timer->SetTime(4);
  // No frame runs in between, so SetTime itself plays the sound when the new limit is already that
  // low.
  EXPECT_EQ(PlayedCount("New/countdown"), 2);
}

TEST_F(LevelTimer, TimeUpStopsTheEaterShowsThePanelAndLoadsTheBossAfterTwoSeconds) {
  LoadLevel(0);
  manager->StartGame();
  // Less than one frame of 1 / 60 s, so the step overshoots and the time must be held at 0, not go
  // negative.
  timer->timeRemaining = 0.01f;
  Step();
  EXPECT_EQ(Shown(), "00:00");
  EXPECT_FALSE(timer->timerIsRunning);
  EXPECT_EQ(timer->timeRemaining, 0);
  EXPECT_FALSE(world->FindFirst<PlayerController>()->IsEnabled());
  Engine::GameObject* panel = timer->timeUpPanel.Get();
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_EQ(PlayedCount("Audio/TimeUp"), 1);
  Step(30);
  EXPECT_NEAR(panel->GetTransform().LocalScale().x, 1, 1e-4);
  // The settings panel's freeze holds the pending load too.
  Engine::Time::SetTimeScale(0);
  Step(300);
  EXPECT_EQ(world->ActiveScene().name, "Level1");
  Engine::Time::SetTimeScale(1);
  // 30 + 88 = 118 running frames since time ran out are short of two seconds; two more make 120.
  // The 300 frozen ones do not count.
  Step(88);
  EXPECT_EQ(world->ActiveScene().name, "Level1");
  Step(2);
  EXPECT_EQ(world->ActiveScene().name, "Boss");
}

TEST_F(LevelTimer, ATimeScaleOfZeroFreezesTheCountdown) {
  LoadLevel(0);
  manager->StartGame();
  Step(60);
  const float left = timer->timeRemaining;
  Engine::Time::SetTimeScale(0);
  Step(120);
  EXPECT_EQ(timer->timeRemaining, left);
}

TEST_F(LevelTimer, DeveloperKeysResumeWipeAndReload) {
  LoadLevel(0);
  Engine::Preferences::SetInt("MoneyAmount", 10);
  Engine::Time::SetTimeScale(0);
  world->Input().Scripted()->KeyDown("T");
  Step();
  EXPECT_EQ(Engine::Time::TimeScale(), 1);
  world->Input().Scripted()->KeyDown("P");
  Step();
  EXPECT_FALSE(Engine::Preferences::HasKey("MoneyAmount"));
  manager->StartGame();
  world->Input().Scripted()->KeyDown("R");
  Step();
  // The reload brings a new GameManager, so it is looked up again instead of using the fixture's
  // pointer.
  EXPECT_FALSE(world->FindFirst<GameManager>()->gameStarted);
}

}  // namespace
