/*
 * Draws text into GL textures and caches them. Render looks a label up by size, alignment and
 * text, and on a miss draws it with SDL_ttf, packs the pixels and uploads them. Each request
 * stamps the label with the current frame number; EndFrame advances that number and frees labels
 * whose stamp has grown too old. A GL context must be current in Render, EndFrame and the
 * destructor, because they create or delete textures.
 */
#include "engine/window/text_renderer.h"

#include <SDL2/SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/log/log.h"
#include "engine/window/gl_texture_cache.h"

namespace Engine {
namespace {

constexpr std::uint64_t kKeepFrames = 300;
constexpr int kMaxPixelSize = 512;

}  // namespace

TextRenderer::TextRenderer(FontFile f) : font(std::move(f)) {
  if (!TTF_WasInit() && TTF_Init() != 0) Log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
}

TextRenderer::~TextRenderer() {
  // A label that could not be drawn has texture 0, which glDeleteTextures ignores.
  for (auto& [key, label] : labels) glDeleteTextures(1, &label.texture);
  for (auto& [size, f] : fonts)
    if (f) TTF_CloseFont(f);
}

TTF_Font* TextRenderer::FontOfSize(int pixelSize) {
  auto it = fonts.find(pixelSize);
  if (it != fonts.end()) return it->second;
  TTF_Font* f = TTF_OpenFontIndex(font.path.c_str(), pixelSize, font.index);
  if (!f) Log::Error("Font " + font.path.string() + " could not be opened: " + TTF_GetError());
  // A failed open is stored as null too, so each size is tried and its error logged only once.
  fonts.emplace(pixelSize, f);
  return f;
}

const TextRenderer::Label* TextRenderer::Render(std::string_view text, int pixelSize, Align align) {
  if (text.empty()) return nullptr;
  // Clamped before the key is built, so sizes 600 and 512 share one label.
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  std::string key;
  key.reserve(text.size() + 8);
  key.append(std::to_string(pixelSize)).push_back(static_cast<char>('0' + static_cast<int>(align)));
  key.append(text);
  if (auto it = labels.find(key); it != labels.end()) {
    it->second.lastUsed = frame;
    return it->second.texture ? &it->second : nullptr;
  }
  // The entry is made before drawing. If a step below fails, its texture stays 0 and later calls
  // return null from the lookup above instead of drawing again. The map does not move its
  // elements, so a returned pointer holds until EndFrame erases the label.
  Label& label = labels[key];
  label.lastUsed = frame;
  TTF_Font* f = FontOfSize(pixelSize);
  if (!f) return nullptr;
  TTF_SetFontWrappedAlign(f, align == Align::Left     ? TTF_WRAPPED_ALIGN_LEFT
                             : align == Align::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                      : TTF_WRAPPED_ALIGN_RIGHT);
  // A string_view need not end in a zero byte, which the C call below relies on.
  const std::string zeroTerminated(text);
  // Wrap length 0: lines break only at '\n', as the label's own layout does.
  SDL_Surface* drawn = TTF_RenderUTF8_Blended_Wrapped(f, zeroTerminated.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (!drawn) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(drawn);
  if (!rgba) return nullptr;
  // Rows from the top, packed, for the texture upload.
  std::vector<std::uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
  for (int y = 0; y < rgba->h; ++y) {
    // SDL may pad rows: at width 3 a row has 12 bytes of pixels, but pitch can be larger. Stepping
    // by pitch and copying width * 4 leaves the padding out.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
    std::copy_n(row, static_cast<size_t>(rgba->w) * 4, pixels.begin() + static_cast<ptrdiff_t>(y) * rgba->w * 4);
  }
  Texture2D picture;
  picture.width = rgba->w;
  picture.height = rgba->h;
  picture.pixels = std::move(pixels);
  SDL_FreeSurface(rgba);
  label.texture = GlTextureCache::UploadRowsFromTop(picture);
  label.width = picture.width;
  label.height = picture.height;
  return &label;
}

void TextRenderer::EndFrame() {
  ++frame;
  for (auto it = labels.begin(); it != labels.end();) {
    // A label last used in frame 10 survives until the counter reaches 311, where 301 > 300.
    // lastUsed never exceeds frame, so the unsigned difference cannot wrap.
    if (frame - it->second.lastUsed > kKeepFrames) {
      glDeleteTextures(1, &it->second.texture);
      it = labels.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace Engine
