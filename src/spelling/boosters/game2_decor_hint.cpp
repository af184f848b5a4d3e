/*
 * Spends owned decoration boosters to remove decoy letters, then plays the removal. Choosing and
 * paying come first, in one step without a wait, and leave the chosen letters in Targets. The
 * animation routine then reads Targets, starts one flight per letter and waits until a shared
 * counter says that all have ended. The routines hold the screen by weak reference and look it up
 * again after waits, because it can close at any time.
 */
#include "spelling/boosters/game2_decor_hint.h"

#include <algorithm>
#include <map>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/toolbox/random_generator.h"
#include "gamedata/tables/table_util.h"
#include "puzzle/outcome/overlay_object.h"
#include "spelling/boosters/game2_intro.h"
#include "spelling/screen/game2_dialog.h"
#include "spelling/screen/game2_retrieve.h"
#include "spelling/screen/game2_small_tools.h"
#include "spelling/screen/grid_letter_view.h"
#include "spelling/screen/spelling_pools.h"
#include "ui/audio/audio_manager.h"
#include "ui/widgets/skeleton_play.h"

engine::Routine Game2DecorHint::UseDecorHint(engine::Ref<PuzzleGame2Dialog> self, int) {
  PuzzleGame2Dialog* d = self.Get();
  if (!d || !d->GameData || !d->GameData->DecorHintIsSupport()) co_return;
  // By the time this answers true the items are spent and the letters marked, so closing the
  // screen during the animation does not undo the use.
  if (d->ToolDecorHint->GetDecorHintTargets()) {
    co_await HandleDecorHint(self);
    if (!(d = self.Get())) co_return;
  }
  // Targets holds plain pointers to letters, so the list is emptied once the run is over.
  d->ToolDecorHint->Targets.clear();
}

bool Game2DecorHint::GetDecorHintTargets() {
  Targets.clear();
  Game2PlayData* data = GameData();
  if (!data) return false;
  std::vector<GridLetter*> decoys;
  // The mask of all overlay bits leaves out letters that already carry any status, so a letter is
  // not taken twice.
  data->GetNonTargetChooseLetterWithoutStatus(kAllOverlayBits, true, decoys);
  for (GridLetter* g : decoys)
    if (auto* letter = dynamic_cast<Game2GridLetter*>(g)) Targets.push_back(letter);
  if (Targets.empty()) return false;
  VTableGameConfig::EntryPtr config = VTableUtil::GameConfig();
  const int decorHintNum = config ? config->DecorHintNum : 0;
  // With DecorHintNum 5, 8 decoys give a limit of 2, while exactly 5 give 1. A missing config
  // counts as 0, so there any decoy at all gives 2.
  const int limit = static_cast<int>(Targets.size()) > decorHintNum ? 2 : 1;
  if (data->PreBonusSupplyCount >= limit) return false;
  IPlayerProgress* player = data->Services().player;
  // Owned items and the rest of the limit both cap the count: with 3 owned, a limit of 2 and 1
  // already supplied, n is 1. The limit check above keeps the second operand positive.
  const int n = static_cast<int>(std::min<int64_t>(player->GetItemCount(ItemType::DECOR), limit - data->PreBonusSupplyCount));
  if (n <= 0) return false;
  // Sorting has to come before the resize, which keeps only the front of the list.
  SortLetter();
  Targets.resize(std::min(Targets.size(), static_cast<size_t>(n)));
  for (Game2GridLetter* letter : Targets) {
    // The status and the touch lock are set before any animation starts, so the letter cannot be
    // tapped while its butterfly is still on the way.
    letter->AddStatus(ChooseDecor);
    letter->SetTouchEnabled(false);
  }
  data->PreBonusSupplyCount += n;
  player->CostItem(ItemType::DECOR, n, "in_level");
  Dialog.ToolRetrieve->MakeDirty();
  return true;
}

void Game2DecorHint::SortLetter() {
  std::map<std::string, int> counts;
  if (Game2PlayData* data = GameData())
    for (const std::string& word : data->OriginExtras)
      for (char c : word) ++counts[std::string(1, c)];
  // A letter found in no extra word gets a count of 0 from the map lookup and sorts to the front.
  // With extras "tea" and "eat", a decoy "x" (0) goes before a decoy "t" (2). Letters with equal
  // counts have no fixed order.
  std::sort(Targets.begin(), Targets.end(), [&counts](Game2GridLetter* a, Game2GridLetter* b) {
    return counts[a->Content] < counts[b->Content];
  });
}

engine::Routine Game2DecorHint::HandleDecorHint(engine::Ref<PuzzleGame2Dialog> self) {
  PuzzleGame2Dialog* d = self.Get();
  if (!d || d->ToolDecorHint->Targets.empty()) co_return;
  // The tutorial part runs to its end before the first butterfly starts, and the screen may close
  // meanwhile, hence the new lookup of d.
  co_await Game2Intro::IntroDecorHint(self);
  if (!(d = self.Get())) co_return;
  Game2View* v = d->View();
  Game2PlayData* data = d->GameData;
  if (VAudioManager* audio = VAudioManager::Instance()) audio->PlaySound("decor_booster_fly");
  // The counter is shared by the callbacks of all flights and by this routine, so it must outlive
  // whichever of them ends first.
  auto counter = std::make_shared<int>(static_cast<int>(d->ToolDecorHint->Targets.size()));
  // Butterflies come from, and go back to, the decoration booster's own pool.
  const std::string pool = data->DecorHintBoosterConfig ? data->DecorHintBoosterConfig->Id : std::string();
  // Without a mascot the flights start from the zero position.
  const engine::Vector3 from = v && v->dogAnimation ? v->dogAnimation->transform().Position() : engine::Vector3{};
  float longest = 0;
  for (Game2GridLetter* target : d->ToolDecorHint->Targets) {
    engine::Ref<Game2GridLetter> letter(target);
    // Each flight gets its own length between the two limits: a random value of 0.5 gives 0.45
    // seconds. Arrival and the later burst both use that length, so this letter bursts about 0.9
    // seconds after the start.
    const float fly =
        kMinFlySeconds + static_cast<float>(GlobalRandom().Get().NextDouble()) * (kMaxFlySeconds - kMinFlySeconds);
    longest = std::max(longest, fly);
    OverlayObject* butterfly = d->ToolDialog->LoadOverlay(*target, ChooseDecor, nullptr);
    engine::Ref<OverlayObject> overlay(butterfly);
    // A missing butterfly skips only the visuals. The arrive callback is still scheduled, so the
    // letter disappears and the counter goes down.
    if (butterfly) {
      butterfly->Transform()->SetPosition(from);
      butterfly->Play("run", true);
      engine::Tweens::Move(*butterfly->Transform(), target->transform().Position(), fly);
    }
    auto arrive = [self, letter, overlay, fly, counter, pool] {
      PuzzleGame2Dialog* live = self.Get();
      if (!live) return;
      if (VAudioManager* audio = VAudioManager::Instance()) audio->PlaySound("decor_booster_stay");
      if (OverlayObject* b = overlay.Get()) {
        // The letter fades and goes inactive under the butterfly: it stays where it landed, on the
        // letter's parent, until it is back in its pool.
        if (Game2GridLetter* l = letter.Get(); l && l->gameObject().Parent())
          b->gameObject().SetParent(l->gameObject().Parent(), true);
        b->Play("butterfly_disappear", true);
      }
      if (Game2GridLetter* l = letter.Get()) l->Disappear("letter_decor_xiaoshi");
      // The second delay leaves the letter time to fade before the burst sound and the butterfly's
      // last clip.
      ComponentUtilExt::Delay(live, fly, [self, letter, overlay, counter, pool] {
        PuzzleGame2Dialog* now = self.Get();
        if (!now) return;
        if (VAudioManager* audio = VAudioManager::Instance()) audio->PlaySound("letter_explode");
        // Clean-up for one flight, run after the clip or at once when there is none. It must run
        // for every letter while the screen lives, or the wait at the end would not finish.
        auto done = [letter, overlay, counter, pool] {
          --*counter;
          // The overlay entry is erased before the object returns to its pool, so the letter does
          // not keep a pointer to a recycled butterfly.
          if (Game2GridLetter* l = letter.Get()) l->OverlayObjects.erase(ChooseDecor);
          if (OverlayObject* b = overlay.Get()) spelling_pools::Recycle(pool, &b->gameObject());
        };
        SkeletonPlay* skeleton = overlay ? overlay->butterflyAnim.Get() : nullptr;
        engine::Animation* clip = skeleton ? skeleton->ClipAnimation() : nullptr;
        if (clip) ComponentUtilExt::PlayAnimation(now, *clip, clip->DefaultClip(), done);
        else done();
      });
    };
    ComponentUtilExt::Delay(d, fly, arrive);
  }
  co_await engine::WaitSeconds{longest};
  // The longest flight covers only the arrivals; this waits for the bursts and clips too. The
  // check of self ends the wait when the screen closes, since the callbacks then return without
  // counting down.
  engine::WaitUntil allBack([counter, self] { return *counter <= 0 || !self; });
  co_await allBack;
  if (PuzzleGame2Dialog* live = self.Get()) live->ToolRetrieve->MakeDirty();
}
