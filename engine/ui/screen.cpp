#include "engine/ui/screen.h"

#include "engine/device/device.h"

namespace Engine {

// The device facts hold the size, so the runner's "device" step and tests set it in one place.
int Screen::Width() { return Device::ScreenWidth(); }
int Screen::Height() { return Device::ScreenHeight(); }

void Screen::SetSize(int w, int h) {
  Device::Facts().screenWidth = w;
  Device::Facts().screenHeight = h;
}

}  // namespace Engine
