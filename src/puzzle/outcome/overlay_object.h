// OverlayObject: an animated figure lying on a board cell (a decoration figure; the daily screen's
// butterfly derives it). It plays its skeleton's clips, reports their lengths and callbacks, and
// marks itself dirty once it has started to disappear, so it never disappears twice.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "foundation/core/reusable_object_manager.h"
#include "puzzle/model/letter_cell.h"

class SkeletonPlay;
namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

class OverlayObject : public engine::Component, public IReusable {
 public:
  static constexpr const char* Idle = "idle";

  // Lifecycle
  // Only the first time: initialises the skeleton player, when there is one.
  void Init();

  // Playing
  // Plays now when forced, when nothing plays or when "idle" plays or is complete; else queues.
  void Fade(const std::string& clip, bool loop, bool force);
  // The clip's length, with `action` run when this play ends; without a player that starts it the
  // action runs at once and the answer is 0.
  float Play(const std::string& clip, bool loop, std::function<void()> action = nullptr);
  void SetColor(bool isRetrieve) {}

  // Cached scene parts
  engine::GameObject* SceneObject();
  engine::Transform* Transform();
  engine::RectTransform* Rect();

  // Pool hooks
  void OnFetch() override { IsDirty = false; }
  void OnRecycle() override {}

  void VisitFields(engine::Fields& fields) override;
  void OnCreated() override { Init(); }

  ELetterOverLay overlay = ELetterOverLay::Decor;
  engine::Ref<SkeletonPlay> butterflyAnim;
  bool IsDirty = false;

 private:
  bool _inited = false;
  engine::Ref<engine::GameObject> sceneObject_;
  engine::Ref<engine::Transform> transform_;
  engine::Ref<engine::RectTransform> rectTransform_;
};

// A decoration figure's pool template: a figure playing the skeleton "Spine/" + booster id, with the
// clips "run", "idle", "butterfly_appear" and "butterfly_disappear". Inactive, under `parent`.
engine::GameObject* MakeDecorFigureTemplate(const std::string& boosterId, engine::GameObject* parent);
