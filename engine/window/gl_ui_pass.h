#pragma once
#include <memory>
#include <vector>

#include "engine/render/render_backend.h"
#include "engine/window/matrix4.h"

namespace Engine {

class Canvas;
class GameObject;
class Image;
struct Rect;
class GlProgram;
class GlTextureCache;
class TextRenderer;
struct Color;
struct Vector2;
struct Vector4;

// Draws the canvases after the scene: first the world-space ones, placed in
// the scene through their camera (the canvas's own, else the main one) and
// hidden by what stands in front of them, then the screen-space ones over
// everything, lowest sorting order first. Each draws in hierarchy order: images
// (sprite, colour, fill amount, sliced by the sprite's border or tiled, a held
// button's pressed sprite), raw images and text labels, faded by the groups
// above them. Elements are drawn through their transforms, so scale, rotation
// and move tweens show as they run.
class GlUiPass {
 public:
  // Without a text renderer, labels are not drawn.
  GlUiPass(GlTextureCache& textures, TextRenderer* text);
  ~GlUiPass();
  GlUiPass(const GlUiPass&) = delete;
  GlUiPass& operator=(const GlUiPass&) = delete;

  // canvases: the enabled root canvases to draw, in hierarchy order.
  void Draw(const std::vector<Canvas*>& canvases, int width, int height, RenderStats& stats);

 private:
  struct Vertex {
    float x, y, z, u, v;
    float r, g, b, a;
  };
  struct Root {
    Canvas* canvas;
    int order;
  };

  void DrawWorldCanvases(int width, int height);
  void DrawTree(GameObject& object, float alpha, float canvasScale);
  void DrawElement(GameObject& object, float alpha, float canvasScale);
  // True when no opaque image of its canvas lies under the element: it is drawn over the scene.
  static bool OverScene(const GameObject& object);
  // Simple, filled, sliced (nine parts by the sprite's border) or tiled.
  void DrawImage(const GameObject& object, const Image& image, const Rect& r, float alpha);
  void DrawSliced(const GameObject& object, const Rect& r, Vector2 size, const Vector4& border, const Color& color,
                  float alpha, unsigned texture);
  void DrawTiled(const GameObject& object, const Rect& r, Vector2 size, const Color& color, float alpha,
                 unsigned texture);
  // A quad from a local rectangle of the element through its transform.
  void Quad(const GameObject& object, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
            const Color& color, float alpha, unsigned texture);
  void Flush();

  GlTextureCache& textures;
  TextRenderer* text;
  std::unique_ptr<GlProgram> program;
  unsigned vao = 0, vbo = 0;
  size_t vboCapacity = 0;
  int uProjection = -1, uTexture = -1;
  unsigned batchTexture = 0;
  std::vector<Vertex> vertices;
  std::vector<Root> roots;
  std::vector<Root> worldRoots;
  // Vertices keep their depth only in world space; screen-space ones lie flat.
  bool inWorld = false;
  RenderStats* stats = nullptr;
};

}  // namespace Engine
