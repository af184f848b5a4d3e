/*
 * Turns each result of a word check into model changes, sounds and flights on the board. The
 * outcomes are coroutines: they play a clip on the linked letters, wait for its length and refresh
 * the linked display before going on. For a right answer the model changes at once in ApplyAnswer,
 * while praise and the last-word step or level clear wait in the returned action until the letters
 * have landed. Init must come first, because the rest reads screen_, view_ and decorOrder_. The
 * component may be gone after a wait, so coroutines and callbacks hold a Ref and check it before
 * touching it again.
 */
#include "puzzle/outcome/puzzle_game_outcomes.h"

#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/core/event_manager.h"
#include "foundation/ports/game_ports.h"
#include "gamedata/record/fly_events.h"
#include "gamedata/service_events.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"
#include "puzzle/model/game_events.h"
#include "puzzle/model/game_play_data.h"
#include "puzzle/outcome/float_area_view.h"
#include "puzzle/outcome/outcome_flights.h"
#include "puzzle/outcome/overlay_object.h"
#include "ui/audio/audio_manager.h"

using Type = PuzzleGameAnimator::EAnimType;

namespace {

constexpr float kLetterInterval = 0.05f;
constexpr float kExtraLetterInterval = 0.1f;
constexpr float kHold = 3.1f;  // a flight's grow, hold and shrink each take a third (and a bit)

void Send(const std::shared_ptr<VGameEvent>& e) {
  if (VEventManager* bus = VEventManager::Instance()) bus->Send(e);
}

}  // namespace

void PlayOutcomeSound(const std::string& name) {
  if (VAudioManager* audio = VAudioManager::Instance()) audio->PlaySound(name);
}

void PuzzleGameOutcomes::Init(IOutcomeScreen& screen, OutcomeView view) {
  // Only the pointer is kept, so the screen has to outlive this component's use of it.
  screen_ = &screen;
  view_ = std::move(view);
  decorOrder_ = std::make_unique<HintTargetOrderByDecor>(screen);
}

GamePlayData& PuzzleGameOutcomes::Data() const { return screen_->PlayData(); }

// The returned length is what the callers wait for; a missing object, Animation or clip gives 0,
// so the outcome goes on without the clip. Stop and Rewind make a clip that is still running start
// again from its beginning.
float PuzzleGameOutcomes::PlayClip(engine::GameObject* object, const std::string& clip) {
  engine::Animation* anim = object ? object->GetComponent<engine::Animation>() : nullptr;
  const engine::AnimationClip* c = anim ? anim->GetClip(clip) : nullptr;
  if (!c) {
    engine::Log::Warning("anim not found " + clip);
    return 0;
  }
  anim->Stop();
  anim->Rewind(clip);
  anim->Play(clip);
  return c->length;
}

engine::Vector3 PuzzleGameOutcomes::WheelPosition() const {
  engine::GameObject* wheel = view_.chooseAreaObject.Get();
  return wheel ? wheel->transform().Position() : engine::Vector3{};
}

// --- right answers -------------------------------------------------------------------------------

engine::Routine PuzzleGameOutcomes::ProcessRightAnswer(CrossAnswer* answer) {
  engine::Ref<PuzzleGameOutcomes> self(this);
  GamePlayData& data = Data();
  ++data.EffectiveOperation;
  const std::string lockReason = "ProcessRightAnswer by AndOverlay";
  // Asked before ApplyAnswer, which erases Decor overlays and could change the result. Input then
  // stays off until the action has run at the end.
  const bool locked = answer->AndOverlay(kAllOverlayBits) != nullptr;
  if (locked) screen_->SetTouchEnabled(false, lockReason);
  Action sync = ApplyAnswer(answer);
  // Counted after ApplyAnswer has refreshed the answers, so the word that finishes the level
  // brings no cheer here.
  if (data.GetLeftCount() > 0)
    if (PuzzleGameAnimator* mascot = Mascot()) mascot->Fade(Type::Success, true);
  PlayOutcomeSound("word_target");
  float clip = PlayClip(view_.linkedLetterParent.Get(), "linked_right");
  // Taken before UpdateLinkedDisplay below refreshes the linked letters, because the flying
  // letters start from these places.
  std::vector<engine::Vector3> positions = screen_->LinkedLetterPositions();
  co_await engine::WaitSeconds{clip};
  if (!self) co_return;
  screen_->UpdateLinkedDisplay();
  // Never more letters than the answer has cells.
  const std::vector<LetterCell*>& cells = answer->Letters();
  const size_t n = std::min(answer->Content.size(), cells.size());
  std::vector<engine::Ref<FloatAreaLetterView>> letters;
  FloatAreaView* area = view_.floatArea.Get();
  for (size_t i = 0; i < n && area; ++i) {
    FloatAreaLetterView* letter = area->FetchOne();
    if (!letter) continue;
    letter->Init(answer->Content.substr(i, 1));
    letter->transform().SetPosition(i < positions.size() ? positions[i] : WheelPosition());
    letter->transform().SetLocalScale({view_.linkingScale, view_.linkingScale, 1});
    letters.emplace_back(letter);
  }
  // One list shared by all the letters' flights: each completion callback holds it, so it lives on
  // after this routine returns.
  auto hts = std::make_shared<std::vector<HintTarget>>(data.FindHintTargetByCondition(
      cells, [this](const LetterCell& c) { return screen_->HasOverlayObject(c, Decor); },
      [this](const CrossAnswer& a, const LetterCell& c) { return decorOrder_->NeedOrderBy(a, c); }, false));
  for (size_t i = 0; i < letters.size(); ++i) {
    if (FloatAreaLetterView* letter = letters[i].Get()) FlyLetterIntoCell(letter, cells[i], hts);
    co_await engine::WaitSeconds{kLetterInterval};
    if (!self) co_return;
  }
  // With five letters and a 0.5 s flight the last letter leaves at 0.2 s and lands at 0.7 s, while
  // the loop ends at 0.25 s and this wait at 0.75 s, so the action runs after the last landing.
  co_await engine::WaitSeconds{view_.letterFlyTime};
  if (!self) co_return;
  // Empty when RefreshAnswerStatus found no newly completed answer.
  if (sync) sync();
  if (locked) screen_->SetTouchEnabled(true, lockReason);
}

void PuzzleGameOutcomes::FlyLetterIntoCell(FloatAreaLetterView* letter, LetterCell* cell,
                                           std::shared_ptr<std::vector<HintTarget>> hts) {
  const float t = view_.letterFlyTime, scale = screen_->DisplayLetterScale();
  engine::Transform& tr = letter->transform();
  engine::Ref<PuzzleGameOutcomes> self(this);
  engine::Ref<FloatAreaLetterView> ref(letter);
  engine::Tweens::Move(tr, screen_->CellPosition(*cell), t).OnComplete([self, ref, cell, hts] {
    if (!self) return;
    self->OnLetterRevealed(cell, false, -1, hts);
    if (FloatAreaView* area = self->view_.floatArea.Get()) area->RecycleOne(ref.Get());
  });
  // Runs beside the move: with t = 0.5 each step takes 0.5 / 3.1, about 0.16 s, so the letter
  // reaches its display size after about 0.48 s, just before it lands.
  engine::Sequence grow = engine::Tweens::CreateSequence(letter);
  grow.Append(engine::Tweens::Scale(tr, 1.2f * scale, t / kHold));
  grow.AppendInterval(t / kHold);
  grow.Append(engine::Tweens::Scale(tr, scale, t / kHold));
}

// Both delays are read before the loop, since the loop erases the Decor overlays. The longer one
// is passed on, not the sum: a bonus and a figure together give 0.75 s, which matters only when
// the level is cleared.
PuzzleGameOutcomes::Action PuzzleGameOutcomes::ApplyAnswer(CrossAnswer* answer) {
  const float bonusDelay = answer->HasBonus() ? 0.75f : 0.f;
  const float decorDelay = answer->HasOverlay(Decor) ? 0.65f : 0.f;
  const std::vector<LetterCell*>& cells = answer->Letters();
  const size_t n = std::min(answer->Content.size(), cells.size());
  for (size_t i = 0; i < n; ++i) {
    cells[i]->UpdateState(LetterState::SHOW, answer->Content.substr(i, 1), false, RevealReason::SPELL);
    cells[i]->TryEraseOverlay(Decor, -1);
  }
  return RefreshAnswerStatus(answer, std::max(bonusDelay, decorDelay));
}

// Works in two halves. The model is refreshed, the events are sent and input is switched off for a
// finished level right away; what should show after the flight goes into the returned action. That
// action copies the lists it needs, as it runs after this call has ended.
PuzzleGameOutcomes::Action PuzzleGameOutcomes::RefreshAnswerStatus(CrossAnswer* byLink, float addedTime) {
  GamePlayData& data = Data();
  int left = 0;
  CrossAnswer* lastOne = nullptr;
  std::vector<CrossAnswer*> leftList;
  std::vector<CrossAnswer*> newFound = data.RefreshAnswers(left, lastOne, &leftList);
  for (CrossAnswer* a : newFound) {
    Send(GameEvents::FindRightWordInGame::Create(&data, a->Content, false));
    Ports::Tutorial().TriggerIntro(IntroTrigger::FindRightWord, a->Content);
  }
  if (newFound.empty()) return nullptr;
  screen_->SetDirty();
  if (left == 0) screen_->SetTouchEnabled(false, "RefreshAnswerStatus left == 0");
  engine::Ref<PuzzleGameOutcomes> self(this);
  return [self, byLink, addedTime, newFound, left, lastOne, leftList] {
    if (!self) return;
    PuzzleGameOutcomes& me = *self;
    // Only answers completed without a linked word send their star here. It starts from the cell
    // at index size / 2, which is index 2 for both four and five letters.
    if (!byLink && WeekendActivityHelper::CanUpdateScore(me.Data())) {
      for (CrossAnswer* a : newFound) {
        LetterCell* cell = a->TryGetLetter(static_cast<int>(a->Content.size() / 2));
        if (!cell) continue;
        Send(GameEvents::IconFlyAnim::Create(ItemType::STAR, me.screen_->CellPosition(*cell), 1, "star", false,
                                             nullptr, FlyCurveType::Bezier, {}, 1, 0.5f, 5));
      }
    }
    me.OnCrossAnswerRevealed(newFound);
    // The praise time holds back only the clear: a praise clip of 1.5 s and an addedTime of 0.75 s
    // give OnLevelClear a delay of 2.25 s.
    float t = me.OnFoundLinkRightWord(newFound, byLink, left);
    if (left > 0) me.ProcLeftWordCount(left, lastOne, leftList);
    else me.OnLevelClear(t + addedTime);
  };
}

float PuzzleGameOutcomes::OnFoundLinkRightWord(const std::vector<CrossAnswer*>& newFound, CrossAnswer*, int left) {
  TryShowDictBtn();
  return TriggerPraiseWords(newFound, left == 0);
}

float PuzzleGameOutcomes::TriggerPraiseWords(const std::vector<CrossAnswer*>& answers, bool allCleared) {
  auto config = VTableUtil::GameConfig();
  return praise_.TriggerPraiseWords(answers, allCleared, Data(), config ? config->PraiseWordRate : 0);
}

// --- the other outcomes --------------------------------------------------------------------------

engine::Routine PuzzleGameOutcomes::ProcessDuplicateAnswer(CrossAnswer* answer) {
  engine::Ref<PuzzleGameOutcomes> self(this);
  const std::string reason = "ProcessDuplicateAnswer";
  screen_->SetTouchEnabled(false, reason);
  PlayOutcomeSound("word_repeat");
  float clip = PlayClip(view_.linkedLetterParent.Get(), "linked_right");
  const std::string shake = answer->Direction == 1 ? "duplicate_heng" : "duplicate_shu";
  // Each cell of the answer shakes while the clip on the linked letters plays; input comes back
  // when that clip's length is over.
  for (LetterCell* cell : answer->Letters()) screen_->PlayCellClip(*cell, shake);
  co_await engine::WaitSeconds{clip};
  if (!self) co_return;
  screen_->UpdateLinkedDisplay();
  screen_->SetTouchEnabled(true, reason);
  co_await engine::NextFrame{};
}

engine::Routine PuzzleGameOutcomes::ProcessWrongAnswer() {
  engine::Ref<PuzzleGameOutcomes> self(this);
  PlayOutcomeSound("word_error");
  if (PuzzleGameAnimator* mascot = Mascot()) mascot->Fade(Type::Failure, false);
  float clip = PlayClip(view_.linkedLetterParent.Get(), "linked_doudong");
  co_await engine::WaitSeconds{clip};
  if (!self) co_return;
  screen_->UpdateLinkedDisplay();
}

engine::Routine PuzzleGameOutcomes::ProcessDuplicateExtraAnswer() {
  engine::Ref<PuzzleGameOutcomes> self(this);
  float clip = PlayClip(view_.linkedLetterParent.Get(), "linked_right");
  co_await engine::WaitSeconds{clip};
  if (!self) co_return;
  screen_->UpdateLinkedDisplay();
}

engine::Routine PuzzleGameOutcomes::ProcessExtraAnswer() {
  engine::Ref<PuzzleGameOutcomes> self(this);
  ++Data().EffectiveOperation;
  PlayOutcomeSound("word_extra");
  if (PuzzleGameAnimator* mascot = Mascot()) mascot->Fade(Type::Success, true);
  float clip = PlayClip(view_.linkedLetterParent.Get(), "linked_right");
  // Positions and words are copied now, before the display refresh below, and matched by index; a
  // letter without a position starts from the wheel.
  std::vector<engine::Vector3> positions = screen_->LinkedLetterPositions();
  std::vector<std::string> words = screen_->LinkedLetters();
  co_await engine::WaitSeconds{clip};
  if (!self) co_return;
  screen_->UpdateLinkedDisplay();
  co_await engine::NextFrame{};
  if (!self) co_return;
  engine::GameObject* button = view_.extraBtn.Get();
  const engine::Vector3 target = button ? button->transform().Position() : WheelPosition();
  FloatAreaView* area = view_.floatArea.Get();
  for (size_t i = 0; i < words.size() && area; ++i) {
    FloatAreaLetterView* letter = area->FetchOne();
    if (!letter) continue;
    const engine::Vector3 from = i < positions.size() ? positions[i] : WheelPosition();
    letter->Init(words[i]);
    letter->transform().SetPosition(from);
    letter->transform().SetLocalScale({view_.linkingScale, view_.linkingScale, 1});
    std::vector<engine::Vector3> path = outcome_flights::QuadraticPath(from, target, {0, 2, 0});
    engine::Ref<FloatAreaLetterView> ref(letter);
    const float flyTime = view_.letterFlyTime;
    // Letters leave 0.1 s apart, the fourth at 0.3 s. By then the component or the letter may be
    // gone, so the callback captures Refs and copies of the path and flight time.
    ComponentUtilExt::Delay(this, kExtraLetterInterval * static_cast<float>(i), [self, ref, path, flyTime] {
      FloatAreaLetterView* l = ref.Get();
      if (!self || !l) return;
      engine::Tweens::MovePath(l->transform(), path, flyTime).SetEase(engine::Ease::Linear).OnComplete([self, ref] {
        if (FloatAreaView* a = self ? self->view_.floatArea.Get() : nullptr) a->RecycleOne(ref.Get());
      });
    });
  }
  // Covers the first letter's flight only: with 0.5 s the button reacts at 0.51 s, while the
  // second letter lands at about 0.6 s.
  co_await engine::WaitSeconds{view_.letterFlyTime + 0.01f};
  if (!self) co_return;
  PlayClip(view_.extraBtnObj.Get(), "game_tishici_get");
  if (WeekendActivityHelper::CanUpdateScore(Data()) && button)
    Send(GameEvents::IconFlyAnim::Create(ItemType::STAR, button->transform().Position(), 1, "star", false, nullptr,
                                         FlyCurveType::Bezier, {}, 1, 0.5f, 5));
  co_await engine::WaitSeconds{1};
}

void PuzzleGameOutcomes::OnFoundExtraWord(const std::string& word) {
  TryShowDictBtn();
  Send(GameEvents::FindRightWordInGame::Create(&Data(), word, true));
  // Extra words trigger their intro only until "step29" is finished.
  if (!Ports::Tutorial().IsIntroFinished("step29")) Ports::Tutorial().TriggerIntro(IntroTrigger::FindExtraWord, word);
}

void PuzzleGameOutcomes::ShowTip(const std::string& content) {
  Send(GameEvents::PromptShowText::Create(content, screen_->TipsColor()));
}

// --- dictionary and extra words --------------------------------------------------------------------

void PuzzleGameOutcomes::TryShowDictBtn() {
  engine::GameObject* button = view_.dictBtn.Get();
  engine::GameObject* holder = button ? button->Parent() : nullptr;
  // An active holder means the button is already showing, so the appear animation doesn't run
  // again on later words.
  if (!holder || holder->ActiveSelf() || Data().FoundWords().empty()) return;
  holder->SetActive(true);
  ComponentUtilExt::PlayObjectAnimation(this, button, "game_dictionary_appear", nullptr);
}

// A tap counts when begin and end lie in the same cell of a found answer, so a drag between cells
// opens nothing. Where two found answers cross, the cell gives both words.
void PuzzleGameOutcomes::TryOpenDict(engine::Vector2 end, engine::Vector2 begin) {
  if (screen_->IsLinking()) return;
  std::string first, second;
  for (CrossAnswer* a : Data().Answers()) {
    if (!a->Found()) continue;
    bool hit = std::any_of(a->Letters().begin(), a->Letters().end(), [&](const LetterCell* c) {
      return screen_->CellContains(*c, end) && screen_->CellContains(*c, begin);
    });
    if (!hit) continue;
    (first.empty() ? first : second) = a->Content;
  }
  if (first.empty()) return;
  std::vector<std::string> words{first};
  if (!second.empty()) words.push_back(second);
  const std::vector<std::string>& found = Data().FoundWords();
  // Words go out in the order they were found, not in board order: with found words CAT, TEA, ACE,
  // a cell shared by ACE and CAT opens CAT, ACE.
  auto index = [&found](const std::string& w) { return std::find(found.begin(), found.end(), w) - found.begin(); };
  std::stable_sort(words.begin(), words.end(), [&](const auto& a, const auto& b) { return index(a) < index(b); });
  Send(GameEvents::OpenDictDialog::Create(words, false));
}

void PuzzleGameOutcomes::OnOpenDict() { Send(GameEvents::OpenDictDialog::Create(Data().FoundWords(), true)); }

void PuzzleGameOutcomes::OnExtraBox() { Send(GameEvents::OpenExtraDialog::Create(&Data(), false)); }
