// Text measured with the real font (headless): preferred sizes, wrapping, line feeds, rich colour tags,
// and the glyph-run cache that keeps unchanged text from being rasterised again.
#include <gtest/gtest.h>

#include "engine/assets/font.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"

namespace {

using engine::Color;
using engine::Text;
using testing_support::UiTest;

class TextTest : public UiTest {
 protected:
  Text& Label(const std::string& content, float width = 400) {
    Text* t = Node("Label", nullptr, {0, 0}, {width, 300}).gameObject().AddComponent<Text>();
    t->SetText(content);
    t->SetFontSize(40);
    return *t;
  }
};

TEST_F(TextTest, TheGameFontResolvesToAnInstalledFont) {
  auto font = engine::Fonts::Get().Load("Fonts/NunitoSans-Bold");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->Name(), "Fonts/NunitoSans-Bold");
  EXPECT_FALSE(log_.Contains("using the default"));
  // Real metrics: a wider string is wider, and the line height grows with the size.
  EXPECT_GT(font->MeasureWidth("WWWW", 40), font->MeasureWidth("iiii", 40));
  EXPECT_GT(font->LineHeight(80), font->LineHeight(40));
  // An unknown name falls back to the default font with a warning.
  EXPECT_NE(engine::Fonts::Get().Load("Fonts/NoSuchFont"), nullptr);
  EXPECT_TRUE(log_.Contains("unknown font Fonts/NoSuchFont"));
}

TEST_F(TextTest, PreferredSizeComesFromTheFont) {
  Text& t = Label("Hello world");
  auto font = t.GetFont();
  ASSERT_NE(font, nullptr);
  EXPECT_FLOAT_EQ(t.PreferredWidth(), static_cast<float>(font->MeasureWidth("Hello world", 40)));
  EXPECT_FLOAT_EQ(t.PreferredHeight(), static_cast<float>(font->LineHeight(40)));

  t.SetText("one\ntwo\nthree");
  EXPECT_FLOAT_EQ(t.PreferredHeight(), 3.f * font->LineHeight(40));
  EXPECT_FLOAT_EQ(t.PreferredWidth(), static_cast<float>(font->MeasureWidth("three", 40)));
  t.SetLineSpacing(1.5f);
  EXPECT_FLOAT_EQ(t.PreferredHeight(), 3 * 1.5f * font->LineHeight(40));

  t.SetText("");
  EXPECT_EQ(t.PreferredWidth(), 0);
  EXPECT_EQ(t.PreferredHeight(), 0);
}

TEST_F(TextTest, WrapsAtWordsAndBreaksLongWords) {
  Text& t = Label("the quick brown fox jumps over the lazy dog", 300);
  const auto& layout = t.Layout();
  ASSERT_GT(layout.lines.size(), 1u);
  for (const auto& line : layout.lines) {
    EXPECT_LE(line.width, 300.5f);
    ASSERT_FALSE(line.runs.empty());
    EXPECT_NE(line.runs.front().text.front(), ' ');  // spaces at a break are dropped
  }
  EXPECT_FLOAT_EQ(t.PreferredHeight(), layout.lineHeight * static_cast<float>(layout.lines.size()));

  Text& longWord = Label("Pneumonoultramicroscopicsilicovolcanoconiosis", 200);
  EXPECT_GT(longWord.Layout().lines.size(), 1u);
  for (const auto& line : longWord.Layout().lines) EXPECT_LE(line.width, 200.5f);

  // Overflow mode never wraps.
  longWord.SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
  EXPECT_EQ(longWord.Layout().lines.size(), 1u);
}

TEST_F(TextTest, RichColourTagsColourRunsAndTakeNoWidth) {
  Text& plain = Label("Get 50 coins");
  Text& rich = Label("Get <color=#FF0000>50</color> coins");
  rich.SetColor(Color{1, 1, 1, 0.5f});
  EXPECT_FLOAT_EQ(rich.PreferredWidth(), plain.PreferredWidth());
  const auto& runs = rich.Layout().lines.at(0).runs;
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[1].text, "50");
  EXPECT_EQ(runs[1].color, (Color{1, 0, 0, 0.5f}));  // the tag's colour, the text's alpha
  EXPECT_EQ(runs[0].color, (Color{1, 1, 1, 0.5f}));

  // With rich text off, or for tags it does not know, the text shows as written.
  rich.SetRichText(false);
  EXPECT_GT(rich.PreferredWidth(), plain.PreferredWidth());
  auto spans = engine::ParseRichText("a <unknown>b</color> <color=#12>c", Color::White(), true);
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(spans[0].text, "a <unknown>b</color> <color=#12>c");
}

TEST_F(TextTest, UnchangedTextIsRasterisedOnce) {
  Text& t = Label("Level 12");
  auto font = t.GetFont();
  engine::UiMesh mesh;
  t.Populate(mesh);
  int64_t first = font->RasterisedRunCount();
  ASSERT_GE(first, 1);
  for (int i = 0; i < 5; ++i) {
    mesh.batches.clear();
    t.Populate(mesh);
  }
  EXPECT_EQ(font->RasterisedRunCount(), first);
  t.SetText("Level 13");
  mesh.batches.clear();
  t.Populate(mesh);
  EXPECT_EQ(font->RasterisedRunCount(), first + 1);
}

}  // namespace
