// Placement widgets: UI elements that sit over world objects found by tag, the 2D camera set-up that
// makes one world unit match the canvas's pixel scale, and data-only holders.
#pragma once

namespace engine {
class Fields;
}  // namespace engine

#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/ui/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

// Makes its object findable by TargetTag. The tag must be set before OnStart, which registers
// under it, and stay unchanged until OnDestroyed, which looks the entry up by it again.
class WorldPosTarget : public engine::Component {
 public:
  void VisitFields(engine::Fields& fields) override;
  std::string TargetTag;

  // The targets of the current engine by tag (each engine starts with none).
  static std::map<std::string, engine::Ref<WorldPosTarget>>& Targets();

  void OnStart() override;
  void OnDestroyed() override;

 private:
  engine::Ref<engine::Transform> _trans;
};

// Keeps its rect over the target named by _targetTag. With _binding off, a successful Look places
// it once; with it on, the rect is placed again in each late update.
class WorldPosUILooker : public engine::Component {
 public:
  void VisitFields(engine::Fields& fields) override;
  std::string _targetTag;
  bool _binding = false;

  void Look(const std::string& tag, bool binding);
  // Repeats the lookup with the stored tag, for instance once a target has registered later than
  // the last Look.
  void LookCurrent() { Look(_targetTag, _binding); }

  void OnStart() override;
  void OnLateUpdate() override;

 private:
  void Place();

  engine::Ref<WorldPosTarget> _target;
  engine::Ref<engine::RectTransform> _trans;
  engine::Ref<engine::Camera> _uiCamera;
};

// Takes its measures from the canvas in OnStart. Before that, or if the camera or canvas is
// absent, the getters return the starting values: 100 pixels per unit and a distance of 0.
class V2DCamera : public engine::Component {
 public:
  void VisitFields(engine::Fields& fields) override;
  engine::Ref<engine::Canvas> canvas;
  bool isUICamera = false;

  float PixelsPerUnit() const { return p2u; }
  float ZEye() const { return zeye; }
  engine::Vector2 SizeInUnit() const { return contentSize; }
  // At 100 pixels per unit, 7.2 by 12.8 units are 720 by 1280 pixels.
  engine::Vector2 SizeInPixel() const { return contentSize * p2u; }

  void OnStart() override;

 private:
  float zeye = 0;
  float p2u = 100;
  engine::Vector2 contentSize{};
};

class GameParticleEmitter : public engine::Component {
 public:
  engine::Ref<engine::GameObject> randomHintParticle, multiHintParticle, multiHintFlyParticle, preBonusFlyingBird,
      preBonusLighting, preBonusWaterBlast, preBonusFlySkeletonAnim, balstingParticale, dailyChallengeAnimalMoveFx,
      dailyChallengeAnimalMoveEndFx;
};

class ShowRaycaster : public engine::Component {};

// The default value is the identity rotation.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
};

struct ResRefInfo {
  std::string RefPath;
  engine::Vector3 LocalPosition;
  // Starts at 1, so an entry that sets no scale keeps its natural size instead of collapsing to
  // zero.
  engine::Vector3 LocalScale{1, 1, 1};
  Quaternion Rotation;
};

class ResRefHolder : public engine::Component {
 public:
  std::vector<ResRefInfo> Infos;
};
