#include "engine/window/overlay_font.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <optional>
#include <string>

#include "engine/log/log.h"
#include "engine/window/font_locator.h"

namespace Engine {
namespace {

constexpr float kPixelSize = 16;

}  // namespace

struct OverlayFont::State {
  // Every character asked for, and those the atlas was last built with.
  ImFontGlyphRangesBuilder wanted;
  ImVector<ImWchar> ranges;  // must outlive the atlas built from it
  bool dirty = false;
  bool searched = false;
  std::optional<FontFile> font;
  int builds = 0;
};

OverlayFont::OverlayFont() : state(std::make_unique<State>()) {
  state->wanted.AddRanges(ImGui::GetIO().Fonts->GetGlyphRangesDefault());
}

OverlayFont::~OverlayFont() = default;

void OverlayFont::Need(std::string_view text) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    // ASCII is always there: only longer sequences may bring something new.
    if (static_cast<unsigned char>(*p) < 0x80) {
      ++p;
      continue;
    }
    unsigned int c = 0;
    const int length = ImTextCharFromUtf8(&c, p, end);
    p += length > 0 ? length : 1;
    if (c == 0 || c > IM_UNICODE_CODEPOINT_MAX) continue;
    const auto w = static_cast<ImWchar>(c);
    if (state->wanted.GetBit(w)) continue;
    state->wanted.SetBit(w);
    state->dirty = true;
  }
}

void OverlayFont::Update() {
  if (!state->dirty) return;
  state->dirty = false;
  if (!state->searched) {
    state->searched = true;
    std::string error;
    state->font = FindCjkFont(error);
    if (!state->font) Log::Warning("The developer overlay shows only Latin text: " + error);
  }
  if (!state->font) return;
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  // Before the overlay's first frame the backend makes the texture itself.
  const bool hadTexture = atlas.TexID != nullptr;
  state->ranges.clear();
  state->wanted.BuildRanges(&state->ranges);
  ImFontConfig config;
  config.FontNo = state->font->index;
  config.OversampleH = 1;  // one pass per glyph: the atlas is rebuilt while the game runs
  atlas.Clear();
  if (!atlas.AddFontFromFileTTF(state->font->path.string().c_str(), kPixelSize, &config, state->ranges.Data)) {
    Log::Warning("The developer overlay cannot read the font " + state->font->path.string());
    state->font.reset();
    atlas.Clear();
    atlas.AddFontDefault();
  }
  if (hadTexture) {
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
  }
  ++state->builds;
}

int OverlayFont::Builds() const { return state->builds; }

}  // namespace Engine
