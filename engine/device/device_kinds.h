#pragma once
#include <string_view>

namespace Engine {

// The player or editor a build runs as; the numbers are the codes the platform
// bridges exchange, so they are fixed.
enum class RuntimePlatform {
  OSXEditor = 0,
  OSXPlayer = 1,
  WindowsPlayer = 2,
  WindowsEditor = 7,
  IPhonePlayer = 8,
  Android = 11,
  LinuxPlayer = 13,
  LinuxEditor = 16,
  WebGLPlayer = 17,
};

enum class OperatingSystemFamily { Other, MacOSX, Windows, Linux };

// The graphics API in use; `Null` when no window backend is attached.
enum class GraphicsDeviceType { Null, OpenGLCore, OpenGLES3, Vulkan, Metal, Direct3D11, Direct3D12 };

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Member names, as reports and the scenario runner print them.
std::string_view RuntimePlatformName(RuntimePlatform platform);
std::string_view OperatingSystemFamilyName(OperatingSystemFamily family);
std::string_view GraphicsDeviceTypeName(GraphicsDeviceType type);
std::string_view NetworkReachabilityName(NetworkReachability reachability);

}  // namespace Engine
