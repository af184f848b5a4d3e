// Game2View: the scene references of the spelling screen, bound from "Dialogs/Game_Dialog2". The
// member names follow the level screens' shared view record, so the screen can move onto it.
#pragma once

#include <vector>

#include "engine/anim/animation.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "puzzle/screen/booster_btn.h"
#include "spelling/screen/event_trigger.h"
#include "ui/stack/dialog_view_base.h"

class VUserResLabel;

class Game2View : public DialogViewBase {
 public:
  // Letter areas
  engine::Ref<EventTrigger> fullScreenTouchArea;
  engine::Ref<engine::RectTransform> displayArea, chooseArea, chooseLettersRoot;
  // Pool templates: a slot cell, a grid letter, a hint mask (each carries its `bound` rectangle).
  engine::Ref<engine::GameObject> letterTemplate, chooseLetterTemplate, hintMaskTemplate;
  // Labels per game type (NEWEST, REPLAY, MASTER, DAILY)
  std::vector<engine::Ref<engine::Text>> txtLevel;
  // Side buttons, each shown and hidden through its parent holder
  engine::Ref<engine::Button> dictBtn, extraBtn, btnFreeHintVideo, backBtn, settingBtn, btnSettingGroupClose,
      btnHowToPlay;
  engine::Ref<engine::GameObject> extraBtnObj, extraBtnTip, tbVideo, preBonusBtn, dailyAnim, blastingNoTargetSign,
      bottomRoot, goSettingGroup, dogAnimation, beginnerPackEntry, objPraiseWord;
  engine::Ref<engine::LayoutGroup> bottomLeftGroup;
  engine::Ref<engine::Toggle> togMusic, togSound, togLeftHand;
  engine::Ref<BoosterBtn> shuffleBtn, pointHintBtn, randomHintBtn;
  engine::Ref<engine::Image> imgPraiseBg;
  // The coin counter the extra-word coins fly to, and the effect template of a found extra word.
  engine::Ref<VUserResLabel> coinLabel;
  engine::Ref<engine::GameObject> randomHintParticle, balstingParticale;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  // The screen's own clips ("Game_Dialog_open", "Game_Dialog_close").
  engine::Ref<engine::Animation> screenAnim;
  // The shuffle's spin, in seconds: to the grid's centre, turning there, staying, and back.
  float timeToCenter = 0.25f, timeCenterRotate = 0.1f, timeStayInCenter = 0.05f, timeBack = 0.25f;

  void VisitFields(engine::Fields& fields) override;
};
