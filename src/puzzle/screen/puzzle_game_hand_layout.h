// Mirroring a level screen's elements for left-handed play. Each element carries one switch rule:
// a stored placement per hand (moving between two roots), a mirrored X position, a half turn about
// the vertical axis, or mirrored anchors. Marked children (PuzzleGameNodeReversor) take the
// element's rotation so that they read the right way.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

enum class EHand { Right = 0, Left = 1, Count = 2 };

class PuzzleGameNodeReversor : public engine::Component {};

class PuzzleGameHandLayout : public engine::Component {
 public:
  enum class ESwitchType { AbsolutelySetting = 0, AntiXAxis = 1, AntiYAxis = 2, AnitXAxisAnchor = 3 };

  struct HandSetting {
    engine::Vector2 Position, OffsetMin, OffsetMax, AnchorMin;
    engine::Vector3 AnchorMax, Pivot;
    engine::Vector3 Rotation;  // local Euler angles
    void VisitFields(engine::Fields& f);
  };

  void SwitchHandSettingByType(EHand hand);
  ESwitchType SwitchType() const { return _switchType; }
  EHand CurrentHand() const { return _currentHand; }
  HandSetting& GetSetting(EHand hand) { return _settings[static_cast<size_t>(hand) % _settings.size()]; }
  engine::RectTransform* GetNextParent() const;
  // Self-following elements: a half turn for any hand preference but 0.
  void OnValueChanged(int handPreference);

  void VisitFields(engine::Fields& f) override;
  void OnStart() override;
  void OnDestroyed() override;

  ESwitchType _switchType = ESwitchType::AbsolutelySetting;
  std::array<HandSetting, 2> _settings{};
  EHand _currentHand = EHand::Right;
  engine::Ref<engine::RectTransform> _leftRoot, _rightRoot;
  bool _listernHandType = false;

 private:
  void AbsolutelySetting(EHand hand);
  void AntiXAxis(EHand hand);
  void AntiYAxis(EHand hand);
  void AnitXAxisAnchor(EHand hand);
  engine::RectTransform* Rect() const;

  int handListener_ = 0;
};
