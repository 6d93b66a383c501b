/*
 * Passes a world's frame to one render backend and turns the backend's pixels into PNG files.
 * Requests gather in pendingCaptures until EndOfFrame writes them, so it has to run after Render
 * for the files to show that frame. WriteCapture can also be called directly and reads the backend
 * at once.
 */
#include "engine/render/render_system.h"

#include <fstream>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/headless_render_backend.h"

namespace Engine {

RenderSystem::RenderSystem() : backend(std::make_unique<HeadlessRenderBackend>()) {}
RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Current() { return World::Current().System<RenderSystem>(); }

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> replacement) {
  // A null replacement is ignored, so there is always a backend and the other methods use it
  // unchecked.
  if (replacement) backend = std::move(replacement);
}

HeadlessRenderBackend* RenderSystem::Headless() { return dynamic_cast<HeadlessRenderBackend*>(backend.get()); }

void RenderSystem::RequestCapture(std::filesystem::path file) { pendingCaptures.push_back(std::move(file)); }

bool RenderSystem::WriteCapture(const std::filesystem::path& file) {
  const std::vector<std::uint8_t> png = backend->ReadFrame().EncodeToPNG();
  if (png.empty()) {
    Log::Error("Screen capture: there is no frame to write to " + file.string());
    return false;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Closing flushes the buffered bytes, so the one check below covers a failed open, a failed
  // write and a failed flush.
  out.close();
  if (!out) {
    Log::Error("Screen capture: cannot write " + file.string());
    return false;
  }
  return true;
}

void RenderSystem::Render() { backend->Render(GetWorld()); }

void RenderSystem::EndOfFrame() {
  if (pendingCaptures.empty()) return;
  // A capture may queue another (a hook reacting to the file): write only these.
  auto files = std::move(pendingCaptures);
  pendingCaptures.clear();
  for (const auto& file : files) WriteCapture(file);
}

}  // namespace Engine
