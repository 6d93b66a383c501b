/*
 * Copies a folder between the page's memory and IndexedDB, both ways asynchronously. Mount starts
 * the load, and zembra_idb_loaded records the folder's signature and calls ready. From then on
 * EndFrame compares signatures and Write starts a store, whose end is reported to
 * zembra_idb_stored. One static State carries all of this between the calls, and at most one store
 * runs at a time.
 */
#include "engine/web/persistent_folder.h"

#include <emscripten/emscripten.h>

#include <system_error>
#include <utility>

#include "engine/log/log.h"

// clang-format off
EM_JS(void, zembra_idb_mount, (const char* folder), {
  const path = UTF8ToString(folder);
  try { FS.mkdirTree(path); } catch (e) {}
  FS.mount(IDBFS, {}, path);
  FS.syncfs(true, error => _zembra_idb_loaded(error ? 1 : 0));
});
EM_JS(void, zembra_idb_store, (), {
  FS.syncfs(false, error => _zembra_idb_stored(error ? 1 : 0));
});
// clang-format on

namespace Engine {
namespace {

struct State {
  std::filesystem::path folder;
  std::function<void()> ready;
  std::uintmax_t written = 0;  // the folder's signature when last written out
  bool writing = false;
  bool again = false;
  int writes = 0;
};

State& The() {
  static State state;
  return state;
}

// Sizes and modification times of every file, folded into one number: cheap
// to take after each frame of a small folder, and it moves with any write.
std::uintmax_t Signature() {
  std::uintmax_t sum = 0;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(The().folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const auto size = it->file_size(ec);
    const auto time = it->last_write_time(ec).time_since_epoch().count();
    // Multiplying the running sum before adding makes the result depend on the order of the files
    // as well as their values; unsigned overflow simply wraps. A folder without files gives 0, the
    // same as the initial written.
    sum = sum * 1000003u + size * 31u + static_cast<std::uintmax_t>(time) + it->path().native().size();
  }
  return sum;
}

void Write() {
  State& s = The();
  if (s.writing) {
    s.again = true;
    return;
  }
  // Taken before the store starts: a file changed while it runs then differs from this value, and
  // the next EndFrame asks for another write.
  s.written = Signature();
  s.writing = true;
  // Counts starts; requests that arrive during a running store add nothing until the repeat
  // begins.
  ++s.writes;
  zembra_idb_store();
}

}  // namespace

void PersistentFolder::Mount(std::filesystem::path folder, std::function<void()> ready) {
  State& s = The();
  s.folder = std::move(folder);
  s.ready = std::move(ready);
  zembra_idb_mount(s.folder.c_str());
}

const std::filesystem::path& PersistentFolder::Folder() { return The().folder; }

void PersistentFolder::EndFrame() {
  State& s = The();
  if (s.folder.empty()) return;
  if (Signature() != s.written) Write();
}

void PersistentFolder::Flush() {
  if (!The().folder.empty()) Write();
}

int PersistentFolder::Writes() { return The().writes; }

}  // namespace Engine

extern "C" EMSCRIPTEN_KEEPALIVE void zembra_idb_loaded(int failed) {
  Engine::State& s = Engine::The();
  if (failed) Engine::Log::Warning("PersistentFolder: stored files could not be read; starting empty");
  // Without this the first EndFrame would see the loaded files as changes and write them straight
  // back.
  s.written = Engine::Signature();
  if (auto ready = std::move(s.ready)) ready();
}

extern "C" EMSCRIPTEN_KEEPALIVE void zembra_idb_stored(int failed) {
  Engine::State& s = Engine::The();
  s.writing = false;
  if (failed) Engine::Log::Warning("PersistentFolder: files could not be written to IndexedDB");
  // However many requests came in during the store, one more covers them all, because it copies
  // the folder as it is now.
  if (s.again) {
    s.again = false;
    Engine::Write();
  }
}
