/*
 * Turns a string with simple markup into positioned lines of coloured runs. ParseRichText cuts the
 * string into spans of one colour, and LayOutText splits those into words, spaces and line feeds
 * and feeds them to a LineBuilder. The builder collects pieces until Finish measures them and
 * appends a line to the layout. Widths come from the font throughout, so the result depends on the
 * font and size passed in.
 */
#include "engine/ui/text_layout.h"

#include <cstdlib>

#include "engine/assets/font.h"

namespace engine {
namespace {

// Takes a listed name in lower case, or # with six or eight hex digits; `out` is written only on
// success.
bool ParseColorValue(std::string_view v, Color& out) {
  static const struct {
    const char* name;
    Color color;
  } kNamed[] = {{"white", Color::White()},     {"black", Color::Black()},   {"red", {1, 0, 0, 1}},
                {"green", {0, 0.5f, 0, 1}},    {"blue", {0, 0, 1, 1}},      {"yellow", {1, 0.92f, 0.016f, 1}},
                {"orange", {1, 0.65f, 0, 1}},  {"grey", {0.5f, 0.5f, 0.5f, 1}}};
  for (const auto& n : kNamed)
    if (v == n.name) return out = n.color, true;
  if (v.size() != 7 && v.size() != 9) return false;
  if (v[0] != '#') return false;
  // Alpha starts at 255, so the six-digit form is opaque. In "#FF8000", i = 1, 3, 5 fill bytes 0,
  // 1, 2 with 255, 128, 0.
  unsigned bytes[4] = {0, 0, 0, 255};
  for (size_t i = 1; i < v.size(); i += 2) {
    char pair[3] = {v[i], v[i + 1], 0};
    char* end = nullptr;
    unsigned long b = std::strtoul(pair, &end, 16);
    if (end != pair + 2) return false;
    bytes[i / 2] = static_cast<unsigned>(b);
  }
  out = Color::FromRgba8(bytes[0], bytes[1], bytes[2], bytes[3]);
  return true;
}

size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  // A byte that cannot start a sequence counts as one character, so callers always move forward.
  return 1;
}

// One word, one run of spaces, or a line feed, with its colour.
struct Token {
  std::string text;
  Color color;
  enum Kind { Word, Space, Newline } kind;
  float width = 0;
};

// "ab  c\n" becomes a word, one run of two spaces, a word and a newline. Tokens do not join across
// spans, since each carries a single colour.
std::vector<Token> Tokenise(const std::vector<TextSpan>& spans) {
  std::vector<Token> out;
  for (const TextSpan& span : spans) {
    const std::string& t = span.text;
    size_t i = 0;
    while (i < t.size()) {
      if (t[i] == '\n') {
        out.push_back({"\n", span.color, Token::Newline});
        ++i;
        continue;
      }
      bool space = t[i] == ' ' || t[i] == '\t';
      size_t j = i;
      while (j < t.size() && t[j] != '\n' && ((t[j] == ' ' || t[j] == '\t') == space)) ++j;
      out.push_back({t.substr(i, j - i), span.color, space ? Token::Space : Token::Word});
      i = j;
    }
  }
  return out;
}

// Holds the pieces of the line being built. Finish must follow the last Add, or those pieces never
// reach the layout; it also resets the builder for the next line.
class LineBuilder {
 public:
  LineBuilder(Font& font, int size, TextLayout& layout) : font_(font), size_(size), layout_(layout) {}

  float Width() const { return width_; }
  bool Empty() const { return pieces_.empty(); }
  void Add(const std::string& text, Color color, float width, bool space) {
    pieces_.push_back({text, color, width, space});
    width_ += width;
  }
  void Finish() {
    while (!pieces_.empty() && pieces_.back().space) {  // trailing spaces take no room
      width_ -= pieces_.back().width;
      pieces_.pop_back();
    }
    TextLine line;
    for (const Piece& p : pieces_) {
      // Neighbours of the same colour become one run, which is then measured as a whole, so the
      // final width can differ from the sum of the pieces.
      if (!line.runs.empty() && line.runs.back().color == p.color) line.runs.back().text += p.text;
      else line.runs.push_back({p.text, p.color, 0, 0});
    }
    float x = 0;
    for (TextRun& run : line.runs) {
      run.x = x;
      run.width = static_cast<float>(font_.MeasureWidth(run.text, size_));
      x += run.width;
    }
    line.width = x;
    layout_.width = std::max(layout_.width, line.width);
    layout_.lines.push_back(std::move(line));
    pieces_.clear();
    width_ = 0;
  }

 private:
  struct Piece {
    std::string text;
    Color color;
    float width;
    bool space;
  };
  Font& font_;
  int size_;
  TextLayout& layout_;
  std::vector<Piece> pieces_;
  float width_ = 0;
};

}  // namespace

// Colour tags nest through a stack whose bottom entry is the base colour. With `rich` off, the
// text comes back unchanged as a single span, even when empty.
std::vector<TextSpan> ParseRichText(std::string_view text, Color baseColor, bool rich) {
  std::vector<TextSpan> spans;
  if (!rich) {
    spans.push_back({std::string(text), baseColor});
    return spans;
  }
  std::vector<Color> stack = {baseColor};
  std::string current;
  auto flush = [&] {
    if (!current.empty()) spans.push_back({std::move(current), stack.back()});
    current.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        std::string_view tag = text.substr(i + 1, close - i - 1);
        Color c;
        if (tag.starts_with("color=") && ParseColorValue(tag.substr(6), c)) {
          // The text so far belongs to the colour now on top, so it must be flushed before the
          // stack changes.
          flush();
          // Fading the label fades tagged text too: a base alpha of 0.5 makes "red" half
          // transparent.
          c.a *= baseColor.a;
          stack.push_back(c);
          i = close + 1;
          continue;
        }
        if (tag == "/color" && stack.size() > 1) {
          flush();
          stack.pop_back();
          i = close + 1;
          continue;
        }
        // Bold, italic and size tags are dropped without effect, so they do not appear as text.
        if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/size" || tag.starts_with("size=")) {
          i = close + 1;
          continue;
        }
      }
    }
    // Other tags, a '<' without a '>' and a "/color" with nothing open are kept as ordinary text.
    current += text[i++];
  }
  flush();
  return spans;
}

TextLayout LayOutText(const std::vector<TextSpan>& spans, Font& font, int size, float lineSpacing, float wrapWidth) {
  TextLayout layout;
  layout.lineHeight = static_cast<float>(font.LineHeight(size)) * lineSpacing;
  LineBuilder line(font, size, layout);
  std::vector<Token> tokens = Tokenise(spans);
  for (Token& token : tokens) {
    if (token.kind == Token::Newline) {
      line.Finish();
      continue;
    }
    token.width = static_cast<float>(font.MeasureWidth(token.text, size));
    // The small margin keeps a token that fits exactly from wrapping through rounding.
    if (wrapWidth <= 0 || line.Width() + token.width <= wrapWidth + 0.01f) {
      line.Add(token.text, token.color, token.width, token.kind == Token::Space);
      continue;
    }
    if (token.kind == Token::Space) {  // a space at a wrap point ends the line and is dropped
      line.Finish();
      continue;
    }
    // The word starts a new line; Finish also trims the space that stood before it.
    if (!line.Empty()) line.Finish();
    if (token.width <= wrapWidth) {
      line.Add(token.text, token.color, token.width, false);
      continue;
    }
    // A word wider than the whole line: break it between characters.
    std::string piece;
    for (size_t i = 0; i < token.text.size();) {
      size_t n = Utf8Length(static_cast<unsigned char>(token.text[i]));
      std::string next = piece + token.text.substr(i, n);
      // The test for an empty piece lets a single character wider than the line through, so each
      // line holds at least one. With characters 10 wide and a wrap width of 35, "abcdefgh" breaks
      // into "abc", "def" and "gh".
      if (!piece.empty() && font.MeasureWidth(next, size) > wrapWidth) {
        line.Add(piece, token.color, static_cast<float>(font.MeasureWidth(piece, size)), false);
        line.Finish();
        next = token.text.substr(i, n);
      }
      piece = std::move(next);
      i += n;
    }
    // The remainder stays on the open line, so following text can continue after it.
    if (!piece.empty()) line.Add(piece, token.color, static_cast<float>(font.MeasureWidth(piece, size)), false);
  }
  if (!tokens.empty()) line.Finish();  // empty text has no lines; "a\n" has two
  layout.height = layout.lineHeight * static_cast<float>(layout.lines.size());
  return layout;
}

}  // namespace engine
