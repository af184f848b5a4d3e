/*
 * Turns draw-list items into triangles in target pixels. For each visible item the graphic fills a
 * reused mesh in local space, and DrawBatches takes its vertices to world space, then to pixels,
 * works out their colours and cuts them to the clip polygon if there is one. Shadow copies are
 * sent before the graphic, so they lie beneath it. Paint leaves BeginFrame and EndFrame to its
 * caller; PaintFrame wraps it in both.
 */
#include "engine/ui/ui_painter.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/ui/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/polygon_clip.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_frame.h"

namespace engine {
namespace {

struct PixelMapping {
  CameraView view;
  float sx, sy, height;

  Vector2 ToPixels(Vector2 world) const {
    Vector2 s = view.WorldToScreen(world);
    // Screen y runs up and pixel y runs down: with a height of 720 and sy = 1, a screen y of 100
    // becomes 620.
    return {s.x * sx, height - s.y * sy};
  }
};

// `effect` replaces the colour (keeping the mesh's alpha), for shadow copies; `tint` multiplies it.
void DrawBatches(Renderer& renderer, const UiMesh& mesh, const Matrix2D& toWorld, const PixelMapping& map,
                 Vector2 offset, const Color* effect, Color tint, float alpha,
                 const std::vector<Vector2>& clipPolygon) {
  std::vector<Vertex> pixels;
  std::vector<Vertex> clipped;
  std::vector<int> clippedIndices;
  std::vector<Vector2> clipPixels;
  for (Vector2 p : clipPolygon) clipPixels.push_back(map.ToPixels(p));
  for (const UiMesh::Batch& batch : mesh.batches) {
    pixels.resize(batch.vertices.size());
    for (size_t i = 0; i < batch.vertices.size(); ++i) {
      const Vertex& v = batch.vertices[i];
      Color c = v.color;
      // The two alphas multiply: an effect alpha of 0.5 over a vertex alpha of 0.5 gives 0.25,
      // before the canvas groups' fade.
      if (effect) c = {effect->r, effect->g, effect->b, effect->a * c.a};
      c = c * tint;
      c.a *= alpha;
      // The offset is added in local space, ahead of the matrix, so a shadow turns and scales with
      // its graphic.
      pixels[i] = {map.ToPixels(toWorld.MultiplyPoint(v.position + offset)), c, v.uv};
    }
    if (clipPixels.empty()) {
      renderer.DrawTriangles(batch.texture.get(), pixels, batch.indices);
      continue;
    }
    // Emptied for each batch, because the indices count from the start of that batch's own clipped
    // vertices.
    clipped.clear();
    clippedIndices.clear();
    ClipTriangles(pixels, batch.indices, clipPixels, clipped, clippedIndices);
    if (!clippedIndices.empty()) renderer.DrawTriangles(batch.texture.get(), clipped, clippedIndices);
  }
}

}  // namespace

void UiPainter::PaintFrame(Scene&, Renderer& renderer) { PaintFrame(UiFrame::Get().DrawList(), renderer); }

void UiPainter::Paint(Scene&, Renderer& renderer) { Paint(UiFrame::Get().DrawList(), renderer); }

void UiPainter::PaintFrame(std::span<const UiDrawItem> items, Renderer& renderer) {
  Camera* camera = Camera::Main();
  renderer.BeginFrame(camera ? camera->BackgroundColor() : Color::FromRgba8(24, 46, 72));
  Paint(items, renderer);
  renderer.EndFrame();
}

void UiPainter::Paint(std::span<const UiDrawItem> items, Renderer& renderer) {
  UiMesh mesh;
  std::optional<Rect> currentClip;
  renderer.SetClip(std::nullopt);
  for (const UiDrawItem& item : items) {
    if (!item.drawn || item.alpha <= 0) continue;
    CameraView view = item.canvas->View();
    // Target pixels per screen unit: a target 1920 wide for a view 960 wide gives sx = 2.
    PixelMapping map{view, renderer.Width() / view.screenWidth, renderer.Height() / view.screenHeight,
                     static_cast<float>(renderer.Height())};
    std::optional<Rect> clip;
    if (item.clip) {
      Vector2 a = map.ToPixels(item.clip->Min()), b = map.ToPixels(item.clip->Max());
      // The flip swaps the upper and lower corners, so minimum and maximum are taken again: at
      // height 720 and scale 1, y 100 to 300 maps to 620 and 420.
      clip = Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    }
    // The renderer's clip is state that outlives an item, so it is set only on a change, including
    // a change back to none.
    if (clip != currentClip) {
      renderer.SetClip(clip);
      currentClip = clip;
    }
    mesh.batches.clear();
    item.graphic->Populate(mesh);
    if (mesh.batches.empty()) continue;
    Matrix2D toWorld = item.graphic->transform().LocalToWorld();
    Color tint = item.graphic->Tint();
    for (Shadow* effect : item.graphic->gameObject().GetComponents<Shadow>()) {
      if (!effect->Enabled()) continue;
      Color effectColor = effect->EffectColor();
      UiMesh opaque;
      // The mesh is copied only when the effect ignores the graphic's alpha; the effect's own
      // alpha and the group fade still apply to the copy.
      if (!effect->UseGraphicAlpha()) {
        opaque = mesh;
        for (auto& b : opaque.batches)
          for (auto& v : b.vertices) v.color.a = 1;
      }
      for (Vector2 offset : effect->CopyOffsets())
        DrawBatches(renderer, effect->UseGraphicAlpha() ? mesh : opaque, toWorld, map, offset, &effectColor,
                    Color::White(), item.alpha, item.clipPolygon);
    }
    // The tint reaches this draw only; the shadow copies above are drawn with white.
    DrawBatches(renderer, mesh, toWorld, map, {}, nullptr, tint, item.alpha, item.clipPolygon);
  }
  renderer.SetClip(std::nullopt);
}

}  // namespace engine
