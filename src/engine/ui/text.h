// Text: a label drawn with a font resource, plain or with rich colour tags, aligned in its rect, wrapped
// or overflowing. Its preferred width and height are measured with the real font, also headless.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine {

class Font;

class Text : public Graphic {
 public:
  enum class HorizontalOverflow { Wrap, Overflow };
  enum class VerticalOverflow { Truncate, Overflow };

  // Content
  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { Assign(text_, std::move(text)); }
  bool RichText() const { return richText_; }
  void SetRichText(bool on) { Assign(richText_, on); }

  // Font
  // A font resource name ("Fonts/NunitoSans-Bold"); empty: the default font.
  const std::string& FontName() const { return fontName_; }
  void SetFont(std::string name);
  std::shared_ptr<Font> GetFont();
  int FontSize() const { return fontSize_; }
  void SetFontSize(int size) { Assign(fontSize_, size); }

  // Placement
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { Assign(alignment_, a); }
  float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s) { Assign(lineSpacing_, s); }
  HorizontalOverflow GetHorizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalOverflow o) { Assign(horizontalOverflow_, o); }
  VerticalOverflow GetVerticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalOverflow o) { Assign(verticalOverflow_, o); }

  // Measuring
  // Width of the widest line without wrapping.
  float PreferredWidth();
  // Height of the text wrapped at the rect's width (unwrapped with horizontal overflow).
  float PreferredHeight();
  // The lines as drawn in the current rect.
  const TextLayout& Layout();

  void Populate(UiMesh& mesh) override;
  void VisitFields(Fields& fields) override;

 private:
  const TextLayout& LayoutFor(float wrapWidth);

  std::string text_;
  std::string fontName_;
  std::shared_ptr<Font> font_;
  int fontSize_ = 40;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  float lineSpacing_ = 1;
  bool richText_ = true;
  HorizontalOverflow horizontalOverflow_ = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow_ = VerticalOverflow::Truncate;

  // The last layouts (unwrapped and wrapped) and what they were made from; measuring and drawing reuse
  // them while nothing changed.
  struct LayoutKey {
    std::string text;
    Font* font = nullptr;
    int size = 0;
    float lineSpacing = 0;
    float wrapWidth = 0;
    bool rich = false;
    Color color;
    bool operator==(const LayoutKey&) const = default;
  };
  struct CachedLayout {
    LayoutKey key;
    TextLayout layout;
    bool valid = false;
  };
  CachedLayout cache_[2];
};

}  // namespace engine
