/*
 * Walks the object trees depth first, parents before children, and turns each enabled graphic
 * under a canvas into a draw item. What ancestors impose travels down in an Inherited value copied
 * for each call, so a change made at one object reaches its descendants but not its siblings.
 * Items gather in blocks, which are sorted and then joined into one list. Root layouts are updated
 * before the walk because masks read world rectangles and corners during it.
 */
#include "engine/ui/ui_draw_list.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/polygon_clip.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

struct Inherited {
  Canvas* canvas = nullptr;
  // An index rather than a pointer, because the vector of blocks grows during the walk and may
  // move its elements; -1 until a canvas is met.
  int block = -1;
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool raycasterOn = false;
  std::optional<Rect> clip;
  std::vector<Vector2> clipPolygon;
};

struct Block {
  int layer;
  int order;
  std::vector<UiDrawItem> items;
};

Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that do not meet give zero size, not a negative one: x 0 to 10 against 20 to 30
  // gives x0 = 20 and x1 = 10, so the result runs from 20 to 20.
  return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

template <class T>
T* EnabledComponent(const GameObject& o) {
  T* c = o.GetComponent<T>();
  return c && c->Enabled() ? c : nullptr;
}

void Visit(GameObject& object, Inherited state, std::vector<Block>& blocks) {
  if (!object.ActiveInHierarchy()) return;
  if (auto* canvas = EnabledComponent<Canvas>(object)) {
    state.canvas = canvas;
    state.raycasterOn = EnabledComponent<GraphicRaycaster>(object) != nullptr;
    // A nested canvas without its own sorting keeps filling its ancestor's block, though its items
    // already name it as their canvas and follow its raycaster.
    if (state.block < 0 || canvas->OverrideSorting()) {
      blocks.push_back({SortingLayers::IndexOf(canvas->SortingLayerName()), canvas->SortingOrder(), {}});
      state.block = static_cast<int>(blocks.size()) - 1;
    }
  }
  if (state.block < 0) {  // not under a canvas yet
    for (int i = 0; i < object.ChildCount(); ++i) Visit(*object.Child(i), state, blocks);
    return;
  }
  if (auto* group = EnabledComponent<CanvasGroup>(object)) {
    // Resets what came from above before this group's own values are applied, so those still
    // count.
    if (group->IgnoreParentGroups()) state.alpha = 1, state.interactable = true, state.blocksRaycasts = true;
    state.alpha *= group->Alpha();
    state.interactable &= group->Interactable();
    state.blocksRaycasts &= group->BlocksRaycasts();
  }
  Mask* mask = EnabledComponent<Mask>(object);
  if (auto* graphic = EnabledComponent<Graphic>(object)) {
    UiDrawItem item;
    item.graphic = graphic;
    item.canvas = state.canvas;
    item.alpha = state.alpha;
    item.clip = state.clip;
    item.clipPolygon = state.clipPolygon;
    item.drawn = !mask || mask->ShowMaskGraphic();
    item.receivesRaycasts = state.raycasterOn && state.blocksRaycasts;
    item.interactable = state.interactable;
    blocks[state.block].items.push_back(item);
  }
  // The clip narrows only after the object's own item is stored, so a mask clips its descendants
  // and not its own graphic.
  if (mask || EnabledComponent<RectMask2D>(object)) {
    if (auto* rect = dynamic_cast<RectTransform*>(&object.transform())) {
      Rect bounds = rect->WorldBounds();
      Vector3 corners[4];
      rect->GetWorldCorners(corners);
      bool polygon = !IsAxisAligned(corners) || !state.clipPolygon.empty();
      if (polygon) {
        std::vector<Vector2> quad{corners[0].XY(), corners[1].XY(), corners[2].XY(), corners[3].XY()};
        // An upright clip from above becomes a polygon first, so that cutting it with the quad
        // keeps both limits.
        if (state.clipPolygon.empty() && state.clip) {
          Rect c = *state.clip;
          state.clipPolygon = {c.Min(), {c.xMin(), c.yMax()}, c.Max(), {c.xMax(), c.yMin()}};
        }
        state.clipPolygon = state.clipPolygon.empty() ? quad : ClipConvexPolygon(state.clipPolygon, quad);
      }
      state.clip = state.clip ? Intersect(*state.clip, bounds) : bounds;
      if (polygon && state.clipPolygon.size() < 3) {  // the masks do not meet: nothing shows
        // An empty polygon means no polygon clip, so a zero-size rectangle has to carry the
        // message that nothing shows.
        state.clipPolygon.clear();
        state.clip = Rect{bounds.x, bounds.y, 0, 0};
      }
    }
  }
  for (int i = 0; i < object.ChildCount(); ++i) Visit(*object.Child(i), state, blocks);
}

}  // namespace

std::vector<UiDrawItem> CollectUiDrawList(Scene& scene) {
  Canvas::UpdateRootLayouts();
  std::vector<Block> blocks;
  for (int i = 0; i < scene.RootCount(); ++i) Visit(*scene.Root(i), Inherited{}, blocks);
  std::stable_sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) {
    return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
  });
  std::vector<UiDrawItem> out;
  for (Block& b : blocks) out.insert(out.end(), b.items.begin(), b.items.end());
  return out;
}

}  // namespace engine
