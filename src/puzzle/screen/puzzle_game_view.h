// PuzzleGameView: the scene references of both level screens (the crossword and the spelling screen
// bind the same record), set in the screen's scene file. The defaults below are the record's own;
// the scene may override them.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "puzzle/screen/booster_btn.h"
#include "puzzle/outcome/float_area_view.h"
#include "puzzle/screen/linked_letter_view.h"
#include "puzzle/screen/tap_receiver.h"
#include "ui/stack/dialog_view_base.h"
#include "ui/widgets/timer_button.h"


class PuzzleGameView : public DialogViewBase {
 public:
  void VisitFields(engine::Fields& f) override;

  // Touch and wheel
  engine::Ref<TapReceiver> fullScreenTouchArea;
  engine::Ref<engine::GameObject> touchArea;
  engine::Ref<engine::GameObject> chooseAreaObject;
  engine::Ref<engine::RectTransform> chooseArea;
  engine::Ref<engine::RectTransform> chooseLettersRoot;
  engine::Ref<engine::GameObject> lineRoot;
  float lineWidth = 28;
  std::string lineMaterial = "Sprites/Game/line";  // texture of the link line
  engine::Ref<LinkedLetterView> linkedLetter;
  float linkingScale = 0.52f;

  // Board
  engine::Ref<engine::RectTransform> displayArea;
  engine::Ref<engine::GameObject> letterTemplate;
  engine::Ref<FloatAreaView> floatArea;
  engine::Ref<engine::GameObject> targetHintMask;
  engine::Ref<engine::Button> targetHintMaskCloseBtn;
  engine::Ref<engine::GameObject> letterMaskBase, targetBrickParent;

  // Pool templates (cell, wheel letter, strip letter, flying letter)
  engine::Ref<engine::GameObject> wheelLetterTemplate, stripLetterTemplate, floatLetterTemplate;

  // Settings group and back button
  engine::Ref<engine::Button> settingBtn;
  engine::Ref<engine::GameObject> goSettingGroup;
  engine::Ref<engine::Button> btnSettingGroupClose;
  engine::Ref<engine::Toggle> togLeftHand;
  engine::Ref<engine::Button> btnHowToPlay;
  engine::Ref<engine::Toggle> togSound, togMusic;
  engine::Ref<engine::Button> backBtn;

  // Words and boosters
  engine::Ref<engine::Button> dictBtn;
  engine::Ref<engine::GameObject> extraBtnObj;
  engine::Ref<engine::Button> extraBtn;
  engine::Ref<engine::GameObject> extraBtnTip;
  engine::Ref<engine::HorizontalLayoutGroup> bottomLeftGroup;
  engine::Ref<BoosterBtn> shuffleBtn, randomHintBtn, pointHintBtn, multiHintBtn, preBonusBtn, decoreBtn;
  engine::Ref<TimerButton> tbVideo;
  engine::Ref<engine::Button> btnFreeHintVideo;

  // Shuffle and flight timings, seconds
  float timeToCenter = 0.2f, timeCenterRotate = 0.12f, timeStayInCenter = 0.16f, timeBack = 0.12f;
  float letterFlyTime = 0.5f;

  // Praise, mascot, labels, tutorial
  engine::Ref<engine::GameObject> objPraiseWord;
  engine::Ref<engine::Image> imgPraiseBg;
  engine::Ref<engine::Text> txtPraise;
  engine::Ref<engine::GameObject> dogAnimation;
  std::vector<engine::Ref<engine::Text>> txtLevel;  // one per GameType, in GameType order
  engine::Ref<engine::GameObject> guideHand, guideLines;
  engine::Ref<engine::GameObject> bottomRoot;
  engine::Ref<engine::GameObject> beginnerPackEntry;
  engine::Ref<engine::GameObject> blastingNoTargetSign;

  // Boosters: templates of the hint's flying effect and of the multi hint's burst (puzzle/boosters)
  engine::Ref<engine::GameObject> randomHintParticle, multiHintParticle;

  // The daily screen
  engine::Ref<engine::GameObject> butterflyRoot, dailyAnim, butterflyTemplate;

  // Level-start bonus words: templates of the lightning, its water blast and the bird
  engine::Ref<engine::GameObject> preBonusLighting, preBonusWaterBlast, preBonusFlySkeletonAnim;
};
