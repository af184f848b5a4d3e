// DailyChallengeItemView: one reward mark beside the calendar's progress bar, at the height of its
// threshold: coins for the first three thresholds, the month badge for the fourth.
#pragma once

#include <chrono>

#include "engine/anim/animation.h"
#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class DailyChallengeItemView : public engine::Component {
 public:
  engine::Ref<engine::Image> imgIcon;
  engine::Ref<engine::Text> txtNum;               // the threshold
  engine::Ref<engine::Image> imgCollectedMark;
  engine::Ref<engine::Text> txtRewardCound;       // the coins; on the badge its caption, hidden
  int rewardStarIndex = 0;                        // 0..3
  int rewardStar = 0;                             // the threshold
  std::chrono::local_seconds date{};              // read by nothing
  engine::Ref<engine::Button> btnClick;
  engine::Ref<engine::GameObject> scaleLabelRoot;  // carries the labels' canvas group

  engine::CanvasGroup* LabelGroup() const;
  // The mark's clips ("rewardMark_in", "rewardMark_icon_in", "rewardMark_icon_stand"); the length of
  // the clip played, 0 when the mark has none.
  float PlayClip(const char* clip);

  void VisitFields(engine::Fields& fields) override;
};
