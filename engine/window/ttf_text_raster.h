#pragma once
#include <optional>
#include <string>

#include "engine/window/text_renderer.h"

namespace Engine {

// The desktop's text drawing: SDL2_ttf (shaped with HarfBuzz) with a font that
// has Chinese characters (found through fontconfig). None, with the reason in
// error, when no such font is installed.
std::optional<TextRenderer::Raster> MakeTtfTextRaster(std::string& error);

}  // namespace Engine
