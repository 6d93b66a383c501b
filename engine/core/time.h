#pragma once

namespace Engine {

// The frame clock. Game code reads time only from here, never from a wall clock.
struct FrameClock {
  float deltaTime = 0;  // scaled
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  double time = 0;  // scaled seconds since start
  double unscaledTime = 0;
  float fixedDeltaTime = 0.02f;
  double fixedTime = 0;
  double fixedAccumulator = 0;
  int frameCount = 0;
  int targetFrameRate = -1;
  bool inFixedStep = false;
};

// Read access to the current world's clock, for components and routines.
class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static float TimeSinceStart();
  static double TimeAsDouble();
  static double UnscaledTimeAsDouble();
  static float FixedDeltaTime();
  static int FrameCount();
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace Engine
