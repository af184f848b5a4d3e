// The game's look: every shared sprite loads and keeps to the palette, the fonts map to the installed
// packages, and an art sheet of everything is drawn with the offscreen renderer for a person to look
// at (written to the system's temporary folder as quillmere_art_sheet.png).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "engine/assets/font.h"
#include "engine/assets/sprite.h"
#include "engine/core/game_object.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_painter.h"
#include "engine/video/video_clip.h"
#include "engine/assets/texture.h"
#include "support/engine_fixture.h"
#include "ui/look/palette.h"

namespace {

using engine::Image;
using engine::RectTransform;
using engine::Vector2;

// A folder on disk for scanning the SVG files, unlike the names in kSprites, which are resource
// paths without an extension.
const std::filesystem::path kCommon = std::filesystem::path(QUILL_RESOURCE_DIR) / "Sprites" / "Common";

// Resource paths: the shared set, the icons that screens name by their own paths, and the reward
// dialog's art with the boosters' reward pictures.
const char* const kSprites[] = {
    "Sprites/Common/panel",      "Sprites/Common/ribbon",     "Sprites/Common/btn_orange",
    "Sprites/Common/btn_green",  "Sprites/Common/btn_blue",   "Sprites/Common/btn_grey",
    "Sprites/Common/close",      "Sprites/Common/switch_on",  "Sprites/Common/switch_off",
    "Icon/coin_icon",            "Sprites/Common/icon_music", "Sprites/Common/icon_sound",
    "Sprites/Common/icon_bell",  "Sprites/Common/icon_hand",  "Sprites/Common/icon_mail",
    "Sprites/Common/icon_shield", "Sprites/Common/icon_help", "Textures/CommonMsg/quit_icon",
    "Sprites/Common/bar_bg",     "Sprites/Common/bar_fill",   "Sprites/Common/spinner",
    "Sprites/Common/toast",      "Sprites/Common/logo",       "Sprites/Common/sky",
    "Sprites/Common/hole_cover", "Sprites/Reward/title_level", "Sprites/Reward/title_pro",
    "Sprites/Reward/title_daily", "Sprites/Reward/shine", "Sprites/Reward/icon_video", "Sprites/Reward/plate",
    "Icon/booster_random_hint_big", "Icon/booster_designated_hint_big", "Icon/booster_multi_hint_big",
    "Icon/booster_pre_bonus_words_big", "Icon/booster_shuffle_big", "Icon/booster_blasting_big"};

// Fixture with a bare scene: a root canvas, a camera and a portrait screen of 1080 x 1920. Sprite
// and Label fill it for the art sheet, placing things by their centre, measured from the middle of
// the canvas with y upwards. The other tests use the resource files, the loaders and the captured
// log, and leave the scene empty.
class LookTest : public testing_support::EngineTest {
 protected:
  // The screen has the same size as the art sheet's render target, so a canvas position can be
  // turned straight into a pixel there.
  LookTest() {
    engine::Screen::Get().SetSize(1080, 1920);
    root_ = &RectTransform::CreateObject("Canvas");
    root_->gameObject().AddComponent<engine::Canvas>();
    engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  }
  // A name without a slash is taken from the shared folder, so "panel" becomes
  // "Sprites/Common/panel"; one with a slash, such as "Icon/coin_icon", is used as it stands.
  // Without a parent the image goes under the root canvas.
  Image& Sprite(const std::string& name, Vector2 at, Vector2 size, RectTransform* parent = nullptr) {
    RectTransform& r = RectTransform::CreateObject(name, &(parent ? parent : root_)->gameObject());
    r.SetAnchoredPosition(at);
    r.SetSizeDelta(size);
    Image* image = r.gameObject().AddComponent<Image>();
    image->SetSprite(name.find('/') == std::string::npos ? "Sprites/Common/" + name : name);
    // Sliced drawing needs a border to keep the corners unstretched, as when one panel sprite
    // fills both 480 x 330 and 1000 x 560. The null check lets a missing sprite through, so the
    // test's own load check can name it.
    if (image->GetSprite() && image->GetSprite()->HasBorder()) image->SetType(Image::Type::Sliced);
    return *image;
  }
  // The colour is a palette name, not a hex value. Text is centred in its box, so a label given
  // its button's position sits in the middle of it.
  engine::Text& Label(const std::string& text, Vector2 at, Vector2 size, int fontSize, const char* color,
                      const char* font = UiPalette::kBodyFont) {
    RectTransform& r = RectTransform::CreateObject("Label", &root_->gameObject());
    r.SetAnchoredPosition(at);
    r.SetSizeDelta(size);
    auto* t = r.gameObject().AddComponent<engine::Text>();
    t->SetFont(font);
    t->SetFontSize(fontSize);
    t->SetText(text);
    t->SetAlignment(engine::TextAnchor::MiddleCenter);
    t->SetColor(UiPalette::Get().Color(color));
    return *t;
  }

  RectTransform* root_;
};

// Compares each six-digit colour written in the SVG files with the palette file, and the number of
// shared sprites on disk with the list above.
TEST_F(LookTest, SpritesUseOnlyPaletteColours) {
  // The word boundary keeps a longer value from being taken for its first six digits: #ff8000
  // matches, #ff800080 does not.
  std::regex hex("#[0-9a-fA-F]{6}\\b");
  std::set<std::string> palette;
  // The set serves as a check that the palette really loaded; the colours themselves are looked up
  // in the file's text below.
  for (const auto& [name, color] : UiPalette::Get().All()) {
    (void)color;
    palette.insert(name);
  }
  ASSERT_GT(palette.size(), 20u);
  std::ifstream file(std::filesystem::path(QUILL_RESOURCE_DIR) / "UI" / "palette.json");
  // Searched as plain text with the quotes included, so an SVG must write a colour in the same
  // letter case as the palette does. If the file could not be read the text would be empty, and
  // every colour found would be reported.
  std::string paletteText{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  int files = 0;
  std::vector<std::filesystem::path> svgs;
  const std::filesystem::path res(QUILL_RESOURCE_DIR);
  // The iterator does not enter subfolders, and it throws when a folder is missing, so a moved
  // folder cannot pass unnoticed.
  for (const auto& folder : {kCommon, res / "Videos" / "video", res / "Icon", res / "Textures" / "CommonMsg",
                             res / "Sprites" / "Round", res / "Sprites" / "Reward", res / "MapBook"})
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path().extension() == ".svg") svgs.push_back(entry.path());
  for (const std::filesystem::path& path : svgs) {
    // Counted: the shared set. Checked for colours only: the video frames, the art of the dialogs around
    // a level, the map book, the decoration hint and reward icons that the tables name per chapter and the
    // small booster icons of the level screens.
    const std::string folder = path.parent_path().filename().string();
    const std::string stem = path.stem().string();
    // Of the booster icons only the big reward pictures count: booster_shuffle_big does, a plain
    // booster_shuffle would not, and a booster_decor_ name is left out whatever its ending.
    const bool boosterIcon = stem.starts_with("booster_decor_") || (stem.starts_with("booster_") && !stem.ends_with("_big"));
    // Adds 1 or 0, since the whole condition is a bool.
    files += folder != "video" && folder != "Round" && folder != "MapBook" && !boosterIcon &&
             !stem.starts_with("decor_reward_");
    std::ifstream in(path);
    std::string svg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (std::sregex_iterator it(svg.begin(), svg.end(), hex), end; it != end; ++it)
      EXPECT_NE(paletteText.find("\"" + it->str() + "\""), std::string::npos)
          << path.filename() << " uses " << it->str() << ", which is not in the palette";
  }
  // Adding or removing a shared SVG means changing kSprites too. Just the number is compared here;
  // the art sheet test loads each listed name, which finds a misspelt one.
  EXPECT_EQ(files, static_cast<int>(std::size(kSprites)));
}

TEST_F(LookTest, PaletteParsesHexAndFlagsUnknownNames) {
  // Six digits give an opaque colour, and a further pair is the alpha: 80 in hex is 128.
  EXPECT_EQ(UiPalette::ParseHex("#ff8000"), engine::Color::FromRgba8(255, 128, 0));
  EXPECT_EQ(UiPalette::ParseHex("#ff800080"), engine::Color::FromRgba8(255, 128, 0, 128));
  // In turn: empty, no hash sign, too few digits, letters that are not hex, too many digits. Each
  // gives an empty optional, not a default colour.
  for (const char* bad : {"", "ff8000", "#ff80", "#gg8000", "#ff8000ff00"}) EXPECT_FALSE(UiPalette::ParseHex(bad)) << bad;
  EXPECT_EQ(UiPalette::Get().Color("navy"), *UiPalette::ParseHex("#22315a"));
  // Asked twice on purpose. An unknown name is logged on its first use only, so a screen that asks
  // each frame would not flood the log.
  UiPalette::Get().Color("no_such");
  UiPalette::Get().Color("no_such");
  EXPECT_EQ(log_.Count("[UiPalette] no colour named no_such"), 1);
}

// The opening video: long enough for its skip button (after about 5.6 s), pictures at the film's size.
TEST_F(LookTest, OpeningVideoIsALandscapeFilmOfTwelveSeconds) {
  auto clip = engine::VideoClip::Load("Videos/video");
  ASSERT_NE(clip, nullptr);
  // A lower limit, so a longer film passes as well.
  EXPECT_GE(clip->length, 10.f);
  // Must hold before the loop, which would check nothing for a clip without pictures.
  ASSERT_GE(clip->pictureFiles.size(), 24u);
  for (size_t i = 0; i < clip->pictureFiles.size(); ++i) {
    auto picture = clip->LoadPicture(i);
    ASSERT_NE(picture, nullptr);
    // The loading dialog's video scale is worked out from 1386 x 640, so pictures of another size
    // would no longer fit the screen as its test expects.
    EXPECT_EQ(picture->Width(), 1386);
    EXPECT_EQ(picture->Height(), 640);
  }
}

TEST_F(LookTest, FontsComeFromTheInstalledPackages) {
  for (const char* name : {UiPalette::kBodyFont, UiPalette::kTitleFont}) {
    auto font = engine::Fonts::Get().Load(name);
    ASSERT_NE(font, nullptr);
    // A font that is merely not null is not enough: it has to carry the requested name, and the
    // log must be free of both complaints.
    EXPECT_EQ(font->Name(), name);
  }
  EXPECT_FALSE(log_.Contains("is not installed"));
  EXPECT_FALSE(log_.Contains("unknown font"));
}

TEST_F(LookTest, ArtSheet) {
  // Comes first because later siblings are drawn over earlier ones, and the sky covers the whole
  // sheet.
  Sprite("sky", {0, 0}, {1080, 1920});
  Sprite("logo", {0, 740}, {900, 280});
  Label("Quillmere", {0, 585}, {900, 120}, 96, "cream", UiPalette::kTitleFont);

  Sprite("panel", {-265, 300}, {480, 330});
  Sprite("ribbon", {-265, 450}, {440, 120});
  Label("Settings", {-265, 462}, {380, 80}, 48, "white", UiPalette::kTitleFont);
  Label("Cream panels, navy text.\nLato Bold for every body line.", {-265, 280}, {420, 160}, 32, "navy");

  Sprite("toast", {265, 400}, {480, 110});
  Label("You found a bonus word!", {265, 400}, {440, 90}, 32, "cream");
  Sprite("bar_bg", {265, 250}, {480, 48});
  // The bar's left edge is 265 - 240 = 25. A 4 px inset puts the fill's left edge at 29, and half
  // its width of 330 puts its centre at 194. Of the 472 px inside both insets, 330 is about 70%,
  // as the label says.
  Image& fill = Sprite("bar_fill", {265 - 240 + 4 + 165, 250}, {330, 34});
  (void)fill;
  Label("Loading 70%", {265, 185}, {480, 60}, 30, "cream");

  const char* buttons[][2] = {{"btn_orange", "Play"}, {"btn_green", "Yes"}, {"btn_blue", "Later"}, {"btn_grey", "No"}};
  // Buttons 240 wide every 260 px leave gaps of 20, with centres at -390, -130, 130 and 390. Each
  // label sits 8 px above its button's centre.
  for (int i = 0; i < 4; ++i) {
    Sprite(buttons[i][0], {-390.f + 260 * i, 40}, {240, 120});
    Label(buttons[i][1], {-390.f + 260 * i, 48}, {220, 90}, 44, "white", UiPalette::kTitleFont);
  }

  Sprite("close", {-390, -140}, {112, 112});
  Sprite("switch_on", {-150, -140}, {164, 92});
  Sprite("switch_off", {90, -140}, {164, 92});
  Sprite("spinner", {360, -140}, {128, 128});

  Sprite("panel", {0, -560}, {1000, 560});
  const char* icons[] = {"Icon/coin_icon", "icon_music", "icon_sound", "icon_bell", "icon_hand",
                         "icon_mail", "icon_shield", "icon_help", "Textures/CommonMsg/quit_icon"};
  for (int i = 0; i < 9; ++i) {
    // The first five icons stand at -360 to 360 in steps of 180. The other four start again from
    // the left, shifted by half a step to -270, -90, 90 and 270, which centres the shorter row.
    const float x = -360.f + 180 * (i % 5) + (i >= 5 ? 90 : 0);
    const float y = i < 5 ? -420.f : -640.f;
    Sprite(icons[i], {x, y}, {110, 110});
    const std::string name = icons[i];
    // Shows the name after the last slash: "Icon/coin_icon" becomes "coin_icon". For a name
    // without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    Label(name.substr(name.rfind('/') + 1), {x, y - 85}, {180, 40}, 24, "navy_soft");
  }

  Eng().StepFrames(1);
  // Goes through the full list, including sprites the sheet does not draw, so the log check after
  // it covers these loads too.
  for (const char* name : kSprites) EXPECT_NE(engine::Sprites::Get().Load(name), nullptr) << name;
  EXPECT_FALSE(log_.Contains("cannot load"));
  engine::OffscreenRenderer target(1080, 1920);
  ASSERT_TRUE(target.IsValid());
  engine::UiPainter::PaintFrame(Eng().GetScene(), target);
  const std::filesystem::path png = std::filesystem::temp_directory_path() / "quillmere_art_sheet.png";
  EXPECT_TRUE(target.WritePng(png));
  // The sky's top is its darkest navy; the panel's centre is cream.
  EXPECT_EQ(target.PixelAt(540, 2) & 0xffffff, 0x36160cu);
  // Pixel rows count down from the top, so the panel's centre at y = -560 is row 960 + 560 = 1520,
  // in the free strip between the labels of the upper icons and the lower icons. The mask drops
  // the top byte, and red is in the lowest one, so the value reads as #fff6e4.
  EXPECT_EQ(target.PixelAt(540, 960 + 560) & 0xffffff, 0xe4f6ffu);
}

}  // namespace
