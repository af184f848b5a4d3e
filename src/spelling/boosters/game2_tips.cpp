/*
 * Offers help after a stretch without activity. A routine started by Init compares the time with
 * lastTime_ each frame, and Interrupt moves that time forward and stops a tip in progress. When
 * the time is up, one kind of help is tried after another: swinging the letters of an unfound
 * extra word, then drawing attention to the blasting or the hint button. The word offered stays in
 * TipsWord so that IncreHelpTimes can count it when it is reported back.
 */
#include "spelling/boosters/game2_tips.h"

#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/ports/game_ports.h"
#include "gamedata/tables/table_util.h"
#include "puzzle/screen/booster_btn.h"
#include "spelling/screen/game2_blasting.h"
#include "spelling/screen/game2_small_tools.h"
#include "spelling/screen/grid_letter_view.h"
#include "ui/stack/ui_manager.h"

namespace {
double Now() { return engine::Engine::Current().GetTime().gameTime; }
}  // namespace

void Game2Tips::Init() {
  needHelp_ = true;
  lastTime_ = Now();
  // Any earlier loop is stopped first, so calling Init again leaves a single loop running.
  loop_.Stop();
  loop_ = Dialog.StartRoutine(StartToCheck(engine::Ref<PuzzleGame2Dialog>(&Dialog)).Named("Game2Tips"));
}

void Game2Tips::Dispose() {
  // The flag makes the loop end at its next check, and the running tip and the loop are stopped
  // here as well.
  needHelp_ = false;
  Interrupt();
  loop_.Stop();
}

void Game2Tips::Interrupt() {
  ++interrupts_;
  lastTime_ = Now();
  // Only the tip on display is stopped; the checking loop goes on and starts counting from the new
  // time.
  if (display_.IsRunning()) {
    display_.Stop();
    display_ = {};
    engine::Log::Info("[Game2Tips]--stop");
  }
}

engine::Routine Game2Tips::StartToCheck(engine::Ref<PuzzleGame2Dialog> self) {
  if (PuzzleGame2Dialog* d = self.Get()) d->ToolGameTips->lastTime_ = Now();
  // The screen is looked up anew on each pass, so the loop ends by itself once the screen is gone.
  while (PuzzleGame2Dialog* d = self.Get()) {
    Game2Tips& tips = *d->ToolGameTips;
    if (!tips.needHelp_) co_return;
    VTableGameConfig::EntryPtr config = VTableUtil::GameConfig();
    const double cd = config ? config->GameTipsCd : 0;
    // With GameTipsCd 10 and a last time of 100, help is tried on the first frame after 110. The
    // time is reset whether or not help was given, so a refused attempt also waits for a full new
    // period.
    if (Now() - tips.lastTime_ > cd) {
      tips.TryToTriggerHelpAction();
      tips.lastTime_ = Now();
    }
    co_await engine::NextFrame{};
  }
}

void Game2Tips::TryToTriggerHelpAction() {
  engine::Log::Info("[Game2Tips]TryToTriggerHelpAction");
  // No help while a tutorial step runs, while another dialog is on top or while the settings group
  // is open.
  if (Ports::Tutorial().IsRuning()) return;
  VUIManager* ui = VUIManager::Instance();
  VGameDialogBase* top = ui ? ui->GetTop() : nullptr;
  if (!top || top->DialogName() != Dialog.DialogName()) return;
  if (Game2View* v = View(); v && v->goSettingGroup && v->goSettingGroup->ActiveSelf()) return;
  // The order is the priority: the chain stops at the first kind that answers true, so the button
  // reminders appear only when no extra word can be shown.
  if (TryToHintExtraWord()) engine::Log::Info("[Game2Tips]TryToHintExtraWord - true");
  else if (TryToRemindBlasting()) engine::Log::Info("[Game2Tips]TryToRemindBlasting - true");
  else if (TryToRemindHint()) engine::Log::Info("[Game2Tips]TryToRemindHint - true");
}

bool Game2Tips::HaveHelpTimes() const {
  Game2PlayData* data = GameData();
  VTableGameConfig::EntryPtr config = VTableUtil::GameConfig();
  if (!data || !config) return false;
  const int level = data->Services().player->Level();
  // Three level ranges. With level bounds 5 and 20 and times 3 and 1, levels up to 5 have no
  // limit, levels 6 to 20 allow 3 counted helps and levels from 21 allow 1.
  if (level <= config->GetGameTipsLvByIndex(0)) return true;
  const int limit = level > config->GetGameTipsLvByIndex(1) ? config->GetGameTipsTimesByIndex(1)
                                                             : config->GetGameTipsTimesByIndex(0);
  return data->HelpTimes < limit;
}

bool Game2Tips::HaveDiffLetter(const std::string& target, const std::string& word) {
  // True when the word has a letter that the target lacks: for the target "cat", "cot" passes
  // because of the "o", while "act" does not.
  return std::any_of(word.begin(), word.end(), [&target](char c) { return target.find(c) == std::string::npos; });
}

bool Game2Tips::HaveBlastedLetter(const std::string& word, std::vector<GridLetter*>& tipLetters) const {
  tipLetters.clear();
  Game2PlayData* data = GameData();
  // True means that the word cannot be laid with free tiles, so without a play state each word is
  // turned down.
  if (!data) return true;
  const std::vector<GridLetter*> free = data->GetChooseLettersByStatus(true, 0, true);
  for (char c : word) {
    auto it = std::find_if(free.begin(), free.end(), [&](GridLetter* g) {
      // A tile already taken for this word is not taken twice. For "noon" with free tiles n, o, n,
      // the second "o" finds none, so 3 tiles stand against 4 letters and the answer is true.
      return g->Content == std::string(1, c) && std::find(tipLetters.begin(), tipLetters.end(), g) == tipLetters.end();
    });
    if (it != free.end()) tipLetters.push_back(*it);
  }
  return tipLetters.size() != word.size();
}

bool Game2Tips::TryToHintExtraWord() {
  Game2PlayData* data = GameData();
  if (!data || !HaveHelpTimes()) return false;
  // Offered only while no letter has been placed; null entries are empty places.
  if (std::any_of(data->ChoosedLetters.begin(), data->ChoosedLetters.end(), [](GridLetter* g) { return g; })) return false;
  TipsWord.reset();
  std::vector<GridLetter*> tipLetters;
  // Only words of the target's length can be spelled in the slot row.
  for (const std::string& word : data->OriginExtras) {
    if (data->FoundExtraWords.contains(word)) continue;
    if (!HaveDiffLetter(data->TargetWord(), word)) continue;
    // Each call clears and refills tipLetters, so after the break it holds exactly the tiles of
    // the chosen word, in spelling order.
    if (HaveBlastedLetter(word, tipLetters)) continue;
    TipsWord = word;
    break;
  }
  if (!TipsWord) return false;
  // A tip still on display is not started a second time, but the answer stays true, which keeps
  // the button reminders away.
  if (!display_.IsRunning()) {
    std::vector<engine::Ref<Game2GridLetter>> letters;
    for (GridLetter* g : tipLetters) letters.emplace_back(dynamic_cast<Game2GridLetter*>(g));
    display_ = Dialog.StartRoutine(ShowTips(engine::Ref<PuzzleGame2Dialog>(&Dialog), std::move(letters)).Named("ShowTips"));
  }
  return true;
}

engine::Routine Game2Tips::ShowTips(engine::Ref<PuzzleGame2Dialog> self, std::vector<engine::Ref<Game2GridLetter>> letters) {
  engine::Log::Info("[Game2Tips]ShowTips");
  for (const engine::Ref<Game2GridLetter>& letter : letters) {
    // A tile that is gone, or was not a Game2GridLetter, is passed over and the rest still swing.
    if (!letter) continue;
    engine::Log::Info("tip char:" + letter->Content);
    co_await Swing(letter);
    if (!self) co_return;
  }
  // Clearing the handle at the end marks the tip as over, so the next one can start.
  if (PuzzleGame2Dialog* d = self.Get()) d->ToolGameTips->display_ = {};
}

engine::Routine Game2Tips::Swing(engine::Ref<Game2GridLetter> letter) {
  if (!letter) co_return;
  engine::Transform& t = letter->transform();
  engine::Sequence swing = engine::Tweens::CreateSequence(&t);
  // The tile turns to 12, over to -12 and back to 0. The middle part covers twice the angle in
  // twice the time, so the speed stays even and the three parts add up to kSwingSeconds.
  swing.Append(engine::Tweens::RotateLocal(t, 12, kSwingSeconds / 4));
  swing.Append(engine::Tweens::RotateLocal(t, -12, kSwingSeconds / 2));
  swing.Append(engine::Tweens::RotateLocal(t, 0, kSwingSeconds / 4));
  co_await engine::WaitSeconds{kSwingSeconds};
  // The tile may have gone during the wait, so it is looked up again and not reached through t;
  // its rotation is then set to exactly 0.
  if (Game2GridLetter* l = letter.Get()) l->transform().SetLocalRotation(0);
}

bool Game2Tips::TryToRemindBlasting() {
  BoosterBtn* button = Dialog.ToolBlasting->FunctionButton();
  Game2PlayData* data = GameData();
  if (!button || !data || !button->GetUnlocked()) return false;
  std::vector<GridLetter*> decoys;
  data->GetNonTargetChooseLetterWithoutStatus(ChooseDecor | Blasted, true, decoys);
  // Without a decoy that is still free of both statuses, the reminder gives way to the one for the
  // hint button.
  if (decoys.empty()) return false;
  PlayRemindEffect(button);
  return true;
}

bool Game2Tips::TryToRemindHint() {
  BoosterBtn* button = Dialog.ToolHint->FunctionButton();
  if (!button || !button->GetUnlocked()) return false;
  PlayRemindEffect(button);
  return true;
}

void Game2Tips::PlayRemindEffect(BoosterBtn* button) {
  if (!button) return;
  const char* clip = nullptr;
  switch (button->GetItemType()) {
    case ItemType::BLASTING: clip = "Game_Dialog_bomb_tips"; break;
    case ItemType::MULTI_HINT: clip = "Game_Dialog_mrhint_tips"; break;
    case ItemType::RANDOM_HINT: clip = "Game_Dialog_hint_tips"; break;
    // Other item types have no clip and leave lastRemindClip_ unchanged.
    default: return;
  }
  lastRemindClip_ = clip;
  ComponentUtilExt::PlayObjectAnimation(&Dialog, &button->gameObject(), clip, nullptr);
}

void Game2Tips::StopRemindEffect(BoosterBtn* button) {
  if (!button) return;
  if (auto* anim = button->gameObject().GetComponent<engine::Animation>()) anim->Stop();
}

void Game2Tips::IncreHelpTimes(const std::string& word) {
  // Only the word last offered counts, so extra words the player finds unaided do not use up the
  // help limit.
  if (TipsWord && *TipsWord == word)
    if (Game2PlayData* data = GameData()) ++data->HelpTimes;
}
