#include "engine/web/canvas_text_raster.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <cstring>

// Draws the lines into a 2D canvas and returns malloc'd RGBA pixels (the
// caller frees them), writing the size to size[0], size[1]; 0 when nothing
// can be drawn.
// clang-format off
EM_JS(unsigned char*, zembra_draw_text, (const char* text, int length, int pixelSize, int align, int* size), {
  const lines = UTF8ToString(text, length).split('\n');
  if (!Module.zembraTextCanvas) Module.zembraTextCanvas = document.createElement('canvas');
  const canvas = Module.zembraTextCanvas;
  let g = canvas.getContext('2d', { willReadFrequently: true });
  if (!g) return 0;
  const font = pixelSize + 'px "Noto Sans CJK SC", "Noto Sans SC", "Noto Sans CJK JP", "PingFang SC", "Microsoft YaHei", sans-serif';
  g.font = font;
  const probe = g.measureText('Hg关');
  const ascent = Math.ceil(probe.fontBoundingBoxAscent || pixelSize * 0.88);
  const descent = Math.ceil(probe.fontBoundingBoxDescent || pixelSize * 0.24);
  const lineHeight = ascent + descent;
  const widths = lines.map(l => Math.ceil(g.measureText(l).width));
  const width = Math.max(1, ...widths);
  const height = Math.max(1, lineHeight * lines.length);
  if (width > 8192 || height > 8192) return 0;
  canvas.width = width;
  canvas.height = height;
  g = canvas.getContext('2d', { willReadFrequently: true });
  g.font = font;
  g.fillStyle = '#fff';
  g.textBaseline = 'alphabetic';
  g.clearRect(0, 0, width, height);
  lines.forEach((line, i) => {
    const x = align == 0 ? 0 : align == 1 ? (width - widths[i]) / 2 : width - widths[i];
    g.fillText(line, x, ascent + i * lineHeight);
  });
  const pixels = g.getImageData(0, 0, width, height).data;
  const out = _malloc(pixels.length);
  if (!out) return 0;
  HEAPU8.set(pixels, out);
  HEAP32[size >> 2] = width;
  HEAP32[(size >> 2) + 1] = height;
  return out;
});
// clang-format on

namespace Engine {

TextRenderer::Raster MakeCanvasTextRaster() {
  return [](std::string_view text, int pixelSize, TextRenderer::Align align, Texture2D& out) {
    int size[2] = {0, 0};
    unsigned char* pixels =
        zembra_draw_text(text.data(), static_cast<int>(text.size()), pixelSize, static_cast<int>(align), size);
    if (!pixels) return false;
    out.width = size[0];
    out.height = size[1];
    out.pixels.assign(pixels, pixels + static_cast<size_t>(size[0]) * size[1] * 4);
    std::free(pixels);
    // The canvas leaves colour where there is no coverage; white with alpha is what the UI pass tints.
    for (size_t i = 0; i < out.pixels.size(); i += 4) out.pixels[i] = out.pixels[i + 1] = out.pixels[i + 2] = 255;
    return true;
  };
}

}  // namespace Engine
