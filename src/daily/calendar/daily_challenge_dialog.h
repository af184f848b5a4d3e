// DailyChallengeDialog ("Daily_Challenge_Dialog"): the daily challenge's calendar. One month page of day
// cells, the selected day with its Play button, the ticket price or the free video for a missed day,
// and the month's progress bar with its reward marks, which flies in the day just passed and pays the
// month rewards reached (daily_challenge_progress.cpp). Play closes it and asks the screen flow for the
// day's level; closing returns to the map. It reads and changes the player record only through the
// record's daily operations.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "daily/calendar/calendar_item.h"
#include "daily/calendar/daily_challenge_item_view.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "gamedata/record/user_data.h"
#include "ui/stack/game_view_dialog_base.h"
#include "ui/widgets/button_widgets.h"
#include "ui/widgets/timer_button.h"

class GamePlayData;
class VEventListener;

class DailyChallengeView : public DialogViewBase {
 public:
  engine::Ref<engine::Button> btnPlay, btnBack, btnPreMonth, btnNextMonth;
  engine::Ref<engine::Text> year, month;
  engine::Ref<engine::RectTransform> calendarParent;  // the cells, in rows of seven
  engine::Ref<CalendarItem> calendarItem;              // template cell
  engine::Ref<engine::GameObject> placeholder;         // template of an empty cell
  engine::Ref<engine::GameObject> dailyCost;           // the price tag, holding its label
  engine::Ref<DailyChallengeItemView> markRewardItem, markRewardItemFinal;
  engine::Ref<engine::Slider> progressBar;
  engine::Ref<engine::Text> progressLabel;
  engine::Ref<engine::GameObject> fxFinalReward, fxFlyObject;
  engine::Ref<engine::CanvasGroup> pbGroup, progressBarGroup, dateGridGroup;
  engine::Ref<engine::RectTransform> dynamicRoot;
  engine::Ref<TimerButton> tbVideo;
  engine::Ref<engine::GameObject> goBook;       // the page-curl book, which nothing starts
  engine::Ref<engine::GameObject> goPassedAll;  // every open day of the month is passed
  engine::Ref<engine::GameObject> bbg;          // read by nothing

  void VisitFields(engine::Fields& fields) override;
};

class DailyChallengeDialog : public GameViewDialogBase<DailyChallengeView> {
 public:
  using UntakeDailyReward = UserData::UntakeDailyReward;
  static constexpr const char* kAssetName = "Daily_Challenge_Dialog";
  static constexpr float PROGRESS_ANIM_TIME = 0.4f;
  static constexpr const char* kVideoId = "free_challenge";

  // Set-up right after the push: the daily play just finished or left (or none), and whether the
  // player left a daily level to come here.
  void Init(GamePlayData* data, bool interruptGame);

  // Actions (the buttons, a cell's click, the back key)
  void Pre();
  void Next();
  void Play();
  void OnClose() override;
  void OnSelectDate(std::chrono::local_seconds date);

  // Slots
  void OnLoseTop(VGameDialogBase* newTop) override;
  void OnBecomeTop(VGameDialogBase* oldTop) override;
  void OnAppearFinished() override;

  // Queries
  bool LastChallengeIsToday() const;
  static bool YearMonthEquals(std::chrono::local_seconds a, std::chrono::local_seconds b);
  bool NowMonth() const;
  static int GetDayOfWeek(std::chrono::local_seconds date);  // Monday 0 .. Sunday 6
  std::chrono::local_seconds CurrentDate() const { return currentDate; }
  CalendarItem* Cell(int day) const;
  int CellCount() const { return static_cast<int>(_calendarItems.size()); }
  int PlaceholderCount() const;
  const std::vector<engine::Ref<DailyChallengeItemView>>& RewardItems() const { return _rewardItemlist; }
  int FinishCount() const { return _finishCount; }
  CalendarItem* LastItem() const { return _lastItem.Get(); }

 private:
  // Calendar
  void UpdateCalendar();
  void SetCurrentDay();
  void DialogInitFinal();
  void TurnMonth(int months);
  void OnVideoTicket();
  void BindVideo();
  // Leaves for the selected day's level; false when the dialog is already on its way out.
  bool LeaveToPlay();
  std::chrono::local_seconds Today() const;  // local midnight of the device clock's date
  UserData* Record() const;

  // Progress bar (daily_challenge_progress.cpp)
  void InitProgressBar(std::optional<UntakeDailyReward> untake);
  void SetNonAnimProgressBarStatus(DailyChallengeItemView* badge, int count);
  void AnimatedDisplay(std::optional<UntakeDailyReward> untake, int passedCount, int rewardIndex);
  void CompleteAnimatedDisplay(std::optional<UntakeDailyReward> untake, int passedCount, int rewardIndex);
  bool TryRefreshNextUntakeReward();
  void TriggerFirstFinishIntro(std::function<void()> action);
  int GetCoinStarByIndex(std::chrono::local_seconds date, int index) const;
  void OnMarkClicked(DailyChallengeItemView* mark, bool badge);
  DailyChallengeItemView* MarkOfIndex(int rewardStarIndex) const;

  std::chrono::local_seconds currentDate{};
  bool _interruptGame = false;
  GamePlayData* _data = nullptr;  // only during Init
  std::vector<engine::Ref<DailyChallengeItemView>> _rewardItemlist;
  engine::Ref<CalendarItem> _lastItem;
  std::map<int, engine::Ref<CalendarItem>> _calendarItems;
  std::vector<engine::Ref<engine::GameObject>> _placeholders;
  std::chrono::local_seconds _entryDate = std::chrono::local_seconds::min();
  int _finishCount = 0;
  float _turnTime = 0.45f;
  // The badge mark of the current set-up and how many days it counts.
  engine::Ref<DailyChallengeItemView> _badge;
  int _barScale = 0;   // F: the fourth threshold of the shown month
  int _barPassed = 0;  // the set-up's passed count
  // Play, the back key or the video ticket has sent the dialog away: nothing more may act.
  bool _leaving = false;
  std::vector<std::shared_ptr<VEventListener>> _listeners;
};
