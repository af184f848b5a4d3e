// Graphic: a drawable UI element with a colour and the raycast-target switch. Each kind fills a mesh in
// its rect's local space; the painter places it, fades it with canvas groups, clips it and draws it.
// Graphics never depend on a renderer being present: headless runs build no meshes at all.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;
class Texture;

// Triangles grouped by texture, in a graphic's local space (y up).
struct UiMesh {
  struct Batch {
    std::shared_ptr<Texture> texture;  // null: flat colour
    std::vector<Vertex> vertices;
    std::vector<int> indices;
  };
  std::vector<Batch> batches;

  Batch& BatchFor(const std::shared_ptr<Texture>& texture);
  // Corners bottom-left, top-left, top-right, bottom-right; uv as x0, y0 (top-left) .. x1, y1.
  void AddQuad(const std::shared_ptr<Texture>& texture, Rect local, Rect uv, Color color);
};

// A component beside a graphic that narrows where the graphic takes touches: false lets the touch go
// on to whatever lies below.
class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 screen, const Camera* eventCamera) = 0;
};

class Graphic : public Component {
 public:
  // Appearance
  Color GetColor() const { return color_; }
  void SetColor(Color c) { Assign(color_, c); }
  float Alpha() const { return color_.a; }
  void SetAlpha(float a) { Assign(color_.a, a); }
  // A control's state tint, multiplied into the colour when drawn (not saved).
  Color Tint() const { return tint_; }
  void SetTint(Color c) { Assign(tint_, c); }

  // Input
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { Assign(raycastTarget_, on); }
  // Hit test in world space against the rect (kinds may narrow it).
  virtual bool ContainsWorldPoint(Vector2 world) const;
  // Every raycast filter on the object agrees to take a touch at this screen point.
  bool PassesRaycastFilters(Vector2 screen) const;

  // Drawing
  RectTransform* GetRectTransform() const;
  Canvas* GetCanvas() const;
  // Fills `mesh` in local space; the painter adds effects (shadow, outline) around it.
  virtual void Populate(UiMesh& mesh) = 0;

  void VisitFields(Fields& fields) override;

 protected:
  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool raycastTarget_ = true;
};

// A shadow copy of its object's graphic, drawn first, offset by the distance in local units.
class Shadow : public Component {
 public:
  Color EffectColor() const { return effectColor_; }
  void SetEffectColor(Color c) { Assign(effectColor_, c); }
  Vector2 EffectDistance() const { return effectDistance_; }
  void SetEffectDistance(Vector2 d) { Assign(effectDistance_, d); }
  bool UseGraphicAlpha() const { return useGraphicAlpha_; }

  // Offsets of the copies this effect draws.
  virtual std::vector<Vector2> CopyOffsets() const { return {effectDistance_}; }

  void VisitFields(Fields& fields) override;

 protected:
  Color effectColor_{0, 0, 0, 0.5f};
  Vector2 effectDistance_{1, -1};
  bool useGraphicAlpha_ = true;
};

// Four shadow copies, one per diagonal: a border around text and shapes.
class Outline : public Shadow {
 public:
  std::vector<Vector2> CopyOffsets() const override;
};

}  // namespace engine
