/*
 * Reads facts about a Linux machine from system calls and small text files, keeping no state
 * between calls. Missing information comes back as an empty optional, an empty string or a modest
 * number, so the caller picks the substitute. The file readers share FirstLine and FieldOf, which
 * treat an unreadable file and a blank value alike. UniqueIdentifierFrom is pure hashing and
 * touches no file, so equal input gives equal output.
 */
#include "engine/device/machine_probe.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <thread>

namespace Engine::MachineProbe {
namespace {

std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

std::optional<std::string> FirstLine(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  if (!in || !std::getline(in, line)) return std::nullopt;
  std::string trimmed = Trimmed(line);
  if (trimmed.empty()) return std::nullopt;
  return trimmed;
}

// The value of the first "name : value" line with this name.
std::optional<std::string> FieldOf(const std::filesystem::path& file, std::string_view name, char separator) {
  std::ifstream in(file);
  std::string line;
  while (in && std::getline(in, line)) {
    const size_t at = line.find(separator);
    // Splitting at the first separator leaves later ones in the value: A=b=c yields b=c for the
    // name A.
    if (at == std::string::npos || Trimmed(std::string_view(line).substr(0, at)) != name) continue;
    std::string value = Trimmed(std::string_view(line).substr(at + 1));
    // The size check matters for a lone quote, which is both front and back. Escapes inside the
    // quotes are left as they are.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // A blank value does not end the search; a later line with the same name may still supply one.
    if (!value.empty()) return value;
  }
  return std::nullopt;
}

// Taking the running hash as a parameter lets calls chain as if their texts were joined. The
// unsigned char keeps bytes above 127 from sign-extending into the upper bits.
std::uint64_t Fnv1a64(std::uint64_t hash, std::string_view bytes) {
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

std::string Hex64(std::uint64_t value) {
  // Sixteen digits and the terminator. Zero padding fixes the length: 255 becomes
  // 00000000000000ff.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace

int ProcessorCount() {
  const unsigned count = std::thread::hardware_concurrency();
  // hardware_concurrency returns 0 when the count is unknown; callers get at least 1.
  return count == 0 || count > INT_MAX ? 1 : static_cast<int>(count);
}

std::string ProcessorType() {
  if (auto model = FieldOf("/proc/cpuinfo", "model name", ':')) return *model;
  utsname name{};
  if (uname(&name) == 0) return name.machine;
  return {};
}

int SystemMemoryMB() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  // Widened before multiplying, since the byte count can exceed a 32-bit long: 2097152 pages of
  // 4096 bytes give 8192 MB.
  const long long megabytes = static_cast<long long>(pages) * pageSize / (1024 * 1024);
  return megabytes > INT_MAX ? INT_MAX : static_cast<int>(megabytes);
}

std::string HostName() {
  // The last byte is withheld from gethostname and stays zero, so a truncated name is still
  // terminated.
  std::array<char, 256> name{};
  if (gethostname(name.data(), name.size() - 1) != 0) return {};
  return name.data();
}

std::optional<std::string> ProductName() { return FirstLine("/sys/devices/virtual/dmi/id/product_name"); }

std::optional<std::string> MachineId() {
  for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    if (auto id = FirstLine(file)) return id;
  }
  return std::nullopt;
}

std::string OperatingSystem() {
  std::string kernel;
  utsname name{};
  if (uname(&name) == 0) kernel = std::string(name.sysname) + " " + name.release;
  const std::optional<std::string> pretty = FieldOf("/etc/os-release", "PRETTY_NAME", '=');
  if (!pretty) return kernel.empty() ? "Linux" : kernel;
  // Joins both parts, for example "NAME (Linux 6.1.0)".
  return kernel.empty() ? *pretty : *pretty + " (" + kernel + ")";
}

std::optional<NetworkReachability> Reachability() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return std::nullopt;
  bool up = false;
  for (const ifaddrs* entry = list; entry != nullptr && !up; entry = entry->ifa_next) {
    const unsigned flags = entry->ifa_flags;
    const bool hasAddress =
        entry->ifa_addr != nullptr && (entry->ifa_addr->sa_family == AF_INET || entry->ifa_addr->sa_family == AF_INET6);
    // One running, non-loopback interface with an IP address is enough and ends the loop. The kind
    // of link is not examined, so a carrier network is reported as local area.
    up = hasAddress && (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0;
  }
  freeifaddrs(list);
  return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

std::filesystem::path DataHome(const std::string& application) {
  // Relative values are invalid by the XDG rules and are ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    return std::filesystem::path(xdg) / application;
  }
  std::filesystem::path home;
  if (const char* env = std::getenv("HOME"); env != nullptr && env[0] != '\0') {
    home = env;
  } else if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr) {
    home = user->pw_dir;
  }
  // Without a home the folder lands under the current working directory. Otherwise a home of
  // /home/x gives /home/x/.local/share/ plus the application name.
  if (home.empty()) return std::filesystem::absolute(application);
  return home / ".local" / "share" / application;
}

std::string UniqueIdentifierFrom(const std::string& machineId) {
  constexpr std::uint64_t OffsetBasis = 0xcbf29ce484222325ULL;
  const std::uint64_t first = Fnv1a64(Fnv1a64(OffsetBasis, "device-id:1:"), machineId);
  // Seeded with the first hash so the halves differ, giving 32 digits in total. Changing either
  // prefix changes the identifier of existing machines.
  const std::uint64_t second = Fnv1a64(Fnv1a64(first, "device-id:2:"), machineId);
  return Hex64(first) + Hex64(second);
}

}  // namespace Engine::MachineProbe
