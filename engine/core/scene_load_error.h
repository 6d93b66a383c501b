#pragma once
#include <stdexcept>

namespace Engine {

// A scene or prefab file that failed to load; the message names the file and the place in it.
class SceneLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Engine
