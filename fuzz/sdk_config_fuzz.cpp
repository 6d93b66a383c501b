// The --sdk-config file of the scenario runner and the bot.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "app/boot/backend_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    Boot::ApplySdkConfigText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
  } catch (const std::runtime_error&) {
  }
  return 0;
}
