#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>

namespace Engine {

// The browser build's persistent data folder: a folder of the page's memory
// file system kept in IndexedDB (emscripten's IDBFS). Its files are read back
// when the page opens, and written out after a frame that changed one of
// them and when the page is hidden, so the preferences' SQLite file (progress,
// coins, consent) survives a reload and a closed tab.
class PersistentFolder {
 public:
  // Mounts the folder and calls ready once its stored files are back (or
  // could not be read: the folder then starts empty and a warning is logged).
  static void Mount(std::filesystem::path folder, std::function<void()> ready);
  static const std::filesystem::path& Folder();

  // After each frame: writes the folder out when a file in it changed since the last write.
  static void EndFrame();
  // Writes the folder out now (the page is being hidden or closed).
  static void Flush();
  // Writes started and finished, for reports.
  static int Writes();
};

}  // namespace Engine
