// The extra-words dialog "Game_Extra_Word_Dialog": the extra words found so far in the level being
// played, in upper case, and the coins they pay at the clear (nothing in a replay). Tapping a word
// opens the dictionary on it as the play holds it. A tap on the black mask closes it.
#pragma once

#include <vector>

#include "ui/stack/game_view_dialog_base.h"

class GamePlayData;

class ExtraWordsView : public DialogViewBase {
 public:
  engine::Ref<engine::Button> btnClose;
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Button> content;  // the row template
  engine::Ref<engine::Transform> contentParent;
  engine::Ref<engine::Text> reward;
  engine::Ref<engine::GameObject> rewardInfo, nonRewardInfo, emptyBackground;

  void VisitFields(engine::Fields& fields) override;
};

class ExtraWordsDialog : public GameViewDialogBase<ExtraWordsView> {
 public:
  static constexpr const char* AssetName = "Game_Extra_Word_Dialog";

  void Init(GamePlayData* data, bool hideReward);
  const std::vector<engine::Button*>& Rows() const { return rows; }
  GamePlayData* Data() const { return playData; }
  bool RewardHidden() const { return rewardHidden; }

  bool CloseByMask() const override { return true; }

 private:
  std::vector<engine::Button*> rows;
  GamePlayData* playData = nullptr;
  bool rewardHidden = false;
};
