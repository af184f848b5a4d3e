/*
 * Measures a label and turns it into textured quads, one for each run of a line. Measuring and
 * drawing share LayoutFor, which parses and lays out the text only when something in its key has
 * changed. Populate then places the finished lines in the rect by alignment, with y growing
 * upward.
 */
#include "engine/ui/text.h"

#include "engine/assets/font.h"
#include "engine/core/fields.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Text::SetFont(std::string name) {
  fontName_ = std::move(name);
  font_.reset();
  MarkChanged();
}

// Loads on first use after SetFont or a read has dropped the old font; a null result is not kept,
// so the next call tries again.
std::shared_ptr<Font> Text::GetFont() {
  if (!font_) font_ = Fonts::Get().Load(fontName_);
  return font_;
}

const TextLayout& Text::LayoutFor(float wrapWidth) {
  std::shared_ptr<Font> font = GetFont();
  LayoutKey key{text_, font.get(), fontSize_, lineSpacing_, wrapWidth, richText_, color_};
  // Unwrapped and wrapped layouts have a slot each, so PreferredWidth does not push out the layout
  // used for drawing. The returned reference shows new contents once its slot is refilled.
  CachedLayout& slot = cache_[wrapWidth > 0 ? 1 : 0];
  if (slot.valid && key == slot.key) return slot.layout;
  slot.key = std::move(key);
  slot.valid = true;
  slot.layout = font ? LayOutText(ParseRichText(text_, color_, richText_), *font, fontSize_, lineSpacing_, wrapWidth)
                     : TextLayout{};
  return slot.layout;
}

float Text::PreferredWidth() { return LayoutFor(0).width; }

float Text::PreferredHeight() { return Layout().height; }

const TextLayout& Text::Layout() {
  float wrap = 0;
  // At least 1, because LayoutFor takes 0 to mean no wrapping.
  if (horizontalOverflow_ == HorizontalOverflow::Wrap)
    if (RectTransform* rect = GetRectTransform()) wrap = std::max(rect->GetRect().width, 1.f);
  return LayoutFor(wrap);
}

void Text::Populate(UiMesh& mesh) {
  RectTransform* rect = GetRectTransform();
  std::shared_ptr<Font> font = GetFont();
  if (!rect || !font || text_.empty()) return;
  Rect r = rect->GetRect();
  const TextLayout& layout = Layout();
  // The anchor is read as row * 3 + column: 5 gives column 2, row 1, which is right-aligned and
  // vertically centred.
  int column = static_cast<int>(alignment_) % 3, row = static_cast<int>(alignment_) / 3;

  size_t lineCount = layout.lines.size();
  // A rect 100 high with lines of 30 fits 3; the small addend keeps a line that fits exactly from
  // being lost to float error.
  if (verticalOverflow_ == VerticalOverflow::Truncate && layout.lineHeight > 0) {
    // Lines whose bottom would leave the rect are not drawn (the first line always is).
    size_t fit = static_cast<size_t>(std::max(1.f, std::floor(r.height / layout.lineHeight + 0.001f)));
    lineCount = std::min(lineCount, fit);
  }
  // Counts only the lines drawn, so truncated text is aligned by what is visible.
  float blockHeight = layout.lineHeight * static_cast<float>(lineCount);
  float top = row == 0 ? r.yMax() : row == 1 ? r.Center().y + blockHeight / 2 : r.yMin() + blockHeight;
  // The glyph image is one font height tall; extra line spacing is shared above and below it.
  float glyphHeight = static_cast<float>(font->LineHeight(fontSize_));
  // A line of 60 with glyphs of 40 gives 10; spacing below 1 makes it negative.
  float pad = (layout.lineHeight - glyphHeight) / 2;
  for (size_t i = 0; i < lineCount; ++i) {
    const TextLine& line = layout.lines[i];
    float left = column == 0 ? r.xMin() : column == 1 ? r.Center().x - line.width / 2 : r.xMax() - line.width;
    float lineTop = std::round(top - layout.lineHeight * static_cast<float>(i) - pad);
    for (const TextRun& run : line.runs) {
      std::shared_ptr<Texture> glyphs = font->RenderRun(run.text, fontSize_);
      if (!glyphs) continue;
      float x = std::round(left + run.x);
      Rect quad{x, lineTop - static_cast<float>(glyphs->Height()), static_cast<float>(glyphs->Width()),
                static_cast<float>(glyphs->Height())};
      mesh.AddQuad(glyphs, quad, {0, 0, 1, 1}, run.color);
    }
  }
}

void Text::VisitFields(Fields& fields) {
  Graphic::VisitFields(fields);
  fields.Value("text", text_);
  fields.Value("font", fontName_);
  if (fields.IsReading()) font_.reset();
  fields.Value("fontSize", fontSize_);
  fields.Value("alignment", alignment_);
  fields.Value("lineSpacing", lineSpacing_);
  fields.Value("richText", richText_);
  fields.Value("horizontalOverflow", horizontalOverflow_);
  fields.Value("verticalOverflow", verticalOverflow_);
}

}  // namespace engine
