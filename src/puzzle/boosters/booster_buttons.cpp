// The crossword screen's bottom and side controls: the booster buttons, the settings group with its
// sound, music and left-hand toggles, the how-to-play, extra-words, dictionary and back buttons, and
// the beginner-pack entry with its countdown.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/io/prefs.h"
#include "engine/ui/canvas.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/ports/game_ports.h"
#include "foundation/toolbox/game_utils.h"
#include "gamedata/tables/prefs_define.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"
#include "gamedata/texts/game_settings.h"
#include "puzzle/boosters/offer_time_left.h"
#include "puzzle/model/puzzle_manager.h"
#include "puzzle/screen/puzzle_game_dialog.h"
#include "ui/common/change_dialog.h"
#include "ui/dialogs/declared_dialogs.h"
#include "ui/stack/ui_manager.h"

namespace {

// Read with -1 as the default, so the entry stays hidden until something has been stored under
// this key.
constexpr const char* kLastPopBeginnerPack = "LAST_POP_BEGINNER_PACKAGE_TIME";

void SetShown(engine::Component* c, bool on) {
  if (c) c->gameObject().SetActive(on);
}

// Switches the parent object, so everything else under that parent is shown or hidden with the
// control.
void SetParentShown(engine::Component* c, bool on) {
  if (c && c->gameObject().Parent()) c->gameObject().Parent()->SetActive(on);
}

// The row's small icon (its UiResource) on the button.
void ShowRowIcon(BoosterBtn& button) {
  // The button keeps its current icon when it has no image, no row or an empty UiResource.
  const VTableBooster::EntryPtr row = button.GetBoosterConfig();
  if (engine::Image* icon = button.imgIcon.Get(); icon && row && !row->UiResource.empty()) icon->SetSprite(row->UiResource);
}

// Plays a settings clip on the settings button's parent; the group takes no taps until it ends.
void PlaySettingNode(PuzzleGameView& v, engine::Component& host, const char* clip) {
  engine::GameObject* parent = v.settingBtn ? v.settingBtn->gameObject().Parent() : nullptr;
  engine::Animation* anim = parent ? parent->GetComponent<engine::Animation>() : nullptr;
  const engine::AnimationClip* c = anim ? anim->GetClip(clip) : nullptr;
  if (anim) anim->Play(clip);
  // Without a CanvasGroup the clip still plays, but taps are not blocked.
  engine::CanvasGroup* group = v.goSettingGroup ? v.goSettingGroup->GetComponent<engine::CanvasGroup>() : nullptr;
  if (!group) return;
  group->SetBlocksRaycasts(false);
  engine::Ref<engine::CanvasGroup> ref(group);
  // The extra 0.01 s lets the clip finish first: a 0.5 s clip blocks taps for 0.51 s, a missing
  // one for 0.01 s. The Ref covers a group destroyed in the meantime.
  ComponentUtilExt::Delay(&host, (c ? c->length : 0) + 0.01f, [ref] {
    if (engine::CanvasGroup* g = ref.Get()) g->SetBlocksRaycasts(true);
  });
}

}  // namespace

// Wires the controls in one go, waits a frame and then settles which of them are visible. done
// runs at the end, or at once when the view or the level data is missing; it is not called if the
// dialog is destroyed during the wait.
engine::Routine PuzzleGameDialog::InitBtns(std::function<void()> done) {
  PuzzleGameView* v = view.Get();
  if (!v || !gameData) {
    if (done) done();
    co_return;
  }
  engine::Ref<PuzzleGameDialog> self(this);
  // Wraps a handler so that a tap arriving after the dialog is destroyed does nothing.
  auto with = [self](auto&& call) {
    return [self, call] {
      if (PuzzleGameDialog* d = self.Get()) call(*d);
    };
  };
  // An unset preference reads as 0 and passes; a negative one leaves shuffleIndex as it was.
  // Otherwise the index is 1 for a level listed in WordOrderLevels and 0 for the others.
  if (engine::Engine::Current().GetPrefs().GetInt("IS_SHUFFLE", 0) >= 0)
    if (VPuzzleManager* puzzles = gameData->Services().puzzles) {
      const std::vector<int>& order = puzzles->WordOrderLevels;
      puzzles->shuffleIndex = std::find(order.begin(), order.end(), gameData->LevelId) != order.end() ? 1 : 0;
    }
  Ports::Shop().SetBackFromNewLevel(false);
  if (v->beginnerPackEntry)
    if (auto* entry = v->beginnerPackEntry->GetComponentInChildren<engine::Button>(true))
      entry->AddClickListener([] { Ports::Shop().OpenBeginnerPack(); });
  // Runs as its own routine because it loops for as long as the dialog lives, so awaiting it here
  // would hold up the remaining setup.
  StartRoutine(CheckBeginnerPackEntry().Named("CheckBeginnerPackEntry"));
  const engine::Color boosterColor = GetColor(ColorType::BOOSTER);
  if (v->bottomRoot) v->bottomRoot->SetActive(true);
  if (v->extraBtnTip) v->extraBtnTip->SetActive(!gameData->Puzzle.InvalidLengthWords.empty());
  if (v->extraBtn) v->extraBtn->AddClickListener(with([](PuzzleGameDialog& d) {
    if (d.outcomes) d.outcomes->OnExtraBox();
  }));
  if (v->dictBtn) v->dictBtn->AddClickListener(with([](PuzzleGameDialog& d) {
    if (d.outcomes) d.outcomes->OnOpenDict();
  }));
  if (v->backBtn) v->backBtn->AddClickListener(with([](PuzzleGameDialog& d) { d.OnHome(); }));
  if (v->settingBtn) v->settingBtn->AddClickListener(with([](PuzzleGameDialog& d) {
    if (PuzzleGameView* view = d.view.Get()) PlaySettingNode(*view, d, "Game_Dialog_open_setting_node");
  }));
  if (v->btnSettingGroupClose) v->btnSettingGroupClose->AddClickListener(with([](PuzzleGameDialog& d) {
    if (PuzzleGameView* view = d.view.Get()) PlaySettingNode(*view, d, "Game_Dialog_close_setting_node");
  }));
  if (v->btnHowToPlay) v->btnHowToPlay->AddClickListener([] { ShowAllPages(); });
  VGameSettings* settings = VGameSettings::Instance();
  if (v->togMusic) v->togMusic->AddValueChangedListener([](bool on) { VGameSettings::Instance()->SetMusicEnabled(on); });
  if (v->togSound) v->togSound->AddValueChangedListener([](bool on) { VGameSettings::Instance()->SetSoundEnabled(on); });
  if (v->togLeftHand) v->togLeftHand->AddValueChangedListener([self](bool left) {
    const int hand = left ? 1 : 0;
    // Choosing the hand already stored returns early, so the curtain does not appear for nothing.
    if (!self || hand == PrefsDefine::HandType.Value()) return;
    // The layout flips behind the curtain once it covers the screen.
    MainChangeDialog::Show(
        [self, hand] {
          // The choice is saved and the curtain lifted even if the dialog is gone by now; only the
          // layout change needs the dialog.
          PrefsDefine::HandType.SetValue(hand);
          if (PuzzleGameDialog* d = self.Get()) d->OnHandType(hand);
          MainChangeDialog::Hide(nullptr);
        },
        false);
  });
  // The listeners are already attached, so the toggles take their stored states without notifying;
  // otherwise opening the screen would write the settings back as if the player had changed them.
  if (v->togLeftHand) v->togLeftHand->SetIsOnWithoutNotify(PrefsDefine::HandType.Value() == 1);
  if (v->togMusic && settings) v->togMusic->SetIsOnWithoutNotify(settings->MusicEnabled());
  if (v->togSound && settings) v->togSound->SetIsOnWithoutNotify(settings->SoundEnabled());
  if (v->targetHintMask) v->targetHintMask->SetActive(false);
  if (v->targetHintMaskCloseBtn) v->targetHintMaskCloseBtn->AddClickListener(with([](PuzzleGameDialog& d) {
    d.OnPointHintClose();
  }));
  InitAttachButtons();
  PlayAttachButtonsShowAnimation(0);
  // Must exist before the Init calls below, which all take a reference to it.
  boosterOwner = std::make_unique<PlayerBoosterOwner>(gameData->Services().player);
  auto rows = [](ItemType type) { return VTableUtil::GetBoosterByType(VTableManager::Instance(), type); };
  const engine::Color clear{1, 1, 1, 0};
  if (BoosterBtn* decor = v->decoreBtn.Get(); decor && gameData->IsNewest()) {
    // A weak reference keeps the button's callback from prolonging the life of the level data;
    // once that is gone the callback returns null.
    std::weak_ptr<GamePlayData> data = gameData;
    decor->onGetBoosterConfig = [data] {
      std::shared_ptr<GamePlayData> d = data.lock();
      return d ? d->DecorHintBoosterConfig : nullptr;
    };
    // This flag and the config callback are set before Init, so they are in place for anything
    // Init reads.
    decor->IgnoreDynamicUnlock = true;
    decor->Init(ItemType::DECOR, [] {}, nullptr, clear, *boosterOwner, rows);
    ShowRowIcon(*decor);
  }
  if (BoosterBtn* preBonus = v->preBonusBtn.Get()) {
    preBonus->IgnoreDynamicUnlock = true;
    preBonus->Init(ItemType::PRE_BONUS, [] {}, nullptr, clear, *boosterOwner, rows);
    ShowRowIcon(*preBonus);
    preBonus->gameObject().SetActive(false);
  }
  if (BoosterBtn* shuffle = v->shuffleBtn.Get()) {
    shuffle->Init(ItemType::SHUFFLE, with([](PuzzleGameDialog& d) { d.OnShuffle(); }), nullptr, boosterColor,
                  *boosterOwner, rows);
    ShowRowIcon(*shuffle);
  }
  if (BoosterBtn* hint = v->randomHintBtn.Get()) {
    // Random hint passes a second handler for taps while it is locked; shuffle passes null there.
    hint->Init(ItemType::RANDOM_HINT, with([](PuzzleGameDialog& d) { d.OnRandomHintClick(); }),
               with([](PuzzleGameDialog& d) { d.OnLockedBoosterClicked(ItemType::RANDOM_HINT); }), boosterColor,
               *boosterOwner, rows);
    ShowRowIcon(*hint);
  }
  SetShown(v->pointHintBtn.Get(), false);
  SetShown(v->multiHintBtn.Get(), false);
  co_await engine::NextFrame{};
  // The dialog may have been destroyed during the frame's wait, so this check has to precede any
  // further use of the view.
  if (!self) co_return;
  // Both buttons end up hidden here, even a decor button just set up for the newest level; this
  // routine does not show them again.
  SetShown(v->decoreBtn.Get(), false);
  SetShown(v->preBonusBtn.Get(), false);
  if (v->extraBtnObj && v->extraBtnObj->Parent()) v->extraBtnObj->Parent()->SetActive(PrefsDefine::ExtraWordStatus.Value() == 1);
  // The dictionary button's parent appears only when the level already has a found word, for
  // instance in a resumed game.
  SetParentShown(v->dictBtn.Get(), !gameData->FoundWords().empty());
  if (done) done();
}

engine::Routine PuzzleGameDialog::CheckBeginnerPackEntry() {
  engine::Ref<PuzzleGameDialog> self(this);
  // The dialog is looked up anew on each pass, so the loop ends within about a second of its
  // destruction.
  while (PuzzleGameDialog* d = self.Get()) {
    PuzzleGameView* v = d->view.Get();
    if (engine::GameObject* entry = v ? v->beginnerPackEntry.Get() : nullptr) {
      // Both conditions are needed: the shop reports the offer open and the stored value is not
      // -1. They are tested every second, so the entry can appear or vanish while the screen is
      // open.
      const bool open = Ports::Shop().BeginnerPackIsOpening() &&
                        engine::Engine::Current().GetPrefs().GetInt(kLastPopBeginnerPack, -1) != -1;
      entry->SetActive(open);
      if (open) {
        // Starting the animation only when it is idle keeps the one-second refresh from restarting
        // it midway.
        if (auto* anim = entry->GetComponent<engine::Animation>(); anim && !anim->IsPlaying()) anim->Play();
        if (auto* label = entry->GetComponentInChildren<engine::Text>(true))
          label->SetText(OfferTimeLeftText(Ports::Shop().BeginnerPackLeftSeconds()));
      }
    }
    co_await engine::WaitSeconds{1};
  }
}

void PuzzleGameDialog::ShowAllPages() {
  Ports::Tutorial().ShowHowToPlay(std::nullopt, false);
}
