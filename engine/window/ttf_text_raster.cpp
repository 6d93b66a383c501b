/*
 * Draws text with SDL_ttf into tightly packed RGBA pixels. The returned raster function looks up
 * the font for the requested size, renders the text and copies the surface into the texture. Its
 * copies share one set of open fonts, closed when the last copy goes.
 */
#include "engine/window/ttf_text_raster.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "engine/log/log.h"
#include "engine/window/font_locator.h"

namespace Engine {
namespace {

// The font at each pixel size asked for, opened once.
class TtfFonts {
 public:
  explicit TtfFonts(FontFile f) : font(std::move(f)) {
    if (!TTF_WasInit() && TTF_Init() != 0) Log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
  }
  ~TtfFonts() {
    for (auto& [size, f] : fonts)
      if (f) TTF_CloseFont(f);
  }
  TtfFonts(const TtfFonts&) = delete;
  TtfFonts& operator=(const TtfFonts&) = delete;

  TTF_Font* OfSize(int pixelSize) {
    auto it = fonts.find(pixelSize);
    if (it != fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(font.path.c_str(), pixelSize, font.index);
    if (!f) Log::Error("Font " + font.path.string() + " could not be opened: " + TTF_GetError());
    // A failed open is stored as null too, so each size is tried and logged once.
    fonts.emplace(pixelSize, f);
    return f;
  }

 private:
  FontFile font;
  std::map<int, TTF_Font*> fonts;
};

bool Draw(TtfFonts& fonts, std::string_view text, int pixelSize, TextRenderer::Align align, Texture2D& out) {
  TTF_Font* f = fonts.OfSize(pixelSize);
  if (!f) return false;
  // Set on every draw, because labels of the same size share one font whatever their alignment.
  TTF_SetFontWrappedAlign(f, align == TextRenderer::Align::Left     ? TTF_WRAPPED_ALIGN_LEFT
                             : align == TextRenderer::Align::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                                    : TTF_WRAPPED_ALIGN_RIGHT);
  // A string_view need not end in a zero byte, which SDL_ttf relies on.
  const std::string zeroTerminated(text);
  // Wrap length 0: lines break only at '\n', as the label's own layout does.
  SDL_Surface* drawn = TTF_RenderUTF8_Blended_Wrapped(f, zeroTerminated.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (!drawn) return false;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(drawn);
  if (!rgba) return false;
  // Rows from the top, packed, for the texture upload.
  std::vector<std::uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
  for (int y = 0; y < rgba->h; ++y) {
    // Surface rows may be padded to pitch bytes. A row 3 pixels wide holds 12 bytes of pixels, and
    // copying row by row drops whatever follows them.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
    std::copy_n(row, static_cast<size_t>(rgba->w) * 4, pixels.begin() + static_cast<ptrdiff_t>(y) * rgba->w * 4);
  }
  out.width = rgba->w;
  out.height = rgba->h;
  out.pixels = std::move(pixels);
  SDL_FreeSurface(rgba);
  return true;
}

}  // namespace

std::optional<TextRenderer::Raster> MakeTtfTextRaster(std::string& error) {
  auto font = FindCjkFont(error);
  if (!font) return std::nullopt;
  // Shared ownership, because std::function needs a copyable callable and TtfFonts cannot be
  // copied.
  auto fonts = std::make_shared<TtfFonts>(*font);
  return TextRenderer::Raster([fonts](std::string_view text, int pixelSize, TextRenderer::Align align, Texture2D& out) {
    return Draw(*fonts, text, pixelSize, align, out);
  });
}

}  // namespace Engine
