// LevelMap: the loaded chapter map. It loads a chapter's template from the chapter's bundle (shipped
// or downloaded), instantiates it under the map root, puts a group point on every anchor, binds the
// decoration objects to their records, keeps the current-level cursor and plays the map's progress
// animations. It answers where a level's point lies: P(level) is the negated local x of its point in
// the chapter object. Only the map scene manager calls it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/json.h"
#include "engine/world/box_collider_2d.h"
#include "foundation/core/component_base.h"
#include "levelmap/journey_records.h"

class CurrentLevelCursor;
class LevelGroupItem;
class MapLines;
class MapUnlockObject;

namespace engine {
class Bundle;
}

class LevelMap : public VComponentBase {
 public:
  static constexpr float kCursorAbovePoint = 0.3f;
  static constexpr float kCursorAboveChest = 0.7f;
  static constexpr float gouzhuaAnimationDelay[3] = {1.6f, 1.7f, 1.8f};
  static constexpr float gouzhuaAppearTime[3] = {0, 0.27f, 0.53f};

  // Building and refreshing (step routines)
  engine::Routine Load(ChapterInfo* chapterInfo, std::function<void(float)> onProgress);
  engine::Routine InitLevels();
  engine::Routine InitDecorations();
  engine::Routine RefreshLevelsAsync();
  engine::Routine RefreshDecorations();
  // Whether the last Load left a chapter object (the template was found and built).
  bool HasChapter() const { return ChapterGo.Get() != nullptr; }

  // Animations (step routines)
  engine::Routine FinishLevel(int level);
  engine::Routine FinishLevelGroup(int level, int leftStar);
  engine::Routine IncreasePath(int level);
  engine::Routine MoveToTargetLevel(int level);

  // Immediate
  void RefreshLevels();
  void RefreshLevel(int level, bool withAnimation);
  void SetToTargetLevel(int level);
  void HideCurrentCursor();
  MapUnlockObject* GetUnlockObject(std::string_view unlockObjName) const;
  const std::vector<MapUnlockObject*>& GetUnlockObjects() const { return unlockObjects; }

  // Positions
  float GetItemPointCenterPosition(int level) const;
  float GetObjectCenterPosition(const engine::Transform& trans) const;
  engine::Vector3 GetInversePosition(const engine::Transform& trans) const;
  engine::Transform* GetItemTransform(int level) const;
  LevelGroupItem* FindLevelItem(int level) const;
  engine::Rect Bounds() const;
  engine::Transform* StartPoint() const { return startPoint.Get(); }
  engine::Transform* EndPoint() const { return endPoint.Get(); }
  engine::GameObject* Chapter() const { return ChapterGo.Get(); }
  ChapterInfo* CurrentChapter() const { return CurrentChatper; }
  CurrentLevelCursor* Cursor() const { return currentCursor; }
  const std::vector<LevelGroupItem*>& GroupItems() const { return groupItems; }
  void SetLines(MapLines* lines);

  void VisitFields(engine::Fields& fields) override;

  // Set in the scene
  engine::Ref<engine::GameObject> CursorGo;
  engine::Ref<engine::GameObject> LevelPointFinishAniGo;
  engine::Ref<engine::GameObject> LevelPointTemplate;
  engine::Ref<engine::GameObject> SectionPointTemplate;
  engine::Ref<engine::GameObject> SectionPointProTemplate;

 private:
  void Reset();
  void InitMap(const engine::Json* templ, const std::shared_ptr<engine::Bundle>& bundle);
  void PlaceCursorOn(LevelGroupItem& item);
  engine::Vector3 CursorPlacement(const LevelGroupItem& item) const;

  engine::Ref<engine::GameObject> ChapterGo;
  engine::Ref<engine::Transform> startPoint, endPoint;
  ChapterInfo* CurrentChatper = nullptr;
  std::vector<LevelGroupItem*> groupItems;
  std::unordered_map<int, LevelGroupItem*> itemsByGroup_;  // group id to point, for O(1) lookups
  std::vector<MapUnlockObject*> unlockObjects;
  CurrentLevelCursor* currentCursor = nullptr;
  engine::Ref<engine::BoxCollider2D> colBound;
  engine::Ref<MapLines> lines_;
};
