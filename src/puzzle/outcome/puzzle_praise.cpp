/*
 * Decides whether a found word earns praise and shows the praise picture with its clip and sound.
 * TriggerPraiseWords makes the choice, ShowPraiseWord starts the clip and notes when it ends, and
 * PraiseUpdate hides the object after that time. InitPraiseWord must run first, as it supplies the
 * view, the word picker and the clip length the timing rests on.
 */
#include "puzzle/outcome/puzzle_praise.h"

#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/assets/sprite.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "puzzle/model/game_play_data.h"
#include "ui/audio/audio_manager.h"

namespace {

constexpr const char* kPraiseClip = "game_guliyu";
constexpr int kShortWord = 4;

float ClipLength(engine::GameObject* object, const char* clip) {
  engine::Animation* anim = object ? object->GetComponent<engine::Animation>() : nullptr;
  const engine::AnimationClip* c = anim ? anim->GetClip(clip) : nullptr;
  return c ? c->length : 0.f;
}

}  // namespace

void PuzzlePraise::InitPraiseWord(View view, engine::Color praiseColor, const VTableWordPraise& table,
                                  RandomGenerator& random) {
  view_ = std::move(view);
  // Kept as a pointer and also handed to the picker, so the generator must outlive this object's
  // use of it.
  random_ = &random;
  praiseWordsPicker = std::make_unique<PraiseWordsPicker>(table, random);
  isShowingPraiseWord = false;
  if (engine::GameObject* obj = view_.objPraiseWord.Get()) obj->SetActive(false);
  if (engine::Image* bg = view_.imgPraiseBg.Get()) bg->SetColor(praiseColor);
  if (engine::Text* txt = view_.txtPraise.Get()) txt->gameObject().SetActive(false);
  praiseWordAnimLength = ClipLength(view_.objPraiseWord.Get(), kPraiseClip);
}

float PuzzlePraise::TriggerPraiseWords(std::span<CrossAnswer* const> answers, bool allCleared,
                                       const GamePlayData& data, int praiseWordRate) {
  bool praise = true, advanced = true;
  // A cleared level gets advanced praise. Otherwise a bonus word, or one with at least
  // MaxAnswerLength and at least four letters, does too; if the longest word is under four letters
  // there is none. Anything between depends on a roll: at a rate of 30, a 30 praises and a 31
  // doesn't.
  if (!allCleared) {
    auto isBonus = [&data](const CrossAnswer* a) {
      const auto& bonus = data.Puzzle.BonusWords;
      return std::find(bonus.begin(), bonus.end(), a->Content) != bonus.end();
    };
    size_t longest = 0;
    for (const CrossAnswer* a : answers) longest = std::max(longest, a->Content.size());
    bool long_ = std::any_of(answers.begin(), answers.end(), [&data](const CrossAnswer* a) {
      int n = static_cast<int>(a->Content.size());
      return n >= data.MaxAnswerLength && n >= kShortWord;
    });
    if (long_ || std::any_of(answers.begin(), answers.end(), isBonus)) {
      advanced = true;
    } else if (longest < kShortWord) {
      praise = false;
    } else {
      advanced = false;
      int r = random_ ? random_->Next(1, 101) : 100;
      praise = r <= praiseWordRate;
    }
  }
  VAudioManager* audio = VAudioManager::Instance();
  if (!praise) {
    if (audio) audio->PlayNonePraiseWordSound();
  } else {
    ShowPraiseWord(praiseWordsPicker ? praiseWordsPicker->PickOneWord(false, advanced) : std::nullopt);
    if (audio) audio->PlayPraiseWordSound();
  }
  // The clip's length is returned even when no praise is shown, so a caller's delay is the same
  // either way.
  return praiseWordAnimLength;
}

void PuzzlePraise::ShowPraiseWord(const std::optional<std::string>& title) {
  engine::GameObject* obj = view_.objPraiseWord.Get();
  if (!obj) return;
  obj->SetActive(true);
  // Without a title the clip still plays, over the picture set before.
  if (engine::Image* bg = view_.imgPraiseBg.Get(); bg && title) {
    bg->SetType(engine::Image::Type::Simple);
    bg->SetSprite(engine::Sprites::Get().Load("Textures/words:" + *title));
    if (engine::RectTransform* rect = bg->GetRectTransform()) {  // centred at the picture's own size
      rect->SetAnchorMin({0.5f, 0.5f});
      rect->SetAnchorMax({0.5f, 0.5f});
      rect->SetAnchoredPosition({0, 0});
    }
    bg->SetNativeSize();
  }
  isShowingPraiseWord = true;
  // Praise at game time 20 with a 1.5 s clip hides at 21.5; a new praise before then moves the
  // time on.
  praiseWordDisapperTime = engine::Time::GameTime() + praiseWordAnimLength;
  if (engine::Animation* anim = obj->GetComponent<engine::Animation>()) {
    anim->Stop();
    anim->Rewind(kPraiseClip);
    anim->Play(kPraiseClip);
  }
}

void PuzzlePraise::PraiseUpdate() {
  if (!isShowingPraiseWord || engine::Time::GameTime() < praiseWordDisapperTime) return;
  isShowingPraiseWord = false;
  if (engine::GameObject* obj = view_.objPraiseWord.Get()) obj->SetActive(false);
}
