// Sounds attached to controls and clips: a button's click, a toggle's two states, a clip's start or end.
#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "support/engine_fixture.h"
#include "ui/audio/audio_manager.h"
#include "ui/audio/sound_components.h"

namespace {

using engine::AudioCall;

// Each test attaches a sound component to a control or an animation player, drives that object,
// and reads the silent device's call log to see which clip was played and when. The audio manager
// is initialised first because the sounds go through it.
class AudioComponentsTest : public testing_support::EngineTest {
 protected:
  AudioComponentsTest() {
    Frames(1);
    VAudioManager::Instance()->Init();
  }
  // Keeps the one-shot calls as pairs of clip name and device time, in the order they were logged,
  // so back() is the latest sound.
  std::vector<std::pair<std::string, double>> OneShots() const {
    std::vector<std::pair<std::string, double>> out;
    for (const AudioCall& c : engine::AudioSystem::Get().Silent()->Calls())
      if (c.kind == AudioCall::Kind::OneShot) out.emplace_back(c.clip, c.time);
    return out;
  }
};

TEST_F(AudioComponentsTest, ButtonAndToggleSoundTheirNames) {
  auto* button = engine::GameObject::Create("Button");
  button->AddComponent<engine::Button>();
  button->AddComponent<VBtnSound>()->soundName = "open";
  auto* toggle = engine::GameObject::Create("Toggle");
  toggle->AddComponent<engine::Toggle>();
  auto* tog = toggle->AddComponent<VTogSound>();
  tog->onSound = "coin_add";
  tog->offSound = "close";
  // The names are set before this frame and the controls are used after it, which gives the new
  // components a frame to start.
  Frames(1);
  button->GetComponent<engine::Button>()->Click();
  toggle->GetComponent<engine::Toggle>()->SetIsOn(true);
  toggle->GetComponent<engine::Toggle>()->SetIsOn(false);
  std::vector<std::string> names;
  for (auto& [name, time] : OneShots()) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"open", "coin_add", "close"}));
}

TEST_F(AudioComponentsTest, AnEndSoundFiresAtNinetyNineHundredthsOfEveryPlay) {
  auto* object = engine::GameObject::Create("Clip");
  auto* player = object->AddComponent<engine::Animation>();
  // With automatic play off, the clip starts at the Play call below, so the measured time has a
  // known origin.
  player->SetPlayAutomatically(false);
  player->AddClip({.name = "pop", .length = 1.f});
  auto* sound = object->AddComponent<AnimSound>();
  sound->type = AnimSound::EType::end;
  sound->animName = "pop";
  sound->soundName = "tips";
  Frames(1);
  // The second round replays the same clip, which shows that the end sound is armed again for each
  // play and not used up by the first.
  for (int round = 0; round < 2; ++round) {
    const double start = Eng().GetTime().unscaledTime;
    player->Stop();
    player->Rewind("pop");
    player->Play("pop");
    Frames(63);  // 0.984 s
    // The round number equals the sounds left over from earlier rounds: 0 in the first and 1 in
    // the second.
    EXPECT_EQ(OneShots().size(), static_cast<size_t>(round));
    Frames(1);  // 1.0 s: the clip's time passed 0.99
    ASSERT_EQ(OneShots().size(), static_cast<size_t>(round + 1));
    // The sound can come up to one frame off the exact second, so the tolerance is 1/64 s plus a
    // little for rounding.
    EXPECT_NEAR(OneShots().back().second - start, 1.0, 1.0 / 64 + 1e-9);
    // Runs on to 72 frames, or 1.125 s, so the one-second clip is over before it is played again.
    Frames(8);
  }
}

TEST_F(AudioComponentsTest, NoClipOrNoTypeAddsNothing) {
  auto* object = engine::GameObject::Create("Clip");
  auto* player = object->AddComponent<engine::Animation>();
  player->AddClip({.name = "pop", .length = 0.5f});
  // This component has a type but names a clip the player lacks; the one after it names a real
  // clip but leaves the type at its default. Neither may sound.
  auto* missing = object->AddComponent<AnimSound>();
  missing->type = AnimSound::EType::start;
  missing->animName = "other";
  missing->soundName = "tips";
  auto* none = object->AddComponent<AnimSound>();
  none->animName = "pop";
  none->soundName = "tips";
  Frames(1);
  player->Play("pop");
  // 40 frames are 0.625 s, longer than the 0.5 s clip, so a sound at its start or its end would
  // have been logged by now.
  Frames(40);
  EXPECT_TRUE(OneShots().empty());
}

}  // namespace
