// Scenario script lines.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/scenario/script_step.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    // ScriptError is the expected answer to malformed text; any other exception escapes and ends
    // the run.
    Scenario::ParseStep(std::string(reinterpret_cast<const char*>(data), size), 1);
  } catch (const Scenario::ScriptError&) {
  }
  return 0;
}
