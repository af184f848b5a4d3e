/*
 * Plays the clips of a board figure and builds the template such figures are copied from.
 * MakeDecorFigureTemplate joins a skeleton, its player and an OverlayObject on one node; after
 * Init has prepared the player, Play and Fade drive it. The accessors look up their object on
 * first use and keep it.
 */
#include "puzzle/outcome/overlay_object.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "ui/widgets/skeleton_play.h"

namespace {
constexpr engine::Vector2 kFigureSize{64, 60};
}

void OverlayObject::Init() {
  if (_inited) return;
  _inited = true;
  if (SkeletonPlay* anim = butterflyAnim.Get()) anim->Init();
}

void OverlayObject::Fade(const std::string& clip, bool loop, bool force) {
  if (SkeletonPlay* anim = butterflyAnim.Get()) anim->Fade(clip, Idle, loop, force);
}

// Returns the clip's duration, or 0 when nothing can play. In that case the action runs before
// Play returns, so callers must have their state ready beforehand.
float OverlayObject::Play(const std::string& clip, bool loop, std::function<void()> action) {
  SkeletonPlay* anim = butterflyAnim.Get();
  std::shared_ptr<engine::TrackEntry> entry = anim ? anim->Play(clip, loop, 0) : nullptr;
  if (!entry) {
    if (action) action();
    return 0;
  }
  // The play ends when the clip first completes (a looping clip keeps playing after that).
  if (action)
    entry->onComplete = [action, done = false](engine::TrackEntry&) mutable {
      // A looping clip may complete many times, and this lets the action run only on the first.
      if (done) return;
      done = true;
      action();
    };
  return entry->duration;
}

engine::GameObject* OverlayObject::SceneObject() {
  if (!sceneObject_) sceneObject_ = &gameObject();
  return sceneObject_.Get();
}

engine::Transform* OverlayObject::Transform() {
  if (!transform_) transform_ = &transform();
  return transform_.Get();
}

engine::RectTransform* OverlayObject::Rect() {
  // Stays null when the transform is not a RectTransform, and the cast is then tried again on the
  // next call.
  if (!rectTransform_) rectTransform_ = dynamic_cast<engine::RectTransform*>(&transform());
  return rectTransform_.Get();
}

void OverlayObject::VisitFields(engine::Fields& fields) {
  fields.Value("overlay", overlay);
  fields.Value("butterflyAnim", butterflyAnim);
}

engine::GameObject* MakeDecorFigureTemplate(const std::string& boosterId, engine::GameObject* parent) {
  engine::RectTransform& node = engine::RectTransform::CreateObject("Decor_" + boosterId, parent);
  node.SetSizeDelta(kFigureSize);
  // Switched off before the components are added, so the template itself does not show;
  // FetchFigure activates the copies.
  node.gameObject().SetActive(false);
  auto* skeleton = node.gameObject().AddComponent<engine::SkeletonAnimation>();
  skeleton->SetRaycastTarget(false);
  skeleton->SetSkeletonDataPath("Spine/" + boosterId);
  auto* play = node.gameObject().AddComponent<SkeletonPlay>();
  auto* figure = node.gameObject().AddComponent<OverlayObject>();
  // Linked by hand because this node is built in code and has no scene fields to fill the
  // reference.
  figure->butterflyAnim = play;
  return &node.gameObject();
}
