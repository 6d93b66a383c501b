#pragma once

namespace Engine {

// A scene load in progress: polled by the caller. The scene is read in the
// frame after the request (progress 0.9); it becomes active at the end of the
// first frame in which allowSceneActivation is true, then isDone is true.
struct AsyncOperation {
  float progress = 0;
  bool isDone = false;
  bool allowSceneActivation = true;
};

}  // namespace Engine
