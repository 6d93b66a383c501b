#pragma once
#include <string>

namespace ZembraFramework {

// A 2D size setting; stands in until the engine has its own vector type.
struct Vector2Setting {
  float x;
  float y;
};

// How a canvas is drawn; declared here until the engine's UI owns it.
enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The framework's static settings. A build may assign them before the framework
// starts; nothing in the system assigns them itself.
class FrameworkConfig {
 public:
  FrameworkConfig() = delete;

  static inline std::string Version = "1.0.7";
  // Default per-attempt request time-out, in seconds.
  static inline int HttpTimeout = 5;
  // Backend and document hosts; real hosts are supplied by the build.
  static inline std::string BaseUrl = "https://api.zembra.invalid/";
  static inline std::string DataUrl = "https://data.zembra.invalid/";
  // x greater than y selects landscape layouts, otherwise portrait.
  static inline Vector2Setting ReferenceResolution{1920.f, 1080.f};
  static inline int DialogSortingOrder = 99;
  static inline int DialogPlaneDistance = 100;
  static inline int AlertSortingOrder = 999;
  static inline int AlertPlaneDistance = 100;
  static inline int FMCameraDepth = 10;
  static inline std::string FMLoadingPanelPath = "Prefabs/CW_LoadingPanel";
  // Empty means the default alert asset for the current orientation.
  static inline std::string FMAlertOKPath;
  static inline std::string GameLanguageImagePath = "Textures/Language/";
  static inline std::string GameLanguageTextPath = "Language/";
  // true: framework canvases render through the framework UI camera; false: the scene's main camera.
  static inline bool UseFMCamera = false;
  static inline CanvasRenderMode RenderMode = CanvasRenderMode::ScreenSpaceOverlay;
  // Default key for unscrambling shipped configuration tables; only its low 8 bits are used.
  static inline int ConfigKey = 0x5A;
};

}  // namespace ZembraFramework
