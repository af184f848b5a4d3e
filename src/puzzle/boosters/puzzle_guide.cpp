// The crossword screen's side of the tutorial: the hand that traces a word on the wheel (shown, hidden,
// paused while the player touches a highlight, started again after a word that was not right), and
// which board cells or wheel letters a step lifts above the tutorial's mask.
#include <set>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "foundation/core/game_event_component.h"
#include "foundation/ports/game_ports.h"
#include "puzzle/boosters/guide_hooks.h"
#include "puzzle/model/word_text.h"
#include "puzzle/screen/puzzle_game_dialog.h"

namespace GameEvents {

std::shared_ptr<ShowGuide> ShowGuide::Create(std::string word, bool force, bool showHand) {
  std::shared_ptr<ShowGuide> e = VGameEventBaseNoDefaultCreate<ShowGuide>::Create();
  e->word = std::move(word);
  e->force = force;
  e->showHand = showHand;
  return e;
}

}  // namespace GameEvents

namespace {

constexpr float kGuideFadeTime = 0.5f;
constexpr float kGuideMoveTime = 1.0f;

// World position of the letter on the wheel. A letter without a circle image falls back to its own
// transform, so each letter yields a point.
engine::Vector3 CircleOf(const ChooseAreaLetter& letter) {
  return letter.imgCircle ? letter.imgCircle->transform().Position() : letter.transform().Position();
}

// The optional trail under the guide group: a line through the traced letters, in the group's space.
void DrawTrail(engine::GameObject& lines, const std::vector<ChooseAreaLetter*>& path) {
  // The trail is optional: without the child or its polyline the hand still moves, only no line is
  // drawn.
  engine::GameObject* trail = lines.FindChild("trail");
  auto* polyline = trail ? trail->GetComponent<engine::UiPolyline>() : nullptr;
  if (!polyline) return;
  std::vector<engine::Vector2> points;
  for (ChooseAreaLetter* l : path) {
    const engine::Vector3 local = trail->transform().InverseTransformPoint(CircleOf(*l));
    points.push_back({local.x, local.y});
  }
  // One point makes no line, so an empty list is set instead, which also clears the trail of an
  // earlier word.
  polyline->SetPoints(points.size() > 1 ? points : std::vector<engine::Vector2>{});
}

}  // namespace

void PuzzleGameDialog::InitGuideEvents() {
  // The handlers hold a Ref instead of the bare pointer and check it on each event, because an
  // event may arrive after the dialog is gone.
  engine::Ref<PuzzleGameDialog> self(this);
  GetEventComp()->Listen<GameEvents::ShowGuide>([self](GameEvents::ShowGuide& e) {
    if (PuzzleGameDialog* d = self.Get()) d->ShowGuide(e.word, e.force, e.showHand);
  });
  GetEventComp()->Listen<GameEvents::HideGuide>([self](GameEvents::HideGuide&) {
    if (PuzzleGameDialog* d = self.Get()) d->HideGuide();
  });
}

// Checks the word against the board's answers, records it as the forced answer if asked, then
// builds an endless tween: fade in, one move per further letter, fade out. PauseGuide, ResumeGuide
// and HideGuide later act on that same sequence through guideActionSeq.
void PuzzleGameDialog::ShowGuide(std::string word, bool forceAnswer, bool showHand) {
  if (!gameData) return;
  // An empty word means the caller leaves the choice open: the intro word set by UpdateIntroWord
  // comes first, then the shortest new answer.
  if (word.empty()) {
    if (introAnswer) word = introAnswer->Content;
    else word = gameData->GetNewShortestAnswer().value_or("");
  }
  // Only the requested word is lowered. It is compared as it stands with the answers here and with
  // the wheel letters below, so both have to be in lower case to match.
  word = puzzle::ToLowerAscii(word);
  bool known = false;
  for (CrossAnswer* a : gameData->Answers()) known = known || a->Content == word;
  if (!known) {
    engine::Log::Error("ShowGuide error,cant find the answer word:" + word);
    return;
  }
  // Set before the checks for the hand, so the answer is forced even when no hand is shown. A
  // later call without force leaves it in place; HideGuide clears it.
  if (forceAnswer) guideForceAnswer = word;
  PuzzleGameView* v = view.Get();
  if (!showHand || !v || !v->guideLines || !v->guideHand) return;
  engine::GameObject& lines = *v->guideLines.Get();
  auto* group = lines.GetComponent<engine::CanvasGroup>();
  if (!group) group = lines.AddComponent<engine::CanvasGroup>();
  lines.SetActive(true);
  // Transparent from the start, so the group does not flash at full strength before the fade
  // begins.
  group->SetAlpha(0);
  // The previous sequence has to end here, or two of them would move the same hand and fade the
  // same group.
  guideActionSeq.Kill();

  // Each character takes the first wheel letter showing it that this word has not used yet.
  std::vector<ChooseAreaLetter*> path;
  // For "noon" the second o finds the first wheel o already in this set and goes on to the next
  // one, so the hand visits four different letters.
  std::set<ChooseAreaLetter*> used;
  for (char c : word) {
    ChooseAreaLetter* found = nullptr;
    for (ChooseAreaLetter* l : lettersInChoose)
      if (l && !used.contains(l) && l->Content() == std::string(1, c)) {
        found = l;
        break;
      }
    // A missing letter is logged and skipped, so the path can be shorter than the word, or empty;
    // then the group only fades in and out.
    if (!found) {
      engine::Log::Error(std::string("ShowGuide: no wheel letter for ") + c);
      continue;
    }
    used.insert(found);
    path.push_back(found);
  }
  DrawTrail(lines, path);

  engine::Transform& hand = v->guideHand->transform();
  engine::Sequence seq = engine::Tweens::CreateSequence(&lines);
  // A loop over three letters takes 0.5 for the fade in, 2 moves of 1.0 and 0.5 for the fade out,
  // 3.0 in all.
  seq.Append(engine::Tweens::Fade(*group, 1, kGuideFadeTime));
  if (!path.empty()) {
    // Each loop puts the hand on the first letter as it fades in, so it never shows where it ended.
    engine::Ref<engine::Transform> handRef(&hand);
    const engine::Vector3 first = CircleOf(*path.front());
    hand.SetPosition(first);
    seq.InsertCallback(0, [handRef, first] {
      if (engine::Transform* h = handRef.Get()) h->SetPosition(first);
    });
    // Starts at 1 because the hand already stands on letter 0.
    for (size_t i = 1; i < path.size(); ++i) seq.Append(engine::Tweens::Move(hand, CircleOf(*path[i]), kGuideMoveTime));
  }
  seq.Append(engine::Tweens::Fade(*group, 0, kGuideFadeTime));
  seq.SetLoops(-1);
  guideActionSeq = seq;
}

// Ends the guide for good: the sequence is killed and the forced answer dropped, so ResumeGuide
// finds nothing to start again. PauseGuide keeps both.
void PuzzleGameDialog::HideGuide() {
  guideActionSeq.Kill();
  guideActionSeq = {};
  guideForceAnswer.clear();
  if (PuzzleGameView* v = view.Get(); v && v->guideLines) v->guideLines->SetActive(false);
  Ports::Tutorial().PauseIntro();
}

void PuzzleGameDialog::PauseGuide() {
  if (!GuidePlaying()) return;
  guideActionSeq.Pause();
  if (PuzzleGameView* v = view.Get(); v && v->guideLines) v->guideLines->SetActive(false);
  Ports::Tutorial().PauseIntro();
}

void PuzzleGameDialog::ResumeGuide() {
  if (!guideActionSeq.IsActive() || guideActionSeq.IsPlaying()) return;
  // Restarts instead of continuing, so the callback at time 0 puts the hand back on the first
  // letter. A killed sequence or one still playing has already returned above.
  guideActionSeq.Restart();
  if (PuzzleGameView* v = view.Get(); v && v->guideLines) v->guideLines->SetActive(true);
  Ports::Tutorial().ResumeIntro();
}

void PuzzleGameDialog::OnApplicationPause(bool paused) {
  GameViewDialogBase<PuzzleGameView>::OnApplicationPause(paused);
  // Coming back to the foreground also restarts a guide that PauseGuide had stopped before the app
  // was paused.
  if (!paused) ResumeGuide();
}

void PuzzleGameDialog::UpdateIntroWord(CrossAnswer* word) {
  // Null keeps the earlier intro word, which ShowGuide uses when it is called without a word.
  if (!word) return;
  engine::Log::Info("[Guide] update intro word:" + word->Content + " ,and intro before is " +
                    (introAnswer ? introAnswer->Content : std::string()));
  introAnswer = word;
}

// --- highlights ------------------------------------------------------------------------------------

std::vector<engine::RectTransform*> PuzzleGameDialog::FindHighlights(VIntroStep& step) {
  std::vector<engine::RectTransform*> out;
  if (!gameData) return out;
  // Letter masks pick board cells and ChooseLetter masks pick wheel letters; another mask type
  // gives an empty list.
  if (step.Mask == MaskType::Letter) return LetterMaskHighlights(step, *gameData);
  if (step.Mask == MaskType::ChooseLetter) {
    for (ChooseAreaLetter* l : FindChooseLetters(step.MaskParam))
      if (l->trans()) out.push_back(l->trans());
    // Logged only when no letter at all was found; a partial match passes silently.
    if (out.empty()) LogChooseLetterMiss(step);
  }
  return out;
}

std::optional<std::vector<LetterCell*>> PuzzleGameDialog::FindLetters(std::string word) {
  if (!gameData) return std::nullopt;
  return FindAnswerCells(*gameData, std::move(word));
}

// Takes the first wheel letter for each character without marking it as used, unlike ShowGuide:
// "noon" gives the same o twice. Characters not on the wheel are left out.
std::vector<ChooseAreaLetter*> PuzzleGameDialog::FindChooseLetters(const std::string& word) {
  std::vector<ChooseAreaLetter*> out;
  for (char c : word)
    for (ChooseAreaLetter* l : lettersInChoose)
      if (l && l->Content() == std::string(1, c)) {
        out.push_back(l);
        break;
      }
  return out;
}

void PuzzleGameDialog::DrawSimulateLine(engine::Canvas& uiCamera, engine::Vector3 curPosition,
                                        std::vector<engine::Vector2>& drawPoints) {
  PuzzleGameView* v = view.Get();
  engine::Vector2 local;
  if (!v || !v->chooseLettersRoot) return;
  // The point goes from world to screen to the local space of the letters' root, the space the
  // draw points are in.
  const engine::Vector2 screen = uiCamera.WorldToScreenPoint(curPosition);
  if (!uiCamera.ScreenPointToLocalPointInRectangle(*v->chooseLettersRoot.Get(), screen, local)) return;
  // The point is added only for this one drawing and removed again, so the caller's list comes
  // back unchanged and the line's loose end can follow a moving position.
  drawPoints.push_back(local);
  UpdateLine(&drawPoints);
  drawPoints.pop_back();
}
