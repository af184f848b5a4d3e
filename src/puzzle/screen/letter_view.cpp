/*
 * Draws one cell from the state, reveal reason and overlay bits kept by its LetterCell base. Init
 * places the cell and resets its parts, then InitDisplay grows it in. OnSync turns the state into
 * visible parts: a hidden cell shows its back, bonus and overlay figure, an open one its letter,
 * and a clip chosen by the reason plays unless the cell is still initialising. Spelling slots,
 * marked by InGame2, also have OnUpdateGame2, which uses text and takes the colours from the
 * reason. OnFetch and OnRecycle prepare the object for reuse.
 */
#include "puzzle/screen/letter_view.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "puzzle/screen/letter_sprites.h"

namespace {

// Spelling slots: letter and outline colours by the latest reason, when the template names none.
struct SlotColors {
  RevealReason reason;
  // Names to look up in the template's artsGroup. The fallback colours apply only when that group
  // is absent or lists no colours at all.
  const char* letter;
  const char* outline;
  engine::Color fallbackLetter, fallbackOutline;
};
constexpr engine::Color kNavy{0x22 / 255.f, 0x31 / 255.f, 0x5a / 255.f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};
// GAME2_HIDE has no row, so SetLetterColors finds no match for it and ends with the hint colour.
const SlotColors kSlotColors[] = {
    {RevealReason::GAME2_ACTIVE, "normal", "normal_outline", kNavy, kWhite},
    {RevealReason::GAME2_HINTACTIVE, "hint_right", "hint_right_outline", {0.17f, 0.55f, 0.88f, 1}, kWhite},
    {RevealReason::GAME2_SHOW, "right", "right_outline", kWhite, {0.16f, 0.48f, 0.16f, 1}},
    {RevealReason::GAME2_EXTRA, "extra", "extra_outline", kWhite, {0.76f, 0.48f, 0.05f, 1}},
    {RevealReason::GAME2_DUP, "dup", "dup_outline", kWhite, {0.45f, 0.48f, 0.54f, 1}},
    {RevealReason::GAME2_WRONG, "wrong", "wrong_outline", kWhite, {0.66f, 0.16f, 0.16f, 1}},
};

}  // namespace

void LetterView::VisitFields(engine::Fields& f) {
  f.Value("imgChar", imgChar);
  f.Value("txtLetter", txtLetter);
  f.Value("letterType", letterType);
  f.Value("bound", bound);
  f.Value("imgBgShow", imgBgShow);
  f.Value("imgBgHide", imgBgHide);
  f.Value("bonus", bonus);
  f.Value("imgLastWordRemindBorder", imgLastWordRemindBorder);
  f.Value("objNeedClean", objNeedClean);
  f.Value("curveX", curveX.keys);
  f.Value("curveY", curveY.keys);
  f.Value("eventTrigger", eventTrigger);
  f.Value("artsGroup", artsGroup);
  f.Value("changedBackground", changedBackground);
  f.Value("promptAnim", promptAnim);
  f.Value("promptNode", promptNode);
}

engine::RectTransform* LetterView::Rect() const { return dynamic_cast<engine::RectTransform*>(&transform()); }

// Accepts null, so callers can pass an unset part straight from Get().
void LetterView::SetShown(engine::Component* c, bool on) const {
  if (c) c->gameObject().SetActive(on);
}

void LetterView::ResteAll(engine::Transform* t, float scale) {
  if (!t) return;
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalScale({scale, scale, scale});
  t->SetLocalEulerAngles({0, 0, 0});
}

void LetterView::Init(CellCoordinate coordinate, engine::Color showColor, engine::Color lastWordColor,
                      engine::Vector2 position, float scale) {
  LetterCell::Init(coordinate);
  _scale = scale;
  if (imgBgShow) imgBgShow->SetColor(showColor);
  if (imgLastWordRemindBorder) imgLastWordRemindBorder->SetColor(lastWordColor);
  transform().SetLocalScale({scale, scale, scale});
  // The root already carries the cell's scale, so the parts inside go back to 1; otherwise the two
  // scales would multiply.
  ResteAll(imgBgHide ? &imgBgHide->transform() : nullptr, 1);
  ResteAll(imgBgShow ? &imgBgShow->transform() : nullptr, 1);
  // The letter's parent is reset and given LETTER_SCALE, so the graphic's own transform is left
  // alone here.
  if (engine::Graphic* g = LetterGraphic(); g && g->gameObject().Parent())
    ResteAll(&g->gameObject().Parent()->transform(), LETTER_SCALE);
  ResteAll(bonus ? &bonus->transform() : nullptr, 1);
  for (auto& o : objNeedClean)
    if (o) o->SetActive(false);
  transform().SetLocalPosition({position.x, position.y, 0});
  transform().SetLocalEulerAngles({0, 0, 0});
  if (auto* group = gameObject().GetComponent<engine::CanvasGroup>()) group->SetAlpha(1);
  _anim = gameObject().GetComponent<engine::Animation>();
  // Read only after the new position is set. Taken earlier, it would hold the place of the
  // object's former cell, and ResetPosAndScale would send the cell there.
  if (engine::RectTransform* r = Rect()) originPos2D = r->AnchoredPosition();
  for (int i = 0; i < gameObject().ChildCount(); ++i) gameObject().Child(i)->transform().SetLocalPosition({0, 0, 0});
  // InGame2 has to be set before Init, because this is where a spelling slot gets its touches back
  // after OnFetch turned them off.
  SetTouchEnabeld(InGame2);
}

engine::Routine LetterView::InitDisplay(float displayTime, std::function<void()> done) {
  float t = 0;
  while (t < displayTime) {
    const float s = t / displayTime;
    // Width and height follow separate curves, so the cell can stretch while it grows. With a
    // display time of 0.8 s, 0.2 s in reads both curves at 0.25.
    transform().SetLocalScale({curveX.Evaluate(s) * _scale, curveY.Evaluate(s) * _scale, _scale});
    co_await engine::NextFrame{};
    t += engine::Time::DeltaTime();
  }
  // The loop stops before the curves are read at their end, so the final scale is set exactly. A
  // display time of 0 skips the loop and comes straight here.
  transform().SetLocalScale({_scale, _scale, _scale});
  if (done) done();
  if (auto it = overlayObjects.find(Decor); it != overlayObjects.end())
    if (OverlayObject* figure = it->second.Get()) {
      // A second Play would replace the first at once: idle waits for the appear clip's end.
      engine::Ref<OverlayObject> ref(figure);
      figure->Play("butterfly_appear", false, [ref] {
        if (OverlayObject* f = ref.Get()) f->Play(OverlayObject::Idle, true);
      });
    }
}

bool LetterView::TryToSetBonus(float delaySeconds, BonusLetterType kind) {
  // The base decides whether the cell takes the bonus; on a refusal nothing on screen changes. On
  // success only the picture waits for the delay.
  if (!LetterCell::TryToSetBonus(kind)) return false;
  if (delaySeconds > 0) {
    engine::Ref<LetterView> self(this);
    engine::Delay(*this, delaySeconds, [self] {
      LetterView* v = self.Get();
      // The cell may have been opened during the wait, and the coin must then not appear over its
      // letter.
      if (!v || !v->IsHide()) return;
      if (v->bonus) v->bonus->SetActive(true);
      if (v->_anim) v->_anim->Play("coin_guanqian");
    });
  } else if (bonus) {
    bonus->SetActive(true);
  }
  return true;
}

void LetterView::CollectBonus() {
  if (!HasBonus()) return;
  LetterCell::CollectBonus();
  if (bonus) bonus->SetActive(false);
}

void LetterView::ResetPosAndScale() {
  transform().SetLocalScale({_scale, _scale, _scale});
  if (engine::RectTransform* r = Rect()) r->SetAnchoredPosition(originPos2D);
}

engine::Graphic* LetterView::LetterGraphic() const {
  if (letterType == ELetterType::Image) return imgChar.Get();
  return txtLetter.Get();
}

void LetterView::SetLetterType(ELetterType type) {
  // The state overrules the request: a shown cell is an image and a hinted one text, so the
  // argument counts only in another state. Nothing is redrawn until SetLetter runs.
  if (State() == LetterState::SHOW) type = ELetterType::Image;
  else if (State() == LetterState::HINT) type = ELetterType::Text;
  letterType = type;
}

void LetterView::SetOutlineEnable(bool on) {
  // The outline belongs to the text label, so for image letters the call does nothing.
  if (letterType != ELetterType::Text || !txtLetter) return;
  if (auto* outline = txtLetter->gameObject().GetComponent<engine::Outline>()) outline->SetEnabled(on);
}

bool LetterView::GetTextOutline() const {
  if (!txtLetter) return false;
  auto* outline = txtLetter->gameObject().GetComponent<engine::Outline>();
  return outline && outline->Enabled();
}

void LetterView::SetTouchEnabeld(bool on) {
  if (!eventTrigger) return;
  if (auto* g = eventTrigger->gameObject().GetComponent<engine::Graphic>()) g->SetRaycastTarget(on);
}

void LetterView::SetLetterColors() {
  if (!txtLetter && !imgChar) return;
  // On the crossword the state alone picks the colours: a hinted letter has no outline, a shown
  // one is white with an outline, and a hidden cell keeps what it had.
  if (!InGame2) {
    if (State() == LetterState::HINT) {
      if (txtLetter) txtLetter->SetColor(HintLetterColor());
      SetOutlineEnable(false);
    } else if (State() == LetterState::SHOW) {
      if (txtLetter) txtLetter->SetColor(engine::Color::White());
      if (imgChar) imgChar->SetColor(engine::Color::White());
      SetOutlineEnable(true);
    }
    return;
  }
  SetOutlineEnable(true);
  const ArtsSelector* arts = artsGroup ? &artsGroup->Selector() : nullptr;
  for (const SlotColors& c : kSlotColors) {
    if (c.reason != GetRevealReason()) continue;
    // Names or fallbacks are chosen for the whole row, so letter and outline colours come from the
    // same source.
    const bool named = arts && !arts->_colors.empty();
    if (txtLetter) txtLetter->SetColor(named ? arts->GetColorByName(c.letter) : c.fallbackLetter);
    if (txtLetter)
      if (auto* outline = txtLetter->gameObject().GetComponent<engine::Outline>())
        outline->SetEffectColor(named ? arts->GetColorByName(c.outline) : c.fallbackOutline);
    return;
  }
  // Reached only by a spelling slot whose reason has no row in the table.
  if (txtLetter) txtLetter->SetColor(HintLetterColor());
}

void LetterView::SetLetter() {
  SetShown(txtLetter.Get(), letterType == ELetterType::Text);
  SetShown(imgChar.Get(), letterType == ELetterType::Image);
  // A "*" cell keeps its former sprite or text, but its visibility and colours are still updated.
  if (Content() != "*") {
    if (letterType == ELetterType::Image && imgChar) {
      imgChar->SetSprite(GetLetterSprite(Content(), true));
      imgChar->SetNativeSize();
    } else if (letterType == ELetterType::Text && txtLetter) {
      txtLetter->SetText(Content());
    }
  }
  SetLetterColors();
}

const char* LetterView::ClipForReason(RevealReason reason) {
  switch (reason) {
    case RevealReason::SPELL: return "coin_bianhuan";
    case RevealReason::RHINT: return "letter_tishi_putong";
    case RevealReason::MRHINT: return "letter_tishi_gaoji";
    case RevealReason::THINT: return "letter_shouzhi_dianji";
    case RevealReason::INCIDENT: return "letter_bg_show_appear";
    case RevealReason::GAME2_HIDE:
    case RevealReason::GAME2_ACTIVE: return "letter_bg_hide";
    case RevealReason::GAME2_HINTACTIVE: return "letter_bg_show";
    case RevealReason::GAME2_SHOW: return "letter_bg_show_right";
    case RevealReason::GAME2_EXTRA:
    case RevealReason::GAME2_DUP: return "letter_bg_extra";
    case RevealReason::GAME2_WRONG: return "letter_bg_action";
    // The empty string stands for "no clip"; PlayAnim tests its first character before playing.
    default: return "";
  }
}

void LetterView::PlayAnim() {
  if (InGame2 && changedBackground) {
    // Only these three reasons change the background picture. For others, or when the sprite is
    // not found, the former one stays.
    const char* sprite = nullptr;
    switch (GetRevealReason()) {
      case RevealReason::GAME2_EXTRA: sprite = "wordc_bg_extra"; break;
      case RevealReason::GAME2_DUP: sprite = "wordc_bg_dup"; break;
      case RevealReason::GAME2_WRONG: sprite = "wordc_bg_wrong"; break;
      default: break;
    }
    if (sprite && artsGroup)
      if (auto s = artsGroup->Selector().GetSpriteByName(sprite)) changedBackground->SetSprite(std::move(s));
  }
  const char* clip = ClipForReason(GetRevealReason());
  if (*clip && _anim) _anim->Play(clip);
}

void LetterView::OnSync() {
  if (!InGame2) {
    // The type has to be settled before SetLetter, which uses it to choose between label and
    // picture. Spelling slots keep the type they have.
    if (State() == LetterState::SHOW) letterType = ELetterType::Image;
    else if (State() == LetterState::HINT) letterType = ELetterType::Text;
  }
  SetLetter();
  SetShown(imgBgShow.Get(), State() == LetterState::SHOW);
  SetShown(imgBgHide.Get(), true);
  if (State() == LetterState::HIDE) {
    // SetLetter has just switched this graphic on, so hiding it has to come afterwards.
    SetShown(LetterGraphic(), false);
    if (bonus) bonus->SetActive(HasBonus());
    // Loads the figure when the Decor bit is set and none is held yet; without the bit the call
    // does nothing.
    LoadOverlay(Decor, nullptr);
    // A crossword cell that goes back to hidden plays no clip, while a spelling slot does.
    if (InGame2 && !Initializing()) PlayAnim();
    return;
  }
  if (bonus) bonus->SetActive(false);
  SetShown(LetterGraphic(), true);
  // The border's parent object is switched off, so whatever else sits under that parent disappears
  // with it.
  if (imgLastWordRemindBorder && imgLastWordRemindBorder->gameObject().Parent())
    imgLastWordRemindBorder->gameObject().Parent()->SetActive(false);
  // Cells set up with their letter already open appear without the reveal clip.
  if (!Initializing()) PlayAnim();
}

void LetterView::OnUpdateGame2() {
  letterType = ELetterType::Text;
  SetLetter();
  PlayAnim();
  // SetLetter shows the label whatever the state, so an empty slot has to be hidden again after
  // it.
  SetShown(LetterGraphic(), State() != LetterState::HIDE);
}

OverlayObject* LetterView::LoadOverlay(int bits, OverlayObject* existing) {
  if (!HasOverlay(bits) || bits == None) return nullptr;
  // A figure already held wins over one passed in. An entry whose figure is gone falls through and
  // is overwritten below.
  if (auto it = overlayObjects.find(bits); it != overlayObjects.end())
    if (OverlayObject* figure = it->second.Get()) return figure;
  const bool fresh = existing == nullptr;
  OverlayObject* figure = existing;
  if (!figure && onOverlayLoad) figure = onOverlayLoad(*this, Decor);
  if (!figure) return nullptr;
  figure->overlay = Decor;
  figure->gameObject().SetParent(&gameObject(), true);
  figure->transform().SetLocalScale({1, 1, 1});
  // Only a newly loaded figure is moved to the cell's centre; for one passed in, this method does
  // not reset the position.
  if (fresh) figure->transform().SetLocalPosition({0, 0, 0});
  overlayObjects[bits] = figure;
  return figure;
}

bool LetterView::TryEraseOverlayObject(int bits, OverlayObject*& figure) {
  figure = nullptr;
  auto it = overlayObjects.find(bits);
  if (it == overlayObjects.end()) return false;
  figure = it->second.Get();
  // The entry goes even when its figure no longer exists; the result is then false and the out
  // parameter null.
  overlayObjects.erase(it);
  if (!figure) return false;
  // The figure moves up to the cell's own parent, so hiding or recycling the cell no longer takes
  // the figure with it.
  figure->gameObject().SetParent(gameObject().Parent(), true);
  return true;
}

void LetterView::PlayCommonEffect() {
  if (_anim) _anim->Play("letter_tongyong");
}

void LetterView::StartPrompt() {
  if (promptAnim) {
    promptAnim->gameObject().SetActive(true);
    promptAnim->Play();
  }
  if (promptNode) promptNode->SetActive(true);
}

void LetterView::StopPrompt() {
  // Only the animated object is switched off; promptNode keeps its state and is controlled through
  // PausePrompt.
  if (promptAnim) promptAnim->gameObject().SetActive(false);
}

void LetterView::PausePrompt(bool pause) {
  if (promptNode) promptNode->SetActive(!pause);
}

void LetterView::OnFetch() {
  for (engine::Image* img : {imgBgHide.Get(), changedBackground.Get(), imgBgShow.Get()})
    if (img) img->SetColor(engine::Color::White());
  InGame2 = false;
  SetTouchEnabeld(false);
  if (changedBackground) changedBackground->gameObject().SetActive(false);
  // Handlers from the cell's former use would otherwise answer touches meant for its new one.
  if (eventTrigger) eventTrigger->Clear();
}

// Without this a cell returned in mid-prompt would still have its prompt object active when it is
// fetched again, as OnFetch does not touch it.
void LetterView::OnRecycle() { StopPrompt(); }
