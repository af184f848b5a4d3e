// Translation by id in the current language, the language set from the string table's columns, and
// the label and pictures that follow a change of language.
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/toolbox/game_utils.h"
#include "gamedata/texts/localization_images.h"
#include "gamedata/texts/localization_manager.h"
#include "gamedata/texts/localize_label.h"
#include "texts_fixture.h"

namespace {

class LocalizationTest : public texts_test::TextsTest {
 protected:
  VLocalizationManager& L() { return *VLocalizationManager::Instance(); }
};

// The expected text serves twice: as the result, and as the id in the "tid not found" line. That
// line must appear for the missing id and be absent in the other cases.
TEST_F(LocalizationTest, TranslateLooksUpIdsInTheCurrentLanguage) {
  L().Init();
  struct Case {
    std::string lang, id, expected;
    bool warns;
  };
  const Case cases[] = {
      {"EN", "HELLO", "HELLO", false},  // no "TID" prefix: unchanged, no lookup
      {"EN", "TID_HELLO", "Hello", false},
      {"CHS", "TID_HELLO", "你好", false},
      {"EN", "TID_A B", "Spaced", false},              // spaces read as underscores
      {"EN", "TID_NOT THERE", "TID_NOT_THERE", true},  // missing: the id, with underscores
      {"EN", "TID_LINES", "one\ntwo", false},          // backslash n
      {"CHS", "TID_LINES", "one\ntwo", false},         // backslash backslash n, resolved by Init
      {"EN", "TID_QUOTE", "say \"hi\"", false},
      {"EN", "TID_ONLY_CHS", "TID_ONLY_CHS", false},  // no text in this language: the id, quietly
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang + " " + c.id);
    L().SetCurrentLang(c.lang);
    // Cleared after the language switch, so that the check below sees just what Translate logs.
    log_.Clear();
    EXPECT_EQ(L().Translate(c.id), c.expected);
    EXPECT_EQ(log_.Contains("tid not found " + c.expected), c.warns);
  }
  L().SetCurrentLang("EN");
  EXPECT_EQ(GameUtils::Localization("TID_HELLO"), "Hello") << "plugged into the toolbox";
}

// TID_TWO needs two arguments. Given one, formatting fails and the raw text "{0} and {1}" comes
// back instead of an exception. The single-argument and array forms behave alike except for the
// level they log at.
TEST_F(LocalizationTest, ArgumentsFillPlaceholdersAndABadFormatShowsTheTextUnformatted) {
  L().Init();
  EXPECT_EQ(L().Translate("TID_COUNT", 12), "12 coins");
  EXPECT_EQ(L().Translate("TID_COUNT", std::string("many")), "many coins");
  const FormatArg two[] = {FormatArg(1), FormatArg(2)};
  EXPECT_EQ(L().Translate("TID_TWO", two), "1 and 2");

  log_.Clear();
  EXPECT_EQ(L().Translate("TID_TWO", 1), "{0} and {1}");
  // A fatal check, because reading the last log line below would be undefined on an empty log.
  ASSERT_EQ(log_.Count("translate tid:TID_TWO ex:"), 1);
  EXPECT_TRUE(log_.Contains("text:{0} and {1}"));
  EXPECT_EQ(log_.Lines().back().level, engine::LogLevel::Warning) << "one argument: a warning";
  const FormatArg one[] = {FormatArg(1)};
  EXPECT_EQ(L().Translate("TID_TWO", one), "{0} and {1}");
  EXPECT_EQ(log_.Lines().back().level, engine::LogLevel::Error) << "the array form: an error";
}

TEST_F(LocalizationTest, AnUnsupportedCodeFallsBackToEnglishAndIsAnnouncedSo) {
  L().Init();
  // The number is the column in the string table: id is 0, the note 1, EN 2 and CHS 3. The current
  // index checked further down is this same column.
  EXPECT_TRUE(log_.Contains("EN: 2: valid"));
  EXPECT_TRUE(log_.Contains("CHS: 3: valid"));
  std::vector<std::string> heard;
  L().LanguangeChangeEvent.Subscribe([&](const std::string& lang) { heard.push_back(lang); });
  // Four calls give four announcements, even for the last one, where EN follows EN. Listeners
  // receive the language really in use: FR and KR arrive as EN.
  for (const char* code : {"FR", "CHS", "KR", "EN"}) L().SetCurrentLang(code);
  EXPECT_EQ(heard, (std::vector<std::string>{"EN", "CHS", "EN", "EN"}));
  EXPECT_EQ(L().CurrentLangIndex(), 2);
  EXPECT_EQ(L().CurrentFont(), "Fonts/NunitoSans-Bold");
  EXPECT_EQ(L().CurrentCulture().name, "en");
  EXPECT_TRUE(VLocalizationManager::IsInited());
}

class LocalizationChsOffTest : public texts_test::TextsTest {
 protected:
  // The "0" goes into the CHS cell of TID_LANGUAGE_AVAILABLE, while the CHS texts themselves stay
  // in the table.
  LocalizationChsOffTest() : TextsTest("0") {}
};

// The column is still found and logged, but as invalid, so asking for CHS ends in English just as
// an unknown code does.
TEST_F(LocalizationChsOffTest, ACellOfZeroSwitchesALanguageOff) {
  VLocalizationManager& l = *VLocalizationManager::Instance();
  l.Init();
  EXPECT_TRUE(log_.Contains("CHS: 3: invalid"));
  l.SetCurrentLang("CHS");
  EXPECT_EQ(l.CurrentLang(), "EN");
  EXPECT_EQ(l.Translate("TID_HELLO"), "Hello");
}

TEST_F(LocalizationTest, ALabelKeepsItsIdAndParameterAcrossALanguageChange) {
  L().Init();
  auto* text = engine::GameObject::Create("coins")->AddComponent<engine::Text>();
  // SetText puts the label on the text's own object and returns it. The label stores the id and
  // the argument 3 rather than the finished string, so it can build the text again in another
  // language.
  VLocalizeLabel* label = VLocalizeLabel::SetText(*text, "TID_COUNT", 3);
  EXPECT_EQ(text->GetText(), "3 coins");
  L().SetCurrentLang("CHS");
  EXPECT_EQ(text->GetText(), "3 金币");
  // The second call finds the existing label and replaces its id and arguments. A second label
  // would leave two of them writing to one text after each change.
  EXPECT_EQ(VLocalizeLabel::SetTextFormats(*text, "TID_TWO", {"a", "b"}), label) << "one label per object";
  EXPECT_EQ(text->GetText(), "a 和 b");

  auto* plain = engine::GameObject::Create("no text")->AddComponent<engine::Image>();
  VLocalizeLabel::SetText(*plain, "TID_HELLO");  // nothing to drive: nothing happens
  // A frame runs between the destruction and the language change, so the label is gone before the
  // event is raised. The label on the image object is still subscribed, which is why the count is
  // 1 and not 0.
  engine::Destroy(label->SceneObject());
  Frames(1);
  L().SetCurrentLang("EN");  // the destroyed label has unsubscribed
  EXPECT_EQ(L().LanguangeChangeEvent.Count(), 1) << "only the picture-less label remains";
}

// Children are matched by the start of their names. CH_flag is shown for both "CH" and "CHS", so a
// name need not carry the full language code.
TEST_F(LocalizationTest, AnImageRootShowsTheChildrenOfTheLanguageWhenAnyMatch) {
  L().Init();
  engine::GameObject* root = engine::GameObject::Create("flags");
  engine::GameObject* en = engine::GameObject::Create("EN_flag", root);
  engine::GameObject* ch = engine::GameObject::Create("CH_flag", root);
  auto* images = root->AddComponent<VLocalizationImageRoot>();
  Frames(1);
  EXPECT_TRUE(en->ActiveSelf());
  EXPECT_FALSE(ch->ActiveSelf());
  struct Case {
    const char* lang;
    bool en, ch;
  };
  for (const Case& c : {Case{"CH", false, true}, Case{"CHS", false, true}, Case{"EN", true, false}}) {
    // Apply is called directly with the code, so the manager's own language and its fallback to
    // English play no part here.
    images->Apply(c.lang);
    EXPECT_EQ(en->ActiveSelf(), c.en) << c.lang;
    EXPECT_EQ(ch->ActiveSelf(), c.ch) << c.lang;
  }
}

}  // namespace
