/*
 * Fills the engine's component registry with the map scene's classes, one call for each, under a
 * string equal to the C++ class name. It must run before the map scene or a chapter bundle is
 * built, because building looks the names up. Nothing is created here, and no call depends on
 * another.
 */
#include "levelmap/map/map_components.h"

#include "engine/core/component_registry.h"
#include "levelmap/map/chapter_button.h"
#include "levelmap/map/current_level_cursor.h"
#include "levelmap/map/deco_reward_drop.h"
#include "levelmap/map/level_group_item.h"
#include "levelmap/map/level_map_manager.h"
#include "levelmap/map/map_lines.h"
#include "levelmap/map/map_node_views.h"
#include "levelmap/map/map_unlock_object.h"
#include "levelmap/map/ripple_water.h"

void RegisterLevelMapComponents() {
  using R = engine::ComponentRegistry;
  // The strings are keys shared with stored scene data, so renaming a class in C++ must leave its
  // string as it is.
  R::Register<LevelMapManager>("LevelMapManager");
  R::Register<LevelMap>("LevelMap");
  R::Register<MapResources>("MapResources");
  R::Register<MapLines>("MapLines");
  R::Register<MapLineRes>("MapLineRes");
  // A view and the item that drives it are separate components, so each needs its own entry.
  R::Register<MapEditTool>("MapEditTool");
  R::Register<LevelGroupItemView>("LevelGroupItemView");
  R::Register<LevelGroupItem>("LevelGroupItem");
  R::Register<CurrentLevelCursorView>("CurrentLevelCursorView");
  R::Register<CurrentLevelCursor>("CurrentLevelCursor");
  R::Register<ChapterButtonView>("ChapterButtonView");
  R::Register<ChapterButton>("ChapterButton");
  R::Register<MapUnlockObjectView>("MapUnlockObjectView");
  R::Register<MapDecoRewardView>("MapDecoRewardView");
  R::Register<MapUnlockObject>("MapUnlockObject");
  R::Register<DecoRewardDrop>("DecoRewardDrop");
  R::Register<AutoAlign>("AutoAlign");
  // The spelling is part of the key and has to match the scene data letter for letter.
  R::Register<CommingSoonView>("CommingSoonView");
  R::Register<ButterflyView>("ButterflyView");
  // Firefly has no fields or methods of its own, yet it needs an entry to be attached by name.
  R::Register<Firefly>("Firefly");
  R::Register<MapNumberLabel>("MapNumberLabel");
  R::Register<LevelPointView>("LevelPointView");
  R::Register<LevelPointItem>("LevelPointItem");
  R::Register<SectionRewardView>("SectionRewardView");
  R::Register<SectionRewardItem>("SectionRewardItem");
  R::Register<LevelShadowView>("LevelShadowView");
  R::Register<StatusNodeView>("StatusNodeView");
  R::Register<LevelStatusNodeView>("LevelStatusNodeView");
  R::Register<ChestItem>("ChestItem");
  R::Register<LevelPointFix>("LevelPointFix");
  R::Register<RippleObject>("RippleObject");
  R::Register<NormalMapRenderer>("NormalMapRenderer");
  R::Register<RippleWaterNormal>("RippleWaterNormal");
}
