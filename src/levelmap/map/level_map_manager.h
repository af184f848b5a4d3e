// LevelMapManager: the one manager of the map scene. It owns the loaded chapter map (LevelMap on the
// same object), the world-space scroll view that moves it, the camera that draws it and the ripple
// over it. It loads and refreshes chapters, scrolls to levels, answers what is on screen, runs the
// unlock and reward steps after a cleared group and tells its listeners through four notices. It is
// the journey's map scene (ILevelMapScene) once it exists.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/camera.h"
#include "engine/world/scroll_rect_2d.h"
#include "foundation/core/singleton.h"
#include "foundation/toolbox/range.h"
#include "levelmap/level_map_scene.h"
#include "levelmap/map/level_map.h"
#include "levelmap/map/map_lines.h"
#include "ui/widgets/multicast.h"

class MapUnlockObject;
class RippleWaterNormal;

class MapResources : public engine::Component {
 public:
  engine::Ref<engine::GameObject> decoReward, decoEffect;
  void VisitFields(engine::Fields& fields) override;
};

class VIntroSceneHighlight;
struct VIntroStep;

class LevelMapManager : public Singleton<LevelMapManager>, public ILevelMapScene {
 public:
  // The map scene "Scenes/LevelMap" built (its components registered first); its manager, or none.
  static LevelMapManager* LoadScene();

  // Loading and state
  void Init(std::function<void()> onFinish, std::function<void(float)> onProgress);
  // A repeated request for the chapter that is loading joins the running load's callbacks; a request
  // for another chapter stops it (its callbacks never come). LastLoadFailed tells how it ended.
  void SetChapter(ChapterInfo* chapter, std::function<void()> onFinish, std::function<void(float)> onProgress) override;
  bool LoadComplete() const;
  bool DoingSomething() const { return handle.IsRunning(); }
  bool IsDifferentMap(const ChapterInfo* c) const override { return !chapter || !c || chapter->Id() != c->Id(); }
  ChapterInfo* GetChapterInfo() const { return chapter; }
  engine::Transform* MapTrans() const;
  void SetVisible(bool v) override;
  void SetPreVisble(bool v) override { OnMapVisibleChanged.Raise(v); }
  void Refresh(int levelId) override;
  void RefreshDecorations() override;
  const engine::GameObject* DecoRewardTemplate() const override;
  // Whether the last load ended with a chapter map.
  bool LastLoadFailed() const { return lastLoadFailed; }

  // Focus and screen queries
  void FocusLevel(int level, bool immediately, std::function<void()> onFinish) override;
  void FocusCurrentLevel(bool immediately, std::function<void()> onFinish) override;
  void FocusToCenterPos(int startLevel, int endLevel, bool immediately) override;
  int GetCurrentLevel() const;
  float HalfScreenLength() const;
  float HalfSceenHight() const;
  std::optional<engine::Vector3> GetStartPosition() const;
  std::optional<engine::Vector3> GetEndPosition() const;
  float IsCurrentLevelInSceen() const;
  bool IsWithinUnlockArea() const;
  MapUnlockObject* FindTalkDecosInScreen() const override;
  float GetObjectDistanceToScreenCenter(const engine::Transform& trans) const;
  engine::Vector3 GetDistanceFromScreenCenter(const engine::Transform& trans) const;
  engine::Transform* GetLevelTransform(int level) const override;
  void RefreshUnlockArea(int level) override;

  // Map animations
  void MoveToLevel(int level, std::function<void()> onFinish) override;
  void FinishCurrentLevel(int level, std::function<void()> onFinish) override;
  void FinishCurrentLevel(int level, int leftStar, std::function<void()> onFinish);
  void IncreasePath(int level, std::function<void()> onFinish) override;
  void SetToLevel(int level) override;
  void RefreshWithAnimation(int levelId);
  void HideCurrentCursor();

  // Unlock and rewards
  void CheckUnlock(int level, std::function<void(bool)> onFinish) override;
  void AutoTakeDecoUnlockReward(int level, std::function<void()> onFinish) override;
  engine::Routine TryToUnlock(int newLevel, std::function<void(bool)> onFinish);
  engine::Routine TryToTakeDecoReward(int newLevel);

  // Touch
  void TouchBegan(const engine::PointerEventData& e);
  void TouchMoved(const engine::PointerEventData& e);
  void TouchEnded(const engine::PointerEventData& e);
  engine::GameObject* OnClick(const engine::PointerEventData& e);
  void ApplyRipple();

  // Tutorial: the decoration objects a step highlights (mask 6, MapDecoration: the reward decorations
  // unlocking at the level its parameter names in decimal; a parameter that is no number names none).
  static constexpr int kMapDecorationMask = 6;
  virtual std::vector<engine::GameObject*> FindSceneObjects(int mask, const std::string& maskParam);
  // The same decorations ready to be lifted by a guide: each with a VIntroSceneHighlight whose fake
  // button taps the decoration, at 1.5 times its collider's size.
  std::vector<VIntroSceneHighlight*> FindSceneObjects(const VIntroStep& step);

  // Notices (listeners add themselves and stay)
  widgets::Multicast<engine::Vector3> OnMapMoved;
  widgets::Multicast<KivSDK::Range<float>> OnMapRangeChanged;
  widgets::Multicast<bool> OnMapVisibleChanged;
  widgets::Multicast<float> OnMapUnlockArea;

  // Set in the scene
  engine::Ref<engine::Camera> BgCamera;
  engine::Ref<engine::ScrollRect2D> ScrollView;
  engine::Ref<MapResources> ResouceFinder;
  engine::Ref<RippleWaterNormal> RippleEffect;

  MapLines* Lines() const { return mapLines.Get(); }
  LevelMap* Map() const { return levelMap.Get(); }
  static constexpr const char* kChapterNotDownloaded = "TID_CHAPTER_RES_NOT_DOWNLOADED";
  static constexpr const char* kSceneName = "Scenes/LevelMap";

  void VisitFields(engine::Fields& fields) override;
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  void TakeMap();
  void AfterInitLoad();
  // Runs a map routine on the global host, then `onFinish`; without a map, `onFinish` at once.
  void RunOnMap(const std::function<engine::Routine(LevelMap&)>& routine, std::function<void()> onFinish);
  void OnScrolled(engine::Vector3 position);
  void InitLine();
  void CalculateMapSize();
  float MapX() const;
  float P(int level) const;
  engine::Routine DoAsyncLoad(ChapterInfo* chapter);
  engine::Routine DoRefreshMap();
  void Finish(bool ok);
  void Report(float progress);
  engine::Vector3 ContentPosition() const;

  engine::RoutineHandle handle;
  engine::Ref<LevelMap> levelMap;
  ChapterInfo* chapter = nullptr;
  engine::Ref<MapLines> mapLines;
  // Callbacks of the running load: a repeated request for the same chapter joins them.
  std::vector<std::function<void()>> finishCallbacks;
  std::vector<std::function<void(float)>> progressCallbacks;
  bool lastLoadFailed = false;
  std::function<void()> initFinish_;
  std::function<void(float)> initProgress_;
};
