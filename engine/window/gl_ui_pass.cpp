/*
 * Draws canvases as textured, coloured quads: those in world space first, through a camera and
 * against the scene's depth, then the rest in screen pixels, by sorting order. Each canvas's tree
 * is walked parent before child, and images, raw images and labels are broken into quads whose
 * corners are transformed on the CPU. Quads gather in one vertex list while their texture stays
 * the same; a change of texture or projection must flush the list first, so that painting order
 * holds. The steps share the stats pointer, program and vertex array set up at the start of a
 * draw.
 */
#include "engine/window/gl_ui_pass.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <typeinfo>
#include <utility>

#include "engine/core/world.h"
#include "engine/math/color.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/window/camera_view.h"
#include "engine/window/gl_api.h"
#include "engine/window/gl_program.h"
#include "engine/window/gl_stream_buffer.h"
#include "engine/window/gl_texture_cache.h"
#include "engine/window/text_renderer.h"

namespace Engine {
namespace {

// Positions arrive already moved by their element's transform, so one matrix serves a whole canvas
// and quads of different elements can share a draw call.
const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = uProjection * vec4(aPosition, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

const char* kFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// Horizontal and vertical placement of a label's block within its rectangle: 0, 0.5 or 1.
void AnchorFractions(TextAnchor anchor, float& fx, float& fy) {
  const int i = static_cast<int>(anchor);
  // The anchor's number counts three columns across, then rows from the top: 5 gives fx 1 and fy
  // 0.5, the right end of the middle row; 7 gives 0.5 and 0, the bottom centre.
  fx = (i % 3) * 0.5f;
  fy = 1.0f - (i / 3) * 0.5f;  // upper rows sit at the top
}

TextRenderer::Align AlignOf(TextAnchor anchor) {
  switch (static_cast<int>(anchor) % 3) {
    case 0:
      return TextRenderer::Align::Left;
    case 1:
      return TextRenderer::Align::Center;
    default:
      return TextRenderer::Align::Right;
  }
}

}  // namespace

GlUiPass::GlUiPass(GlTextureCache& t, TextRenderer* r) : textures(t), text(r) {
  program = std::make_unique<GlProgram>(kVertexShader, kFragmentShader);
  uProjection = program->Uniform("uProjection");
  uTexture = program->Uniform("uTexture");
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(1, &vbo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  // The attribute pointers record the buffer bound at this moment into the vertex array, so vbo
  // must be bound before them; Flush then just refills that buffer.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
  glBindVertexArray(0);
}

GlUiPass::~GlUiPass() {
  glDeleteBuffers(1, &vbo);
  glDeleteVertexArrays(1, &vao);
}

void GlUiPass::Draw(const std::vector<Canvas*>& canvases, int width, int height, RenderStats& s) {
  stats = &s;
  const auto start = std::chrono::steady_clock::now();
  roots.clear();
  worldRoots.clear();
  for (Canvas* canvas : canvases)
    (canvas->renderMode == RenderMode::WorldSpace ? worldRoots : roots).push_back({canvas, canvas->sortingOrder});
  s.prepareSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (roots.empty() && worldRoots.empty()) return;
  // In place and stable (canvases of one order in hierarchy order): std::stable_sort takes a heap buffer each frame.
  for (size_t i = 1; i < roots.size(); ++i)
    for (size_t k = i; k > 0 && roots[k].order < roots[k - 1].order; --k) std::swap(roots[k], roots[k - 1]);
  glViewport(0, 0, width, height);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Colour blends by alpha, while the target's own alpha builds up as coverage: a half-transparent
  // quad over alpha 1 leaves 0.5 + 1 × 0.5 = 1, where the colour factors would leave 0.25 + 0.5 =
  // 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program->Use();
  glUniform1i(uTexture, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao);
  batchTexture = 0;
  vertices.clear();
  DrawWorldCanvases(width, height);
  glDisable(GL_DEPTH_TEST);
  const Matrix4 projection = Matrix4::ScreenPixels(static_cast<float>(width), static_cast<float>(height));
  glUniformMatrix4fv(uProjection, 1, GL_FALSE, projection.m);
  for (const Root& root : roots) DrawTree(root.canvas->GetGameObject(), 1.0f, root.canvas->ScaleFactor());
  Flush();
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

// Labels are drawn at the size they cover on screen, so they stay sharp as the
// camera backs away: the canvas's scale is the pixels one canvas unit spans.
void GlUiPass::DrawWorldCanvases(int width, int height) {
  if (worldRoots.empty()) return;
  // Tested against the scene's depth but not written: the canvas hides behind
  // what stands in front of it and hides nothing itself.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  inWorld = true;
  for (const Root& root : worldRoots) {
    const Camera* camera = root.canvas->worldCamera.Get();
    if (!camera || !camera->IsActiveAndEnabled()) camera = Camera::Main();
    if (!camera) continue;
    const Matrix4 viewProjection = CameraViewProjection(*camera, width, height);
    const Transform& t = root.canvas->GetTransform();
    const auto origin = ProjectToPixels(viewProjection, t.Position(), width, height);
    const auto across = ProjectToPixels(viewProjection, t.TransformPoint({1, 0, 0}), width, height);
    if (!origin || !across) continue;  // behind the camera
    // The screen distance between the canvas's origin and the point one unit along its x axis:
    // from (400, 300) to (403, 304) is 5 pixels per unit.
    const float pixelsPerUnit = (*across - *origin).Magnitude();
    if (!(pixelsPerUnit > 0)) continue;
    glUniformMatrix4fv(uProjection, 1, GL_FALSE, viewProjection.m);
    DrawTree(root.canvas->GetGameObject(), 1.0f, pixelsPerUnit);
    // The queued quads belong to this canvas's matrix and must go out before the next one replaces
    // it.
    Flush();
  }
  inWorld = false;
  // Left off, the mask would also stop later depth clears and the depth writes of later passes.
  glDepthMask(GL_TRUE);
}

// Alpha is passed by value, so a group fades its own subtree and not its siblings; nested groups
// multiply, 0.5 inside 0.5 giving 0.25. An inactive object or a group at zero ends the walk for
// everything beneath it.
void GlUiPass::DrawTree(GameObject& object, float alpha, float canvasScale) {
  if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
  if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->IsEnabled())
    alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
  if (alpha <= 0) return;
  DrawElement(object, alpha, canvasScale);
  for (const auto& child : object.Children()) DrawTree(*child, alpha, canvasScale);
}

void GlUiPass::DrawElement(GameObject& object, float alpha, float canvasScale) {
  const RectTransform* rect = object.GetComponent<RectTransform>();
  if (!rect) return;
  const Rect r = rect->GetRect();
  if (const Image* image = object.GetComponent<Image>(); image && image->IsEnabled())
    DrawImage(object, *image, r, alpha);
  if (const RawImage* raw = object.GetComponent<RawImage>(); raw && raw->IsEnabled()) {
    const Rect& uv = raw->uvRect;
    Quad(object, r.x, r.y, r.x + r.width, r.y + r.height, uv.x, uv.y, uv.x + uv.width, uv.y + uv.height, raw->color,
         alpha, textures.ForTexture(raw->texture));
  }
  if (const Text* label = object.GetComponent<Text>(); label && label->IsEnabled() && text) {
    const float scale = canvasScale > 0 ? canvasScale : 1.0f;
    // Text is requested at its size on screen, in whole pixels: font size 14 at scale 1.5 asks for
    // 21. The returned block is then divided by the same scale, so 90 pixels become 60 units.
    const int pixelSize = static_cast<int>(std::lround(label->fontSize * scale));
    const TextRenderer::Label* drawn = text->Render(label->DisplayedText(), pixelSize, AlignOf(label->alignment));
    if (drawn) {
      // The block in the element's own units, placed in the rectangle as the alignment says.
      const float w = drawn->width / scale, h = drawn->height / scale;
      float fx = 0, fy = 0;
      AnchorFractions(label->alignment, fx, fy);
      // Snapped to a whole number of pixels from the element's origin, so glyph pixels are not
      // smeared across two: 10.3 at scale 1.5 is 15.45 pixels, rounded to 15, which is 10 units.
      const float x0 = std::round((r.x + (r.width - w) * fx) * scale) / scale;
      const float y0 = std::round((r.y + (r.height - h) * fy) * scale) / scale;
      // A caption over the scene (no opaque image under it) gets a dark or light
      // rim, so it reads on sky and ground alike.
      if (OverScene(object)) {
        // Perceived brightness, with green weighing most: yellow (1, 1, 0) gives 0.93 and gets a
        // dark rim, pure blue gives 0.07 and gets a light one.
        const float light = 0.2126f * label->color.r + 0.7152f * label->color.g + 0.0722f * label->color.b;
        const float v = light > 0.5f ? 0.0f : 1.0f;
        const Color rim{v, v, v, 0.6f * label->color.a};
        const float d = 2.0f / scale;
        for (const auto& [dx, dy] : {std::pair{-d, 0.0f}, {d, 0.0f}, {0.0f, -d}, {0.0f, d}})
          Quad(object, x0 + dx, y0 + dy, x0 + w + dx, y0 + h + dy, 0, 0, 1, 1, rim, alpha, drawn->texture);
      }
      Quad(object, x0, y0, x0 + w, y0 + h, 0, 0, 1, 1, label->color, alpha, drawn->texture);
    }
  }
}

// Climbs from the parent, so an image on the label's own object does not count. An enabled
// ancestor image with a colour alpha of at least 0.9 counts as backing; the canvas's own image is
// checked before the climb stops there.
bool GlUiPass::OverScene(const GameObject& object) {
  for (const GameObject* o = object.Parent(); o; o = o->Parent()) {
    if (const Image* image = o->GetComponent<Image>(); image && image->IsEnabled() && image->color.a >= 0.9f)
      return false;
    if (o->GetComponent<Canvas>()) break;
  }
  return true;
}

void GlUiPass::DrawImage(const GameObject& object, const Image& image, const Rect& r, float alpha) {
  const Sprite* sprite = image.sprite.get();
  // A held button shows its pressed look.
  if (const Button* button = object.GetComponent<Button>(); button && button->pressedSprite && button->IsHeldDown())
    sprite = button->pressedSprite.get();
  const unsigned texture = sprite ? textures.ForResource(sprite->texture) : textures.White();
  const bool sized = sprite && sprite->size.x > 0 && sprite->size.y > 0;
  const Vector4 border = sized ? sprite->border : Vector4{};
  const bool bordered = border.x + border.y + border.z + border.w > 0;
  if (image.type == ImageType::Sliced && bordered) {
    DrawSliced(object, r, sprite->size, border, image.color, alpha, texture);
  } else if (image.type == ImageType::Filled && bordered) {
    // A bar on a rounded sprite grows from the left with both ends rounded,
    // rather than showing a cut-off share of the stretched sprite.
    const Rect share{r.x, r.y, r.width * image.ShownFillAmount(), r.height};
    if (share.width > 0) DrawSliced(object, share, sprite->size, border, image.color, alpha, texture);
  } else if (image.type == ImageType::Tiled && sized) {
    DrawTiled(object, r, sprite->size, image.color, alpha, texture);
  } else {
    // A filled image shows its share from the left.
    const float fill = image.type == ImageType::Filled ? image.ShownFillAmount() : 1.0f;
    // The quad and its texture are cut alike: a share of 0.25 on a 200-wide image draws 50 units
    // with u from 0 to 0.25, so the picture is cropped, not squeezed.
    if (fill > 0)
      Quad(object, r.x, r.y, r.x + r.width * fill, r.y + r.height, 0, 0, fill, 1, image.color, alpha, texture);
  }
}

void GlUiPass::DrawSliced(const GameObject& object, const Rect& r, Vector2 size, const Vector4& border,
                          const Color& color, float alpha, unsigned texture) {
  // The corners keep their size; where the rectangle is smaller than two of
  // them, both shrink alike so they still meet.
  const float sx = std::min(1.0f, r.width / std::max(border.x + border.z, 1e-6f));
  // With borders of 10 at both ends of a 12-high rectangle the factor is 0.6: each shrinks to 6
  // and the middle band vanishes. The tiny floor avoids dividing by zero when there is no border.
  const float sy = std::min(1.0f, r.height / std::max(border.y + border.w, 1e-6f));
  const float xs[4] = {r.x, r.x + border.x * sx, r.x + r.width - border.z * sx, r.x + r.width};
  const float ys[4] = {r.y, r.y + border.y * sy, r.y + r.height - border.w * sy, r.y + r.height};
  // Texture cuts come from the full border, not the shrunk one: 8 on a 32-wide sprite cuts at
  // 0.25, and the whole corner is squeezed into its smaller place.
  const float us[4] = {0, border.x / size.x, 1 - border.z / size.x, 1};
  const float vs[4] = {0, border.y / size.y, 1 - border.w / size.y, 1};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      if (xs[column + 1] > xs[column] && ys[row + 1] > ys[row])
        Quad(object, xs[column], ys[row], xs[column + 1], ys[row + 1], us[column], vs[row], us[column + 1], vs[row + 1],
             color, alpha, texture);
}

void GlUiPass::DrawTiled(const GameObject& object, const Rect& r, Vector2 size, const Color& color, float alpha,
                         unsigned texture) {
  // The sprite repeats at its own size from the bottom left; the last row and
  // column show the part that fits. A huge rectangle gets larger tiles rather
  // than thousands of quads.
  constexpr int kMaxTiles = 64;
  // A 100-wide rectangle with 30-wide tiles takes four columns, the last 10 wide with u ending at
  // 1/3. At 6400 wide such a tile widens to 6400 / 64 = 100.
  const float tw = std::max(size.x, r.width / kMaxTiles), th = std::max(size.y, r.height / kMaxTiles);
  for (float y = r.y; y < r.y + r.height - 1e-3f; y += th) {
    const float y1 = std::min(y + th, r.y + r.height);
    for (float x = r.x; x < r.x + r.width - 1e-3f; x += tw) {
      const float x1 = std::min(x + tw, r.x + r.width);
      Quad(object, x, y, x1, y1, 0, 0, (x1 - x) / tw, (y1 - y) / th, color, alpha, texture);
    }
  }
}

void GlUiPass::Quad(const GameObject& object, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                    float v1, const Color& color, float alpha, unsigned texture) {
  const float a = color.a * alpha;
  if (a <= 0) return;
  if (texture != batchTexture) {
    // The waiting quads use the old texture, so they are drawn before it is replaced.
    Flush();
    batchTexture = texture;
  }
  const Transform& t = object.GetTransform();
  const Vector3 p00 = t.TransformPoint({x0, y0, 0}), p10 = t.TransformPoint({x1, y0, 0});
  const Vector3 p01 = t.TransformPoint({x0, y1, 0}), p11 = t.TransformPoint({x1, y1, 0});
  // Screen canvases are flattened to z 0; world canvases keep their depth for the scene's depth
  // test.
  const auto z = [this](const Vector3& p) { return inWorld ? p.z : 0.0f; };
  const Vertex quad[6] = {{p00.x, p00.y, z(p00), u0, v0, color.r, color.g, color.b, a},
                          {p10.x, p10.y, z(p10), u1, v0, color.r, color.g, color.b, a},
                          {p11.x, p11.y, z(p11), u1, v1, color.r, color.g, color.b, a},
                          {p00.x, p00.y, z(p00), u0, v0, color.r, color.g, color.b, a},
                          {p11.x, p11.y, z(p11), u1, v1, color.r, color.g, color.b, a},
                          {p01.x, p01.y, z(p01), u0, v1, color.r, color.g, color.b, a}};
  vertices.insert(vertices.end(), quad, quad + 6);
  // Counts quads, not objects: a rimmed label adds five, a sliced image up to nine.
  stats->uiElementsDrawn += 1;
}

void GlUiPass::Flush() {
  if (vertices.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  const size_t bytes = vertices.size() * sizeof(Vertex);
  OrphanStreamBuffer(vboCapacity, bytes);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
  // Bound here and not when a quad is queued, because uploading another texture in between changes
  // the binding.
  glBindTexture(GL_TEXTURE_2D, batchTexture);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  stats->drawCalls += 1;
  vertices.clear();
}

}  // namespace Engine
