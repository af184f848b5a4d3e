// The map's small controllers: a group point's transition clips, the chapter buttons against a
// scripted download status, the ripple rings and the cursor's portrait address.
#include "engine/core/game_object.h"
#include "engine/ui/camera.h"
#include "foundation/core/game_event_component.h"
#include "gamedata/service_events.h"
#include "levelmap/map/chapter_button.h"
#include "levelmap/map/current_level_cursor.h"
#include "levelmap/map/map_node_views.h"
#include "levelmap/map/ripple_water.h"
#include "map_fixture.h"

namespace map_test {
namespace {

bool Playing(LevelGroupItem* item, const char* clip) {
  auto* a = item->gameObject().GetComponent<engine::Animation>();
  return a && a->IsPlaying(clip);
}

TEST_F(MapTest, PointTransitionsPlayTheClipOfTheChange) {
  StartMap(5);
  ASSERT_TRUE(Load(1));
  int calls = 0;
  // The state it already shows: only the callback.
  Item(5)->TryToPlay(GroupState::CURRENT, [&calls] { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(Playing(Item(5), "level_unlock"));
  // Locked to completed in one step, and current to completed.
  Item(7)->TryToPlay(GroupState::COMPLETED, [&calls] { ++calls; });
  EXPECT_TRUE(Playing(Item(7), "level_completed02"));
  Item(5)->TryToPlay(GroupState::COMPLETED, [&calls] { ++calls; });
  EXPECT_TRUE(Playing(Item(5), "level_completed"));
  EXPECT_EQ(calls, 1);
  Frames(48);  // both clips end within 0.75 s
  EXPECT_EQ(calls, 3);
  // Opening: "level_unlock" on a group of levels; the chest with the pro look plays its own clip.
  Item(10)->TryToPlay(GroupState::UNLOCKED, nullptr);
  EXPECT_TRUE(Playing(Item(10), "level_unlock"));
  Item(100015)->TryToPlay(GroupState::UNLOCKED, nullptr);
  EXPECT_TRUE(Playing(Item(100015), "level_unlock_section_pro"));
  EXPECT_EQ(Tracked(), std::vector<std::string>{"level_clear_record:box_lighten_up"});
}

TEST_F(MapTest, TheMasterLevelNeverShowsItsLockedLook) {
  StartMap(16, {100009, 100015});
  ASSERT_TRUE(Load(2));
  LevelGroupItem* master = Item(22);
  ASSERT_NE(master, nullptr);
  master->SetState(GroupState::LOCKED);
  EXPECT_FALSE(master->View()->lockedGo.Get()->ActiveSelf());
}

class FakeAssets final : public IRemoteAssets {
 public:
  RemoteAssetState GetRemoteAssetStatus(const std::string&) override { return state; }
  void RequestForDownload(const std::string&) override {}
  float GetDownloadProgress(const std::string&) override { return 0.4f; }
  RemoteAssetState state = RemoteAssetState::Downloading;
};

TEST_F(MapTest, ChapterButtonStatesFollowTheDownloadAndTheLock) {
  StartMap(5);
  FakeAssets assetsStatus;
  LevelMapContext::Instance()->remoteAssets = &assetsStatus;
  engine::GameObject* object = engine::GameObject::Create("NextChapter");
  auto* view = object->AddComponent<ChapterButtonView>();
  for (engine::Ref<engine::GameObject>* look : {&view->Normal, &view->Locked, &view->Comming, &view->Downloading,
                                               &view->WaitForDownload})
    *look = engine::GameObject::Create("look", object);
  auto* button = VComponentExtensions::Make<ChapterButton>(static_cast<ViewBase*>(view));
  ChapterInfo* next = logic->GetChapInfoByChapId(2);
  next->IsOta = true;
  button->Init(next, true);
  EXPECT_EQ(button->State(), ChapterButton::InternalState::Downloading);
  EXPECT_TRUE(view->Downloading.Get()->ActiveSelf());
  EXPECT_TRUE(button->Polling());
  // The download ends: the next poll shows the chapter, locked for a player still in chapter 1.
  next->IsLocked = true;
  assetsStatus.state = RemoteAssetState::Downloaded;
  Frames(16);
  EXPECT_EQ(button->State(), ChapterButton::InternalState::Locked);
  EXPECT_TRUE(view->Locked.Get()->ActiveSelf());
  EXPECT_FALSE(view->Downloading.Get()->ActiveSelf());
  EXPECT_FALSE(button->Polling());
  // Open, the next-chapter button leads to its start level + 1.
  next->IsLocked = false;
  button->RefreshButtonState(true);
  EXPECT_EQ(button->State(), ChapterButton::InternalState::Normal);
  int sent = 0;
  button->GetEventComp()->Listen<GameEvents::SwitchToLevelMap>([&sent](GameEvents::SwitchToLevelMap& e) {
    sent = e.locateLevel();
  });
  button->OnClick();
  EXPECT_EQ(sent, 17);
  // No chapter (before chapter 1, after the last): hidden.
  button->Init(nullptr, false);
  EXPECT_FALSE(object->ActiveSelf());
  LevelMapContext::Instance()->remoteAssets = nullptr;
}

TEST_F(MapTest, RippleRingsArePooledAndPlacedInTheNormalTexture) {
  StartMap(5);
  ASSERT_TRUE(Load(1));
  Frames(1);
  auto* renderer = manager->gameObject().GetComponentInChildren<NormalMapRenderer>(true);
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->MadeCount(), 20);
  // Without a texture of the scene: half the screen, ratios 0.5.
  EXPECT_EQ(renderer->GetRenderTexture()->Width(), 540);
  EXPECT_EQ(renderer->radioX, 0.5f);
  for (int i = 0; i < 21; ++i) renderer->DrawRipple(100 + i * 30, 300);
  EXPECT_EQ(renderer->MadeCount(), 21);  // the 21st is a new copy
  EXPECT_EQ(renderer->PooledCount(), 0);
  EXPECT_TRUE(renderer->UpdateNormals());
  Frames(5 * 64 + 2);
  EXPECT_EQ(renderer->PooledCount(), 21);
  EXPECT_FALSE(renderer->UpdateNormals());
  // A scene texture half the screen: a tap at (200, 300) lands at its pixel (100, 150).
  renderer->TargetTexture = std::make_shared<engine::RenderTexture>(540, 960);
  renderer->GetRenderTexture();
  renderer->DrawRipple(200, 300);
  const engine::Vector3 expected = renderer->RippleCamera.Get()->ScreenToWorldPoint({100, 150, 10});
  const engine::Vector3 at = renderer->Living().back().Get()->transform().Position();
  EXPECT_NEAR(at.x, expected.x, 1e-4f);
  EXPECT_NEAR(at.y, expected.y, 1e-4f);
}

TEST(CursorPicture, OnlyAnHttpsAddressOfALoggedInPlayerIsUsed) {
  const char* kDefault = CurrentLevelCursor::kDefaultPortrait;
  struct Case {
    const char* stored;
    bool loggedIn;
    std::string picture;
  } cases[] = {
      {"", true, kDefault},
      {"https://pics.example/p.png", true, "https://pics.example/p.png"},
      {"https://pics.example/p.png", false, kDefault},
      {R"(https:\/\/pics.example\/p.png)", true, "https://pics.example/p.png"},
      {"http://pics.example/p.png", true, kDefault},
      {"portraits/portrait_default", true, kDefault},
      {"../../save.json", true, kDefault},
      {"file:///etc/passwd", true, kDefault},
      {R"(https://x\u00zz\)", true, kDefault},
  };
  for (const Case& c : cases) EXPECT_EQ(CurrentLevelCursor::PictureFor(c.stored, c.loggedIn), c.picture) << c.stored;
  EXPECT_EQ(CurrentLevelCursor::Unescape(R"(a\u0041\)"), "aA\\");
}

using AlignTest = testing_support::EngineTest;

TEST_F(AlignTest, WithoutAnEyeDistanceNothingMoves) {
  engine::GameObject* root = engine::GameObject::Create("map");
  root->AddComponent<LevelMap>();
  engine::GameObject* chapter = engine::GameObject::Create("chapter", root);
  engine::GameObject* far = engine::GameObject::Create("far", chapter);
  far->transform().SetLocalPosition({3, 1, -6});
  auto* align = far->AddComponent<AutoAlign>();
  Frames(1);
  EXPECT_EQ(align->k, 1);
  chapter->transform().SetLocalPosition({-4, 0, 0});
  Frames(1);
  EXPECT_EQ(far->transform().LocalPosition(), (engine::Vector3{3, 1, -6}));
  // With a camera: a depth factor below 1 for a negative depth, moving against the map.
  engine::Destroy(root);
  engine::GameObject::Create("camera")->AddComponent<engine::Camera>()->SetOrthographic(false);
  root = engine::GameObject::Create("map");
  root->AddComponent<LevelMap>();
  chapter = engine::GameObject::Create("chapter", root);
  far = engine::GameObject::Create("far", chapter);
  far->transform().SetLocalPosition({3, 1, -6});
  align = far->AddComponent<AutoAlign>();
  Frames(1);
  const float e = AutoAlign::EyeDistance();
  ASSERT_GT(e, 0);
  EXPECT_FLOAT_EQ(align->k, (e - 6) / e);
  chapter->transform().SetLocalPosition({-4, 0, 0});
  Frames(1);
  EXPECT_FLOAT_EQ(far->transform().LocalPosition().x, 3 + (3 - 4) * (align->k - 1));
}

}  // namespace
}  // namespace map_test
