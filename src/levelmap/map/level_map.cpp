/*
 * Loads a chapter's bundle, builds its scene object, places a point for its groups and steers the
 * cursor and the completion effects. Load comes first and resets everything from the previous
 * chapter; SetLines has to follow it and precede InitLevels, because Reset clears the line
 * registry and the points receive it when they are made. InitLevels fills groupItems and
 * itemsByGroup_, through which the later calls turn a level number into a point. The routines that
 * finish a level, extend the path or move the cursor are timed to last as long as their effects. A
 * level without a point in this chapter is tolerated throughout.
 */
#include "levelmap/map/level_map.h"

#include <cmath>
#include <limits>

#include "engine/assets/bundle.h"
#include "engine/assets/scene_file.h"
#include "engine/assets/sprite.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "foundation/core/component_extensions.h"
#include "foundation/core/component_util_ext.h"
#include "gamedata/assets/asset_loader.h"
#include "gamedata/assets/remote_asset_manager.h"
#include "gamedata/tables/table_util.h"
#include "levelmap/map/current_level_cursor.h"
#include "levelmap/map/level_group_item.h"
#include "levelmap/map/map_lines.h"
#include "levelmap/map/map_unlock_object.h"
#include "ui/audio/audio_manager.h"

namespace {

// Marks a missing position. NaN is unequal to itself, so callers have to test it with isnan and
// not with ==.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

}  // namespace

void LevelMap::VisitFields(engine::Fields& fields) {
  fields.Value("CursorGo", CursorGo);
  fields.Value("LevelPointFinishAniGo", LevelPointFinishAniGo);
  fields.Value("LevelPointTemplate", LevelPointTemplate);
  fields.Value("SectionPointTemplate", SectionPointTemplate);
  fields.Value("SectionPointProTemplate", SectionPointProTemplate);
}

void LevelMap::SetLines(MapLines* lines) { lines_ = lines; }

// Drops everything that belongs to the shown chapter. The point and decoration lists hold plain
// pointers to components under the chapter object, so they must be emptied along with it. The
// templates, the cursor object and its controller survive for the next chapter.
void LevelMap::Reset() {
  // The cursor comes home first: it lives under the chapter object while a chapter is shown.
  if (engine::GameObject* cursor = CursorGo.Get()) {
    // As a child of the chapter, the cursor would be destroyed together with it below.
    cursor->SetParent(&gameObject(), false);
    cursor->SetActive(false);
  }
  if (engine::GameObject* old = ChapterGo.Get()) engine::Destroy(old);
  ChapterGo = {};
  startPoint = {};
  endPoint = {};
  colBound = {};
  lines_ = {};
  CurrentChatper = nullptr;
  groupItems.clear();
  itemsByGroup_.clear();
  unlockObjects.clear();
}

engine::Routine LevelMap::Load(ChapterInfo* chapterInfo, std::function<void(float)> onProgress) {
  // Loading spans several frames, and the map may be destroyed during that time. The handle tells
  // after the wait whether it still exists.
  engine::Ref<LevelMap> self(this);
  if (!currentCursor)
    if (engine::GameObject* cursorGo = CursorGo.Get())
      if (auto* view = cursorGo->GetComponent<CurrentLevelCursorView>()) {
        // Made on the first load and kept for later chapters, so the login listener is registered
        // once.
        currentCursor = VComponentExtensions::Make<CurrentLevelCursor>(view);
        currentCursor->Init(this);
      }
  // Runs before the null check, so loading a null chapter leaves an empty map.
  Reset();
  if (!chapterInfo) co_return;
  engine::Log::Info("[LevelMap] LoadChapter:" + std::to_string(chapterInfo->Id()));
  CurrentChatper = chapterInfo;
  const std::string resPath = chapterInfo->ResPath;
  const std::string name = resPath + ".bundle";
  // Both the callback and this routine hold the result, so it stays valid whichever of them ends
  // first. Without a loader it keeps its initial "nothing found".
  auto found = std::make_shared<std::pair<KivSDK::Asset*, bool>>(nullptr, false);
  auto onFinish = [found](bool ok, KivSDK::Asset* asset) {
    found->second = ok;
    found->first = ok ? asset : nullptr;
  };
  KivSDK::Asset::Loader* loader = KivSDK::Asset::Loader::Instance();
  // A chapter marked IsOta is fetched through the cache by address and hash; others come from the
  // streaming assets.
  if (loader && chapterInfo->IsOta) {
    engine::Log::Info("[LevelMap] load chapter from cache :" + resPath);
    RemoteAssetManager* remote = RemoteAssetManager::Instance();
    std::string url = remote ? remote->GetAssetRemoteUrl(resPath) : std::string();
    engine::Hash128 hash = remote ? remote->GetAssetHash(resPath) : engine::Hash128();
    co_await loader->LoadFromCacheAsync(name, url, hash, onFinish, onProgress);
  } else if (loader) {
    engine::Log::Info("[LevelMap] load chapter from streaming assets :" + resPath);
    co_await loader->LoadStreamingAssetsAsync(name, onFinish, onProgress);
  }
  LevelMap* me = self.Get();
  if (!me) co_return;
  KivSDK::Asset* asset = found->first;
  std::shared_ptr<engine::Bundle> bundle = asset ? asset->bundle : nullptr;
  // Stays empty when the bundle, the text in it or valid JSON is missing. InitMap then gets null
  // and reports the chapter as not loaded.
  std::optional<engine::Json> templ;
  if (bundle) {
    if (std::optional<std::string> text = bundle->LoadText(resPath)) {
      std::string error;
      templ = engine::ParseJson(*text, &error);
      if (!templ) engine::Log::Error("[LevelMap] template " + resPath + " is malformed: " + error);
    }
  }
  me->InitMap(templ ? &*templ : nullptr, bundle);
  // Released after InitMap, because building the scene still resolves sprites from the bundle.
  if (asset && loader) loader->Unload(asset, false);
}

void LevelMap::InitMap(const engine::Json* templ, const std::shared_ptr<engine::Bundle>& bundle) {
  if (!templ) {
    engine::Log::Error("[LevelMap]can not load res:" + (CurrentChatper ? CurrentChatper->ResPath : std::string()));
    return;
  }
  engine::GameObject* chapter = nullptr;
  {
    // Sprite names in the template resolve inside its own bundle while it is built.
    engine::Sprites::BundleScope scope(bundle);
    chapter = engine::SceneFile::Build(*templ, &gameObject(), CurrentChatper->ResPath);
  }
  if (!chapter) {
    engine::Log::Error("[LevelMap]can not load res:" + CurrentChatper->ResPath);
    return;
  }
  // The chapter is brought to a neutral transform, whatever the template says, so its local
  // coordinates start out equal to the map's.
  chapter->transform().SetLocalPosition({0, 0, 0});
  chapter->transform().SetLocalRotation(0);
  chapter->transform().SetLocalScale({1, 1, 1});
  ChapterGo = chapter;
  engine::Log::Info("[LevelMap] BytesImage == null");
  // The background's collider supplies the bounds of the map. Without it Bounds returns an empty
  // rectangle.
  if (engine::GameObject* bg = chapter->FindChild("bg_group")) colBound = bg->GetComponent<engine::BoxCollider2D>();
  engine::Rect b = Bounds();
  engine::Log::Info("[LevelMap] Bounds:(" + std::to_string(b.xMin()) + ", " + std::to_string(b.yMin()) + ", " +
                    std::to_string(b.xMax()) + ", " + std::to_string(b.yMax()) + ")");
  if (engine::GameObject* s = chapter->FindChild("start_pos")) startPoint = &s->transform();
  if (engine::GameObject* e = chapter->FindChild("end_pos")) endPoint = &e->transform();
}

engine::Rect LevelMap::Bounds() const {
  const engine::BoxCollider2D* c = colBound.Get();
  return c ? c->WorldBounds() : engine::Rect{};
}

// Gives a world position above the point; chests have an offset of their own.
engine::Vector3 LevelMap::CursorPlacement(const LevelGroupItem& item) const {
  const bool chest = item.GroupInfo_() && item.GroupInfo_()->IsRewardLevel();
  return item.transform().Position() + engine::Vector3{0, chest ? kCursorAboveChest : kCursorAbovePoint, 0};
}

void LevelMap::PlaceCursorOn(LevelGroupItem& item) {
  engine::GameObject* cursor = CursorGo.Get();
  engine::GameObject* chapter = ChapterGo.Get();
  if (!cursor || !chapter) return;
  // Under the chapter object the cursor moves along with the map. The position is set after the
  // change of parent, in world space.
  if (cursor->Parent() != chapter) cursor->SetParent(chapter, true);
  cursor->transform().SetPosition(CursorPlacement(item));
}

engine::Routine LevelMap::InitLevels() {
  engine::Log::Info("[LevelMap] InitLevels");
  HideCurrentCursor();
  groupItems.clear();
  itemsByGroup_.clear();
  engine::GameObject* chapter = ChapterGo.Get();
  if (chapter && CurrentChatper) {
    const std::string rootName = "anchor_group_" + std::to_string(CurrentChatper->Id());
    // For chapter 4 this is "anchor_group_4". Its children are matched to the groups by order, not
    // by name.
    engine::GameObject* anchors = chapter->FindChild(rootName);
    const auto& groups = CurrentChatper->GetGroupInfos();
    const int count = anchors ? anchors->ChildCount() : 0;
    for (size_t i = 0; i < groups.size(); ++i) {
      // With 10 anchors and 12 groups, the first ten groups get a point and the loop stops at
      // index 10. The remaining groups then have no entry, and FindLevelItem returns null for
      // their levels.
      if (count < static_cast<int>(i) + 1) {
        engine::Log::Error("[LevelMap] " + rootName + " has " + std::to_string(count) + " anchors for " +
                           std::to_string(groups.size()) + " groups");
        break;
      }
      GroupInfo* group = groups[i].get();
      const LevelInfo* chest = group->RewardLevel();
      engine::GameObject* templ = LevelPointTemplate.Get();
      // A group with a chest uses one of the section templates, and ChestType 1 selects the pro
      // one. A template that is not assigned skips the group.
      if (chest) templ = chest->entry && chest->entry->ChestType == 1 ? SectionPointProTemplate.Get() : SectionPointTemplate.Get();
      if (!templ) continue;
      engine::GameObject* point = engine::Instantiate(*templ, anchors->Child(static_cast<int>(i)), false);
      point->SetActive(true);
      // The copy brings the template's own transform along, so it is reset to sit exactly on its
      // anchor.
      point->transform().SetLocalPosition({0, 0, 0});
      point->transform().SetLocalRotation(0);
      point->transform().SetLocalScale({1, 1, 1});
      auto* view = point->GetComponent<LevelGroupItemView>();
      if (!view) continue;
      LevelGroupItem* item = VComponentExtensions::Make<LevelGroupItem>(view);
      // The record and the lines must be set before Refresh, which reads the state and widens the
      // path.
      item->Init(group, lines_.Get());
      item->Refresh();
      groupItems.push_back(item);
      itemsByGroup_.emplace(group->Id, item);
      // The cursor was hidden at the start and is shown again for the current group. If no group
      // here is current, it stays hidden.
      if (group->State() == GroupState::CURRENT) {
        if (engine::GameObject* cursor = CursorGo.Get()) {
          cursor->SetActive(true);
          PlaceCursorOn(*item);
          if (auto* a = cursor->GetComponent<engine::Animation>(); a && !a->Enabled()) a->SetEnabled(true);
        }
      }
    }
  }
  co_await engine::NextFrame{};
}

engine::Routine LevelMap::InitDecorations() {
  unlockObjects.clear();
  engine::GameObject* chapter = ChapterGo.Get();
  engine::GameObject* node = chapter ? chapter->FindChild("ani_node") : nullptr;
  if (!node) {
    engine::Log::Error("unlockGroups cant find!");
    co_return;
  }
  const auto& byName = CurrentChatper->GetDecorationInfos();
  for (int i = 0; i < node->ChildCount(); ++i) {
    engine::GameObject* o = node->Child(i);
    // A child of "ani_node" is tied to its decoration record by object name. Children without a
    // record are passed over; one with a record but no view is logged and left out.
    auto it = byName.find(o->Name());
    if (it == byName.end()) continue;
    auto* view = o->GetComponent<MapUnlockObjectView>();
    if (!view) {
      engine::Log::Error("----" + o->Name());
      continue;
    }
    MapUnlockObject* deco = VComponentExtensions::Make<MapUnlockObject>(view);
    deco->Refresh(it->second);
    unlockObjects.push_back(deco);
  }
  co_return;
}

engine::Routine LevelMap::RefreshDecorations() {
  if (CurrentChatper) {
    const auto& byName = CurrentChatper->GetDecorationInfos();
    for (MapUnlockObject* deco : unlockObjects)
      if (auto it = byName.find(deco->gameObject().Name()); it != byName.end()) deco->Refresh(it->second);
  }
  co_await engine::NextFrame{};
}

void LevelMap::RefreshLevels() {
  // The current group is left out and so keeps its remembered state. A later RefreshWithAnimation
  // can therefore still play its unlock clip.
  for (LevelGroupItem* item : groupItems)
    if (item->GroupInfo_() && item->GroupInfo_()->State() != GroupState::CURRENT) item->Refresh();
}

engine::Routine LevelMap::RefreshLevelsAsync() {
  // Null keeps the last login answer while the stored portrait address is read again.
  if (currentCursor) currentCursor->Refresh(nullptr);
  RefreshLevels();
  co_await engine::NextFrame{};
}

void LevelMap::RefreshLevel(int level, bool withAnimation) {
  LevelGroupItem* item = FindLevelItem(level);
  if (!item) return;
  if (withAnimation) item->RefreshWithAnimation(nullptr);
  else item->Refresh();
}

void LevelMap::HideCurrentCursor() {
  if (engine::GameObject* cursor = CursorGo.Get()) cursor->SetActive(false);
}

MapUnlockObject* LevelMap::GetUnlockObject(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (MapUnlockObject* deco : unlockObjects)
    if (deco->gameObject().Name() == name) return deco;
  return nullptr;
}

// Levels count from 1 and group ids from 0. With a group size of 3, levels 4 to 6 give (4-1)/3 to
// (6-1)/3, which is group 1 in each case. Levels of other chapters find no entry and return null.
LevelGroupItem* LevelMap::FindLevelItem(int level) const {
  if (level <= 0 || groupItems.empty()) return nullptr;
  auto it = itemsByGroup_.find((level - 1) / GroupInfo::GroupSize);
  return it == itemsByGroup_.end() ? nullptr : it->second;
}

engine::Transform* LevelMap::GetItemTransform(int level) const {
  LevelGroupItem* item = FindLevelItem(level);
  return item ? &item->transform() : nullptr;
}

engine::Vector3 LevelMap::GetInversePosition(const engine::Transform& trans) const {
  engine::GameObject* chapter = ChapterGo.Get();
  // The result is relative to the chapter, so it does not change when the map scrolls. Without a
  // chapter the world position is returned.
  return chapter ? chapter->transform().InverseTransformPoint(trans.Position()) : trans.Position();
}

// The sign is reversed to get the chapter offset that brings the object to x = 0: a point at local
// x 12 needs the chapter at -12.
float LevelMap::GetObjectCenterPosition(const engine::Transform& trans) const { return -GetInversePosition(trans).x; }

float LevelMap::GetItemPointCenterPosition(int level) const {
  LevelGroupItem* item = FindLevelItem(level);
  return item ? GetObjectCenterPosition(item->transform()) : kNaN;
}

engine::Routine LevelMap::FinishLevel(int level) {
  LevelGroupItem* item = FindLevelItem(level);
  if (!item) co_return;
  // The flag is shared because the clip's callback sets it while this routine is suspended.
  auto done = std::make_shared<bool>(false);
  auto finish = [done] { *done = true; };
  const bool chest = item->GroupInfo_() && item->GroupInfo_()->IsRewardLevel();
  // The cursor leaves if it is visible and stands on this very point. The comparison uses x alone,
  // since the cursor is placed higher than the point. At a chest it stays.
  if (!chest && currentCursor && CursorGo.Get() && CursorGo.Get()->ActiveInHierarchy() &&
      std::fabs(CursorGo.Get()->transform().Position().x - item->transform().Position().x) < 1e-4f)
    currentCursor->Leave(nullptr);
  // If the state has not changed, the callback runs at once and the wait below ends without a
  // clip.
  item->RefreshWithAnimation(finish);
  engine::WaitUntil wait([done] { return *done; });
  co_await wait;
}

engine::Routine LevelMap::FinishLevelGroup(int level, int leftStar) {
  engine::Ref<LevelMap> self(this);
  LevelGroupItem* item = FindLevelItem(level);
  engine::GameObject* claw = LevelPointFinishAniGo.Get();
  if (!item) {
    if (claw) claw->SetActive(false);
    co_return;
  }
  // The point may be destroyed during the waits and delays that follow, so it is looked up again
  // through this handle.
  engine::Ref<LevelGroupItem> point(item);
  // With no stars to collect, the point is refreshed right away and the claw object is hidden
  // after a short pause.
  if (leftStar <= 0) {
    item->Refresh();
    co_await engine::WaitSeconds{0.7};
    if (LevelMap* me = self.Get(); me && me->LevelPointFinishAniGo.Get()) me->LevelPointFinishAniGo.Get()->SetActive(false);
    co_return;
  }
  if (claw) {
    claw->SetActive(true);
    claw->transform().SetPosition(item->transform().Position());
  }
  // The pulses and sounds are scheduled before the claw clip starts, so they run in parallel with
  // it. For two stars, the first two entries of both delay tables are used; the limit of 3 keeps
  // the index from 0 to 2.
  for (int i = 0; i < std::min(leftStar, 3); ++i) {
    ComponentUtilExt::Delay(this, gouzhuaAnimationDelay[i], [point] {
      if (LevelGroupItem* p = point.Get()) p->PlayAnimation("level_current_gouzhua");
    });
    ComponentUtilExt::Delay(this, gouzhuaAppearTime[i], [] {
      if (VAudioManager* audio = VAudioManager::Instance()) audio->PlaySound("map_get_claw");
    });
  }
  ComponentUtilExt::Delay(this, 1.8f, [] {
    if (VAudioManager* audio = VAudioManager::Instance()) audio->PlaySound("map_collect_claw");
  });
  // The clip is chosen by the number of stars: 2 plays "level_gouzhua02".
  if (claw) co_await ComponentUtilExt::PlayObjectAnimationCo(this, claw, "level_gouzhua0" + std::to_string(leftStar));
  co_await engine::WaitSeconds{1};
  // The point takes on its new looks one second after the claw clip, and the claw object
  // disappears 0.7 s later.
  if (LevelGroupItem* p = point.Get()) p->Refresh();
  co_await engine::WaitSeconds{0.7};
  if (LevelMap* me = self.Get(); me && me->LevelPointFinishAniGo.Get()) me->LevelPointFinishAniGo.Get()->SetActive(false);
}

engine::Routine LevelMap::IncreasePath(int level) {
  LevelGroupItem* item = FindLevelItem(level);
  if (!item) co_return;
  item->PlayAddPathAni(0.8f);
  // Lasts as long as the path animation above; the two times have to be changed together.
  co_await engine::WaitSeconds{0.8};
}

engine::Routine LevelMap::MoveToTargetLevel(int level) {
  LevelGroupItem* item = FindLevelItem(level);
  engine::GameObject* cursor = CursorGo.Get();
  if (!item) {
    if (cursor) cursor->SetActive(false);
    co_return;
  }
  if (!cursor || !currentCursor) co_return;
  cursor->SetActive(true);
  // As in FinishLevel, x decides whether the cursor already stands on the point.
  if (std::fabs(cursor->transform().Position().x - item->transform().Position().x) > 1e-4f) {
    engine::GameObject* chapter = ChapterGo.Get();
    engine::Vector3 world = CursorPlacement(*item);
    // MoveTo sets a local position, so the world target is converted to the chapter's space. The
    // cursor must be a child of the chapter before the move, or the coordinates would be read in
    // another space.
    engine::Vector3 destination = chapter ? chapter->transform().InverseTransformPoint(world) : world;
    if (chapter && cursor->Parent() != chapter) cursor->SetParent(chapter, true);
    engine::Ref<LevelGroupItem> point(item);
    // Named first: this compiler destroys a lambda temporary of a co_await expression twice, and the
    // second release of its captured handle frees the group point's life token.
    std::function<void()> landed = [point] {
      if (LevelGroupItem* p = point.Get()) p->RefreshWithAnimation(nullptr);
    };
    // MoveTo calls `landed` as soon as the cursor is placed, so the point's unlock clip and the
    // jump play together. Awaiting the routine then holds the caller for the length of the jump.
    engine::Routine move = currentCursor->MoveTo(destination, 0.7f, std::move(landed));
    co_await std::move(move);
    co_return;
  }
  // The cursor is already here, so the point is refreshed without a jump or an unlock clip.
  item->Refresh();
}

// The immediate counterpart of MoveToTargetLevel: it moves the cursor and refreshes the point
// without clips or waits. A hidden cursor is moved but not shown.
void LevelMap::SetToTargetLevel(int level) {
  LevelGroupItem* item = FindLevelItem(level);
  engine::GameObject* cursor = CursorGo.Get();
  if (!item) {
    if (cursor) cursor->SetActive(false);
    return;
  }
  if (cursor && std::fabs(cursor->transform().Position().x - item->transform().Position().x) > 1e-4f)
    PlaceCursorOn(*item);
  item->Refresh();
}
