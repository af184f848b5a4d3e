// The mascot on the manual clock with its shipped skeleton: the sad face every few wrong words, clicks
// without repeat, taps during a click, the look-around after an idle wait, the clear's loop, and the
// decoration clips named by the booster's id.
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/skeleton_animation.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_fixture.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"
#include "puzzle/outcome/puzzle_game_animator.h"
#include "ui/widgets/skeleton_play.h"

namespace {

using Type = PuzzleGameAnimator::EAnimType;

class MascotTest : public testing_support::UiTest {
 protected:
  MascotTest() {
    EXPECT_TRUE(VTableManager::Instance().LoadTables(VTableManager::ResourceProvider(0)));
    engine::RectTransform& node = Node("Mascot", nullptr, {0, 0}, {300, 300});
    skeleton = node.gameObject().AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonDataPath("Spine/mascot");
    node.gameObject().AddComponent<SkeletonPlay>();
    mascot = node.gameObject().AddComponent<PuzzleGameAnimator>();
  }
  std::string Clip() const {
    auto entry = skeleton->GetCurrent(0);
    return entry ? entry->animationName : "";
  }
  // Frames until the mascot is idle again (at most `limit`).
  int UntilIdle(int limit) {
    for (int n = 1; n <= limit; ++n) {
      Frames(1);
      if (Clip() == "idle") return n;
    }
    return -1;
  }

  engine::SkeletonAnimation* skeleton = nullptr;
  PuzzleGameAnimator* mascot = nullptr;
};

TEST_F(MascotTest, IdlesThenLooksAroundWithinItsRangeAndComesBack) {
  EXPECT_EQ(Clip(), "idle");
  EXPECT_TRUE(mascot->IsAutoAnimTimerRunning());
  float wait = mascot->AutoAnimTimer();
  EXPECT_GE(wait, 1.5f);
  EXPECT_LE(wait, 4.5f);
  int frames = 0;
  while (Clip() != "look" && frames < 64 * 5) Frames(1), ++frames;
  EXPECT_EQ(Clip(), "look");
  EXPECT_GE(frames, 96);
  EXPECT_LE(frames, 4.5 * 64 + 1);
  EXPECT_EQ(mascot->PlayingType(), Type::Normal);
  // The 1.6 s look ends: idle again and a new wait.
  EXPECT_EQ(UntilIdle(64 * 2), 103);
  EXPECT_TRUE(mascot->IsAutoAnimTimerRunning());
}

TEST_F(MascotTest, SadOnlyEveryBadEmojiTimeThWrongWordWhateverPlaysBetween) {
  const int every = VTableUtil::GameConfig()->BadEmojiTime;
  ASSERT_GT(every, 1);
  std::vector<int> sadAt;
  for (int wrong = 1; wrong <= 2 * every; ++wrong) {
    mascot->Fade(Type::Failure, false);
    if (Clip() == "disapoiting") sadAt.push_back(wrong);
    ASSERT_GT(UntilIdle(64 * 2), 0);
    if (wrong == 1) {
      mascot->Fade(Type::Success, true);  // a right word between does not reset the count
      UntilIdle(64 * 2);
    }
  }
  EXPECT_EQ(sadAt, (std::vector<int>{every, 2 * every}));
}

TEST_F(MascotTest, ThreeTapsPlayTheThreeClicksWithoutRepeatAndATapDuringAClickIsIgnored) {
  std::set<std::string> clicks;
  for (int i = 0; i < 3; ++i) {
    engine::Input::Get().Tap(Screen(0, 0));
    Frames(2);
    ASSERT_EQ(mascot->PlayingType(), Type::OnClick);
    std::string clip = Clip();
    auto entry = skeleton->GetCurrent(0);
    clicks.insert(clip);
    EXPECT_EQ(mascot->PlayingAnim().soundName, "dog_click_" + clip.substr(5));
    engine::Input::Get().Tap(Screen(0, 0));  // ignored: the click plays on
    Frames(2);
    EXPECT_EQ(skeleton->GetCurrent(0), entry);
    ASSERT_GT(UntilIdle(64), 0);
  }
  EXPECT_EQ(clicks, (std::set<std::string>{"click1", "click2", "click3"}));

  mascot->interactable = false;  // while the decoration hint shows its figure
  engine::Input::Get().Tap(Screen(0, 0));
  Frames(2);
  EXPECT_EQ(Clip(), "idle");
}

TEST_F(MascotTest, TheClearsLoopStaysAndStopsTheLookAround) {
  mascot->Fade(Type::Passed, true);
  EXPECT_EQ(Clip(), "complete");
  EXPECT_FALSE(mascot->IsAutoAnimTimerRunning());
  Frames(64 * 8);
  EXPECT_EQ(Clip(), "complete");
  EXPECT_FALSE(mascot->IsAutoAnimTimerRunning());
}

TEST_F(MascotTest, DecorationClipsTakeTheBoostersIdAsPrefixAndQueueTheIdle) {
  mascot->Fade(Type::Decor_Appear, true, "decor_07");
  EXPECT_EQ(Clip(), "decor_07_appear");
  mascot->Fade(Type::Decor_Idle, false, "decor_07");
  EXPECT_EQ(Clip(), "decor_07_appear");  // queued after the appear clip
  Frames(64);
  EXPECT_EQ(Clip(), "decor_07_idle");
  Frames(64 * 6);
  EXPECT_EQ(Clip(), "decor_07_idle");  // a loop: no return to idle
  mascot->Fade(Type::Decor_Trigger, true, "decor_07");
  EXPECT_EQ(Clip(), "decor_07");
  EXPECT_EQ(UntilIdle(65), 64);
  // A clip the skeleton lacks plays nothing and leaves nothing marked as playing.
  mascot->Fade(Type::Decor_Appear, true, "decor_99");
  EXPECT_EQ(mascot->PlayingType(), Type::None);
}

TEST_F(MascotTest, TheLeftHandMirrorsTheMascot) {
  mascot->SetRightHand(false);
  EXPECT_TRUE(skeleton->FlipX());
  mascot->SetRightHand(true);
  EXPECT_FALSE(skeleton->FlipX());
}

}  // namespace

#include <filesystem>

#include "engine/render/offscreen_renderer.h"
#include "engine/ui/ui_painter.h"

namespace {

// The mascot drawn part by part in some of its clips, side by side: each pose covers a fair share of
// its cell and stays inside it. The picture goes to the temp folder for a look.
TEST_F(MascotTest, EveryPoseDrawsItsPartsInsideItsCell) {
  const std::vector<std::pair<std::string, float>> poses = {
      {"idle", 0.5f}, {"excited", 0.2f}, {"disapoiting", 0.6f}, {"complete", 0.3f}, {"click3", 0.15f}, {"decor_01_idle", 0.3f}};
  std::vector<engine::SkeletonAnimation*> skeletons;
  for (size_t i = 0; i < poses.size(); ++i) {
    engine::RectTransform& cell = Node("Pose" + std::to_string(i), nullptr,
                                       {-360.f + 360.f * static_cast<float>(i % 3), 500.f - 500.f * static_cast<float>(i / 3)},
                                       {300, 300});
    auto* s = cell.gameObject().AddComponent<engine::SkeletonAnimation>();
    s->SetSkeletonDataPath("Spine/mascot");
    s->SetAnimation(0, poses[i].first, true);
    skeletons.push_back(s);
  }
  skeleton->gameObject().SetActive(false);
  for (int f = 0; f < 64; ++f) {
    Frames(1);
    for (size_t i = 0; i < poses.size(); ++i)
      if (f == static_cast<int>(poses[i].second * 64)) skeletons[i]->SetTimeScale(0);
  }
  engine::OffscreenRenderer target(1080, 1920);
  engine::UiPainter::PaintFrame(Eng().GetScene(), target);
  ASSERT_TRUE(target.WritePng(std::filesystem::temp_directory_path() / "quill_mascot_poses.png"));
  const uint32_t background = target.PixelAt(5, 5);
  for (size_t i = 0; i < poses.size(); ++i) {
    const int cx = 180 + 360 * static_cast<int>(i % 3), cy = 460 + 500 * static_cast<int>(i / 3);
    int drawn = 0, outside = 0;
    for (int y = cy - 240; y < cy + 240; y += 4)
      for (int x = cx - 175; x < cx + 175; x += 4) {
        bool inCell = x >= cx - 150 && x < cx + 150 && y >= cy - 220 && y < cy + 220;
        if (target.PixelAt(x, y) == background) continue;
        (inCell ? drawn : outside) += 1;
      }
    EXPECT_GT(drawn, 600) << poses[i].first;
    EXPECT_EQ(outside, 0) << poses[i].first;
  }
}

}  // namespace
