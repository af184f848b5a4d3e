/*
 * Places letters on a circle, shrinks a text to fit its rectangle, writes one string to two
 * labels, and looks up sprites and colours by name. The circle depends on a radius that OnCreated
 * takes from the letter template, so that has to run before letters are set. The fitting text
 * works by scaling its own transform, and measures again only when its string really changes.
 */
#include "ui/widgets/text_widgets.h"

#include <cctype>
#include <cmath>

#include "engine/assets/scene_file.h"
#include "engine/core/game_object.h"
#include "engine/core/utf.h"
#include "engine/ui/rect_transform.h"

namespace {

// Returns one UTF-8 string per code point, so a letter outside the 16-bit range still fills one
// place on the circle. Only ASCII is upper-cased; an accented letter keeps its case.
std::vector<std::string> UpperLetters(const std::string& letters) {
  std::vector<std::string> out;
  std::u16string units = engine::utf::ToUtf16(letters);
  for (size_t i = 0; i < units.size(); ++i) {
    char32_t c = units[i];
    // Joins a surrogate pair and steps over its second half: D83D DE00 gives 0x10000 + 0xF400 +
    // 0x200 = 0x1F600.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size()) c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
    if (c < 128) c = static_cast<char32_t>(std::toupper(static_cast<int>(c)));
    std::string letter;
    engine::utf::AppendUtf8(letter, c);
    out.push_back(letter);
  }
  return out;
}

}  // namespace

void CircleText::OnCreated() {
  if (engine::GameObject* t = template_.Get())
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&t->transform())) radius = rect->AnchoredPosition().y;
}

void CircleText::SetLetters(const std::string& letters, engine::Color color) {
  std::vector<std::string> upper = UpperLetters(letters);
  int n = static_cast<int>(upper.size());
  engine::GameObject* original = template_.Get();
  while (original && gameObject().ChildCount() < n) engine::Instantiate(*original, &gameObject());
  // Children are reused and never destroyed here, so all are hidden first; otherwise a shorter
  // word would leave letters of the longer one showing.
  for (int i = 0; i < gameObject().ChildCount(); ++i) gameObject().Child(i)->SetActive(false);
  for (int i = 0; i < n && i < gameObject().ChildCount(); ++i) {
    engine::GameObject* child = gameObject().Child(i);
    child->SetActive(true);
    if (auto* label = child->GetComponent<engine::Text>()) {
      label->SetText(upper[i]);
      label->SetColor(color);
    }
    // With n = 4, letter 1 gets angle 0 and lands at (radius, 0), on the right. n cannot be zero
    // inside this loop.
    float a = engine::math::kPi / 2 - 2 * engine::math::kPi * static_cast<float>(i) / static_cast<float>(n);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&child->transform()))
      rect->SetAnchoredPosition({radius * std::cos(a), radius * std::sin(a)});
  }
}

void CustomFontText::SetText(std::string value) {
  if (value == GetText()) return;
  engine::Text::SetText(std::move(value));
  RefreshScale();
}

void CustomFontText::RefreshScale() {
  float scale = 1;
  engine::RectTransform* rect = GetRectTransform();
  if (_autoScaleFit && rect && GetHorizontalOverflow() == HorizontalOverflow::Overflow) {
    float pw = PreferredWidth(), ph = PreferredHeight();
    // An empty text measures zero: it keeps scale one instead of dividing by zero.
    if (pw > 0 && ph > 0) {
      float sx = rect->Size().x / pw, sy = rect->Size().y / ph;
      // Shrinks only, by the tighter side: a 200 x 50 rectangle and a 400 x 50 text give 0.5 and
      // 1, so the scale is 0.5.
      if (!(sx >= 1 && sy >= 1)) scale = std::min(sx, sy);
    }
  }
  // Written even when nothing needs fitting, which undoes an earlier shrink.
  transform().SetLocalScale({scale, scale, scale});
}

std::string TextSelector::text() const {
  if (engine::Text* t = TextObject()) return t->GetText();
  return {};
}

void TextSelector::SetText(const std::string& value) {
  for (engine::Text* t : {_normal.Get(), _pro.Get()})
    if (t) t->SetText(value);
}

std::shared_ptr<engine::Sprite> ArtsSelector::GetSpriteByName(const std::string& name) const {
  // Empty slots are skipped, and the first of several sprites with the same name wins.
  for (const auto& sprite : _images)
    if (sprite && sprite->name == name) return sprite;
  return nullptr;
}

engine::Color ArtsSelector::GetColorByName(const std::string& name) const {
  for (const ColorDefine& c : _colors)
    if (c.Id == name) return c.Define;
  return engine::Color::White();
}
