// PuzzleGame2Dialog: the spelling screen "Game_Dialog2". It holds little logic itself: fifteen tools,
// one per concern, made in a fixed order, and an ordered set-up queue of step routines that calls into
// them; the touch lock, top-of-stack fades, back key, leaving, clearing and the exit animation.
// Code that outlives a frame reaches the screen through Ref<PuzzleGame2Dialog> and re-checks it.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "foundation/ports/intro_types.h"
#include "puzzle/screen/puzzle_game_hand_layout.h"
#include "puzzle/screen/touch_lock.h"
#include "spelling/model/game2_play_data.h"
#include "spelling/screen/game2_view.h"
#include "ui/stack/game_view_dialog_base.h"

class Game2Spell;
class Game2Dialog;
class Game2Retrieve;
class Game2Video;
class Game2InitControl;
class Game2Touch;
class Game2CenterAreaBuilder;
class Game2Shuffle;
class Game2Hint;
class Game2Blasting;
class Game2DecorHint;
class Game2Intro;
class Game2Tips;
class Game2BeginnerPack;
class Game2EditorRuntime;
class PuzzleGameAnimator;
class GameParticleEmitter;

class PuzzleGame2Dialog : public GameViewDialogBase<Game2View>, public IIntroHighlightFinder {
 public:
  static constexpr const char* kAssetName = "Game_Dialog2";
  static constexpr const char* kFromPlace = "Game_Dialog";
  static constexpr float kExitSeconds = 0.7f;

  // The base of every tool: given its screen for life; reads the screen's properties at each call.
  class InnerGameTool {
   public:
    explicit InnerGameTool(PuzzleGame2Dialog& dialog) : Dialog(dialog) {}
    Game2PlayData* GameData() const { return Dialog.GameData; }
    Game2View* View() const { return Dialog.View(); }
    PuzzleGameAnimator* GameAnim() const { return Dialog.GameAnim; }
    PuzzleGame2Dialog& Dialog;
  };

  PuzzleGame2Dialog();
  ~PuzzleGame2Dialog() override;

  // A guide over the screen asks its tutorial tool for the step's letters.
  std::vector<engine::RectTransform*> FindHighlights(VIntroStep& step) override;

  // Level
  // The screen shares the play data with the flow; the tutorial's level-entry trigger carries it.
  void Init(std::shared_ptr<GamePlayData> data);
  void GameClear(float delay);
  void BackHome();
  void OnHandType(int hand);
  void SetHand(int hand, const std::vector<PuzzleGameHandLayout::ESwitchType>& types);

  // Lock
  int LockCount() const { return lock_.Count(); }
  bool InputOn() const { return lock_.InputOn(); }

  // Overrides of the dialog base
  void SetView(Game2View* v) override;
  void OnSetTouchEnabled(bool enabled, const std::string& reason) override;
  bool IsIgnoreBlackBG() const override { return true; }
  bool IsFullScreen() const override { return true; }
  void OnLoseTop(VGameDialogBase* newTop) override;
  void OnBecomeTop(VGameDialogBase* oldTop) override;
  void OnBackKey() override;
  void OnAppearFinished() override;
  void HideWithAnimation(std::function<void()> callback, bool destroy) override;
  void OnClearDialogsTillLevel() override;

  // Properties the tools read
  Game2PlayData* GameData = nullptr;
  const std::shared_ptr<GamePlayData>& SharedGameData() const { return play_; }
  PuzzleGameAnimator* GameAnim = nullptr;
  GameParticleEmitter* ParticleHold = nullptr;
  bool Started = false;
  std::unique_ptr<Game2Retrieve> ToolRetrieve;
  std::unique_ptr<Game2InitControl> ToolInitControl;
  std::unique_ptr<Game2Touch> ToolTouch;
  std::unique_ptr<Game2CenterAreaBuilder> ToolCenterAreaBuilder;
  std::unique_ptr<Game2Dialog> ToolDialog;
  std::unique_ptr<Game2Shuffle> ToolShuffle;
  std::unique_ptr<Game2Spell> ToolSpell;
  std::unique_ptr<Game2Hint> ToolHint;
  std::unique_ptr<Game2Blasting> ToolBlasting;
  std::unique_ptr<Game2DecorHint> ToolDecorHint;
  std::unique_ptr<Game2Video> ToolVideo;
  std::unique_ptr<Game2Intro> ToolIntro;
  std::unique_ptr<Game2Tips> ToolGameTips;
  std::unique_ptr<Game2BeginnerPack> ToolBeginnerPack;
  std::unique_ptr<Game2EditorRuntime> ToolRuntimeEditor;

  // The tools in the order they were made, by class name (for checks of the order).
  const std::vector<std::string>& ToolOrder() const { return toolOrder_; }

 protected:
  void InitModule();
  engine::Routine TryRetrieve();
  engine::Routine AsyncInitControl();
  engine::Routine AsyncInitEvent();
  engine::Routine AsyncInitHardcoreArea();
  engine::Routine Wait();
  engine::Routine AsyncUsePregameFunctionItems();
  engine::Routine AsyncInitSingleTouchHandler();
  engine::Routine InitFinished();
  void OnGameClear(float delay);
  void OnQuit();
  void OnBackHome();

 private:
  static engine::Routine DoInit(engine::Ref<PuzzleGame2Dialog> self);
  static engine::Routine TryRetrieveStep(engine::Ref<PuzzleGame2Dialog> self);
  static engine::Routine ControlStep(engine::Ref<PuzzleGame2Dialog> self);
  static engine::Routine EventStep(engine::Ref<PuzzleGame2Dialog> self);
  static engine::Routine AreaStep(engine::Ref<PuzzleGame2Dialog> self);
  static engine::Routine WaitStep(engine::Ref<PuzzleGame2Dialog> self);
  static engine::Routine TouchStep(engine::Ref<PuzzleGame2Dialog> self);
  static engine::Routine FinishedStep(engine::Ref<PuzzleGame2Dialog> self);
  void FadeOpacity(float to, float seconds, float delay);

  std::shared_ptr<GamePlayData> play_;
  std::deque<engine::Routine> _initSeq;
  TouchLock lock_;
  std::vector<std::string> toolOrder_;
};
