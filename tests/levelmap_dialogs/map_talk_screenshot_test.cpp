// An offscreen 1080 x 1920 picture of a decoration's talk bubble over chapter 1's map, for a person
// to check by eye. Written to $QUILL_SCREENSHOT_DIR (the temporary folder without it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/offscreen_renderer.h"
#include "engine/ui/ui_frame.h"
#include "foundation/core/event_manager.h"
#include "levelmap/dialogs/main_level_map_dialog.h"
#include "levelmap/dialogs/main_level_map_screen.h"
#include "levelmap/level_map_context.h"
#include "gamedata/record/user_data.h"
#include "levelmap/map/level_map.h"
#include "levelmap/map/level_map_manager.h"
#include "levelmap/map/map_unlock_object.h"
#include "support/engine_fixture.h"
#include "ui/stack/ui_manager.h"

namespace {

namespace fs = std::filesystem;

class MapTalkScreenshotTest : public testing_support::EngineTest {};

TEST_F(MapTalkScreenshotTest, TalkBubbleOverTheMap) {
  engine::OffscreenRenderer target(1080, 1920);
  ASSERT_TRUE(target.IsValid());
  engine::UiFrame::Get().SetTarget(&target);
  ASSERT_TRUE(levelmap::StartMapScreen(1));
  auto* dialog = dynamic_cast<MainLevelMapDialog*>(VUIManager::Instance()->GetTop());
  ASSERT_NE(dialog, nullptr);
  for (int i = 0; i < 600 && !dialog->GetTouchEnabled(); ++i) Frames(1);
  LevelMapManager* manager = LevelMapManager::Instance();
  MapUnlockObject* talker = nullptr;
  for (MapUnlockObject* deco : manager->Map()->GetUnlockObjects())
    if (deco->Info && deco->Info->IsUnlock() && deco->Info->CanTalk()) talker = deco;
  ASSERT_NE(talker, nullptr);
  // Its reward taken today, the map centred on its nearest group point, then a tap's line.
  LevelMapContext::Instance()->record->TakeDecoReward(talker->Info->decorationConfig->Id);
  manager->RefreshDecorations();
  manager->FocusLevel(talker->Info->UnlockLevel(), true, nullptr);
  Frames(40);
  VEventManager::Instance()->Send(LevelMapEvents::ShowDecorationTalk::Create(talker, false, TalkState::talk_reward_cd));
  Frames(32);
  ASSERT_TRUE(dialog->View()->talkRoot->gameObject().ActiveSelf());
  const char* dir = std::getenv("QUILL_SCREENSHOT_DIR");
  const fs::path out = dir ? fs::path(dir) : fs::temp_directory_path() / "quillmere_map_dialogs";
  fs::create_directories(out);
  const fs::path file = out / "map_talk_bubble.png";
  ASSERT_TRUE(target.WritePng(file)) << file;
  EXPECT_GT(fs::file_size(file), 20000u) << "looks empty";
  engine::UiFrame::Get().SetTarget(nullptr);
}

}  // namespace
