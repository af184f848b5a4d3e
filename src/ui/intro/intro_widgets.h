// The small components around a guide: the dimming layer's touch filter (VIntroMask), the delayed
// pointing hand (VIntroHand), a button that tells the tutorial it was tapped (VIntroTargetButton) and the
// arrow picture switch (IntroArrowImage).
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "foundation/core/component_base.h"

namespace engine {
class Animation;
class Canvas;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

// A blocking mask takes every touch on its graphic except those inside a touchable rectangle or on a
// screen part that reads its own touches (the crossword's board); a mask that does not block lets every
// touch through.
class VIntroMask : public engine::Component, public engine::ICanvasRaycastFilter {
 public:
  bool IsBlockTouch = true;
  int maxArrayCount = 4;

  bool IsRaycastLocationValid(engine::Vector2 screen, const engine::Camera* eventCamera) override;
  // Rectangles in the mask canvas's local space.
  const std::vector<engine::Rect>& TouchableRects() const { return touchableRects; }
  // Touches inside these rectangles go through to them; empty clears the list.
  void PassTouchesOn(std::vector<engine::RectTransform*> areas);

  void VisitFields(engine::Fields& fields) override;
  void OnCreated() override;

 private:
  std::vector<engine::Rect> touchableRects;
  std::vector<engine::Rect> intouchableRects;
  std::vector<engine::Ref<engine::RectTransform>> passThrough;
  engine::Ref<engine::Canvas> _cachedCanvas;
};

// Shows `Target` (playing `TargetAnimation`) once `Duration` seconds have passed unhindered.
class VIntroHand : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Target;
  engine::Ref<engine::Animation> TargetAnimation;
  float Duration = 5;
  bool Unlock = false;

  void Pause();
  void Resume() { pause = false; }
  // Hides the target and starts the countdown again.
  void Interruppt();
  float LeftTime() const { return leftTime; }

  void VisitFields(engine::Fields& fields) override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  float leftTime = 0;
  bool pause = false;
};

class VIntroTargetButton : public VComponentBase {
 public:
  std::string BindIntroStep;

  void VisitFields(engine::Fields& fields) override;
  void OnStart() override;
};

enum class ArrowImage { StandardArrow = 0, Finger = 1 };

class IntroArrowImage : public engine::Component {
 public:
  engine::Ref<engine::Image> Arrow;
  std::vector<std::string> Images;  // sprite paths
  ArrowImage ImageType = ArrowImage::StandardArrow;

  void Set(ArrowImage img);

  void VisitFields(engine::Fields& fields) override;
  void OnStart() override { Set(ImageType); }
};

// The components above and the highlights, by their type names for scene files.
void RegisterIntroComponents();
