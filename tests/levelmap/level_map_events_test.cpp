/*
 * Runs the journey's logic without a real map view: events sent on the bus and direct calls go in,
 * and the outcome is read from the fixture's scene, the log, a listener or a fake asset registry.
 * Start(level) builds the logic under test, so whatever it should find, such as custom tables or a
 * registry, is put in place before it. Two tests go further out, one to the real dialog stack and
 * one to the shipped tables.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "foundation/core/event_manager.h"
#include "journey_fixture.h"
#include "gamedata/service_events.h"
#include "online/social_props.h"
#include "puzzle/model/game_events.h"
#include "puzzle/model/game_play_data.h"
#include "puzzle/model/play_services.h"
#include "ui/common/loading_dialog.h"
#include "ui/dialogs/declared_dialogs.h"
#include "ui/dialogs/ui_components.h"
#include "ui/stack/ui_manager.h"

namespace {

using journey_test::Chapter;
using journey_test::FixtureTexts;
using journey_test::JourneyTest;

TEST_F(JourneyTest, LoggedOutPropertyRefreshesTheMapOnSubscription) {
  engine::GameObject::Create("social")->AddComponent<VSocialLoggedOutProperty>();
  Start(1);
  EXPECT_EQ(scene.lastRefresh, 0);
  VEventManager::Instance()->Send(LevelMapEvents::RefreshLevel::Create(100009));
  EXPECT_EQ(scene.lastRefresh, 100009);
}

TEST_F(JourneyTest, ClearNearAChapterEndUnlocksTheNextChapter) {
  Start(14);
  std::vector<int> unlocked;
  // The listener is declared after the vector its lambda writes to, so it is destroyed first.
  auto listener = VEventManager::Instance()->Listen<LevelMapEvents::OnChapterUnlock>(
      [&](LevelMapEvents::OnChapterUnlock& e) { unlocked.push_back(e.chapterId); });
  PlayServices services;
  GamePlayData play(services);
  // Level 13 comes too early and the daily clear of 14 does not count, so only the second and
  // third pairs announce chapter 2. The replay of 15 announces it again, which is why 2 is
  // expected twice.
  for (auto [type, level] : {std::pair{GameType::NEWEST, 13}, {GameType::NEWEST, 14}, {GameType::REPLAY, 15},
                             {GameType::DAILY, 14}, {GameType::NEWEST, 21}}) {
    play.GameType = type;
    play.LevelId = level;
    VEventManager::Instance()->Send(GameEvents::OnLevelClear::Create(&play));
  }
  // 14 and 15 reach chapter 1's end; the last chapter's end is a chest id, so 21 never does.
  EXPECT_EQ(unlocked, (std::vector<int>{2, 2}));
}

// Gives the same state for any bundle and keeps the requests in order, so a test can change the
// state between two calls and see whether another request follows.
class FakeAssets : public IRemoteAssets {
 public:
  RemoteAssetState GetRemoteAssetStatus(const std::string&) override { return state; }
  void RequestForDownload(const std::string& bundle) override { requested.push_back(bundle); }
  RemoteAssetState state = RemoteAssetState::NeedToDownload;
  std::vector<std::string> requested;
};

TEST_F(JourneyTest, NextChapterBundleIsRequestedOnlyWhenNeeded) {
  auto texts = FixtureTexts();
  // With only two rows, chapter 2 is the last one, which the "no more next chapter" check below
  // relies on.
  texts["chapter"] = Chapter(1, 1, 2, "decor_01") + Chapter(2, 3, 3, "decor_02", "1", "chapter_02", 1);
  ASSERT_TRUE(journey_test::LoadTexts(texts));
  FakeAssets assets;
  LevelMapContext::Instance()->remoteAssets = &assets;
  Start(5);
  // OnLoadChapter takes a level, CheckOTARes a chapter id. Level 5 lies in chapter 1, so the
  // bundle looked up is chapter 2's.
  logic->OnLoadChapter(5);
  EXPECT_EQ(assets.requested, (std::vector<std::string>{"chapter_02"}));
  EXPECT_TRUE(log_.Contains("[LevelMapLogic] chapter2's asset state is NeedToDownload"));
  // A bundle already on its way must not be asked for twice, so the list stays at one entry.
  assets.state = RemoteAssetState::Downloading;
  logic->CheckOTARes(1);
  EXPECT_EQ(assets.requested.size(), 1u);
  logic->CheckOTARes(2);
  EXPECT_TRUE(log_.Contains("[LevelMapLogic]no more next chapter"));
  logic->OnLoadChapter(-1);
  EXPECT_TRUE(log_.Contains("[LevelMapLogic]SwitchToLevelMap-1"));
}

TEST_F(JourneyTest, ResyncAfterRemoteDataAndFullScreenVisibility) {
  Start(5);
  // Changes the record directly, so the logic keeps its old level 5 until an event makes it read
  // the record again.
  record->Members().level = 10;
  VEventManager* bus = VEventManager::Instance();
  bus->Send(GameEvents::LoginFinished::Create(true, KivSDK::CredentialType::DEVICE));
  EXPECT_EQ(logic->LastLevel(), 5);
  bus->Send(GameEvents::LoginFinished::Create(false, KivSDK::CredentialType::FACEBOOK));
  EXPECT_EQ(logic->LastLevel(), 9);  // held back at the untaken chest
  record->SetSectionRewardTaken(100009);
  bus->Send(GameEvents::OnApplyOtherUserData::Create());
  EXPECT_EQ(logic->LastLevel(), 10);
  bus->Send(GameEvents::SwitchToLevelMap::Create(10, false, "Game_Dialog"));
  EXPECT_TRUE(log_.Contains("[LevelMapLogic]SwitchToLevelMap10"));
  logic->OnDialogStackChanged(true);
  EXPECT_FALSE(scene.visible);
  logic->OnDialogStackChanged(false);
  EXPECT_TRUE(scene.visible);
}

// The dialog stack drives the map's visibility: hidden under a full-screen dialog (here the loading
// screen), shown again when it goes; a plain dialog leaves the map shown.
TEST_F(JourneyTest, TheMapHidesUnderAFullScreenDialogOfTheStack) {
  ui::InitUiFramework();
  VUIManager* manager = VUIManager::LoadRoot();
  ASSERT_NE(manager, nullptr);
  Start(5);
  struct Step {
    const char* what;
    std::function<void()> act;
    bool visible;
  };
  VGameDialogBase* loading = nullptr;
  VGameDialogBase* plain = nullptr;
  // The steps run in order and share the two dialog pointers: a pop uses what an earlier push
  // stored. The third step proves that removing a dialog from beneath the loading screen does not
  // bring the map back.
  const Step steps[] = {
      {"plain dialog", [&] { plain = manager->PushDialog<MainFeedDescDialog>(); }, true},
      {"loading screen", [&] { loading = manager->PushDialog<VMainLoadingDialog>("Main_Loading_Dialog"); }, false},
      {"plain popped under it", [&] { manager->PopDialog(plain); }, false},
      {"loading popped", [&] { manager->PopDialog(loading); }, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    Eng().StepSeconds(2);
    EXPECT_EQ(scene.visible, step.visible);
  }
}

// Without a registry of its own, the journey asks the bundle manager: with no content server the next
// chapter's bundle is not cached, so it reads NeedToDownload and is requested.
TEST_F(JourneyTest, NextChapterBundleStateComesFromTheBundleManager) {
  auto texts = FixtureTexts();
  texts["chapter"] = Chapter(1, 1, 2, "decor_01") + Chapter(2, 3, 3, "decor_02", "1", "chapter_02", 1);
  ASSERT_TRUE(journey_test::LoadTexts(texts));
  Start(5);
  logic->OnLoadChapter(5);
  EXPECT_TRUE(log_.Contains("[LevelMapLogic] chapter2's asset state is NeedToDownload"));
  EXPECT_TRUE(log_.Contains("[LevelMapLogic] request for download:chapter_02"));
}

TEST_F(JourneyTest, DumpListsTheNodesOfLevel81sChapter) {
  // Swaps the fixture's content for the shipped tables of group 0, which must happen before Start
  // reads them.
  ASSERT_TRUE(VTableManager::Instance().LoadTables(VTableManager::ResourceProvider(0)));
  VTableUtil::OnTableLoaded();
  Start(1)->Dump();
  EXPECT_TRUE(log_.Contains("chapter: 4, 81, 0"));
}

}  // namespace
