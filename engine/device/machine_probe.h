#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/device/device_kinds.h"

// Reads what this machine says about itself. Each probe is guarded: a missing
// or unreadable source gives none (or a fallback), never an error.
namespace Engine::MachineProbe {

int ProcessorCount();
std::string ProcessorType();
int SystemMemoryMB();
std::string HostName();
// The DMI product name, or none (containers and most virtual machines have none).
std::optional<std::string> ProductName();
// The systemd/D-Bus machine id, or none.
std::optional<std::string> MachineId();
std::string OperatingSystem();
// Local network when an interface other than loopback is up with an address.
std::optional<NetworkReachability> Reachability();
// $XDG_DATA_HOME/<application>, else ~/.local/share/<application>.
std::filesystem::path DataHome(const std::string& application);

// 32 lower-case hex digits derived from the machine id, so the raw id (which
// the system treats as confidential) is never handed out.
std::string UniqueIdentifierFrom(const std::string& machineId);

}  // namespace Engine::MachineProbe
