/*
 * Turns the device enums into the fixed text of their enumerators. The returned views refer to
 * string literals, so callers may keep them without copying. The switches have no default label,
 * which lets a compiler warn when an enumerator is added without its name; the return after a
 * switch serves values that match no enumerator.
 */
#include "engine/device/device_kinds.h"

namespace Engine {

std::string_view RuntimePlatformName(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::OSXEditor:
      return "OSXEditor";
    case RuntimePlatform::OSXPlayer:
      return "OSXPlayer";
    case RuntimePlatform::WindowsPlayer:
      return "WindowsPlayer";
    case RuntimePlatform::WindowsEditor:
      return "WindowsEditor";
    case RuntimePlatform::IPhonePlayer:
      return "IPhonePlayer";
    case RuntimePlatform::Android:
      return "Android";
    case RuntimePlatform::LinuxPlayer:
      return "LinuxPlayer";
    case RuntimePlatform::LinuxEditor:
      return "LinuxEditor";
    case RuntimePlatform::WebGLPlayer:
      return "WebGLPlayer";
  }
  // Reached by a number cast to the enum without an enumerator of its own: code 3, for example,
  // lies in a gap and reads as LinuxPlayer.
  return "LinuxPlayer";
}

std::string_view OperatingSystemFamilyName(OperatingSystemFamily family) {
  switch (family) {
    case OperatingSystemFamily::Other:
      return "Other";
    case OperatingSystemFamily::MacOSX:
      return "MacOSX";
    case OperatingSystemFamily::Windows:
      return "Windows";
    case OperatingSystemFamily::Linux:
      return "Linux";
  }
  // Unlike the platform fallback, this one makes no claim about a concrete system.
  return "Other";
}

std::string_view GraphicsDeviceTypeName(GraphicsDeviceType type) {
  switch (type) {
    case GraphicsDeviceType::Null:
      return "Null";
    case GraphicsDeviceType::OpenGLCore:
      return "OpenGLCore";
    case GraphicsDeviceType::OpenGLES3:
      return "OpenGLES3";
    case GraphicsDeviceType::Vulkan:
      return "Vulkan";
    case GraphicsDeviceType::Metal:
      return "Metal";
    case GraphicsDeviceType::Direct3D11:
      return "Direct3D11";
    case GraphicsDeviceType::Direct3D12:
      return "Direct3D12";
  }
  // An unknown API reads the same as having no graphics device.
  return "Null";
}

std::string_view NetworkReachabilityName(NetworkReachability reachability) {
  switch (reachability) {
    case NetworkReachability::NotReachable:
      return "NotReachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork:
      return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork:
      return "ReachableViaLocalAreaNetwork";
  }
  // An unknown value reads as offline, although DeviceFacts itself starts out with the local
  // network.
  return "NotReachable";
}

}  // namespace Engine
