// ChooseAreaLetter: one letter of the crossword's wheel, or of the spelling screen's letter grid
// (InGame2, placed by that screen). It draws its disc and letter, grows in, shows the linked disc,
// answers the sector test, swings, appears and disappears, carries overlay bits and resets for the
// pool. The wheel's geometry and gesture rules are LetterWheel's; this is the scene side.
#pragma once

#include <map>
#include <string>

#include "engine/anim/animation.h"
#include "engine/core/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "puzzle/model/letter_cell.h"
#include "puzzle/screen/letter_view.h"
#include "puzzle/screen/scale_curve.h"
#include "puzzle/screen/screen_pool.h"
#include "puzzle/screen/tap_receiver.h"

class ChooseAreaLetter : public engine::Component, public IPooledPart {
 public:
  // Placement
  // Slot idx of total on the crossword wheel (the colour is not used).
  void Init(const std::string& letter, engine::Color color, float scale, float radius, int idx, int total,
            float angleOffset);
  // The spelling grid: the screen places the letter itself.
  void InitInGame2(const std::string& letter, float scale, int index, float angleOffset);
  engine::Routine Display(float playTime);

  // Linking
  void LinkLetter();
  void DisLinkLetter(bool playAnim);
  void DisLinkLetterImme();
  // The sector test in the wheel's local space; the line test narrows the sector by 2.5 degrees.
  bool InSection(bool first, engine::Vector2 p) const;

  // Show and hide
  void Appear(std::function<void()> callback);
  void AppearImme();
  void Disappear(const std::string& clip);
  void DisappearImme();
  engine::Routine Swing();
  bool IsAppear() const;

  // Face and colours
  void SetTouchEnabled(bool on);
  void SetLetter();
  void ScaleSpecialLetter();
  void ResetToNormal();
  void ActiveMask();
  void SetGrey();

  // Overlay bits (the spelling tools)
  void SetStatus(int bits) { OverlayStatus = bits; }
  void AddStatus(int bits) { OverlayStatus |= bits; }
  bool HasOverlay(int bits) const { return (OverlayStatus & bits) == bits; }
  bool AnyOverlay(int bits) const { return OverlayStatus != None && (OverlayStatus & bits) != 0; }
  bool IsDecor() const { return (OverlayStatus & ChooseDecor) != 0; }

  // Pool
  void OnFetch() override;
  void OnRecycle() override;

  const std::string& Content() const { return _contentOutside; }  // lower case
  void SetContent(const std::string& letter);
  bool Linked() const { return linked; }
  engine::RectTransform* trans() const;
  engine::Animation* Anim() const { return anim.Get(); }
  float Scale() const { return _scale; }
  engine::Graphic* LetterGraphic() const;
  std::string ToString() const;

  void VisitFields(engine::Fields& f) override;

  // Scene references (the wheel letter template)
  engine::Ref<engine::Image> imgLetter, imgCircle;
  engine::Ref<engine::RectTransform> bound;
  engine::Ref<engine::Text> txtLetter;
  ELetterType letterType = ELetterType::Image;
  std::string sprCircleOtherBg;  // sprite path of the linked disc
  ScaleCurve displayCurve;
  engine::Ref<TapReceiver> eventTrigger;
  engine::Ref<engine::Image> mask;
  std::string maskSprite = "Sprites/Game/choose_mask", maskGreySprite = "Sprites/Game/choose_mask_grey";
  engine::Color textColor{0x22 / 255.f, 0x31 / 255.f, 0x5a / 255.f, 1}, textGreyColor{0.45f, 0.48f, 0.54f, 1},
      bgColor{0.87f, 0.88f, 0.91f, 1};

  CellCoordinate Coordinate{0, 0};
  int Index = 0;
  bool InGame2 = false;
  int currentTriggerType = 0;
  int OverlayStatus = None;
  std::map<int, engine::Ref<OverlayObject>> OverlayObjects;

 private:
  bool linked = false;
  float angleRange = 0;
  float _scale = 1;
  std::string _content, _contentOutside;
  engine::TweenHandle _switchAnim;
  engine::Ref<engine::Animation> anim;
  engine::RoutineHandle display_;
};
