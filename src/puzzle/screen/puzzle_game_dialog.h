// PuzzleGameDialog: the crossword level screen "Game_Dialog". It owns the start-up chain (seven
// awaited steps), the touch lock, the snapshot save loop, the board build spread over frames, the
// wheel and its gestures, the word check with its reactions, the hand switch and the exit (back key
// with its question, home, falling cells, recycling). The answer outcomes, boosters, praise, mascot,
// tips and videos build on the hooks marked "outcome" and "later": each of them here only completes
// its task so the chain goes on. DailyGameDialog (the daily screen, registered under the same name)
// derives it.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_polyline.h"
#include "puzzle/boosters/intro_step.h"
#include "puzzle/model/board_builder.h"
#include "puzzle/model/game_play_data.h"
#include "puzzle/model/snapshot_saver.h"
#include "puzzle/outcome/puzzle_game_outcomes.h"
#include "puzzle/screen/board_layout.h"
#include "puzzle/screen/choose_area_letter.h"
#include "puzzle/screen/letter_view.h"
#include "puzzle/screen/letter_wheel.h"
#include "puzzle/screen/puzzle_game_hand_layout.h"
#include "puzzle/screen/puzzle_game_view.h"
#include "puzzle/screen/screen_pool.h"
#include "puzzle/screen/touch_lock.h"
#include "puzzle/screen/word_check.h"
#include "ui/stack/game_view_dialog_base.h"

class GameParticleEmitter;
class SkeletonPlay;

enum class ColorType { WORD_SELECT = 0, LINE = 1, TARGET_WORD = 2, PRAISE_WORD = 3, BOOSTER = 4, LAST_WORD = 5,
                       TIPS = 6, LINKED_WORD = 7 };

class PuzzleGameDialog : public GameViewDialogBase<PuzzleGameView>,
                         public WordCheckHooks,
                         public IIntroHighlightFinder {
 public:
  static constexpr const char* kAssetName = "Game_Dialog";
  static constexpr float DISPLAY_AREA_MAX_SCALE = ::DISPLAY_AREA_MAX_SCALE;
  static constexpr float CHOOSE_AREA_RADIUS = ::CHOOSE_AREA_RADIUS;
  static constexpr float CHOOSE_LETTER_RADIUS = ::CHOOSE_LETTER_RADIUS;
  static constexpr float CHOOSE_AREA_BORDER = ::CHOOSE_AREA_BORDER;
  static constexpr float _overlayDecorMoveTime = 0.65f;
  static constexpr float _BonusFlyTime = 0.75f;
  static constexpr int kFirstDailyWheelLevel = 378;

  PuzzleGameDialog();
  ~PuzzleGameDialog() override;

  // Dialog hooks
  void OnSetTouchEnabled(bool en, const std::string& reason) override;
  bool IsIgnoreBlackBG() const override { return true; }
  bool IsFullScreen() const override { return true; }
  void OnLoseTop(VGameDialogBase* newTop) override;
  void OnBecomeTop(VGameDialogBase* oldTop) override;
  void OnBackKey() override;
  void OnAppearFinished() override;
  void HideWithAnimation(std::function<void()> callback, bool destroy) override;
  void OnClearDialogsTillLevel() override;

  // Set-up
  void SetView(PuzzleGameView* v) override;
  // Called once by the pusher right after the push; starts the chain and returns at once.
  virtual void Init(std::shared_ptr<GamePlayData> data);
  virtual engine::Routine InitGameFixedComponent();
  virtual void _InitEvent();
  virtual engine::Routine WaitingStart();
  virtual engine::Color GetColor(ColorType type) const { return engine::Color::White(); }

  // Later parts: each completes its task here
  virtual engine::Routine InitBtns(std::function<void()> done);
  virtual engine::Routine InitVideo(std::function<void()> done);
  virtual void InitTips();
  virtual bool TryOpenDict(engine::Vector2 point, engine::Vector2 start);
  virtual void PlayExitAnim();
  virtual void OnHome();
  void _OnHomeCommon();

  // Boosters: paying, hints, shuffle, buttons, reminder and tips (puzzle/boosters)
  // A tip animation halted by TipsAnimStop, with what it played.
  struct TargetHintStopAnim {
    engine::Ref<engine::Animation> anim;
    bool isPlaying = false;
    std::string clipName;
    float speed = 1;
  };
  // A free row, an owned item or enough coins on a coin row; otherwise GameEvents::OnCanUseItem goes out.
  bool CanUseItem(ItemType type);
  // An owned item first, else the row's price in coins; a free row takes no coins.
  void ConsumeItem(ItemType type);
  void OnRandomHintClick();
  // The flight's handle, or an empty one when the hint cannot be used or nothing is left to hint.
  virtual engine::RoutineHandle OnRandomHint(float delay, engine::Ref<engine::Transform> start);
  void OnLockedBoosterClicked(ItemType type);
  // The how-to-play dialog pushed with one booster's page (its title and text logged), or with every page.
  static void ShowBoosterIntro(const VTableBooster::EntryPtr& row);
  static void ShowAllPages();
  void OnItemUsedToFish();
  virtual void TriggerBoosterUnlock();
  // The point and multi hints: no button reaches them (both stay hidden).
  void OnPointHint();
  void OnPointHintClose();
  void ProcessPointHint(HintTarget target);
  virtual std::vector<HintTarget> FindPointHintableTargets();
  void OnMultiHint();
  engine::Routine ProcessMultiHint(std::vector<HintTarget> targets);
  virtual void ProcMultiHintEachHintTarget(const HintTarget& target, std::function<void()> task);
  void OnShuffle();
  // The wheel order a guided shuffle gives: the word from the top slot counter-clockwise, then the
  // letters it leaves. Indexes into `letters`.
  static std::vector<size_t> GuidedShuffleOrder(const std::vector<std::string>& letters, const std::string& word);
  engine::Routine CheckBeginnerPackEntry();
  void InitBoosterRemind();
  void BoosterRemindUpdate();
  void PlayRemindEffect(BoosterBtn& booster);
  void TipsAnimInit();
  void TipsAnimStop();
  void TipsAnimContinue();
  void TipsUpdate();
  const std::vector<engine::Ref<BoosterBtn>>& RemindBoosters() const { return remindBoosters; }
  bool MultiHintRunning() const { return static_cast<bool>(multHintRoutine); }

  // Hand side
  void SetHand(int hand, const std::vector<PuzzleGameHandLayout::ESwitchType>& types);
  void OnHandType(int value);

  // Wheel and gestures
  engine::Routine InitChooseAreaLinkingArea();
  void OnTouchBegan(engine::Vector2 screen);
  void OnTouchMoved(engine::Vector2 screen, engine::Vector2 start);
  void OnTouchEnded(engine::Vector2 screen, engine::Vector2 start);
  void OnTouch(engine::Vector2 screen, engine::Vector2 start);
  void LinkLetter(size_t slot);
  void CalcBazier();
  void UpdateLine(const std::vector<engine::Vector2>* points);
  LinkResult CheckResult();
  LinkResult CheckResult(const std::string& word);
  void OnTouchClicked(engine::Vector2 screen);

  // Board
  engine::Routine InitDisplayArea();
  void UpdateUIWithBanner();
  static std::shared_ptr<engine::Sprite> GetLetterSprite(const std::string& letter, bool upper);

  // Save loop, exit, debug
  engine::Routine Save();
  void StartSave();
  void StopSave();
  void RecycleOnExit();
  void InitAttachButtons();
  void SetGameState(bool weekly);
  float PlayAttachButtonsShowAnimation(float delay) { return 0; }
  float PlayAttachButtonsHideAnimation(float delay) { return 0; }
  void ActivateAnAnswer();
  void EditorActiveOneWord(const std::vector<std::string>& words);
  void OnUserActed() {}

  // Word check hooks; the outcome calls (Process...) are the answer outcomes' below.
  void ClearLinked() override;
  void UpdateLinkedDisplay() override;
  void RevealExtraButton() override;
  void ShakeExtraButton() override;
  void MarkDirty() override { saver.MakeDirty(); }

  // Answer outcomes, praise, mascot and the clear (puzzle/outcome/dialog_outcomes.cpp)
  bool AppliesAnswersItself() const override { return true; }
  void ProcessRightAnswer(CrossAnswer& answer) override;
  void ProcessDuplicateAnswer(CrossAnswer* answer) override;
  void ProcessWrongAnswer() override;
  void ProcessExtraAnswer(const std::string& word) override;
  void ProcessDuplicateExtraAnswer() override;
  void ShowTip(const std::string& textId, int number) override;
  PuzzleGameOutcomes* Outcomes() const { return outcomes.Get(); }

  // Boosters: level-start bonus words and decoration figures (puzzle/boosters)
  // A countdown shared by a batch of parallel routines; each lowers it once when done.
  struct Counter {
    int Remain = 0;
  };
  // One bonus word's bird: its skeleton, the word's first cell, where its flight ends, the word's length
  // and the flight's (world units).
  struct PrebonusSkeleton {
    engine::Ref<SkeletonPlay> anim;
    engine::Vector3 start, end;
    float realDis = 0, moveDis = 0;
  };
  using PrebonusCache = std::shared_ptr<std::vector<PrebonusSkeleton>>;
  // Started once per level, after the level-enter trigger: bonus words, then decoration figures.
  virtual engine::Routine ProcessPrebounsAndDecorHint();
  std::vector<CrossAnswer*> PreBonusTargets();
  int CalculatePreBonusCount();
  virtual engine::Routine HandlePreBonus(std::vector<CrossAnswer*> preBonusTargets, bool isSupply);
  engine::Routine ProcessPreBonusWords2(std::vector<CrossAnswer*> targetHints);
  engine::Routine ProcessPreBonusOneWord3(PrebonusCache cache, CrossAnswer* ans, std::shared_ptr<Counter> counter,
                                          int64_t total, int time);
  engine::Routine ProcessPreBonusFlyBird(PrebonusSkeleton skelAnim, CrossAnswer* ans, std::shared_ptr<Counter> counter);
  void CollectPreBonusCoins(LetterView* letter, float delay);
  engine::Routine HidePreBonusButton(bool waitFinish);
  engine::Routine PreBonusIncreaseInGame();
  std::vector<HintTarget> GetDecorHintTargets(int forceCount);
  engine::Routine HandleDecorHint(std::vector<HintTarget> targetList);
  bool LevelStartBoostersStarted() const { return levelStartBoostersStarted; }

 protected:
  void StartLevelStartBoosters();
  void ListenLevelStartBoosterEvents();
  engine::Ref<GameParticleEmitter> particleHold;
  bool levelStartBoostersStarted = false;

 public:
  // State
  GamePlayData* Data() const { return gameData.get(); }
  const std::shared_ptr<GamePlayData>& SharedData() const { return gameData; }
  int LockCount() const { return touchLock.Count(); }
  bool Started() const { return _started; }
  bool IsDirty() const { return saver.dirty; }
  const LetterWheel& Wheel() const { return wheel; }
  const std::vector<ChooseAreaLetter*>& LettersInChoose() const { return lettersInChoose; }
  engine::UiPolyline* Line() const { return line.Get(); }
  ScreenPool* Pool() const { return pool.Get(); }
  bool BoardBuilt() const { return boardBuilt; }

  std::string guideForceAnswer;

  // Tutorial guide, highlights and level videos (puzzle/boosters: puzzle_guide.cpp, level_videos.cpp)
  void ShowGuide(std::string word, bool forceAnswer, bool showHand);
  void HideGuide() override;
  void PauseGuide();
  void ResumeGuide() override;
  void UpdateIntroWord(CrossAnswer* word);
  std::vector<engine::RectTransform*> FindHighlights(VIntroStep& step) override;
  // FindAnswerCells (puzzle/boosters/intro_step.h) on this level.
  std::optional<std::vector<LetterCell*>> FindLetters(std::string word);
  // Per character the first wheel letter showing it; a repeated character gives the same letter again.
  std::vector<ChooseAreaLetter*> FindChooseLetters(const std::string& word);
  void DrawSimulateLine(engine::Canvas& uiCamera, engine::Vector3 curPosition,
                        std::vector<engine::Vector2>& drawPoints);
  void OnApplicationPause(bool paused) override;
  bool GuidePlaying() const { return guideActionSeq.IsActive() && guideActionSeq.IsPlaying(); }
  const engine::Sequence& GuideActionSeq() const { return guideActionSeq; }
  void HideFreeHintVideo() override;
  bool WaitingFreeHintVideoAnim() const { return waitFreeHintVideoAnim; }

 protected:
  void OnUpdate() override;

  std::shared_ptr<GamePlayData> gameData;
  engine::Ref<PuzzleGameView> view;
  std::deque<engine::RoutineHandle> _asyncQueue;
  bool _started = false;
  bool showAnimPlayed = true;
  bool exitAnimPlayed = false;
  bool retrieve = false;
  bool boardBuilt = false;
  PlaySnapshotSaver saver;
  engine::RoutineHandle saveRoutine;
  engine::Vector2 displayAreaLetterBaseSize;
  float displayLetterScale = 1;
  LetterWheel wheel;
  std::vector<ChooseAreaLetter*> lettersInChoose;
  std::vector<engine::Vector2> chooseLetterPos;
  engine::Ref<engine::UiPolyline> line;
  float lastTime = -1;
  engine::Vector2 aaa, bbb;
  engine::Ref<PuzzleGameOutcomes> outcomes;
  std::unique_ptr<IOutcomeScreen> outcomeScreen;
  friend class DialogOutcomeScreen;
  // Boosters (puzzle/boosters)
  std::unique_ptr<IBoosterOwner> boosterOwner;
  std::vector<engine::Ref<BoosterBtn>> remindBoosters;
  double nextBoosterRemindTime = 0;
  int32_t lastRandomIndex = -1;
  bool boosterRemindPaused = true;
  std::vector<TargetHintStopAnim> _listStopAnims;
  engine::RoutineHandle multHintRoutine;

 private:
  engine::Routine DoInit();
  engine::Routine TryRetrieve();
  engine::Routine AsyncInitControl();
  engine::Routine SyncInitGameMainArea();
  engine::Routine InitFinishGameStart();
  void InitSingleTouchHandler();
  bool LocalPointOnWheel(engine::Vector2 screen, engine::Vector2& local) const;
  LetterCell* MakeCell(CellCoordinate c, const BoardGrid& grid);

  TouchLock touchLock{kAssetName};
  engine::Ref<ScreenPool> pool;
  bool inputWired = false;
  BoardCells spareCells;  // cells the pool could not give: in the rules, drawn by nothing

  // Tutorial guide and level videos
  void InitGuideEvents();
  void ListenFreeHintVideo();
  void OnFreeHintVideoRewarded();
  CrossAnswer* introAnswer = nullptr;
  engine::Sequence guideActionSeq;
  bool waitFreeHintVideoAnim = false;
};

// The daily screen, until its owner builds it. The spelling screen lives in src/spelling/screen.
class DailyGameDialog : public PuzzleGameDialog {};
