/*
 * Ties the scene's serialized field names to the members of the view record, so that the tools can
 * reach buttons, areas, templates and timings through one object.
 */
#include "spelling/screen/game2_view.h"

#include "engine/core/fields.h"
#include "ui/fly/res_fly_target.h"

void Game2View::VisitFields(engine::Fields& f) {
  // The base class visits its own fields first; without this call the references it declares would
  // stay unbound.
  DialogViewBase::VisitFields(f);
  f.Value("fullScreenTouchArea", fullScreenTouchArea);
  f.Value("displayArea", displayArea);
  f.Value("chooseArea", chooseArea);
  f.Value("chooseLettersRoot", chooseLettersRoot);
  f.Value("letterTemplate", letterTemplate);
  f.Value("chooseLetterTemplate", chooseLetterTemplate);
  f.Value("hintMaskTemplate", hintMaskTemplate);
  // The whole list is passed as one field, so its order in the scene decides which label belongs
  // to which game type.
  f.Value("txtLevel", txtLevel);
  f.Value("dictBtn", dictBtn);
  f.Value("extraBtn", extraBtn);
  f.Value("btnFreeHintVideo", btnFreeHintVideo);
  f.Value("backBtn", backBtn);
  f.Value("settingBtn", settingBtn);
  f.Value("btnSettingGroupClose", btnSettingGroupClose);
  f.Value("btnHowToPlay", btnHowToPlay);
  f.Value("extraBtnObj", extraBtnObj);
  f.Value("extraBtnTip", extraBtnTip);
  f.Value("tbVideo", tbVideo);
  f.Value("preBonusBtn", preBonusBtn);
  f.Value("dailyAnim", dailyAnim);
  f.Value("blastingNoTargetSign", blastingNoTargetSign);
  f.Value("bottomRoot", bottomRoot);
  f.Value("goSettingGroup", goSettingGroup);
  f.Value("dogAnimation", dogAnimation);
  f.Value("beginnerPackEntry", beginnerPackEntry);
  f.Value("objPraiseWord", objPraiseWord);
  f.Value("bottomLeftGroup", bottomLeftGroup);
  f.Value("togMusic", togMusic);
  f.Value("togSound", togSound);
  f.Value("togLeftHand", togLeftHand);
  f.Value("shuffleBtn", shuffleBtn);
  f.Value("pointHintBtn", pointHintBtn);
  f.Value("randomHintBtn", randomHintBtn);
  f.Value("imgPraiseBg", imgPraiseBg);
  f.Value("coinLabel", coinLabel);
  f.Value("randomHintParticle", randomHintParticle);
  f.Value("balstingParticale", balstingParticale);
  f.Value("canvasGroup", canvasGroup);
  f.Value("screenAnim", screenAnim);
  // The shuffle's timings are plain seconds. With the header's defaults the four phases add up to
  // 0.25 + 0.1 + 0.05 + 0.25 = 0.65 s.
  f.Value("timeToCenter", timeToCenter);
  f.Value("timeCenterRotate", timeCenterRotate);
  f.Value("timeStayInCenter", timeStayInCenter);
  f.Value("timeBack", timeBack);
}
