/*
 * Creates one orthographic camera object when the manager is constructed, limits it to a single
 * layer, keeps it across scene changes and stores its pointer in the manager.
 */
#include "framework/core/camera_manager.h"

#include "engine/core/world.h"
#include "framework/core/framework_config.h"
#include "framework/utility/debug.h"

namespace ZembraFramework {

// The UI layer: framework canvases and the UI camera live there.
constexpr int kUILayer = 5;

CameraManager& CameraManager::Instance() { return Engine::ServiceLocator::Current().Get<CameraManager>(); }

CameraManager::CameraManager() {
  Utility::Debug::LogFM("CameraManager init");
  CreateCamera();
}

void CameraManager::CreateCamera() {
  Engine::World& world = Engine::World::Current();
  Engine::GameObject* object = world.CreateObject("FMCamera");
  auto* cam = object->AddComponent<Engine::Camera>();
  cam->clearFlags = Engine::CameraClearFlags::Depth;
  // 1 << 5 is 32: only the bit of kUILayer is set, so objects on other layers are left out.
  cam->cullingMask = 1 << kUILayer;
  cam->orthographic = true;
  // Half the reference height at 100 pixels per unit: a height of 1080 would give 5.4.
  cam->orthographicSize = FrameworkConfig::ReferenceResolution.y / 100.0f * 0.5f;
  cam->farClipPlane = 300;
  object->GetTransform().SetPosition({0, 1, -10});
  cam->depth = static_cast<float>(FrameworkConfig::FMCameraDepth);
  world.KeepAcrossScenes(object);
  camera = cam;
}

}  // namespace ZembraFramework
