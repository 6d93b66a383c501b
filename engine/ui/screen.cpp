#include "engine/ui/screen.h"

#include <algorithm>

#include "engine/device/device.h"

namespace Engine {

// The device facts hold the size, so the runner's "device" step and tests set it in one place.
int Screen::Width() { return std::max(1, Device::Facts().screenWidth); }
int Screen::Height() { return std::max(1, Device::Facts().screenHeight); }

void Screen::SetSize(int w, int h) {
  Device::Facts().screenWidth = w;
  Device::Facts().screenHeight = h;
}

}  // namespace Engine
