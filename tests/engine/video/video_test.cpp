// The video player on the manual clock: prepare, play, pause, seek by frame, the pictures it puts in
// its raw image, and the end notification exactly at the clip's length (also with the game paused).
#include <gtest/gtest.h>

#include "engine/assets/texture.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_player.h"
#include "support/engine_fixture.h"

namespace {

class VideoTest : public testing_support::EngineTest {
 protected:
  VideoTest() {
    Frames(1);
    auto& r = engine::RectTransform::CreateObject("Video");
    image_ = r.gameObject().AddComponent<engine::RawImage>();
    player_ = r.gameObject().AddComponent<engine::VideoPlayer>();
    player_->SetClip("EngineTests/Videos/intro");
    player_->SetTarget(image_);
  }
  uint32_t Shown() const { return image_->GetTexture() ? image_->GetTexture()->PixelAt(8, 8) : 0; }
  engine::RawImage* image_;
  engine::VideoPlayer* player_;
};

constexpr uint32_t kRed = 0xff0000ffu, kGreen = 0xff00ff00u, kBlue = 0xffff0000u, kWhite = 0xffffffffu;

TEST_F(VideoTest, PlaysItsFramesAndReportsTheEndOnTime) {
  EXPECT_FALSE(player_->IsPrepared());
  player_->Prepare();
  ASSERT_TRUE(player_->IsPrepared());
  EXPECT_EQ(player_->FrameCount(), 4);
  EXPECT_EQ(Shown(), kRed);

  int ends = 0;
  int64_t endedAt = -1;
  player_->AddLoopPointReachedListener([&] {
    ++ends;
    endedAt = engine::Time::FrameCount();
  });
  int64_t start = engine::Time::FrameCount();
  engine::Time::SetTimeScale(0);  // video keeps real time
  player_->Play();
  Frames(16);
  EXPECT_EQ(player_->Frame(), 1);
  EXPECT_EQ(Shown(), kGreen);
  player_->Pause();
  Frames(40);
  EXPECT_EQ(player_->Frame(), 1);
  player_->Play();
  Frames(47);
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(Shown(), kWhite);
  Frames(1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(endedAt, start + 16 + 40 + 48);
  EXPECT_FALSE(player_->IsPlaying());
  Frames(10);
  EXPECT_EQ(ends, 1);
}

// Textures are numbered as they are made: the one made after preparing follows the shown picture at
// once, so preparing decoded that picture alone; a seek decodes the one it shows, once.
TEST_F(VideoTest, PicturesAreDecodedAsTheyAreShown) {
  player_->Prepare();
  std::shared_ptr<engine::Texture> first = image_->GetTexture();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(engine::Texture::Solid(1, 1, 0)->Id(), first->Id() + 1);
  player_->SetFrame(2);
  std::shared_ptr<engine::Texture> third = image_->GetTexture();
  EXPECT_EQ(Shown(), kBlue);
  player_->SetFrame(2);
  EXPECT_EQ(image_->GetTexture(), third);
}

TEST_F(VideoTest, SeeksByFrameAndLoops) {
  player_->SetFrame(2);
  EXPECT_EQ(player_->Frame(), 2);
  EXPECT_EQ(Shown(), kBlue);
  player_->SetFrame(99);  // clamped to the last frame
  EXPECT_EQ(player_->Frame(), 3);
  player_->SetFrame(0);
  EXPECT_EQ(Shown(), kRed);

  int ends = 0;
  player_->AddLoopPointReachedListener([&] { ++ends; });
  player_->SetLooping(true);
  player_->Play();
  Frames(64 * 3);
  EXPECT_EQ(ends, 3);
  EXPECT_TRUE(player_->IsPlaying());
}

TEST_F(VideoTest, AMissingClipCannotBePrepared) {
  player_->SetClip("EngineTests/Videos/none");
  player_->Play();
  EXPECT_FALSE(player_->IsPrepared());
  EXPECT_FALSE(player_->IsPlaying());
  EXPECT_TRUE(log_.Contains("clip not found or without a length: EngineTests/Videos/none"));
}

}  // namespace
