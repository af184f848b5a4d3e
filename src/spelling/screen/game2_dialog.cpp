/*
 * Runs the screen-wide effects of a spelling level and the sequence that closes it. Input
 * handlers, timers and debug events arrive from the dialog and its other tools, and most answers
 * leave as events sent through the dialog's event component. The static routines hold a Ref to the
 * dialog and look it up again after waiting. WaitLevelClear joins the separate effects: it watches
 * the praise clip started by ShowPraiseWord and the flying_ flag of its own coin flight before it
 * pops the dialog.
 */
#include "spelling/screen/game2_dialog.h"

#include <cctype>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_event_component.h"
#include "foundation/ports/game_ports.h"
#include "foundation/toolbox/random_generator.h"
#include "gamedata/record/fly_events.h"
#include "gamedata/service_events.h"
#include "gamedata/tables/prefs_define.h"
#include "gamedata/tables/table_manager.h"
#include "puzzle/model/game_events.h"
#include "puzzle/outcome/overlay_object.h"
#include "puzzle/screen/letter_sprites.h"
#include "spelling/screen/game2_butterflies.h"
#include "spelling/screen/grid_letter_view.h"
#include "ui/audio/audio_manager.h"
#include "ui/fly/res_fly_target.h"
#include "ui/stack/ui_events.h"  // GameEvents::DebugTools
#include "ui/stack/ui_manager.h"

// The three weights add up to 1, so i = 0 gives start and i = 10 gives end exactly. Halfway they
// are 0.25, 0.5 and 0.25, so control pulls the curve towards itself with as much weight as both
// ends together.
std::vector<engine::Vector3> FlyPath(engine::Vector3 start, engine::Vector3 end, engine::Vector3 control) {
  std::vector<engine::Vector3> path;
  for (int i = 0; i <= 10; ++i) {
    const float t = static_cast<float>(i) / 10;
    const float a = (1 - t) * (1 - t), b = 2 * (1 - t) * t, c = t * t;
    path.push_back({a * start.x + b * control.x + c * end.x, a * start.y + b * control.y + c * end.y,
                    a * start.z + b * control.z + c * end.z});
  }
  return path;
}

Game2Dialog::Game2Dialog(PuzzleGame2Dialog& dialog) : InnerGameTool(dialog) {
  praiseWord = std::make_unique<PraiseWordsPicker>(VTableManager::Instance().GetWordPraise(), GlobalRandom().Get());
}

// Shows the picked word, plays its sound and clip, and ends after the clip's length. A missing
// clip counts as length 0, so a caller is not held up by it.
engine::Routine Game2Dialog::ShowPraiseWord(engine::Ref<PuzzleGame2Dialog> self) {
  PuzzleGame2Dialog* d = self.Get();
  Game2View* v = d ? d->View() : nullptr;
  if (!v || !v->objPraiseWord) co_return;
  const std::optional<std::string> word = d->ToolDialog->praiseWord->PickOneWord(false, true);
  v->objPraiseWord->SetActive(true);
  if (engine::Image* picture = v->imgPraiseBg.Get()) {
    // A word the atlas lacks leaves the picture empty rather than a blank box.
    std::shared_ptr<engine::Sprite> sprite = word ? GetLetterSprite(*word, false) : nullptr;
    picture->SetSprite(sprite);
    picture->SetEnabled(sprite != nullptr);
    if (sprite) picture->SetNativeSize();
  }
  if (VAudioManager* audio = VAudioManager::Instance()) audio->PlayPraiseWordSound();
  engine::Animation* anim = v->objPraiseWord->GetComponent<engine::Animation>();
  const engine::AnimationClip* clip = anim ? anim->GetClip("game_guliyu") : nullptr;
  const float length = clip ? clip->length : 0;
  ComponentUtilExt::PlayObjectAnimation(d, v->objPraiseWord.Get(), "game_guliyu", nullptr);
  co_await engine::WaitSeconds{length};
}

// Words found earlier in the same play count as well, so the answer may already be true while the
// screen is being built.
bool Game2Dialog::DictButtonOpen() const {
  const Game2PlayData* data = GameData();
  return data && (!data->foundWords.empty() || !data->FoundExtraWords.empty());
}

void Game2Dialog::TryShowDictBtn() {
  Game2View* v = View();
  engine::GameObject* holder = v && v->dictBtn ? v->dictBtn->gameObject().Parent() : nullptr;
  // The holder's active state serves as the record that the button has been shown, so the appear
  // clip plays only on the change from hidden to shown.
  if (!holder || holder->ActiveSelf() || !DictButtonOpen()) return;
  holder->SetActive(true);
  ComponentUtilExt::PlayObjectAnimation(&Dialog, &v->dictBtn->gameObject(), "game_dictionary_appear", nullptr);
}

// The list is rebuilt on each call, with the found words ahead of the extras. Without play data
// the event still goes out, with an empty list.
void Game2Dialog::OnShowDictDialog() {
  temp.clear();
  if (const Game2PlayData* data = GameData()) {
    temp = data->foundWords;
    temp.insert(temp.end(), data->FoundExtraWords.begin(), data->FoundExtraWords.end());
  }
  Dialog.GetEventComp()->Send(GameEvents::OpenDictDialog::Create(temp, true));
}

void Game2Dialog::OnShowExtraDialog() {
  Dialog.GetEventComp()->Send(GameEvents::OpenExtraDialog::Create(GameData(), false));
}

void Game2Dialog::PlayExitAnim() {
  // Later calls return here, so several exit paths may call this without restarting the clips.
  if (exitAnimPlayed) return;
  Dialog.ProcExtraAnims("close");
  exitAnimPlayed = true;
  if (Game2View* v = View(); v && v->screenAnim) v->screenAnim->Play("Game_Dialog_close");
}

// Starts the coin flight if there is one, waits until flight, praise clip and delay are all over,
// then pops the dialog and announces the cleared level once the pop reports back.
engine::Routine Game2Dialog::WaitLevelClear(engine::Ref<PuzzleGame2Dialog> self, float delay) {
  PuzzleGame2Dialog* d = self.Get();
  if (!d || !d->GameData) co_return;
  Game2Dialog& tool = *d->ToolDialog;
  Game2PlayData* data = d->GameData;
  Game2View* v = d->View();
  const int extras = static_cast<int>(data->FoundExtraWords.size());
  // Only a first play with at least one extra word sends coins; in other cases flying_ is left
  // alone and does not hold up the wait.
  if (!data->IsReplay() && extras > 0 && v && v->extraBtn) {
    const engine::Vector3 start = v->extraBtn->transform().Position();
    engine::Transform* target = v->coinLabel ? v->coinLabel->FlyTargetTransform() : nullptr;
    const engine::Vector3 end = target ? target->Position() : start;
    std::vector<engine::Vector3> path;
    if (PrefsDefine::HandType.Value() != 0) {
      // The control point is the corner level with start and in line with end. From (0, 0) to (4,
      // 2) it is (4, 0), so the middle of the path is (3, 0.5): the coins leave sideways and then
      // turn towards the label.
      path = FlyPath(start, end, {end.x, start.y, (start.z + end.z) / 2});
    } else {
      // The control point is the midpoint pushed 3 units along x. From (0, 0) to (4, 2) it is (5,
      // 1), so the path bulges through (3.5, 1).
      const engine::Vector3 mid{(start.x + end.x) / 2 + 3, (start.y + end.y) / 2, (start.z + end.z) / 2};
      path = FlyPath(start, end, mid);
    }
    // Set before the event is sent, so a callback that runs at once can clear it without being
    // overwritten.
    tool.flying_ = true;
    engine::Ref<PuzzleGame2Dialog> live = self;
    d->GetEventComp()->Send(GameEvents::IconFlyAnim::Create(
        ItemType::COIN, {0, 0, 0}, extras, "extra", true,
        [live] {
          if (PuzzleGame2Dialog* s = live.Get()) s->ToolDialog->flying_ = false;
        },
        FlyCurveType::Custom, path, 1, kCoinFlySeconds, kMaxCoinIcons));
  }
  engine::Ref<engine::Animation> praise =
      v && v->objPraiseWord ? engine::Ref<engine::Animation>(v->objPraiseWord->GetComponent<engine::Animation>())
                            : engine::Ref<engine::Animation>();
  co_await engine::NextFrame{};
  while (true) {
    if (!(d = self.Get())) co_return;
    // Counts down while the other two conditions are pending, so the waits overlap: a delay of 1 s
    // and a flight of 0.65 s take about 1 s together. It may drop below zero, which does no harm.
    delay -= engine::Time::DeltaTime();
    const bool praising = praise && praise->IsPlaying();
    if (!d->ToolDialog->flying_ && !praising && delay <= 0) break;
    co_await engine::NextFrame{};
  }
  if (VAudioManager* audio = VAudioManager::Instance()) audio->PlaySound("level_clear");
  // Copied out because the dialog may be gone when the pop callback runs, while the play state
  // lives longer than the screen.
  GamePlayData* cleared = d->GameData;
  VUIManager::Instance()->PopDialog(d, [cleared] {
    VEventManager::Instance()->Send(GameEvents::OnLevelClear::Create(cleared));
  });
}

void Game2Dialog::ShowTip(const std::string& textId) {
  Dialog.GetEventComp()->Send(GameEvents::PromptShowText::Create(textId, engine::Color{1, 1, 1, 1}));
}

void Game2Dialog::ItemUsedToFish() {
  if (!Dialog.Started) return;
  Ports::Aquarium().ForceBackflipAll();
}

// Acts only on a change of trigger type, so repeated events do not restart the tween. A letter
// with Scale 0.8 grows to 1.0 when pressed, and any type other than PointerDown puts it back.
void Game2Dialog::OnChooseLetterPointerDown(Game2GridLetter& letter, EventTriggerType type) {
  if (type == letter.currentTriggerType) return;
  if (type == EventTriggerType::PointerDown) {
    engine::Tweens::Scale(letter.transform(), letter.Scale * kPressScale, kPressSeconds);
  } else {
    // The tween has to stop first, or it would overwrite the restored scale in a later frame.
    engine::Tweens::Kill(&letter.transform());
    letter.transform().SetLocalScale({letter.Scale, letter.Scale, 1});
  }
  letter.currentTriggerType = type;
}

OverlayObject* Game2Dialog::LoadOverlay(Game2GridLetter& target, int overlay, OverlayObject* exists) {
  if (overlay == None || (target.OverlayStatus() & overlay) != overlay) return nullptr;
  // A figure the letter already holds is returned untouched, and exists is then ignored, so one
  // letter does not get two figures of the same kind.
  if (auto held = target.OverlayObjects.find(overlay); held != target.OverlayObjects.end())
    if (engine::GameObject* o = held->second.Get())
      if (auto* figure = o->GetComponent<OverlayObject>()) return figure;
  const bool fresh = exists == nullptr;
  OverlayObject* figure = exists ? exists : LoadOverlay(overlay);
  if (!figure) return nullptr;
  figure->overlay = static_cast<ELetterOverLay>(overlay);
  engine::Transform& parent = target.OverlayParent ? *target.OverlayParent.Get() : target.transform();
  // Parenting comes before the scale and position below, since a change of parent can alter both.
  figure->gameObject().SetParent(&parent.gameObject(), true);
  game2_butterflies::DrawAbove(figure->gameObject(), target.gameObject());
  figure->transform().SetLocalScale({1, 1, 1});
  // Only a newly fetched figure is put onto the letter. One passed in stays where parenting leaves
  // it, so its caller can still move it from there.
  if (fresh) figure->transform().SetPosition(parent.Position());
  target.OverlayObjects[overlay] = &figure->gameObject();
  return figure;
}

// Only fetches and initialises the figure; attaching it to a letter and recording it is left to
// the other overload.
OverlayObject* Game2Dialog::LoadOverlay(int overlay) {
  const Game2PlayData* data = GameData();
  if ((overlay != ChooseDecor && overlay != Decor) || !data || !data->DecorHintIsSupport() ||
      !data->DecorHintBoosterConfig)
    return nullptr;
  engine::GameObject* made = game2_butterflies::Fetch(data->DecorHintBoosterConfig->Id);
  OverlayObject* figure = made ? made->GetComponent<OverlayObject>() : nullptr;
  if (figure) figure->Init();
  return figure;
}

std::string Game2Dialog::AnswerLine() const {
  const Game2PlayData* data = GameData();
  if (!data) return {};
  std::string line = data->TargetWord() + "\n\n";
  for (size_t i = 0; i < data->OriginExtras.size(); ++i) {
    line += data->OriginExtras[i];
    const size_t n = i + 1;  // a break after the 2nd, 5th, 8th ... extra
    line += n >= 2 && (n - 2) % 3 == 0 ? "\n" : "\t";
  }
  return line;
}

// The listeners capture a Ref instead of this, so an event that arrives after the dialog is gone
// does nothing.
void Game2Dialog::InitEvnet() {
  engine::Ref<PuzzleGame2Dialog> self(&Dialog);
  Dialog.GetEventComp()->Listen<GameEvents::DebugPassLevel>([self](GameEvents::DebugPassLevel&) {
    if (PuzzleGame2Dialog* d = self.Get()) d->GameClear(1);
  });
  Dialog.GetEventComp()->Listen<GameEvents::DebugTools>([self](GameEvents::DebugTools& e) {
    PuzzleGame2Dialog* d = self.Get();
    // This event is shared by several debug tools, so the reason text picks out the one handled
    // here.
    if (!d || e.Reason != "get answer") return;
    engine::Log::Info("[VDEBUG]answer: " + d->ToolDialog->AnswerLine());
  });
}
