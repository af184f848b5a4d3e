// The crossword screen's side of the answer outcomes: the screen as the outcomes see it (its play
// state, lock, cells and linked display), the parts of its scene the outcomes add (the mascot, the
// praise's clip, the flying letter's coin), and the word check's reactions handed to the outcomes.
#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_event_component.h"
#include "foundation/toolbox/game_utils.h"
#include "gamedata/record/user_data.h"
#include "gamedata/record/user_data_logic.h"
#include "gamedata/tables/prefs_define.h"
#include "gamedata/tables/table_manager.h"
#include "puzzle/model/game_events.h"
#include "puzzle/outcome/float_area_view.h"
#include "puzzle/outcome/overlay_object.h"
#include "puzzle/screen/puzzle_game_dialog.h"
#include "ui/fly/fly_utils.h"
#include "ui/stack/ui_manager.h"
#include "ui/widgets/skeleton_play.h"

// Adapter through which the outcomes read and drive the dialog. It keeps no state besides the
// dialog reference and looks up views on every call. When a view is absent, queries answer with an
// empty list, a default position, false, 0 or null, so the outcomes need no checks of their own
// for that.
class DialogOutcomeScreen final : public IOutcomeScreen {
 public:
  explicit DialogOutcomeScreen(PuzzleGameDialog& dialog) : d_(dialog) {}

  // Needs gameData to be set; InitTips creates this adapter only after testing that.
  GamePlayData& PlayData() override { return *d_.gameData; }
  void SetTouchEnabled(bool on, const std::string& reason) override { d_.SetTouchEnabled(on, reason); }
  void SetDirty() override { d_.MarkDirty(); }
  void StopSaveRoutine() override { d_.StopSave(); }
  engine::Color TipsColor() override { return d_.GetColor(ColorType::TIPS); }
  void PopScreen(std::function<void()> done) override {
    if (VUIManager* ui = VUIManager::Instance()) ui->PopDialog(&d_, std::move(done));
  }
  bool IsLinking() override { return !d_.wheel.Linked().empty(); }
  float DisplayLetterScale() override { return d_.displayLetterScale; }
  // Hand type 0 means right-handed; InitTips applies the same test when it sets up the mascot.
  bool IsRightHand() override { return PrefsDefine::HandType.Value() == 0; }

  void UpdateLinkedDisplay() override { d_.UpdateLinkedDisplay(); }
  std::vector<engine::Vector3> LinkedLetterPositions() override {
    LinkedLetterView* linked = Linked();
    return linked ? linked->GetPositions() : std::vector<engine::Vector3>{};
  }
  std::vector<std::string> LinkedLetters() override {
    LinkedLetterView* linked = Linked();
    return linked ? linked->GetWords() : std::vector<std::string>{};
  }

  engine::Vector3 CellPosition(const LetterCell& cell) override {
    const LetterView* v = View(cell);
    return v ? v->transform().Position() : engine::Vector3{};
  }
  bool CellContains(const LetterCell& cell, engine::Vector2 screen) override {
    const LetterView* v = View(cell);
    VUIManager* ui = VUIManager::Instance();
    engine::Canvas* canvas = ui ? ui->rootCanvas() : nullptr;
    engine::RectTransform* bound = v ? v->bound.Get() : nullptr;
    engine::Vector2 local;
    // The point is converted into the local space of the cell's bound first, and local is read
    // only if that conversion succeeded. A missing view, canvas or bound counts as not hit.
    return canvas && bound && canvas->ScreenPointToLocalPointInRectangle(*bound, screen, local) &&
           bound->GetRect().Contains(local);
  }
  void PlayCellClip(LetterCell& cell, const std::string& clip) override {
    if (LetterView* v = View(cell); v && v->Anim()) v->Anim()->Play(clip);
  }
  void PlayCellCommonEffect(LetterCell& cell) override {
    if (LetterView* v = View(cell)) v->PlayCommonEffect();
  }
  void CollectCellBonus(LetterCell& cell) override {
    // Exactly one of the two runs: the view collects when there is one, otherwise the cell does it
    // directly, so the bonus is collected without a view too.
    if (LetterView* v = View(cell)) v->CollectBonus();
    else cell.CollectBonus();
  }
  int OverlayObjectCount(const LetterCell& cell) override {
    const LetterView* v = View(cell);
    if (!v) return 0;
    // The map can hold a key whose object is empty, so only entries with a live object are
    // counted. HasOverlayObject follows the same rule.
    return static_cast<int>(std::count_if(v->OverlayObjects().begin(), v->OverlayObjects().end(),
                                          [](const auto& e) { return static_cast<bool>(e.second); }));
  }
  bool HasOverlayObject(const LetterCell& cell, int bits) override {
    const LetterView* v = View(cell);
    if (!v) return false;
    auto it = v->OverlayObjects().find(bits);
    return it != v->OverlayObjects().end() && it->second;
  }
  // The figure is handed to the caller only if the cell held one under these bits and gave it up;
  // otherwise the result is null.
  OverlayObject* TakeOverlayObject(LetterCell& cell, int bits) override {
    OverlayObject* figure = nullptr;
    LetterView* v = View(cell);
    return v && v->TryEraseOverlayObject(bits, figure) ? figure : nullptr;
  }
  OverlayObject* LoadOverlay(LetterCell& cell, int bits, OverlayObject* existing) override {
    LetterView* v = View(cell);
    return v ? v->LoadOverlay(bits, existing) : nullptr;
  }

  engine::Transform* CoinFlyTarget() override { return GameUtils::GetFirstResLabelTransform(ItemType::COIN); }
  void AddCoins(int count, const std::string& reason) override {
    if (UserData* record = VUserDataLogic::Context().record) record->AddItem(ItemType::COIN, count, reason);
  }

 private:
  // Cells arrive as model objects, and the cast finds the view among them; it gives null for a
  // cell that is no LetterView, which each caller tests. The const_cast lets const queries and
  // changing calls share this one lookup.
  static LetterView* View(const LetterCell& cell) { return dynamic_cast<LetterView*>(const_cast<LetterCell*>(&cell)); }
  LinkedLetterView* Linked() const {
    PuzzleGameView* v = d_.view.Get();
    return v ? v->linkedLetter.Get() : nullptr;
  }
  PuzzleGameDialog& d_;
};

namespace {

constexpr float kMascotHeight = 250;

// Keys are one flat list of a time followed by its values. Scale uses groups of three, so 0.18,
// 1.15, 1.15 is a scale of 1.15 on both axes at 0.18 seconds; alpha and rotation use pairs.
engine::AnimationTrack Track(std::string path, std::string property, std::vector<float> keys) {
  return {.path = std::move(path), .property = std::move(property), .keys = std::move(keys)};
}

engine::Animation& AnimationOf(engine::GameObject& object) {
  engine::Animation* a = object.GetComponent<engine::Animation>();
  if (!a) {
    a = object.AddComponent<engine::Animation>();
    // Only a component added here is told not to start by itself; one from the layout keeps its
    // own setting.
    a->SetPlayAutomatically(false);
  }
  return *a;
}

void AddClipIfMissing(engine::GameObject& object, engine::AnimationClip clip) {
  engine::Animation& a = AnimationOf(object);
  // A clip of the same name that is already there wins, so a layout can bring its own version and
  // repeated calls add nothing.
  if (!a.GetClip(clip.name)) a.AddClip(std::move(clip));
}

// The scene parts the outcomes add to the screen when its layout leaves them out: the mascot's
// skeleton, the praise's pop, the flying letter's coin and the extra button's catch.
void CompleteScene(PuzzleGameView& v) {
  // Each part below is added only if it is absent, so completing the same view again does not
  // double anything.
  if (engine::GameObject* dog = v.dogAnimation.Get()) {
    if (!dog->GetComponent<engine::SkeletonAnimation>()) {
      dog->AddComponent<engine::SkeletonAnimation>()->SetSkeletonDataPath("Spine/mascot");
      // The skeleton stands 250 units tall: it is scaled to the height of its node.
      if (auto* rect = dynamic_cast<engine::RectTransform*>(&dog->transform()); rect && rect->SizeDelta().y > 0) {
        // A node 125 units tall gives a scale of 0.5. A node without height is skipped, as it
        // would shrink the mascot to nothing.
        const float s = rect->SizeDelta().y / kMascotHeight;
        rect->SetLocalScale({s, s, 1});
      }
    }
    if (!dog->GetComponent<SkeletonPlay>()) dog->AddComponent<SkeletonPlay>();
    // InitTips reads this component from the node afterwards, so it has to be in place before the
    // outcomes get their view.
    if (!dog->GetComponent<PuzzleGameAnimator>()) dog->AddComponent<PuzzleGameAnimator>();
    dog->SetActive(true);
  }
  // The praise grows from 0.3 to 1.15 and settles at 1 after 0.3 seconds. It is fully visible from
  // 0.12 to 1.15 seconds and has faded out at 1.4.
  if (engine::GameObject* praise = v.objPraiseWord.Get())
    AddClipIfMissing(*praise, {.name = "game_guliyu",
                               .length = 1.4f,
                               .tracks = {Track("", "scale", {0, 0.3f, 0.3f, 0.18f, 1.15f, 1.15f, 0.3f, 1, 1}),
                                          Track("", "alpha", {0, 0, 0.12f, 1, 1.15f, 1, 1.4f, 0})}});
  // The letter component also marks the template as completed: when it is present, neither the
  // holder nor the coin is built again.
  if (engine::GameObject* templ = v.floatLetterTemplate.Get(); templ && !templ->GetComponent<FloatAreaLetterView>()) {
    auto* letter = templ->AddComponent<FloatAreaLetterView>();
    letter->letterType = ELetterType::Image;
    engine::GameObject* holder = nullptr;
    // Runs before the coin is created, because the coin has an Image too and would be taken for
    // the letter. If several children carry an image, the last one is used.
    for (int i = 0; i < templ->transform().ChildCount(); ++i) {
      engine::GameObject& child = templ->transform().Child(i)->gameObject();
      if (auto* image = child.GetComponent<engine::Image>()) {
        letter->imgLetter = image;
        holder = &child;
      }
    }
    if (holder) {  // the letter's image gets a holder of its own, so that the coin can replace it
      engine::RectTransform& box = engine::RectTransform::CreateObject("Letter", templ);
      holder->SetParent(&box.gameObject(), false);
    }
    engine::RectTransform& coin = engine::RectTransform::CreateObject("Coin", templ);
    coin.SetSizeDelta({86, 86});
    auto* image = coin.gameObject().AddComponent<engine::Image>();
    image->SetSprite("Icon/coin_icon");
    // The coin is decoration and must not catch touches meant for what lies under it.
    image->SetRaycastTarget(false);
    AddClipIfMissing(coin.gameObject(), {.name = "coinfly_01_appear",
                                         .length = 0.3f,
                                         .tracks = {Track("", "scale", {0, 0.2f, 0.2f, 0.2f, 1.25f, 1.25f, 0.3f, 1, 1})}});
    // The swing starts and ends at -8 degrees, so the loop repeats without a jump.
    AddClipIfMissing(coin.gameObject(), {.name = "coinfly_01", .length = 0.4f, .loop = true,
                                         .tracks = {Track("", "rotation", {0, -8, 0.2f, 8, 0.4f, -8})}});
    // The coin starts hidden; the letter component keeps the reference through which it can be
    // shown.
    coin.gameObject().SetActive(false);
    letter->coin = &coin.gameObject();
  }
  // The clip sits on the parent because its track addresses the child by the path "extraBtnObj".
  // InitTips hands the outcomes this same parent.
  if (engine::GameObject* extra = v.extraBtnObj ? v.extraBtnObj->Parent() : nullptr)
    AddClipIfMissing(*extra, {.name = "game_tishici_get",
                              .length = 0.4f,
                              .tracks = {Track("extraBtnObj", "scale", {0, 1, 1, 0.15f, 1.25f, 1.25f, 0.4f, 1, 1})}});
}

}  // namespace

void PuzzleGameDialog::InitTips() {
  PuzzleGameView* v = view.Get();
  // Without a view or play data nothing is set up. If outcomes were never created, the handlers
  // below then take their branch for missing outcomes.
  if (!v || !gameData) return;
  // Must come before the view is filled in below, which picks up components added here.
  CompleteScene(*v);
  // The component is created once and kept if this runs again, while the adapter is made anew each
  // time and passed to Init.
  if (!outcomes) outcomes = gameObject().AddComponent<PuzzleGameOutcomes>();
  // Owned by the dialog, because Init receives it by reference and the outcomes go on using it.
  outcomeScreen = std::make_unique<DialogOutcomeScreen>(*this);
  OutcomeView ov;
  ov.floatArea = v->floatArea;
  if (FloatAreaView* area = v->floatArea.Get()) {
    // The two callbacks capture this reference and test it on every call, where a bare this could
    // be left dangling after the dialog is gone.
    engine::Ref<PuzzleGameDialog> self(this);
    area->fetch = [self] {
      ScreenPool* p = self ? self->Pool() : nullptr;
      engine::GameObject* parent = self && self->view ? &self->view->floatArea->gameObject() : nullptr;
      return p ? p->Fetch(ReusablePart::FloatAreaLetter, parent) : nullptr;
    };
    // Letters go back under the same part kind they were fetched with, so the pool can hand them
    // out again.
    area->recycle = [self](engine::GameObject* o) {
      if (ScreenPool* p = self ? self->Pool() : nullptr) p->Recycle(ReusablePart::FloatAreaLetter, o);
    };
  }
  ov.linkedLetterParent = v->linkedLetter ? v->linkedLetter->gameObject().Parent() : nullptr;
  ov.chooseAreaObject = v->chooseAreaObject;
  ov.extraBtn = v->extraBtn ? &v->extraBtn->gameObject() : nullptr;
  // The parent, not the button object itself: the catch clip was added there.
  ov.extraBtnObj = v->extraBtnObj ? v->extraBtnObj->Parent() : nullptr;
  ov.dictBtn = v->dictBtn ? &v->dictBtn->gameObject() : nullptr;
  ov.randomHintBtn = v->randomHintBtn ? &v->randomHintBtn->gameObject() : nullptr;
  ov.hintFlyEffect = v->randomHintParticle;
  ov.dogAnimation = v->dogAnimation;
  // Null when the layout has no mascot node, which is why the hand setting below is tested first.
  ov.mascot = v->dogAnimation ? v->dogAnimation->GetComponent<PuzzleGameAnimator>() : nullptr;
  ov.linkingScale = v->linkingScale;
  ov.letterFlyTime = v->letterFlyTime;
  outcomes->Init(*outcomeScreen, ov);
  if (PuzzleGameAnimator* mascot = ov.mascot.Get()) mascot->SetRightHand(PrefsDefine::HandType.Value() == 0);
  PuzzlePraise::View praise{v->objPraiseWord, v->imgPraiseBg, v->txtPraise};
  outcomes->Praise().InitPraiseWord(praise, GetColor(ColorType::PRAISE_WORD), VTableManager::Instance().GetWordPraise(),
                                    GlobalRandom().Get());
  // The cells' figure factory: restored figures show too.
  engine::Ref<PuzzleGameOutcomes> ref(outcomes.Get());
  // The hook is a static member shared by all letter views, so the latest InitTips decides who
  // loads figures. Once the outcomes are gone, it answers null.
  LetterView::onOverlayLoad = [ref](LetterView& cell, ELetterOverLay kind) -> OverlayObject* {
    return ref ? ref->LoadOverlay(cell, kind) : nullptr;
  };
  engine::Ref<PuzzleGameOutcomes> clear(outcomes.Get());
  // The debug event goes straight to the level-clear handling, without any answers being applied
  // here.
  GetEventComp()->Listen<GameEvents::DebugPassLevel>([clear](GameEvents::DebugPassLevel&) {
    if (clear) clear->OnLevelClear(1.0f);
  });
  InitBoosterRemind();
  TipsAnimInit();
}

void PuzzleGameDialog::ProcessRightAnswer(CrossAnswer& answer) {
  // The outcomes' routine takes over the right answer. Without outcomes the answer is still
  // applied to the play data, so progress does not depend on the show; the other handlers simply
  // do nothing in that case.
  if (outcomes) outcomes->StartRoutine(outcomes->ProcessRightAnswer(&answer));
  else ApplyAnswer(*gameData, answer);
}

void PuzzleGameDialog::ProcessDuplicateAnswer(CrossAnswer* answer) {
  // A null answer is ignored, so callers need not test for it.
  if (outcomes && answer) outcomes->StartRoutine(outcomes->ProcessDuplicateAnswer(answer));
}

void PuzzleGameDialog::ProcessWrongAnswer() {
  if (outcomes) outcomes->StartRoutine(outcomes->ProcessWrongAnswer());
}

void PuzzleGameDialog::ProcessExtraAnswer(const std::string& word) {
  if (!outcomes) return;
  // The routine is started first and is not given the word; the word goes to OnFoundExtraWord in
  // the same call, without waiting for the routine to end.
  outcomes->StartRoutine(outcomes->ProcessExtraAnswer());
  outcomes->OnFoundExtraWord(word);
}

void PuzzleGameDialog::ProcessDuplicateExtraAnswer() {
  if (outcomes) outcomes->StartRoutine(outcomes->ProcessDuplicateExtraAnswer());
}

void PuzzleGameDialog::ShowTip(const std::string& textId, int number) {
  if (!outcomes) return;
  // Only a positive number is passed into the text: 3 is handed to the localization as its
  // argument, while 0 or less shows the text without one.
  outcomes->ShowTip(number > 0 ? GameUtils::Localization(textId, number) : GameUtils::Localization(textId));
}

bool PuzzleGameDialog::TryOpenDict(engine::Vector2 point, engine::Vector2 start) {
  if (outcomes) outcomes->TryOpenDict(point, start);
  return false;
}
