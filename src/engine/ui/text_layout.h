// Text layout: rich-text colour tags, word wrapping and line placement, measured with the real font.
// Pure functions of the text, the style and the width, so measuring needs no renderer.
// Tags: <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name> ... </color>, nested; <b>, <i> and <size=N>
// are recognised and dropped (one face and size per text). Other text in angle brackets stays as written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Font;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                        LowerCenter, LowerRight };

struct TextSpan {
  std::string text;
  Color color;
};

struct TextRun {
  std::string text;
  Color color;
  float x = 0;  // from the line's left end
  float width = 0;
};

struct TextLine {
  std::vector<TextRun> runs;
  float width = 0;
};

struct TextLayout {
  std::vector<TextLine> lines;
  float lineHeight = 0;  // font line height times the line spacing
  float width = 0;       // widest line
  float height = 0;      // lines times the line height
};

// Splits `text` into coloured spans; with `rich` off the whole text is one span.
std::vector<TextSpan> ParseRichText(std::string_view text, Color baseColor, bool rich);

// Lays the spans out in lines; `wrapWidth` <= 0 breaks only at line feeds. Words longer than the width
// break between characters.
TextLayout LayOutText(const std::vector<TextSpan>& spans, Font& font, int size, float lineSpacing, float wrapWidth);

}  // namespace engine
