/*
 * Prepares the controls of the spelling screen in stages. The constructor runs Init, which finds
 * the effect components, hides optional nodes and labels the level; AsyncInitFuncitonButtons then
 * connects buttons, toggles and boosters, and AsyncInitVideoButtons handles the video offers. Both
 * routines spread their work over frames and look the dialog up again after the first wait. Click
 * handlers hold a Ref and reach the other tools through the dialog at the time of the tap, so the
 * tools can be used regardless of who connected them.
 */
#include "spelling/screen/game2_init_control.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/ports/game_ports.h"
#include "foundation/toolbox/game_utils.h"
#include "gamedata/tables/prefs_define.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"
#include "gamedata/texts/game_settings.h"
#include "puzzle/outcome/puzzle_game_animator.h"
#include "spelling/screen/game2_blasting.h"
#include "spelling/screen/game2_dialog.h"
#include "spelling/screen/game2_shuffle.h"
#include "spelling/screen/game2_small_tools.h"
#include "spelling/screen/game2_video.h"
#include "ui/common/change_dialog.h"
#include "ui/stack/ui_manager.h"
#include "ui/widgets/placement_widgets.h"

namespace {

// Switches the parent, not the object, so whatever shares the holder appears and disappears with
// it. A null object or one without a parent is ignored.
void SetHolder(engine::GameObject* object, bool on) {
  if (object && object->Parent()) object->Parent()->SetActive(on);
}

engine::GameObject* ObjectOf(engine::Component* c) { return c ? &c->gameObject() : nullptr; }

// A free booster is used without owning or buying it, so its button shows neither a count nor a price;
// the button itself leaves both nodes as its unlocked state showed them.
void HideFreeBoosterLooks(BoosterBtn* button) {
  const VTableBooster::EntryPtr row = button ? button->GetBoosterConfig() : nullptr;
  // Type is a set of bits, so a booster that can be obtained in other ways too still counts as
  // free when this bit is set.
  if (!row || !(row->Type & VTableUtil::BOOSTER_GET_TYPE_FREE)) return;
  for (engine::GameObject* node : {button->priceNode.Get(), button->countNode.Get()})
    if (node) node->SetActive(false);
}

}  // namespace

Game2InitControl::Game2InitControl(PuzzleGame2Dialog& dialog) : InnerGameTool(dialog) { Init(); }
Game2InitControl::~Game2InitControl() = default;

void Game2InitControl::Init() {
  Game2View* v = View();
  Game2PlayData* data = GameData();
  if (!v || !data) return;
  // Reuses a component already on the object and adds one only if it is missing, so running this
  // again does not stack duplicates. Particles set on the view replace the component's own; unset
  // ones leave them alone.
  Dialog.ParticleHold = Dialog.gameObject().GetComponent<GameParticleEmitter>();
  if (!Dialog.ParticleHold) Dialog.ParticleHold = Dialog.gameObject().AddComponent<GameParticleEmitter>();
  if (v->randomHintParticle) Dialog.ParticleHold->randomHintParticle = v->randomHintParticle;
  if (v->balstingParticale) Dialog.ParticleHold->balstingParticale = v->balstingParticale;
  if (engine::GameObject* dog = v->dogAnimation.Get()) {
    Dialog.GameAnim = dog->GetComponent<PuzzleGameAnimator>();
    if (!Dialog.GameAnim) Dialog.GameAnim = dog->AddComponent<PuzzleGameAnimator>();
    Dialog.GameAnim->Fade(PuzzleGameAnimator::EAnimType::Idle, false);
    Dialog.GameAnim->SetRightHand(PrefsDefine::HandType.Value() == 0);
  }
  // These holders start hidden and are switched on later only if they apply: the first two by
  // AsyncInitFuncitonButtons, the free hint by AsyncInitVideoButtons.
  SetHolder(ObjectOf(v->dictBtn.Get()), false);
  SetHolder(v->extraBtnObj.Get(), false);
  SetHolder(ObjectOf(v->btnFreeHintVideo.Get()), false);
  for (engine::GameObject* o : {v->tbVideo.Get(), v->preBonusBtn.Get(), v->dailyAnim.Get(), v->blastingNoTargetSign.Get()})
    if (o) o->SetActive(false);
  // All labels go off first, so at most the one for this game type is visible, and an unknown type
  // or missing label leaves none.
  for (const engine::Ref<engine::Text>& t : v->txtLevel)
    if (t) t->gameObject().SetActive(false);
  const int type = static_cast<int>(data->GameType);
  if (type < 0 || type > 3) {
    engine::Log::Error("unknown:" + std::to_string(type));
    return;
  }
  // The numeric value of GameType is the index here, so the order of txtLevel in the view must
  // match the enum.
  engine::Text* label = static_cast<size_t>(type) < v->txtLevel.size() ? v->txtLevel[type].Get() : nullptr;
  if (!label) return;
  label->gameObject().SetActive(true);
  switch (data->GameType) {
    case GameType::NEWEST:
    case GameType::REPLAY: label->SetText(data->Services().LevelLabel(data->LevelId)); break;
    case GameType::MASTER: label->SetText(GameUtils::Localization("TID_UI_MASTER_LEVEL")); break;
    case GameType::DAILY: label->SetText(GameUtils::Localization("TID_CODE_DAILY_LEVEL")); break;
  }
}

// Plays an open or close clip on the settings holder and blocks input to the group meanwhile, so a
// second tap inside the group cannot start the opposite clip halfway.
void Game2InitControl::PlaySettingNode(const char* clip) {
  Game2View* v = View();
  engine::GameObject* parent = v && v->settingBtn ? v->settingBtn->gameObject().Parent() : nullptr;
  if (!parent || !v->goSettingGroup) return;
  auto* group = v->goSettingGroup->GetComponent<engine::CanvasGroup>();
  if (group) group->SetInteractable(false);
  engine::Animation* anim = parent->GetComponent<engine::Animation>();
  const engine::AnimationClip* c = anim ? anim->GetClip(clip) : nullptr;
  ComponentUtilExt::PlayObjectAnimation(&Dialog, parent, clip, nullptr);
  engine::Ref<engine::CanvasGroup> unlock(group);
  // Unlocks just after the clip: one of 0.5 s unlocks at 0.51 s. A missing clip counts as 0, so
  // the group is not left locked.
  ComponentUtilExt::Delay(&Dialog, (c ? c->length : 0) + 0.01f, [unlock] {
    if (engine::CanvasGroup* g = unlock.Get()) g->SetInteractable(true);
  });
  Dialog.ToolGameTips->Interrupt();
}

void Game2InitControl::OnLeftHandToggle(bool left) {
  const int hand = left ? 1 : 0;
  // Without a real change there is no need to cover the screen and lay it out again.
  if (hand == PrefsDefine::HandType.Value()) return;
  engine::Ref<PuzzleGame2Dialog> self(&Dialog);
  MainChangeDialog::Show(
      [self, hand] {
        // The preference is stored before OnHandType, so code that reads it during the new layout
        // sees the new hand. It is stored even if the dialog has gone, and the cover is hidden in
        // either case.
        PrefsDefine::HandType.SetValue(hand);
        if (PuzzleGame2Dialog* d = self.Get()) d->OnHandType(hand);
        MainChangeDialog::Hide(nullptr);
      },
      false);
}

// Connects every handler in one frame, then sets the optional holders in the next. With no view or
// play data it still reports the task, so whoever waits for it can go on.
engine::Routine Game2InitControl::AsyncInitFuncitonButtons(engine::Ref<PuzzleGame2Dialog> self,
                                                           std::shared_ptr<TaskEntity> task) {
  PuzzleGame2Dialog* d = self.Get();
  Game2View* v = d ? d->View() : nullptr;
  if (!v || !d->GameData) {
    if (task) task->DoTask();
    co_return;
  }
  Game2InitControl& tool = *d->ToolInitControl;
  if (v->bottomRoot) v->bottomRoot->SetActive(true);
  if (v->settingBtn) v->settingBtn->AddClickListener([self] {
    if (PuzzleGame2Dialog* s = self.Get()) s->ToolInitControl->PlaySettingNode("Game_Dialog_open_setting_node");
  });
  if (v->btnSettingGroupClose) v->btnSettingGroupClose->AddClickListener([self] {
    if (PuzzleGame2Dialog* s = self.Get()) s->ToolInitControl->PlaySettingNode("Game_Dialog_close_setting_node");
  });
  if (v->btnHowToPlay) v->btnHowToPlay->AddClickListener([] {
    Ports::Tutorial().ShowHowToPlay(std::nullopt, false);
  });
  if (v->togMusic) v->togMusic->AddValueChangedListener([](bool on) { VGameSettings::Instance()->SetMusicEnabled(on); });
  if (v->togSound) v->togSound->AddValueChangedListener([](bool on) { VGameSettings::Instance()->SetSoundEnabled(on); });
  if (v->togLeftHand) v->togLeftHand->AddValueChangedListener([self](bool on) {
    if (PuzzleGame2Dialog* s = self.Get()) s->ToolInitControl->OnLeftHandToggle(on);
  });
  // The toggles take their stored values without notifying; otherwise the listeners added above
  // would treat loading the settings as a change by the player.
  if (v->togLeftHand) v->togLeftHand->SetIsOnWithoutNotify(PrefsDefine::HandType.Value() == 1);
  if (v->togMusic) v->togMusic->SetIsOnWithoutNotify(VGameSettings::Instance()->MusicEnabled());
  if (v->togSound) v->togSound->SetIsOnWithoutNotify(VGameSettings::Instance()->SoundEnabled());
  if (v->backBtn) v->backBtn->AddClickListener([self] {
    if (PuzzleGame2Dialog* s = self.Get()) s->BackHome();
  });
  if (v->extraBtnTip) v->extraBtnTip->SetActive(false);
  if (v->extraBtn) v->extraBtn->AddClickListener([self] {
    if (PuzzleGame2Dialog* s = self.Get()) s->ToolDialog->OnShowExtraDialog();
  });
  if (v->dictBtn) v->dictBtn->AddClickListener([self] {
    if (PuzzleGame2Dialog* s = self.Get()) s->ToolDialog->OnShowDictDialog();
  });
  // Has to exist before the booster buttons are initialised, as each gets a reference to it. Being
  // a member, it lives on after this routine ends.
  tool.owner_ = std::make_unique<PlayerBoosterOwner>(d->GameData->Services().player);
  auto byType = [](ItemType kind) { return VTableUtil::GetBoosterByType(VTableManager::Instance(), kind); };
  const engine::Color white = Game2Dialog::GetColor(0);
  // Shuffle passes null where the other two boosters pass a handler for taps while locked.
  if (v->shuffleBtn)
    v->shuffleBtn->Init(ItemType::SHUFFLE, [self] { if (PuzzleGame2Dialog* s = self.Get()) s->ToolShuffle->OnShuffle(); },
                        nullptr, white, *tool.owner_, byType);
  if (v->pointHintBtn)
    v->pointHintBtn->Init(
        ItemType::BLASTING, [self] { if (PuzzleGame2Dialog* s = self.Get()) s->ToolBlasting->OnBlasting(); },
        [self] { if (PuzzleGame2Dialog* s = self.Get()) s->ToolBlasting->OnLockedBoosterClicked(ItemType::BLASTING); },
        white, *tool.owner_, byType);
  if (v->randomHintBtn)
    v->randomHintBtn->Init(
        ItemType::RANDOM_HINT, [self] { if (PuzzleGame2Dialog* s = self.Get()) s->ToolHint->OnHint(); },
        [self] { if (PuzzleGame2Dialog* s = self.Get()) s->ToolHint->OnLockedBoosterClicked(ItemType::RANDOM_HINT); },
        white, *tool.owner_, byType);
  // Comes after the Init calls, as hiding the nodes earlier could be undone by the look those
  // calls set up.
  for (BoosterBtn* b : {v->shuffleBtn.Get(), v->pointHintBtn.Get(), v->randomHintBtn.Get()}) HideFreeBoosterLooks(b);
  co_await engine::NextFrame{};
  if (!(d = self.Get()) || !(v = d->View())) co_return;
  if (v->preBonusBtn) v->preBonusBtn->SetActive(false);
  SetHolder(v->extraBtnObj.Get(), PrefsDefine::ExtraWordStatus.Value() == 1);
  // A play that already has found words gets its dictionary button straight away, and
  // TryShowDictBtn then sees an active holder and skips the appear clip.
  SetHolder(ObjectOf(v->dictBtn.Get()), d->ToolDialog->DictButtonOpen());
  if (task) task->DoTask();
}

// Sets up the coin and free hint videos. Replays have neither, so for them the task is reported at
// once.
engine::Routine Game2InitControl::AsyncInitVideoButtons(engine::Ref<PuzzleGame2Dialog> self,
                                                        std::shared_ptr<TaskEntity> task) {
  PuzzleGame2Dialog* d = self.Get();
  Game2View* v = d ? d->View() : nullptr;
  if (!v || !d->GameData || d->GameData->IsReplay()) {
    if (task) task->DoTask();
    co_return;
  }
  // Stays disabled while the buttons are switched on or off and is enabled again a frame later.
  if (v->bottomLeftGroup) v->bottomLeftGroup->SetEnabled(false);
  d->ToolVideo->InitCoinVideo();
  engine::GameObject* holder = v->btnFreeHintVideo ? v->btnFreeHintVideo->gameObject().Parent() : nullptr;
  // Evaluated once and reused after the wait, so the holder's visibility and its appear clip
  // cannot disagree.
  const bool freeHint = d->ToolVideo->FreeHintVisible();
  if (holder) holder->SetActive(freeHint);
  const bool step23Done = Ports::Tutorial().IsIntroFinished("step23");
  if (freeHint && holder && !step23Done)
    if (engine::GameObject* tips = holder->FindChild("tips")) tips->SetActive(false);
  co_await engine::NextFrame{};
  if (!(d = self.Get()) || !(v = d->View())) co_return;
  if (v->bottomLeftGroup) v->bottomLeftGroup->SetEnabled(true);
  d->ToolInitControl->waitingFreeHintAppear_ = false;
  if (freeHint && holder) {
    // Raised before the clip starts, so that a callback fired at once is not overwritten. It falls
    // again when the appear clip ends, which also starts the idle clip.
    d->ToolInitControl->waitingFreeHintAppear_ = true;
    engine::Ref<engine::GameObject> h(holder);
    ComponentUtilExt::PlayObjectAnimation(d, holder, "game_dialog_hintVideo_appear", [self, h] {
      PuzzleGame2Dialog* s = self.Get();
      if (!s) return;
      s->ToolInitControl->waitingFreeHintAppear_ = false;
      if (h) ComponentUtilExt::PlayObjectAnimation(s, h.Get(), "game_dialog_hintVideo_idle", nullptr);
    });
    d->ToolVideo->InitFreeHintVideo();
  }
  if (v->tbVideo && v->tbVideo->ActiveSelf())
    ComponentUtilExt::PlayObjectAnimation(d, v->tbVideo.Get(), "game_dialog_video_appear", nullptr);
  // Until step23 is finished, the task is held back until the free hint button has fully appeared.
  // With no free hint the flag is already false and the wait passes; a destroyed dialog ends it
  // too, so the task is still reported.
  if (!step23Done) {
    engine::WaitUntil appeared([self] {
      PuzzleGame2Dialog* s = self.Get();
      return !s || !s->ToolInitControl->waitingFreeHintAppear_;
    });
    co_await appeared;
  }
  if (task) task->DoTask();
}
