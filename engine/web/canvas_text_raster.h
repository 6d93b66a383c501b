#pragma once
#include "engine/window/text_renderer.h"

namespace Engine {

// The browser build's text drawing: the page's own fonts (Chinese ones
// included) through a 2D canvas, read back as white text on transparent.
TextRenderer::Raster MakeCanvasTextRaster();

}  // namespace Engine
