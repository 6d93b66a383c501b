#include "engine/log/log.h"

int main() {
  Engine::Log::Info("eater: engine ready");
  return 0;
}
