/*
 * Draws one slot of the spelled word from its letter state and reveal reason, and runs the prompt
 * that marks it. InitSlot stores the home place and scale, then resets the slot so that a pooled
 * object starts clean. From then on OnSync repaints the background and letter through SlotLookFor
 * and the palette, while the prompt keeps its own flag and tween, apart from that repainting.
 */
#include "spelling/screen/slot_view.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "ui/look/palette.h"

// A hidden slot looks empty whatever its reason: HIDE with GAME2_WRONG still gives cream_shade,
// not red_bottom. Reasons without a case fall back to the plain placed-letter look.
SlotLook SlotLookFor(LetterState state, RevealReason reason) {
  if (state == LetterState::HIDE) return {"cream_shade", "navy"};
  switch (reason) {
    case RevealReason::GAME2_HINTACTIVE: return {"gold_light", "navy"};
    case RevealReason::GAME2_EXTRA: return {"green_bottom", "white"};
    case RevealReason::GAME2_DUP: return {"blue_bottom", "white"};
    case RevealReason::GAME2_WRONG: return {"red_bottom", "white"};
    case RevealReason::GAME2_SHOW: return {"orange_bottom", "white"};
    default: return {"cream", "navy"};
  }
}

engine::RectTransform* Game2SlotView::Rect() const { return dynamic_cast<engine::RectTransform*>(&transform()); }

void Game2SlotView::InitSlot(CellCoordinate coordinate, engine::Vector2 position, float scale) {
  Init(coordinate);
  Coordinate = coordinate;
  homePosition_ = position;
  homeScale_ = scale;
  // Must follow the two home assignments, since it reads them; earlier, a reused slot would jump
  // to its previous place.
  ResetPosAndScale();
  if (auto* group = gameObject().GetComponent<engine::CanvasGroup>()) group->SetAlpha(1);
  if (eventTrigger) eventTrigger->Clear();
  Synced = false;
}

void Game2SlotView::ResetPosAndScale() {
  // Killed first, or a running move or scale tween would overwrite the values set below.
  engine::Tweens::Kill(&transform());
  if (engine::RectTransform* r = Rect()) r->SetAnchoredPosition(homePosition_);
  transform().SetLocalScale({homeScale_, homeScale_, 1});
  if (engine::Image* bg = background.Get()) {
    engine::Color c = bg->GetColor();
    c.a = 1;
    bg->SetColor(c);
  }
}

void Game2SlotView::StartPrompt() { PausePrompt(false); }

void Game2SlotView::PausePrompt(bool pause) {
  // Asking for the state already held does nothing, so a second StartPrompt does not restart the
  // pulse.
  if (promptRunning_ == !pause) return;
  promptRunning_ = !pause;
  engine::Image* line = prompt ? prompt->GetComponent<engine::Image>() : nullptr;
  if (prompt) prompt->SetActive(!pause);
  promptTween_.Kill();
  if (!pause && line) {
    // A killed pulse can leave the line half faded, so the new one starts from full alpha.
    line->SetColor({line->GetColor().r, line->GetColor().g, line->GetColor().b, 1});
    promptTween_ = engine::Tweens::Fade(*line, 0.25f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
  }
}

void Game2SlotView::OnSync() {
  const SlotLook look = SlotLookFor(State(), GetRevealReason());
  UiPalette& palette = UiPalette::Get();
  if (engine::Image* bg = background.Get()) bg->SetColor(palette.Color(look.background));
  if (engine::Text* t = txtLetter.Get()) {
    // The content "*" is drawn as no letter even when the slot is not hidden.
    t->SetText(IsHide() || Content() == "*" ? std::string() : Content());
    t->SetColor(palette.Color(look.letter));
  }
}

void Game2SlotView::VisitFields(engine::Fields& f) {
  f.Value("bound", bound);
  f.Value("background", background);
  f.Value("txtLetter", txtLetter);
  f.Value("prompt", prompt);
  f.Value("eventTrigger", eventTrigger);
}
