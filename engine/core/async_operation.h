#pragma once
#include <string>

namespace Engine {

// A scene load in progress: polled by the caller. The scene is read in the
// frame after the request (progress 0.9); it becomes active at the end of the
// first frame in which allowSceneActivation is true, then isDone is true.
// A load that fails is done with progress 0 and the reason in `error`.
struct AsyncOperation {
  float progress = 0;
  bool isDone = false;
  bool allowSceneActivation = true;
  // Empty unless the load failed; the same text as the error line in the log.
  std::string error;
};

}  // namespace Engine
