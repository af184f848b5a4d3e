// Offscreen 1080 x 1920 pictures of the fish over the shipped content, for a person to check by eye:
// chapter 2's map with its fish, and the unlock show of a clear. Written to $QUILL_SCREENSHOT_DIR (the
// temporary folder without it); each must have drawn something.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "aquarium/aquarium.h"
#include "aquarium/aquarium_startup.h"
#include "engine/core/game_object.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/ui_frame.h"
#include "levelmap/level_map_logic.h"
#include "levelmap/map/level_map_manager.h"
#include "levelmap/map/map_preview.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

fs::path OutputDir() {
  const char* dir = std::getenv("QUILL_SCREENSHOT_DIR");
  fs::path out = dir ? fs::path(dir) : fs::temp_directory_path() / "quillmere_aquarium";
  fs::create_directories(out);
  return out;
}

class AquariumScreens : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    target_ = std::make_unique<engine::OffscreenRenderer>(1080, 1920);
    ASSERT_TRUE(target_->IsValid());
    engine::UiFrame::Get().SetTarget(target_.get());
  }
  void TearDown() override { engine::UiFrame::Get().SetTarget(nullptr); }
  void Shoot(const std::string& name) {
    Eng().StepSeconds(0.25);
    const fs::path file = OutputDir() / (name + ".png");
    ASSERT_TRUE(target_->WritePng(file)) << file;
    EXPECT_GT(fs::file_size(file), 20000u) << name << " looks empty";
  }
  std::unique_ptr<engine::OffscreenRenderer> target_;
};

TEST_F(AquariumScreens, ChapterTwosMapWithItsFishAndTheUnlockShow) {
  std::optional<levelmap::MapPreviewScene> scene = levelmap::LoadMapPreview(2);
  ASSERT_TRUE(scene);
  engine::GameObject* root = engine::GameObject::Create("GameRuntime");
  engine::Component* host = root->AddComponent<engine::Component>();
  aquarium_startup::CreateGameTank(*root, *host, scene->record);
  FishTank* tank = aquarium_startup::CreateMapTank(*root, *host, scene->manager, nullptr);
  bool loaded = false;
  engine::Ref<LevelMapManager> manager(scene->manager);
  manager->SetChapter(scene->chapter, [&loaded, manager] {
    manager->FocusCurrentLevel(true, nullptr);
    manager->RefreshUnlockArea(manager->GetCurrentLevel());
    loaded = true;
  }, nullptr);
  for (int i = 0; i < 4000 && !loaded; ++i) Frames(1);
  ASSERT_TRUE(loaded);
  // Chapter 2 shows chapter 1's last fish, then its own three; the one not yet reached stays hidden.
  ASSERT_EQ(tank->Fishes().size(), 4u);
  int shown = 0, waiting = 0;
  for (const engine::Ref<Fish>& f : tank->Fishes()) {
    shown += f->gameObject().ActiveSelf();
    waiting += f->HasHideReason(Fish::Level);
  }
  EXPECT_EQ(waiting, 1);
  EXPECT_EQ(shown, 3);
  Shoot("aquarium_map_chapter_2");

  // A clear reaches the last fish's level: it shows itself in the middle of the screen.
  const Fish* last = tank->Fishes()[3].Get();
  bool done = false;
  manager->OnMapUnlockArea.Raise(1.f);
  tank->UnlockFishByLevel(last->entry->UnlockLevel, [&done] { done = true; });
  Frames(64);
  Shoot("aquarium_unlock_show");
  Frames(100);
  EXPECT_TRUE(done);
}

}  // namespace
