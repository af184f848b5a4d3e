// Offscreen 1080 x 1920 pictures of the dialogs around a level, for a person to check by eye: the
// pre-level dialog and its coin bubble, a big and a normal clear, the background (also mirrored) with
// the extra words over it, and the dictionary with definitions and with its error. Written to
// $QUILL_SCREENSHOT_DIR (the temporary folder without it); each must have drawn something.
#include <httplib.h>

#include <cstdlib>
#include <filesystem>

#include "engine/assets/streaming_assets.h"
#include "engine/io/settings.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/ui_frame.h"
#include "gamedata/tables/prefs_define.h"
#include "puzzle_dialogs/dictionary_dialog.h"
#include "puzzle_dialogs/dictionary_logic.h"
#include "puzzle_dialogs/extra_words_dialog.h"
#include "puzzle_dialogs/game_background_dialog.h"
#include "puzzle_dialogs/game_clear_dialog.h"
#include "puzzle_dialogs/pre_game_dialog.h"
#include "round_fixture.h"
#include "support/loopback.h"

namespace {

namespace fs = std::filesystem;

fs::path OutputDir() {
  const char* dir = std::getenv("QUILL_SCREENSHOT_DIR");
  // An unset variable falls back to a fixed folder under the system's temporary directory. A
  // relative value is taken from the working directory, since it is used as given.
  fs::path out = dir ? fs::path(dir) : fs::temp_directory_path() / "quillmere_round_dialogs";
  // Makes missing parents too and accepts a folder that already exists, so every Shoot can call
  // this again.
  fs::create_directories(out);
  return out;
}

// Adds a render target and a level's play data to the round fixture. A test calls Start first,
// because Push and Background use the manager it creates, then lets the animations run and calls
// Shoot.
class ScreenshotTest : public round_test::RoundTest {
 protected:
  void SetUp() override {
    std::string config = Shipped("game_config");
    // Stands in for the base SetUp, which would load the tables unchanged; every table but this
    // one stays as shipped.
    LoadTables({{"map_unlock", "1\t16\t\n"}});
    target_ = std::make_unique<engine::OffscreenRenderer>(1080, 1920);
    ASSERT_TRUE(target_->IsValid());
    engine::UiFrame::Get().SetTarget(target_.get());
  }
  void TearDown() override {
    // The frame holds a raw pointer, so it is cleared before target_ is destroyed with the
    // fixture.
    engine::UiFrame::Get().SetTarget(nullptr);
    RoundTest::TearDown();
  }
  // A failed ASSERT here leaves only Shoot; the test carries on to its next picture.
  void Shoot(const std::string& name) {
    Frames(1);
    const fs::path file = OutputDir() / (name + ".png");
    ASSERT_TRUE(target_->WritePng(file)) << file;
    // A blank 1080 x 1920 frame compresses to very little, so the file size tells a drawn picture
    // from an empty one without a reference image.
    EXPECT_GT(fs::file_size(file), 20000u) << name << " looks empty";
  }
  void Background(int level, bool leftHanded) {
    // Written in both cases, so the right-handed picture does not depend on a value set earlier.
    PrefsDefine::HandType.SetValue(leftHanded ? 1 : 0);
    const std::string png = testing_support::ReadBytes(fs::path(QUILL_SOURCE_DIR) / "tests/puzzle_dialogs/fixtures/game_01.png");
    // The picture is packed as the chapter's bundle in the temporary folder, which must be the
    // streaming root before the dialog looks for its background.
    testing_support::WriteBytes(folder_.Path() / "chapter_01.bundle",
                                testing_support::ZipBytes({{"Background/game_01", png}}));
    engine::StreamingAssets::Get().SetRoot(folder_.Path());
    play = std::make_unique<GamePlayData>(services);
    play->GameType = GameType::NEWEST;
    play->LevelId = level;
    play->FoundExtraWords = {"tea", "eat", "ate", "eta"};
    play->Services().tables = tables.get();
    Push<GameBackgroundDialog>(GameBackgroundDialog::AssetName)->InitGameBackground(play.get(), false);
  }
  testing_support::TempDir folder_;
  std::unique_ptr<engine::OffscreenRenderer> target_;
  PlayServices services;
  std::unique_ptr<TablePuzzleConfig> tables = std::make_unique<TablePuzzleConfig>(VTableManager::Instance());
  // Declared last and so destroyed first, while the tables it points to still exist.
  std::unique_ptr<GamePlayData> play;
};

TEST_F(ScreenshotTest, PreLevel) {
  Start(8);
  record->SetItemCount(ItemType::DECOR, 2, "test");
  auto* d = Push<MainPreGameDialog>(MainPreGameDialog::AssetName);
  d->Initialize(*journey->GetGroupInfoByLevel(8), "level_btn", nullptr);
  Seconds(1.5);
  Shoot("pre_level");
}

TEST_F(ScreenshotTest, PreLevelCoinBubble) {
  Start(26);
  record->SetItemCount(ItemType::DECOR, 4, "test");
  auto* d = Push<MainPreGameDialog>(MainPreGameDialog::AssetName);
  d->Initialize(*journey->GetGroupInfoByLevel(26), "auto", nullptr);
  Seconds(1.6);
  Shoot("pre_level_coin_bubble");
}

TEST_F(ScreenshotTest, Clears) {
  for (auto [level, name] : {std::pair{9, "clear_big"}, std::pair{10, "clear_normal"}}) {
    // The player stands one level past the one cleared: clearing 9 is shown with the record at 10.
    Start(level + 1);
    play = std::make_unique<GamePlayData>(services);
    play->LevelId = level;
    play->SectionId = 1;
    Push<VGameClearDialog>(VGameClearDialog::AssetName)->InitWithData(play.get());
    Seconds(1.5);
    Shoot(name);
    // The dialog was given a raw pointer to play, which the next round replaces, so it is closed
    // first and two frames let it go.
    manager->ClearAllDialogs();
    Frames(2);
  }
}

TEST_F(ScreenshotTest, BackgroundWithExtraWords) {
  Start(5);
  Background(5, false);
  Seconds(0.5);
  Shoot("background");
  // Pushed without clearing, so the background stays beneath; the list comes from the four extra
  // words set in Background.
  Push<ExtraWordsDialog>(ExtraWordsDialog::AssetName)->Init(play.get(), false);
  Seconds(0.5);
  Shoot("extra_words");
}

TEST_F(ScreenshotTest, BackgroundMirrored) {
  Start(5);
  Background(5, true);
  Seconds(0.5);
  Shoot("background_mirrored");
}

TEST_F(ScreenshotTest, Dictionary) {
  // Only "tea" has a route; any other word gets the server's not-found answer. The second
  // definition carries markup to show how the page treats it.
  testing_support::LoopbackHttp server([](httplib::Server& s) {
    s.Get("/v4/word.json/tea/definitions", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(
          R"([{"word":"tea","partOfSpeech":"noun","text":"An evergreen shrub of eastern Asia, whose leaves are dried and steeped.","sourceDictionary":"webster"},)"
          R"({"word":"tea","partOfSpeech":"noun","text":"A drink made by soaking the dried leaves in <i>boiling</i> water.","sourceDictionary":"webster"},)"
          R"({"word":"tea","partOfSpeech":"noun","text":"A light meal in the late afternoon.","sourceDictionary":"webster"}])",
          "application/json");
    });
  });
  // The address is set before the component exists and before any dialog asks for a word.
  Eng().GetSettings().Set(DictionaryLogic::kBaseUrlSetting, server.Url(""));
  Eng().GetSettings().Set(DictionaryLogic::kApiKeySetting, "k");
  engine::GameObject::Create("DictionaryLogic")->AddComponent<DictionaryLogic>();
  Start(5);
  auto* d = Push<DictionaryDialog>(DictionaryDialog::AssetName);
  d->Init({"tea", "eat"}, false);
  Frames(1);
  // The reply crosses a real socket, so frames are pumped until it arrives instead of stepping a
  // fixed time. Only the first page, "tea", is waited for.
  ASSERT_TRUE(testing_support::PumpUntil(Eng(), [&] { return d->Pages()[0]->IsExplained(); }));
  Seconds(0.5);
  Shoot("dictionary");
  manager->ClearAllDialogs();
  Frames(2);
  d = Push<DictionaryDialog>(DictionaryDialog::AssetName);
  // "a/b" comes first and matches no route, so the opening page has no definition. There is no
  // explained state to wait for, hence the fixed second.
  d->Init({"a/b", "tea", "ate"}, true);
  Seconds(1);
  Shoot("dictionary_error");
}

}  // namespace
