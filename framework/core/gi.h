#pragma once

namespace Engine {
class Camera;
}

namespace ZembraFramework {

class AssetsManager;
class CoroutineManager;
class HttpManager;
class TimerManager;
class SceneManager;
class DialogManager;
class AlertManager;
class LanguageManager;
class IStageObjectPoolManager;
class ISpriteManager;
class ConfigReader;
class AudioManager;

// The framework's service locator. Its first use runs the framework start-up,
// which creates every service in a fixed order; each property then reads the
// service's own static instance. Defined with the framework's composition
// (framework/framework_composition.cpp), above every service folder.
class GI {
 public:
  GI() = delete;

  // Runs the start-up if it has not run yet, then creates the "AudioManager" object.
  static void Init();
  // Runs the start-up once; every property calls it first.
  static void EnsureStarted();
  static bool Started();

  static ::ZembraFramework::SceneManager& SceneManager();
  // The framework UI camera; the first read creates the camera manager.
  static Engine::Camera* Camera();
  static DialogManager& DialogMgr();
  static AlertManager& Alert();
  static AlertManager& AlertMgr();
  static LanguageManager& Language();
  static IStageObjectPoolManager& PoolMgr();
  static ISpriteManager& Sprite();
  static ::ZembraFramework::ConfigReader& Config();
  // The registered audio manager (created by Init), or null before it exists.
  static AudioManager* Audio();
  static AudioManager* AudioMgr();
  static CoroutineManager& GCoroutine();
  static TimerManager& Timer();
  static HttpManager& Http();
  static AssetsManager& Assets();
};

}  // namespace ZembraFramework
