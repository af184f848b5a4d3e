/*
 * Binds a mark's parts to their field names and gives the dialog two lookups that tolerate missing
 * parts: the canvas group that fades the labels, and a clip player whose result is the time to
 * wait.
 */
#include "daily/calendar/daily_challenge_item_view.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"

void DailyChallengeItemView::VisitFields(engine::Fields& fields) {
  fields.Value("imgIcon", imgIcon);
  fields.Value("txtNum", txtNum);
  fields.Value("imgCollectedMark", imgCollectedMark);
  fields.Value("txtRewardCound", txtRewardCound);
  fields.Value("rewardStarIndex", rewardStarIndex);
  fields.Value("rewardStar", rewardStar);
  fields.Value("btnClick", btnClick);
  fields.Value("scaleLabelRoot", scaleLabelRoot);
}

engine::CanvasGroup* DailyChallengeItemView::LabelGroup() const {
  engine::GameObject* root = scaleLabelRoot.Get();
  return root ? root->GetComponent<engine::CanvasGroup>() : nullptr;
}

float DailyChallengeItemView::PlayClip(const char* clip) {
  auto* anim = gameObject().GetComponent<engine::Animation>();
  const engine::AnimationClip* found = anim ? anim->GetClip(clip) : nullptr;
  // A caller that waits for the returned length then goes on without a pause.
  if (!found) return 0;
  anim->Play(clip);
  return found->length;
}
