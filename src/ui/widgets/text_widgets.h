// Text and art widgets: letters on a circle, a text that shrinks to fit, one text interface over a
// plain or a rich label, and named sprite and colour sets.
#pragma once

namespace engine {
class Fields;
}  // namespace engine

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/text.h"
#include "ui/widgets/localized_text.h"

class CircleText : public engine::Component {
 public:
  void VisitFields(engine::Fields& fields) override;
  engine::Ref<engine::GameObject> template_;  // the letter template, a text under this object
  float radius = 0;

  // Letter i (upper-cased) at angle 90 - 360 i / n degrees: the first at the top, then clockwise.
  void SetLetters(const std::string& letters, engine::Color color);

  void OnCreated() override;
};

class CustomFontText : public engine::Text {
 public:
  void VisitFields(engine::Fields& fields) override;
  bool _autoScaleFit = true;

  const std::string& text() const { return GetText(); }
  // Same text: nothing. Other text: stored and the scale refreshed.
  void SetText(std::string value);
  void RefreshScale();

  void OnStart() override { RefreshScale(); }
};

struct TextSelector {
  engine::Ref<engine::Text> _normal;
  engine::Ref<engine::Text> _pro;  // rich text
  std::string LocalizationTextID;

  bool IsVaild() const { return static_cast<bool>(_normal) || static_cast<bool>(_pro); }
  std::string text() const;
  void SetText(const std::string& value);
  engine::Text* TextObject() const { return _normal ? _normal.Get() : _pro.Get(); }
  template <class... Args>
  void SetLocalizationText(const std::string& tid, const Args&... args) {
    LocalizationTextID = tid;
    for (engine::Text* t : {_normal.Get(), _pro.Get()})
      if (t) widgets::SetLocalizedTextFormats(*t, tid, args...);
  }
};

class MultiTypeTextSelector : public engine::Component {
 public:
  TextSelector Selector;
};

struct ArtsSelector {
  struct ColorDefine {
    std::string Id;
    engine::Color Define;
  };
  std::vector<std::shared_ptr<engine::Sprite>> _images;
  std::vector<ColorDefine> _colors;

  std::shared_ptr<engine::Sprite> GetSpriteByName(const std::string& name) const;
  // White when no entry has that id.
  engine::Color GetColorByName(const std::string& name) const;
};

class ArtsGroup : public engine::Component {
 public:
  ArtsSelector _selector;
  const ArtsSelector& Selector() const { return _selector; }
};
