/*
 * Lends out pooled figures for a booster id and sets where they draw. Fetch builds an id's pool on
 * first use through AddPool and undoes what an earlier fade left behind; the caller then parents
 * the figure and calls DrawAbove, which relies on the canvas AddPool put on the template. No state
 * is kept here, since the pools belong to the manager.
 */
#include "spelling/screen/game2_butterflies.h"

#include "engine/anim/animation.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "foundation/core/reusable_object_manager.h"
#include "puzzle/outcome/overlay_object.h"

namespace game2_butterflies {
namespace {

void AddPool(ReusableObjectManager& pools, const std::string& boosterId) {
  engine::GameObject* templ = MakeDecorFigureTemplate(boosterId, &pools.gameObject());
  // Keeps a figure over the grid from swallowing taps meant for the letters under it.
  templ->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
  // Without its own sorting, the layer and order set in DrawAbove would have no effect.
  templ->AddComponent<engine::Canvas>()->SetOverrideSorting(true);
  auto* fade = templ->AddComponent<engine::Animation>();
  fade->SetPlayAutomatically(false);
  fade->AddClip({.name = kFadeClip,
                 .length = kFadeSeconds,
                 .tracks = {{.path = "", .property = "alpha", .keys = {0, 1, kFadeSeconds, 0}},
                            {.path = "", .property = "scale", .keys = {0, 1, 1, kFadeSeconds, 0.5f, 0.5f}}}});
  fade->SetDefaultClip(kFadeClip);
  ReusableObjectManager::CustomItem entry;
  entry.templateObject = templ;
  entry.type = boosterId;
  pools.AddPool(entry);
}

}  // namespace

engine::GameObject* Fetch(const std::string& boosterId) {
  ReusableObjectManager* pools = ReusableObjectManager::Instance();
  if (!pools || boosterId.empty()) return nullptr;
  if (!pools->HasPool(boosterId)) AddPool(*pools, boosterId);
  engine::GameObject* butterfly = pools->Fetch(boosterId);
  if (!butterfly) return nullptr;
  // The fade of its last flight left it clear and small.
  if (auto* group = butterfly->GetComponent<engine::CanvasGroup>()) group->SetAlpha(1);
  butterfly->transform().SetLocalScale({1, 1, 1});
  return butterfly;
}

void DrawAbove(engine::GameObject& butterfly, const engine::GameObject& within) {
  auto* own = butterfly.GetComponent<engine::Canvas>();
  const engine::Canvas* screen = engine::Canvas::Of(within);
  // A canvas found on the butterfly itself is skipped, as adding 1 to its own order would raise it
  // on every call.
  if (!own || !screen || screen == own) return;
  own->SetSortingLayerName(screen->SortingLayerName());
  own->SetSortingOrder(screen->SortingOrder() + 1);
}

}  // namespace game2_butterflies
