/*
 * Writes one text line for each item of a newly collected draw list, so the order and the
 * inherited state come from the same walk that drawing uses. Hidden and fully faded items are
 * listed too.
 */
#include "engine/ui/ui_dump.h"

#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

std::string DumpUi(Scene& scene) {
  std::string out;
  TweenManager& tweens = TweenManager::Get();
  for (const UiDrawItem& item : CollectUiDrawList(scene)) {
    const Graphic& g = *item.graphic;
    const GameObject& o = g.gameObject();
    std::string line = o.Path() + " " + std::string(g.TypeName().empty() ? "Graphic" : g.TypeName());
    if (RectTransform* rect = g.GetRectTransform()) {
      Rect world = rect->WorldBounds();
      CameraView view = item.canvas->View();
      // Screen units of the canvas view, before the painter's scaling to the target and its
      // vertical flip.
      Vector2 a = view.WorldToScreen(world.Min()), b = view.WorldToScreen(world.Max());
      char buffer[96];
      std::snprintf(buffer, sizeof buffer, " screen (%.0f, %.0f)-(%.0f, %.0f)", a.x, a.y, b.x, b.y);
      line += buffer;
    }
    if (item.alpha < 1) {
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, " alpha %.3g", item.alpha);
      line += buffer;
    }
    if (!item.drawn) line += " hidden";
    // Both gates must be open: what the ancestors allow and the graphic's own raycast flag.
    line += item.receivesRaycasts && g.RaycastTarget() ? " raycast" : " no raycast";
    if (!item.interactable) line += " not interactable";
    // A tween may be registered on the object, its transform or the graphic, so all three are
    // asked.
    if (tweens.IsTweening(&o) || tweens.IsTweening(&o.transform()) || tweens.IsTweening(&g)) line += " tweening";
    out += line + "\n";
  }
  return out;
}

}  // namespace engine
