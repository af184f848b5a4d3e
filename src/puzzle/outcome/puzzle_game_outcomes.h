// PuzzleGameOutcomes: what each word does on the crossword screen, as a component the screen owns.
// Right words fly their letters into their cells and then run the answer sync (reveal, praise, last
// word reminder or level clear); repeats shake, wrong words tip, extra words fly to their button. It
// also reveals cells (coins, decoration figures that hop or fly on to a hint target), runs the hint
// reveal every hint shares, and ends the level: input off for good, extra-word coins, the screen
// closes and only then GameEvents.OnLevelClear goes out. The screen reaches its scene for it through
// IOutcomeScreen.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "puzzle/model/cross_answer.h"
#include "puzzle/outcome/outcome_screen.h"
#include "puzzle/outcome/puzzle_game_animator.h"
#include "puzzle/outcome/puzzle_praise.h"

class FloatAreaLetterView;
class FloatAreaView;
class GamePlayData;
class OverlayObject;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The scene references the outcomes use, bound by the screen from its view record.
struct OutcomeView {
  engine::Ref<FloatAreaView> floatArea;
  engine::Ref<engine::GameObject> linkedLetterParent;  // clips "linked_right", "linked_doudong"
  engine::Ref<engine::GameObject> chooseAreaObject;    // the wheel
  engine::Ref<engine::GameObject> extraBtn;
  engine::Ref<engine::GameObject> extraBtnObj;  // clips "game_tishici_get", "game_tishici", "game_tishici_chuxian"
  engine::Ref<engine::GameObject> dictBtn;      // its parent hides until a word is found
  engine::Ref<engine::GameObject> randomHintBtn;
  engine::Ref<engine::GameObject> hintFlyEffect;  // template of the hint's flying effect
  engine::Ref<engine::GameObject> dogAnimation;
  engine::Ref<PuzzleGameAnimator> mascot;
  float linkingScale = 0.52f;
  float letterFlyTime = 0.5f;
};

class PuzzleGameOutcomes : public engine::Component {
 public:
  // A hint flight: what it reveals, the flying object, its sounds and an optional path.
  struct HintFlyObject {
    RevealReason Reason = RevealReason::RHINT;
    std::function<engine::GameObject*()> GetFlyObj;
    std::function<void(engine::GameObject*)> OnDestory;
    std::string PreSound;
    std::string Sound;
    std::optional<std::vector<engine::Vector3>> Path;
    static HintFlyObject Default(PuzzleGameOutcomes& outcomes);
  };
  // Targets on cells without a figure first; Compare (unused) orders by the figures on the cells.
  class HintTargetOrderByDecor {
   public:
    explicit HintTargetOrderByDecor(IOutcomeScreen& screen) : screen_(screen) {}
    bool NeedOrderBy(const CrossAnswer& ans, const LetterCell& ltr) const;
    virtual int Compare(const HintTarget& x, const HintTarget& y) const;
    virtual ~HintTargetOrderByDecor() = default;

   private:
    IOutcomeScreen& screen_;
  };
  using Action = std::function<void()>;

  void Init(IOutcomeScreen& screen, OutcomeView view);

  // Answer outcomes (the word check starts them)
  engine::Routine ProcessRightAnswer(CrossAnswer* answer);
  engine::Routine ProcessDuplicateAnswer(CrossAnswer* answer);
  engine::Routine ProcessExtraAnswer();
  void OnFoundExtraWord(const std::string& word);
  engine::Routine ProcessDuplicateExtraAnswer();
  engine::Routine ProcessWrongAnswer();
  void ShowTip(const std::string& content);
  Action ApplyAnswer(CrossAnswer* answer);
  virtual Action RefreshAnswerStatus(CrossAnswer* byLink, float addedTime);
  virtual float OnFoundLinkRightWord(const std::vector<CrossAnswer*>& newFound, CrossAnswer* byLink, int left);

  // Dictionary and extra words
  void TryShowDictBtn();
  void TryOpenDict(engine::Vector2 end, engine::Vector2 begin);
  void OnOpenDict();
  void OnExtraBox();

  // Reveal (letter_reveal.cpp)
  void OnCrossAnswerRevealed(const std::vector<CrossAnswer*>& answers);
  void OnLetterRevealed(LetterCell* cell, bool isHint, int belongOrder,
                        std::shared_ptr<std::vector<HintTarget>> hts);
  void CollectBonus(LetterCell* cell);
  // The cells' figure factory: a pooled figure of the level's decoration booster, or null.
  OverlayObject* LoadOverlay(LetterCell& letter, ELetterOverLay overlay);
  const HintTargetOrderByDecor& DecorOrder() const { return *decorOrder_; }

  // Hints (hint_reveal.cpp)
  virtual Action ApplyHint(RevealReason reason, std::optional<HintTarget> hint, std::vector<HintTarget>* hints,
                           bool delayUpdate);
  engine::Routine ProcessRandomHint(float delay, engine::Ref<engine::Transform> startObj, HintTarget ht, Action callback,
                                    HintFlyObject flyObj);
  engine::GameObject* GetHintFlyEffect();

  // Praise (the screen's praise parts)
  virtual float TriggerPraiseWords(const std::vector<CrossAnswer*>& answers, bool allCleared);
  PuzzlePraise& Praise() { return praise_; }

  // Last words and the clear (level_clear.cpp)
  void ProcLeftWordCount(int left, CrossAnswer* lastOne, const std::vector<CrossAnswer*>& leftList);
  void HighlightLastWord(CrossAnswer* answer, float seconds);
  engine::Routine ProcessLastWord(CrossAnswer* answer, float seconds);
  void OnLevelClear(float delay);
  engine::Routine WaitLevelClear(float delay);
  void flyfly();
  bool IsClearing() const { return clearing_; }

  IOutcomeScreen& Screen() const { return *screen_; }
  const OutcomeView& View() const { return view_; }

 private:
  GamePlayData& Data() const;
  PuzzleGameAnimator* Mascot() const { return view_.mascot.Get(); }
  float PlayClip(engine::GameObject* object, const std::string& clip);
  engine::Vector3 WheelPosition() const;
  void FlyLetterIntoCell(FloatAreaLetterView* letter, LetterCell* cell, std::shared_ptr<std::vector<HintTarget>> hts);
  void HopOverlay(OverlayObject* figure, LetterCell* next);
  void FlyOverlayToTarget(OverlayObject* figure, std::shared_ptr<std::vector<HintTarget>> hts);
  void DisappearOverlay(OverlayObject* figure);
  std::string DecorPoolName() const;
  engine::GameObject* FetchFigure(const std::string& pool);
  void RecycleFigure(const std::string& pool, engine::GameObject* figure);

  IOutcomeScreen* screen_ = nullptr;
  OutcomeView view_;
  PuzzlePraise praise_;
  std::unique_ptr<HintTargetOrderByDecor> decorOrder_;
  // Decoration figures waiting for reuse, by booster id, and each id's template.
  std::map<std::string, std::vector<engine::Ref<engine::GameObject>>, std::less<>> figures_;
  std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> figureTemplates_;
  bool clearing_ = false;
  bool coinFlightRunning_ = false;
};
