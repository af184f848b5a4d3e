// Small components that dress the chapter maps: AutoAlign (a depth parallax while the map scrolls),
// CommingSoonView (the sign past the last level), ButterflyView (the daily level screen's butterfly),
// Firefly (a marker), and the level-node widgets that screens around the map may use: LevelPointItem
// and SectionRewardItem, LevelShadowView, StatusNodeView and LevelStatusNodeView, ChestItem and the
// authoring helper LevelPointFix.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/core/component_extensions.h"
#include "levelmap/journey_records.h"
#include "puzzle/outcome/overlay_object.h"
#include "ui/stack/dialog_view_base.h"
#include "ui/widgets/text_widgets.h"

// Moves its object with a depth factor k = (z + e) / e, e the eye distance of the main camera (its
// 2D camera's ZEye, else the perspective distance its field of view gives); without an eye distance
// k is 1 and nothing moves.
class AutoAlign : public engine::Component {
 public:
  float k = 1;
  engine::Vector3 origin;
  engine::Ref<engine::Transform> alignTrans;
  engine::Ref<engine::Transform> trans;

  static float EyeDistance();
  void OnStart() override;
  void OnLateUpdate() override;
};

class CommingSoonView : public ViewBase {
 public:
  void Click();
};

// The daily level screen drives it only through OverlayObject's Init, Play and Fade.
class ButterflyView : public OverlayObject {};

class Firefly : public engine::Component {};

class LevelPointView : public ViewBase {
 public:
  engine::Ref<engine::GameObject> completedGo, currentGo, lockedGo, masterGo;
  engine::Ref<engine::Text> completedText, currentText, lockedText;
  void VisitFields(engine::Fields& fields) override;
};

class LevelPointItem : public VComponentBase, public IViewController {
 public:
  void SetView(ViewBase* view) override;
  void Refresh(const LevelInfo* levelInfo);
  virtual void Refresh();
  void SetLevel(int level);
  void SetState(LevelInfo::State state);
  const LevelInfo* Info() const { return levelInfo_; }

 protected:
  const LevelInfo* levelInfo_ = nullptr;

 private:
  engine::Ref<LevelPointView> view;
};

class SectionRewardView : public ViewBase {
 public:
  engine::Ref<engine::GameObject> GetRoot, RewardRoot, LockRoot, FishRoot, AquaticPlantRoot;
  void VisitFields(engine::Fields& fields) override;
};

class SectionRewardItem : public LevelPointItem {
 public:
  void SetView(ViewBase* view) override;
  void Refresh() override;

 private:
  engine::Ref<SectionRewardView> rewardView;
};

class LevelShadowView : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> templ;
  float baseLength = 0, xGap = 0, yGap = 0;
  engine::Vector2 startPos;

  void Init(const std::string& bgPath);
  void SetNumber(int count);
  void VisitFields(engine::Fields& fields) override;
};

class StatusNodeView : public engine::Component {
 public:
  enum class Status { Locked = 0, Unlocked = 1, Finisehd = 2 };
  engine::Ref<engine::Button> btnUnlock, btnLock, btnFinish;
  engine::Ref<engine::Text> txtUnlock, txtLock, txtFinish;

  virtual void SetStatus(Status status, const std::string& text, std::function<void()> onClick);
  void VisitFields(engine::Fields& fields) override;
};

class LevelStatusNodeView : public StatusNodeView {
 public:
  engine::Ref<engine::Image> imgUnlockCircle, imgLock, imgFinish;
  engine::Ref<CircleText> circleText, circleTextNow;

  void SetStatus(Status status, const std::string& text, std::function<void()> onClick,
                 const std::string& letters, engine::Color circleColor);
  void VisitFields(engine::Fields& fields) override;
};

class ChestItem : public engine::Component {
 public:
  engine::Ref<engine::Image> imgIcon, imgOpenChest, imgCloseChest;
  engine::Ref<engine::Text> txtNum;
  engine::Ref<engine::Button> btnOpen;

  void SetOpen(int type, int num);
  void SetClose();
  void VisitFields(engine::Fields& fields) override;
};

class LevelPointFix : public engine::Component {
 public:
  float BaseY = 0;
  float ScaleFactor = 0.05f;

  void FixScale();
  void FixRotate();
  void VisitFields(engine::Fields& fields) override;
};
