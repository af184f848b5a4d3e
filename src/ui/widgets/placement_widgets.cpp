/*
 * Places UI elements over world objects and fits a camera to a canvas. Targets enter a per-engine
 * map under their tag when they start and leave it when they are destroyed. A looker finds its
 * target in that map and moves its own rect to the target's screen position, once or in each late
 * update. The target has to be registered before Look runs, because late updates only follow a
 * target already found.
 */
#include "ui/widgets/placement_widgets.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/screen.h"

namespace {

// One registry per engine, so a new engine (a test, a restart) starts with no targets.
struct WorldPosTargetTable final : engine::EngineService {
  explicit WorldPosTargetTable(engine::Engine&) {}
  std::map<std::string, engine::Ref<WorldPosTarget>> targets;
};

}  // namespace

std::map<std::string, engine::Ref<WorldPosTarget>>& WorldPosTarget::Targets() {
  return engine::Engine::Current().GetService<WorldPosTargetTable>().targets;
}

void WorldPosTarget::OnStart() {
  _trans = &transform();
  auto& targets = Targets();
  auto it = targets.find(TargetTag);
  // A tag whose holder is gone counts as free; an empty tag or a live holder is refused, so the
  // first live target keeps the tag.
  if (TargetTag.empty() || (it != targets.end() && it->second)) {
    engine::Log::Error("dup target or empty:" + TargetTag + " (" + gameObject().Path() + ")");
    return;
  }
  targets[TargetTag] = this;
}

void WorldPosTarget::OnDestroyed() {
  // Only the registered target removes its tag: a rejected duplicate leaves the holder's entry alone.
  auto& targets = Targets();
  auto it = targets.find(TargetTag);
  if (it != targets.end() && (it->second.Get() == this || !it->second)) targets.erase(it);
}

void WorldPosUILooker::OnStart() {
  _trans = dynamic_cast<engine::RectTransform*>(&transform());
  _uiCamera = engine::Camera::Main();
  Look(_targetTag, _binding);
}

void WorldPosUILooker::Look(const std::string& tag, bool binding) {
  _targetTag = tag;
  _binding = binding;
  if (tag.empty()) return;
  auto& targets = WorldPosTarget::Targets();
  auto it = targets.find(tag);
  _target = it != targets.end() ? it->second : engine::Ref<WorldPosTarget>();
  if (!_target) {
    engine::Log::Error("can not found target:" + tag);
    return;
  }
  Place();
}

void WorldPosUILooker::OnLateUpdate() {
  if (_binding && _target) Place();
}

void WorldPosUILooker::Place() {
  WorldPosTarget* target = _target.Get();
  engine::RectTransform* own = _trans.Get();
  if (!target || !own) return;
  engine::Camera* camera = _uiCamera.Get();
  // With no camera the target's world x and y are taken as screen coordinates as they are.
  engine::Vector2 screen = camera ? camera->WorldToScreenPoint(target->transform().Position()).XY()
                                  : target->transform().Position().XY();
  engine::Canvas* canvas = engine::Canvas::Of(gameObject());
  engine::Vector3 world = canvas ? canvas->ScreenToWorldPoint(screen) : engine::Vector3(screen);
  // Only x and y follow the target; the element keeps its own depth.
  own->SetPosition({world.x, world.y, own->Position().z});
}

void V2DCamera::OnStart() {
  auto* camera = GetComponent<engine::Camera>();
  engine::Canvas* c = canvas.Get();
  if (!camera || !c) {
    engine::Log::Error("[V2DCamera] " + gameObject().Path() + " needs a camera and a canvas");
    return;
  }
  p2u = c->ReferencePixelsPerUnit();
  auto* rect = dynamic_cast<engine::RectTransform*>(&c->transform());
  // Height in world units: a canvas 1280 pixels high at 100 pixels per unit gives 12.8.
  float h = (rect ? rect->Size().y : c->CanvasSize().y) / p2u;
  if (camera->Orthographic()) {
    // One unit past the near plane, so the plane z = 0 is not clipped.
    zeye = camera->NearClipPlane() + 1;
    camera->SetOrthographicSize(h / 2);
  } else {
    // The distance at which the vertical field of view spans exactly h: 60 degrees and h = 12.8
    // give about 11.09. The factor turns degrees into radians.
    zeye = h / (2 * std::tan(camera->FieldOfView() / 2 * 0.017453292f));
  }
  transform().SetPosition({0, 0, -zeye});
  if (isUICamera) c->SetPlaneDistance(zeye);
  const engine::Screen& screen = engine::Screen::Get();
  contentSize = {h * static_cast<float>(screen.Width()) / static_cast<float>(screen.Height()), h};
}
