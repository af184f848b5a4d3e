// LetterView: the scene side of one board cell (LetterCell) and, on the spelling screen, of one slot
// of the spelled word (InGame2). It draws the cell's state when the model syncs (OnSync): letter as a
// sprite or as text, backgrounds, coin, hint colours, the spelling slot's result colours and
// background; it plays the clip of the latest reveal reason, grows in on the board, shows a coin
// after a delay, carries overlay figures and resets itself for the pool.
// It must not reach the screens: the letter sprites come through LetterSprites, overlay figures
// through onOverlayLoad.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "puzzle/model/letter_cell.h"
#include "puzzle/outcome/overlay_object.h"
#include "puzzle/screen/scale_curve.h"
#include "puzzle/screen/screen_pool.h"
#include "puzzle/screen/tap_receiver.h"
#include "ui/widgets/text_widgets.h"

enum class ELetterType { Text = 0, Image = 1 };


class LetterView : public engine::Component, public LetterCell, public IPooledPart {
 public:
  static constexpr float LETTER_SCALE = 0.87f;
  static engine::Color HintLetterColor() { return {6 / 255.f, 50 / 255.f, 147 / 255.f, 1}; }
  // Installed by the level screen: a new figure for a cell's overlay bits.
  static inline std::function<OverlayObject*(LetterView&, ELetterOverLay)> onOverlayLoad;

  // Board life cycle
  void Init(CellCoordinate coordinate, engine::Color showColor, engine::Color lastWordColor, engine::Vector2 position,
            float scale);
  // Grows the cell in over `displayTime` seconds with curveX/curveY, then calls `done` (the task).
  engine::Routine InitDisplay(float displayTime, std::function<void()> done);
  // Puts a coin on a hidden cell; with a delay the coin shows after it (with "coin_guanqian") only if
  // the cell is still hidden then.
  bool TryToSetBonus(float delaySeconds, BonusLetterType kind);
  void CollectBonus();
  void ResetPosAndScale();

  // Drawing
  void SetLetter();
  void PlayAnim();
  void SetLetterType(ELetterType type);
  ELetterType LetterType() const { return letterType; }
  engine::Graphic* LetterGraphic() const;
  void SetOutlineEnable(bool on);
  bool GetTextOutline() const;
  void SetTouchEnabeld(bool on);
  void PlayCommonEffect();
  // The clip a reason plays ("" for none).
  static const char* ClipForReason(RevealReason reason);

  // Overlays
  OverlayObject* LoadOverlay(int bits, OverlayObject* existing);
  bool TryEraseOverlayObject(int bits, OverlayObject*& figure);
  const std::map<int, engine::Ref<OverlayObject>>& OverlayObjects() const { return overlayObjects; }

  // Spelling slot prompt
  void StartPrompt();
  void StopPrompt();
  void PausePrompt(bool pause);

  // Pool
  void OnFetch() override;
  void OnRecycle() override;

  float Scale() const { return _scale; }
  engine::Vector2 OriginPos2D() const { return originPos2D; }
  engine::Animation* Anim() const { return _anim.Get(); }
  engine::RectTransform* Rect() const;
  std::string ToString() const { return LetterCell::ToString(); }

  void VisitFields(engine::Fields& f) override;

  // Scene references (the cell template)
  engine::Ref<engine::Image> imgChar;
  engine::Ref<engine::Text> txtLetter;
  ELetterType letterType = ELetterType::Image;
  engine::Ref<engine::RectTransform> bound;
  engine::Ref<engine::Image> imgBgShow, imgBgHide;
  engine::Ref<engine::GameObject> bonus;
  engine::Ref<engine::Image> imgLastWordRemindBorder;
  std::vector<engine::Ref<engine::GameObject>> objNeedClean;
  ScaleCurve curveX, curveY;
  engine::Ref<TapReceiver> eventTrigger;
  engine::Ref<ArtsGroup> artsGroup;
  engine::Ref<engine::Image> changedBackground;
  engine::Ref<engine::Animation> promptAnim;
  engine::Ref<engine::GameObject> promptNode;

 protected:
  void OnSync() override;
  void OnUpdateGame2() override;

 private:
  static void ResteAll(engine::Transform* t, float scale);
  void SetLetterColors();
  void SetShown(engine::Component* c, bool on) const;

  float _scale = 1;
  engine::Vector2 originPos2D;
  engine::Ref<engine::Animation> _anim;
  std::map<int, engine::Ref<OverlayObject>> overlayObjects;
};
