// The level background from a small fixture chapter bundle (shipped, or cached on demand): the level
// whose section is shown, the picture's name, the fallbacks and failures, the sprite behind the fish;
// and the extra-words dialog: its list, reward lines and the dictionary it opens.
#include <filesystem>

#include "engine/assets/streaming_assets.h"
#include "engine/core/component_registry.h"
#include "gamedata/assets/asset_loader.h"
#include "gamedata/tables/prefs_define.h"
#include "puzzle_dialogs/extra_words_dialog.h"
#include "puzzle_dialogs/game_background_dialog.h"
#include "round_fixture.h"
#include "support/loopback.h"

namespace {

// Builds the path from the source folder, so the result doesn't hang on the working directory of
// the test run.
std::string Fixture(const std::string& name) {
  return testing_support::ReadBytes(std::filesystem::path(QUILL_SOURCE_DIR) / "tests/puzzle_dialogs/fixtures" / name);
}

// Bundles of the fixture folder; the "cache" answers a frame later from the same folder.
class FixtureBundles : public IChapterBundles {
 public:
  // The set decides this answer alone; a load from the cache doesn't consult it.
  bool IsBundleDownloaded(const std::string& name) override { return cached.contains(name); }
  void LoadFromCache(const std::string& fileName, const std::string& name, Loaded onLoaded) override {
    loads.push_back("cache " + fileName);
    // Names and callback are captured by value because the function runs after this call has
    // returned. There is one slot, so a second request before delivery replaces the first. A
    // working delivery goes through LoadStreamingAssets below and adds a "shipped" entry after the
    // "cache" one, which is why the tests compare the loads before they deliver.
    pending = [this, fileName, name, onLoaded] {
      KivSDK::Asset* a = broken.contains(name) ? KivSDK::Asset::Empty() : LoadStreamingAssets(fileName);
      onLoaded(a->bundle != nullptr, a);
    };
  }
  KivSDK::Asset* LoadStreamingAssets(const std::string& fileName) override {
    loads.push_back("shipped " + fileName);
    return KivSDK::Asset::Loader::Instance()->LoadStreamingAssets(fileName);
  }
  void Unload(KivSDK::Asset* bundle) override { KivSDK::Asset::Loader::Instance()->Unload(bundle, false); }
  void Deliver() {
    // The function is moved out before it runs, so a callback that starts another cache load can
    // store it without replacing the function being executed. With nothing pending the call does
    // nothing.
    if (auto p = std::move(pending)) p();
  }
  std::set<std::string> cached, broken;
  std::vector<std::string> loads;
  std::function<void()> pending;
};

class BackgroundTest : public round_test::RoundTest {
 protected:
  void SetUp() override {
    // Chapter 2 is downloaded on demand.
    std::string chapters = Shipped("chapter");
    // WithCell changes the first row of the text it gets, so the text is cut after chapter 1 and
    // joined again once chapter 2 has its cell.
    const size_t second = chapters.find('\n') + 1;
    chapters = chapters.substr(0, second) + round_test::WithCell(chapters.substr(second), 8, "1");
    LoadTables({{"chapter", chapters}});
    const std::string png = Fixture("game_01.png"), daily = Fixture("daily_01.png");
    // The three bundles hold the same pictures under the same names. A picture's name therefore
    // can't tell which chapter it came from; the recorded loads do that.
    for (const char* bundle : {"chapter_01.bundle", "chapter_02.bundle", "chapter_03.bundle"})
      testing_support::WriteBytes(folder_.Path() / bundle,
                                  testing_support::ZipBytes({{"Background/game_01", png},
                                                             {"Background/daily_01", daily},
                                                             {"Background/game_02", png},
                                                             {"Background/daily_02", daily}}));
    // Has to be set before a dialog is shown, because shipped bundles are looked up under this
    // root.
    engine::StreamingAssets::Get().SetRoot(folder_.Path());
    // The context gets a bare pointer to a member of this fixture, valid no longer than the test
    // itself.
    RoundDialogsContext::Instance()->bundles = &bundles;
  }
  GameBackgroundDialog* Show(GameType type, int level, bool fadeIn = false) {
    // Replacing the play frees the old one, whose pointer the previous dialog was given. Tests
    // that call this twice clear the dialogs and run some frames first.
    play = std::make_unique<GamePlayData>(services);
    play->GameType = type;
    play->LevelId = level;
    auto* d = Push<GameBackgroundDialog>(GameBackgroundDialog::AssetName);
    d->InitGameBackground(play.get(), fadeIn);
    return d;
  }
  std::string Picture(GameBackgroundDialog* d) {
    // The image keeps its sprite even when its object is inactive, so this also works while the
    // picture is drawn by the sprite renderer. Without a sprite the name is empty.
    engine::Image* image = d->View()->imgBackground.Get();
    return image->GetSprite() ? image->GetSprite()->name : "";
  }

  testing_support::TempDir folder_;
  FixtureBundles bundles;
  PlayServices services;
  std::unique_ptr<GamePlayData> play;
};

TEST_F(BackgroundTest, DailyAndMasterShowThePlayersClampedLevelOthersTheirOwn) {
  Start(9999);  // beyond the map: clamped to its last level
  struct Case {
    GameType type;
    int level;
    int shownLevel;
  };
  const int last = VTableUtil::MaxLevelID();
  // Level 5 is ignored for the daily and master types, which use the player's 9999 cut down to the
  // last level. The others use their own number, brought into the range from 1 to the last level.
  const Case cases[] = {{GameType::DAILY, 5, last}, {GameType::MASTER, 5, last}, {GameType::NEWEST, 30, 30},
                        {GameType::REPLAY, -4, 1}, {GameType::REPLAY, 99999, last}};
  for (const Case& c : cases) {
    PlayServices none;
    GamePlayData data(none);
    data.GameType = c.type;
    data.LevelId = c.level;
    EXPECT_EQ(GameBackgroundDialog::GetInvaildLevelByGameType(data), c.shownLevel);
  }
}

TEST_F(BackgroundTest, TheSectionsPictureComesFromTheShippedBundleBehindTheFish) {
  Start(20);
  FakeAquarium* aquarium = Plugged<FakeAquarium>();
  GameBackgroundDialog* d = Show(GameType::NEWEST, 5, true);
  EXPECT_EQ(bundles.loads, (std::vector<std::string>{"shipped chapter_01.bundle"}));
  EXPECT_EQ(Picture(d), "Background/game_01");
  engine::SpriteRenderer* renderer = d->BackgroundRenderer();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->gameObject().Name(), "background_SpriteRenderer");
  EXPECT_EQ(renderer->SortingLayerName(), "Background");
  EXPECT_EQ(renderer->SortingOrder(), 100);
  EXPECT_EQ(renderer->transform().Position().z, 40);
  EXPECT_EQ(renderer->GetSprite()->name, "Background/game_01");
  EXPECT_FALSE(d->View()->imgBackground->gameObject().ActiveSelf()) << "sprite mode draws no UI image";
  EXPECT_EQ(d->BlackMaskOpacity(), 0);
  ASSERT_EQ(aquarium->shown.size(), 1u);
  EXPECT_EQ(aquarium->shown[0].level, 5);
  EXPECT_EQ(aquarium->shown[0].chapterId, 1);
  EXPECT_GT(aquarium->shown[0].bigMaxX, aquarium->shown[0].bigMinX);
  // No frame has run since the dialog was set up, so the fade is still at its start. The 1.1
  // seconds that follow are enough for it to finish.
  EXPECT_EQ(renderer->GetColor().a, 0) << "fading in";
  Seconds(1.1);
  EXPECT_EQ(renderer->GetColor().a, 1);

  // The flow's second call, without fade, reuses the renderer; a daily level takes the daily picture.
  play->GameType = GameType::DAILY;
  d->InitGameBackground(play.get(), false);
  EXPECT_EQ(d->BackgroundRenderer(), renderer);
  EXPECT_EQ(renderer->GetSprite()->name, "Background/daily_01");
  d->OnBackKey();
  Seconds(1);
  EXPECT_EQ(manager->DialogCount(), 1) << "the back key never closes the background";
  d->FadeOut();
  Seconds(1.1);
  EXPECT_EQ(renderer->GetColor().a, 0);
  // The reference turns false once its object is destroyed, while the plain pointer would dangle.
  // It has to be taken while the renderer still exists.
  engine::Ref<engine::SpriteRenderer> gone(renderer);
  manager->ClearAllDialogs();
  Frames(2);
  EXPECT_FALSE(gone) << "the renderer goes with the dialog";
}

TEST_F(BackgroundTest, LeftHandedPlayMirrorsTheSprite) {
  Start(20);
  PrefsDefine::HandType.SetValue(1);
  GameBackgroundDialog* d = Show(GameType::NEWEST, 5);
  // A half turn about the vertical axis swaps left and right. The hand setting is written before
  // the dialog is shown, so the first setup already finds it.
  EXPECT_EQ(d->BackgroundRenderer()->transform().LocalEulerAngles().y, 180);
}

TEST_F(BackgroundTest, ChaptersOnDemandComeFromTheCacheOrFallBackToLevelOne) {
  Start(40);
  const int chapterTwo = 30;  // sections 3 and 4 hold levels 25-48
  GameBackgroundDialog* d = Show(GameType::NEWEST, chapterTwo);
  // The cached set is still empty, so the cache isn't even asked.
  EXPECT_EQ(bundles.loads, (std::vector<std::string>{"shipped chapter_01.bundle"})) << "not cached: level 1's chapter";
  EXPECT_EQ(Picture(d), "Background/game_01");
  manager->ClearAllDialogs();
  Frames(2);

  bundles.loads.clear();
  bundles.cached = {"chapter_02"};
  d = Show(GameType::NEWEST, chapterTwo);
  EXPECT_EQ(bundles.loads, (std::vector<std::string>{"cache chapter_02.bundle"}));
  // Until this call the request is merely recorded; the picture arrives with the callback.
  bundles.Deliver();
  EXPECT_EQ(Picture(d), "Background/game_02");
  manager->ClearAllDialogs();
  Frames(2);

  // Chapter 2 is still in the cached set, so the cache is asked and the load itself fails. Unlike
  // a chapter that isn't cached, this doesn't fall back to level 1: the image and the renderer
  // both end up transparent.
  bundles.broken = {"chapter_02"};
  d = Show(GameType::NEWEST, chapterTwo);
  bundles.Deliver();
  EXPECT_TRUE(log_.Contains("can not load bundle:chapter_02"));
  EXPECT_EQ(d->View()->imgBackground->GetColor().a, 0);
  EXPECT_EQ(d->BackgroundRenderer()->GetColor().a, 0);
}

TEST_F(BackgroundTest, AMissingPictureIsLoggedAndThePreviousOneStays) {
  std::string sections = Shipped("section");
  // The first row is section 1, so its picture name is the one replaced; section 2 keeps a name
  // the bundles contain.
  LoadTables({{"section", round_test::WithCell(sections, 9, "Background/none")}});
  Start(20);
  GameBackgroundDialog* d = Show(GameType::NEWEST, 13);  // section 2: a picture the bundle has
  // A good picture has to be up first, or there would be nothing for the failed load to leave in
  // place.
  EXPECT_EQ(Picture(d), "Background/game_01");
  play->LevelId = 3;  // section 1 names a picture the bundle lacks
  d->InitGameBackground(play.get(), false);
  EXPECT_TRUE(log_.Contains("can not load bg:Background/none from ab:chapter_01.bundle, levelid:3 sectionid:1"));
  EXPECT_EQ(Picture(d), "Background/game_01");
}

// --- extra words -----------------------------------------------------------------------------

class ExtraWordsTest : public round_test::RoundTest {
 protected:
  ExtraWordsDialog* Open(GameType type, std::set<std::string> words) {
    play = std::make_unique<GamePlayData>(services);
    play->GameType = type;
    play->LevelId = 4;
    play->FoundExtraWords = std::move(words);
    // Set before the dialog is pushed and initialised, so the tables are in place when it reads
    // the play.
    play->Services().tables = tables.get();
    auto* d = Push<ExtraWordsDialog>(ExtraWordsDialog::AssetName);
    d->Init(play.get(), false);
    return d;
  }
  std::vector<std::string> Rows(ExtraWordsDialog* d) {
    // Rows that are switched off may still be in the dialog's list, so the active ones alone count
    // as shown.
    std::vector<std::string> shown;
    for (engine::Button* row : d->Rows())
      if (row->gameObject().ActiveSelf()) shown.push_back(row->gameObject().GetComponentInChildren<engine::Text>()->GetText());
    return shown;
  }
  // The play is built on the services and is given a pointer to the tables. Members are destroyed
  // in reverse order, so declaring it last makes it go first.
  PlayServices services;
  std::unique_ptr<TablePuzzleConfig> tables = std::make_unique<TablePuzzleConfig>(VTableManager::Instance());
  std::unique_ptr<GamePlayData> play;
};

TEST_F(ExtraWordsTest, NoExtraWordsShowTheEmptyStateAndNoReward) {
  Start(5);
  ExtraWordsDialog* d = Open(GameType::NEWEST, {});
  EXPECT_TRUE(Rows(d).empty());
  EXPECT_TRUE(d->View()->emptyBackground->ActiveSelf());
  // Both information lines stay hidden without words, even for the newest level, which shows the
  // reward line as soon as there is one.
  EXPECT_FALSE(d->View()->rewardInfo->ActiveSelf());
  EXPECT_FALSE(d->View()->nonRewardInfo->ActiveSelf());
  EXPECT_EQ(d->View()->reward->GetText(), "0");
  EXPECT_EQ(d->View()->title->GetText(), "Extra Words");
  EXPECT_FALSE(d->View()->content->gameObject().ActiveSelf());
}

TEST_F(ExtraWordsTest, AReplayListsItsWordsButPaysNothingAndATapOpensTheDictionary) {
  Start(5);
  ExtraWordsDialog* d = Open(GameType::REPLAY, {"tea", "ate", "eta"});
  EXPECT_EQ(Rows(d).size(), 3u);
  // Rows show capitals, while the play holds the words in small letters. The order isn't checked
  // here.
  for (const std::string& row : Rows(d)) EXPECT_TRUE(row == "TEA" || row == "ATE" || row == "ETA") << row;
  EXPECT_TRUE(d->View()->nonRewardInfo->ActiveSelf());
  EXPECT_FALSE(d->View()->rewardInfo->ActiveSelf());
  EXPECT_FALSE(d->View()->emptyBackground->ActiveSelf());
  // The amount is filled in for a replay too, as three words times the prize for one, although the
  // reward line around it is hidden.
  EXPECT_EQ(d->View()->reward->GetText(), std::to_string(3 * VTableUtil::GameConfig()->PrizeWordCoin));
  d->Rows()[0]->Click();
  // The first row stands for the first word of the sorted set, "ate", and the dictionary is asked
  // for that form rather than the "ATE" on the button.
  EXPECT_EQ(requests.back(), "dict btn " + *play->FoundExtraWords.begin()) << "the word as the play holds it";
  EXPECT_TRUE(d->CloseByMask());
}

TEST_F(ExtraWordsTest, ANewLevelWithWordsShowsTheReward) {
  Start(5);
  // One word is enough; compared with the replay above, the two information lines change places.
  ExtraWordsDialog* d = Open(GameType::NEWEST, {"tea"});
  EXPECT_TRUE(d->View()->rewardInfo->ActiveSelf());
  EXPECT_FALSE(d->View()->nonRewardInfo->ActiveSelf());
}

}  // namespace
