// The letters and coins that fly over the board: FloatAreaView parents them and hands them out of the
// pool of flying letters (kind FloatAreaLetter) and back; FloatAreaLetterView shows one of them as a
// letter (a sprite or a text) or, without a letter, as a coin with its own clips.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "puzzle/screen/letter_view.h"

namespace engine {
class GameObject;
class Graphic;
class Image;
class Text;
}  // namespace engine


class FloatAreaLetterView : public engine::Component {
 public:
  engine::Graphic* LetterGraphic() const;
  // A letter shows it (upper-cased as text); none or an empty one shows the coin.
  void Init(const std::string& ch);
  void SetLetter();

  void VisitFields(engine::Fields& fields) override;
  void OnFetch() {}
  void OnRecycle() {}

  engine::Ref<engine::Image> imgLetter;
  engine::Ref<engine::GameObject> coin;  // clips "coinfly_01_appear" and "coinfly_01"
  engine::Ref<engine::Text> txtLetter;
  ELetterType letterType = ELetterType::Image;
  std::string Content;
};

class FloatAreaView : public engine::Component {
 public:
  // The pool the screen wires in (kind FloatAreaLetter).
  std::function<engine::GameObject*()> fetch;
  std::function<void(engine::GameObject*)> recycle;

  // A flying item under the float area (world placement not kept); null when the pool gives none.
  FloatAreaLetterView* FetchOne();
  void RecycleOne(FloatAreaLetterView* letter);
  int InFlight() const { return inFlight_; }

 private:
  int inFlight_ = 0;
};
