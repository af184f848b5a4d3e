// DailyChallengeClear ("Daily_Challenge_Clear"): shown when a daily level is cleared, after the record
// has marked the day passed. It shows the day, pays the extra-word coins, offers the dictionary of the
// found words, and Continue (or the back key, once) goes back to the calendar with the cleared play.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/stack/game_view_dialog_base.h"

class GamePlayData;

// The opening clip's date labels; they belong to the resource and nothing writes them.
class DailyChallengeStarAnim : public engine::Component {
 public:
  engine::Ref<engine::Text> month, day;
  void VisitFields(engine::Fields& fields) override;
};

class DailyChallengeClearView : public DialogViewBase {
 public:
  engine::Ref<DailyChallengeStarAnim> starAnim;
  engine::Ref<engine::Button> btnExtra, btnDict, btnContinue;
  engine::Ref<engine::Text> txtYear, txtMonth;  // txtYear shows the day's date; txtMonth is read by nothing
  void VisitFields(engine::Fields& fields) override;
};

class DailyChallengeClear : public GameViewDialogBase<DailyChallengeClearView> {
 public:
  static constexpr const char* kAssetName = "Daily_Challenge_Clear";

  void Initialize(GamePlayData* data);
  // Continue, also before the opening clip has ended; only the first press counts.
  void OnBackKey() override;
  bool Continued() const { return continued_; }

 private:
  void Continue();

  GamePlayData* _data = nullptr;
  bool continued_ = false;
};
