#pragma once

namespace ZembraFramework {

class AssetsManager;
class CoroutineManager;
class HttpManager;
class TimerManager;

// The framework's service locator. Its first use runs the framework start-up,
// which creates every service in a fixed order; each property then reads the
// service's own static instance.
class GI {
 public:
  GI() = delete;

  // Runs the start-up if it has not run yet, then creates the "AudioManager" object.
  static void Init();
  // Runs the start-up once; every property calls it first.
  static void EnsureStarted();
  static bool Started();

  static CoroutineManager& GCoroutine();
  static TimerManager& Timer();
  static HttpManager& Http();
  static AssetsManager& Assets();
};

}  // namespace ZembraFramework
