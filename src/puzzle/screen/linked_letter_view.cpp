/*
 * Lays the linked letters out in a centred row and sizes the background to match. Init fetches the
 * letter views from the pool as children; RefreshLetters then fills, shows or hides them in child
 * order for each new list of words, and RecycleOnExit gives them back. The children themselves are
 * the list of views, so child order is reading order.
 */
#include "puzzle/screen/linked_letter_view.h"

#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "puzzle/model/word_text.h"
#include "puzzle/screen/letter_sprites.h"

void LinkingLetterView::VisitFields(engine::Fields& f) {
  f.Value("letterType", letterType);
  f.Value("imgLetter", imgLetter);
  f.Value("txtLetter", txtLetter);
}

void LinkingLetterView::SetLetter(const std::string& letter) {
  const std::string upper = puzzle::ToUpperAscii(letter);
  if (txtLetter) txtLetter->gameObject().SetActive(letterType == ELetterType::Text);
  if (imgLetter) imgLetter->gameObject().SetActive(letterType == ELetterType::Image);
  if (letterType == ELetterType::Text) {
    if (txtLetter) txtLetter->SetText(upper);
  } else if (imgLetter) {
    imgLetter->SetSprite(GetLetterSprite(upper, true));
    imgLetter->SetNativeSize();
  }
}

engine::Vector2 LinkingLetterView::GetSizeDelta() {
  // An image letter reports the rect that SetNativeSize gave it, so SetLetter has to run before
  // the size is read.
  if (letterType == ELetterType::Image)
    return imgLetter && imgLetter->GetRectTransform() ? imgLetter->GetRectTransform()->SizeDelta() : engine::Vector2{};
  if (!txtLetter) return {};
  return {txtLetter->PreferredWidth(), txtLetter->PreferredHeight()};
}

void LinkedLetterView::VisitFields(engine::Fields& f) {
  f.Value("bg", bg);
  f.Value("border", border);
  f.Value("scale", scale);
}

std::vector<LinkingLetterView*> LinkedLetterView::Letters() const {
  std::vector<LinkingLetterView*> out;
  for (int i = 0; i < gameObject().ChildCount(); ++i)
    if (auto* l = gameObject().Child(i)->GetComponent<LinkingLetterView>()) out.push_back(l);
  return out;
}

engine::Routine LinkedLetterView::Init(int count, float letterScale, engine::Color color) {
  if (bg) {
    bg->gameObject().SetActive(false);
    bg->SetColor(color);
  }
  scale = letterScale;
  if (ScreenPool* p = pool.Get())
    for (int i = 0; i < count; ++i)
      if (engine::GameObject* o = p->Fetch(ReusablePart::LinkingAreaLetter, &gameObject())) {
        o->transform().SetLocalScale({scale, scale, scale});
        o->SetActive(false);
      }
  RefreshLetters({});
  co_await engine::NextFrame{};
}

// x is the width used so far, and each letter is centred half its scaled width further on. Widths
// 100 and 60 at scale 0.5 land at 25 and 65 with x ending at 80, and the strip shifts to -40 to
// centre the row.
void LinkedLetterView::RefreshLetters(const std::vector<std::string>& w) {
  words = w;
  float x = 0;
  std::vector<LinkingLetterView*> letters = Letters();
  for (size_t i = 0; i < letters.size(); ++i) {
    LinkingLetterView* l = letters[i];
    // Views beyond the word are hidden and add no width.
    if (i >= words.size()) {
      l->gameObject().SetActive(false);
      continue;
    }
    l->SetLetter(words[i]);
    l->gameObject().SetActive(true);
    const float h = l->GetSizeDelta().x * 0.5f * scale;
    if (auto* r = dynamic_cast<engine::RectTransform*>(&l->transform())) r->SetAnchoredPosition({x + h, 0});
    x += 2 * h;
  }
  if (bg) {
    if (x != 0) {
      bg->gameObject().SetActive(true);
      // The background is kept at least as wide as it is high, so one narrow letter does not
      // squeeze it.
      if (engine::RectTransform* r = bg->GetRectTransform())
        r->SetSizeDelta({std::max(x + border, r->SizeDelta().y), r->SizeDelta().y});
    } else {
      bg->gameObject().SetActive(false);
    }
  }
  if (auto* r = dynamic_cast<engine::RectTransform*>(&transform()))
    r->SetAnchoredPosition({-x / 2, r->AnchoredPosition().y});
  if (engine::GameObject* parent = gameObject().Parent()) {
    if (auto* a = parent->GetComponent<engine::Animation>()) {
      // Puts the parent back on its clip's first frame and full alpha, so the new letters do not
      // inherit the state of an earlier clip.
      a->Rewind();
      a->Sample();
      a->Stop();
    }
    if (auto* group = parent->GetComponent<engine::CanvasGroup>()) group->SetAlpha(1);
  }
}

std::vector<engine::Vector3> LinkedLetterView::GetPositions() const {
  std::vector<engine::Vector3> out;
  for (LinkingLetterView* l : Letters())
    if (l->gameObject().ActiveSelf()) out.push_back(l->transform().Position());
  return out;
}

void LinkedLetterView::RecycleOnExit() {
  // The views are gathered first, so recycling cannot disturb the walk over the children.
  std::vector<LinkingLetterView*> letters = Letters();
  ScreenPool* p = pool.Get();
  for (auto it = letters.rbegin(); it != letters.rend(); ++it) {
    if (p) p->Recycle(ReusablePart::LinkingAreaLetter, &(*it)->gameObject());
    else engine::Destroy(&(*it)->gameObject());
  }
}
