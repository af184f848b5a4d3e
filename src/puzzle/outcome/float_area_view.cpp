/*
 * Dresses a flying item as a letter or a coin and counts how many items are out. FetchOne takes an
 * object from the fetch callback, parents and activates it; the caller then runs Init to choose
 * the look and hands the item back through RecycleOne. Init passes a letter on to SetLetter, which
 * fills either the text or the sprite according to letterType.
 */
#include "puzzle/outcome/float_area_view.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/sprite.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

engine::Graphic* FloatAreaLetterView::LetterGraphic() const {
  if (letterType == ELetterType::Text) return txtLetter.Get();
  return imgLetter.Get();
}

// Switches the parent of the chosen graphic and the coin in opposite directions. An empty string
// leaves Content at its previous value.
void FloatAreaLetterView::Init(const std::string& ch) {
  engine::Graphic* graphic = LetterGraphic();
  engine::GameObject* holder = graphic ? graphic->gameObject().Parent() : nullptr;
  if (!ch.empty()) {
    Content = ch;
    if (letterType == ELetterType::Text)
      std::transform(Content.begin(), Content.end(), Content.begin(), [](unsigned char c) { return std::toupper(c); });
    SetLetter();
    if (holder) holder->SetActive(true);
    if (engine::GameObject* c = coin.Get()) c->SetActive(false);
  } else {
    if (holder) holder->SetActive(false);
    if (engine::GameObject* c = coin.Get()) c->SetActive(true);
  }
}

void FloatAreaLetterView::SetLetter() {
  if (engine::Text* t = txtLetter.Get()) t->gameObject().SetActive(letterType == ELetterType::Text);
  if (engine::Image* i = imgLetter.Get()) i->gameObject().SetActive(letterType == ELetterType::Image);
  if (letterType == ELetterType::Text) {
    if (engine::Text* t = txtLetter.Get()) t->SetText(Content);
    return;
  }
  engine::Image* image = imgLetter.Get();
  if (!image) return;
  std::string upper = Content;
  // Only the sprite key is upper-cased: Content "a" loads "Textures/words:A" and stays "a". The
  // unsigned char parameter keeps bytes above 127 from reaching toupper as negative values.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  image->SetSprite(engine::Sprites::Get().Load("Textures/words:" + upper));
  image->SetNativeSize();
}

void FloatAreaLetterView::VisitFields(engine::Fields& fields) {
  fields.Value("imgLetter", imgLetter);
  fields.Value("coin", coin);
  fields.Value("txtLetter", txtLetter);
  fields.Value("letterType", letterType);
}

FloatAreaLetterView* FloatAreaView::FetchOne() {
  engine::GameObject* object = fetch ? fetch() : nullptr;
  FloatAreaLetterView* letter = object ? object->GetComponent<FloatAreaLetterView>() : nullptr;
  if (!letter) {
    engine::Log::Error("[FloatAreaView] no flying letter to fetch");
    return nullptr;
  }
  object->SetParent(&gameObject(), false);
  object->SetActive(true);
  // Counted only after a successful fetch, so every item returned here must go back through
  // RecycleOne once.
  ++inFlight_;
  return letter;
}

void FloatAreaView::RecycleOne(FloatAreaLetterView* letter) {
  if (!letter) return;
  --inFlight_;
  if (recycle) recycle(&letter->gameObject());
}
