#include "spelling/screen/game2_video.h"

#include "engine/core/game_object.h"
#include "foundation/core/component_util_ext.h"
#include "spelling/screen/game2_retrieve.h"
#include "spelling/screen/game2_small_tools.h"
#include "spelling/screen/letter_hint_mask.h"
#include "spelling/screen/spelling_seams.h"

namespace {

engine::GameObject* FreeHintHolder(Game2View* v) {
  return v && v->btnFreeHintVideo ? v->btnFreeHintVideo->gameObject().Parent() : nullptr;
}

}  // namespace

bool Game2Video::FreeHintVisible() const {
  const Game2PlayData* data = GameData();
  if (!data || data->IsReplay()) return false;
  if (Dialog.ToolRetrieve->Retrieve() && data->EffectiveOperation > 0) return false;
  return SpellingSeams::RvEnabled(kFreeHintKey) && SpellingSeams::VideoWatchesLeft(kFreeHintKey) > 0;
}

void Game2Video::InitCoinVideo() {
  Game2View* v = View();
  if (!v || !v->tbVideo) return;
  // Shown while the key is open and watches remain; until videos exist, neither holds.
  v->tbVideo->SetActive(SpellingSeams::RvEnabled(kCoinKey) && SpellingSeams::VideoWatchesLeft(kCoinKey) > 0);
}

void Game2Video::InitFreeHintVideo() {
  Game2View* v = View();
  if (!v || !v->btnFreeHintVideo) return;
  engine::Ref<PuzzleGame2Dialog> self(&Dialog);
  v->btnFreeHintVideo->AddClickListener([self] {
    if (PuzzleGame2Dialog* d = self.Get()) d->ToolVideo->OnFreeHintTap();
  });
}

void Game2Video::OnFreeHintTap() {
  if (requesting_) return;
  requesting_ = true;
  engine::Ref<PuzzleGame2Dialog> self(&Dialog);
  SpellingSeams::DoAfterRuningIntro([self](const std::string&) {
    PuzzleGame2Dialog* d = self.Get();
    if (!d) return;
    d->SetTouchEnabled(false, kLockReason);
    SpellingSeams::ShowRv(kFreeHintKey, [self](bool shown, bool rewarded) {
      if (PuzzleGame2Dialog* live = self.Get()) live->ToolVideo->OnVideoAnswer(shown, rewarded);
    });
  });
}

void Game2Video::OnVideoAnswer(bool, bool rewarded) {
  if (!requesting_) return;  // a second answer to the same request
  requesting_ = false;
  Dialog.SetTouchEnabled(true, kLockReason);
  if (!rewarded) return;
  if (Game2View* v = View(); v && v->btnFreeHintVideo) v->btnFreeHintVideo->SetInteractable(false);
  SpellingSeams::Track("watch_video", "videoType", "video_hint");
  engine::Ref<LetterHintMask> target(Dialog.ToolHint->FindHintTarget());
  if (!target || !View() || !View()->btnFreeHintVideo) return;
  engine::Ref<PuzzleGame2Dialog> self(&Dialog);
  Dialog.StartRoutine(Game2Hint::DoHintFunction(self, View()->btnFreeHintVideo->transform().Position(), target,
                                                Game2Hint::HintFlyObject::Default(*Dialog.ToolHint),
                                                [self](const Game2Hint::HintFlyObject&) {
                                                  if (PuzzleGame2Dialog* d = self.Get()) d->ToolVideo->HideFreeHintVideo();
                                                })
                          .Named("DoHintFunction"));
}

void Game2Video::HideFreeHintVideo() {
  Game2View* v = View();
  engine::GameObject* holder = FreeHintHolder(v);
  if (!holder || !v->btnFreeHintVideo->gameObject().ActiveInHierarchy()) return;
  v->btnFreeHintVideo->SetInteractable(false);
  engine::Ref<engine::GameObject> hide(holder);
  ComponentUtilExt::PlayObjectAnimation(&Dialog, holder, "game_dialog_hintVideo_disappear", [hide] {
    if (engine::GameObject* h = hide.Get()) h->SetActive(false);
  });
}
