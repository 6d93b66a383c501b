#include "engine/ui/screen.h"

#include <algorithm>

namespace Engine {
namespace {
int width = 1920;
int height = 1080;
}  // namespace

int Screen::Width() { return width; }
int Screen::Height() { return height; }

void Screen::SetSize(int w, int h) {
  // A zero side would make every ratio and scale undefined.
  width = std::max(1, w);
  height = std::max(1, h);
}

}  // namespace Engine
