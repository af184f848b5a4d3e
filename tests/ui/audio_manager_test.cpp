// The audio manager through the silent device: which clip each voice plays, at what volume, when;
// cross-fades and fade-outs stepped on the manual clock (1/64 s frames).
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/audio_clip.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "foundation/core/event_manager.h"
#include "foundation/toolbox/random_generator.h"
#include "gamedata/texts/game_settings.h"
#include "support/engine_fixture.h"
#include "ui/audio/audio_events.h"
#include "ui/audio/audio_manager.h"

namespace {

using engine::AudioCall;

// Hands out a fixed list of draws in turn and starts again at its end, so tests can decide which
// random track or praise clip is chosen. The list must not be empty, since its size is the
// divisor.
class ScriptedRandom final : public RandomGenerator {
 public:
  explicit ScriptedRandom(std::vector<int32_t> values) : values_(std::move(values)) {}
  double NextDouble() override { return 0; }

 private:
  // The requested range is ignored, so the script has to hold values the caller can use.
  int32_t Draw(int32_t, int32_t) override { return values_.at(next_++ % values_.size()); }
  std::vector<int32_t> values_;
  size_t next_ = 0;
};

// Starts the manager on the silent device, which logs calls instead of playing them. Tests drive
// the manager directly or through settings and events, step frames so that fades advance, and then
// check the log and the two music sources, which swap the active and incoming roles at the end of
// a cross-fade.
class AudioManagerTest : public testing_support::EngineTest {
 protected:
  AudioManagerTest() {
    Frames(1);
    audio_ = VAudioManager::Instance();
    audio_->Init();
  }
  // The generator is global and outlives the fixture, so a scripted one is removed here before it
  // can steer a later test.
  ~AudioManagerTest() override { GlobalRandom().Set(nullptr); }

  engine::SilentAudioDevice& Device() { return *engine::AudioSystem::Get().Silent(); }
  // Counts effects since the log was last cleared; each comparison adds 0 or 1.
  int OneShots(std::string_view clip) const {
    int n = 0;
    for (const AudioCall& c : engine::AudioSystem::Get().Silent()->Calls())
      n += c.kind == AudioCall::Kind::OneShot && c.clip == clip;
    return n;
  }
  // Counts full starts of a source, which is how music plays, as opposed to the one-shots used for
  // effects.
  int Plays(std::string_view clip) const {
    int n = 0;
    for (const AudioCall& c : engine::AudioSystem::Get().Silent()->Calls())
      n += c.kind == AudioCall::Kind::Play && c.clip == clip;
    return n;
  }
  // A source without a clip gives an empty name, so tests can compare after a fade-out has cleared
  // it.
  std::string ActiveClip() const {
    auto& clip = audio_->ActiveBgmAudioSource->Clip();
    return clip ? clip->Name() : "";
  }

  VAudioManager* audio_;
};

TEST_F(AudioManagerTest, TheFirstTrackFadesInOverTwoSecondsThenTakesOver) {
  EXPECT_TRUE(audio_->PlayBGM("bgm_map", true, 1));
  EXPECT_TRUE(log_.Contains("[VAudioManager]play background music:bgm_map,loop:True,volume:1,CrossFadeDuration:2"));
  EXPECT_TRUE(log_.Contains("[VAudioManager]play audio crossfade----"));
  // The pointer is saved before the fade because the member refers to the other source once the
  // roles swap.
  engine::AudioSource* incoming = audio_->CrossFadeAudioSource.Get();
  EXPECT_TRUE(incoming->IsPlaying());
  // 64 frames are one second of the two-second fade, hence a volume of 0.5.
  Frames(64);  // one fade step a frame, at the frame's end
  EXPECT_NEAR(incoming->Volume(), 0.5f, 1e-4);
  Frames(64);
  EXPECT_FLOAT_EQ(incoming->Volume(), 1.f);
  EXPECT_TRUE(audio_->IsFading());
  Frames(1);  // the outgoing source reached 0: the roles swap
  EXPECT_FALSE(audio_->IsFading());
  EXPECT_EQ(audio_->ActiveBgmAudioSource.Get(), incoming);
  EXPECT_EQ(ActiveClip(), "bgm_map");
}

TEST_F(AudioManagerTest, TheSameTrackNeverRestartsUntilAFadeOutClearsIt) {
  ASSERT_TRUE(audio_->PlayBGM("bgm_game_1", true, 1));
  // 200 frames are 3.125 s, well past the two-second cross-fade, so the track is the active one
  // from here on. The tests below use the same wait.
  Frames(200);
  EXPECT_FALSE(audio_->PlayBGM("bgm_game_1", true, 1));
  EXPECT_FALSE(audio_->IsFading());
  EXPECT_EQ(Plays("bgm_game_1"), 1);

  audio_->StopBGM(0.5f);
  // The fade-out lasts 0.5 s, or 32 frames, so 16 frames bring the volume to half.
  Frames(16);
  EXPECT_NEAR(audio_->ActiveBgmAudioSource->Volume(), 0.5f, 1e-4);
  Frames(16);
  // Dropping the clip is what allows the same name to play again. The volume returns to full at
  // the same moment, leaving the source ready for reuse.
  EXPECT_EQ(audio_->ActiveBgmAudioSource->Clip(), nullptr);
  EXPECT_FLOAT_EQ(audio_->ActiveBgmAudioSource->Volume(), 1.f);
  EXPECT_TRUE(audio_->PlayBGM("bgm_game_1", true, 1));
  EXPECT_EQ(Plays("bgm_game_1"), 2);
}

TEST_F(AudioManagerTest, MissingTracksAndSoundsReturnFalse) {
  EXPECT_FALSE(audio_->PlayBGM("no_such_track", true, 1));
  EXPECT_FALSE(audio_->PlaySound("no_such_sound"));
  EXPECT_FALSE(audio_->IsFading());
  // A failed lookup must leave no trace: no fade begins and the device receives no call.
  EXPECT_TRUE(Device().Calls().empty());
}

TEST_F(AudioManagerTest, MusicOffKeepsTheNewTrackWaitingAndResumesTheOldOne) {
  ASSERT_TRUE(audio_->PlayBGM("bgm_game_1", true, 1));
  Frames(200);
  VGameSettings::Instance()->SetMusicEnabled(false);
  EXPECT_FALSE(audio_->ActiveBgmAudioSource->IsPlaying());
  // The request reports false, yet the incoming source stays silent and stopped, and no fade runs.
  EXPECT_FALSE(audio_->PlayBGM("bgm_game_2", true, 1));
  EXPECT_FALSE(audio_->CrossFadeAudioSource->IsPlaying());
  EXPECT_FLOAT_EQ(audio_->CrossFadeAudioSource->Volume(), 0.f);
  audio_->StopBGM(1);  // nothing while music is off
  EXPECT_FALSE(audio_->IsFading());
  // Clearing the log makes the counts below cover just what switching music on starts.
  Device().ClearCalls();
  VGameSettings::Instance()->SetMusicEnabled(true);
  EXPECT_EQ(ActiveClip(), "bgm_game_1");
  EXPECT_EQ(Plays("bgm_game_1"), 1);
  EXPECT_EQ(Plays("bgm_game_2"), 0);
}

TEST_F(AudioManagerTest, MusicOffMidCrossFadeSilencesBothTracksAndKeepsTheNewOne) {
  ASSERT_TRUE(audio_->PlayBGM("bgm_game_1", true, 1));
  Frames(200);
  ASSERT_TRUE(audio_->PlayBGM("bgm_game_2", true, 1));
  // Half a second into the two-second fade, both tracks are audible, so both have to be silenced.
  Frames(32);
  VGameSettings::Instance()->SetMusicEnabled(false);
  EXPECT_FALSE(audio_->IsFading());
  EXPECT_FALSE(audio_->ActiveBgmAudioSource->IsPlaying());
  EXPECT_FALSE(audio_->CrossFadeAudioSource->IsPlaying());
  // Enough frames for the whole fade to have run, which would expose a leftover fade step that
  // started a source again.
  Frames(200);
  EXPECT_FALSE(audio_->ActiveBgmAudioSource->IsPlaying());
  VGameSettings::Instance()->SetMusicEnabled(true);
  // Here the new track wins, unlike the test above, because its cross-fade was already running
  // when music went off. A track requested while music is off does not displace the old one.
  EXPECT_EQ(ActiveClip(), "bgm_game_2");
  EXPECT_TRUE(audio_->ActiveBgmAudioSource->IsPlaying());
  EXPECT_FLOAT_EQ(audio_->ActiveBgmAudioSource->Volume(), 1.f);
}

TEST_F(AudioManagerTest, AnAdvertMutesTheActiveSourceEvenMidCrossFade) {
  ASSERT_TRUE(audio_->PlayBGM("bgm_game_1", true, 1));
  Frames(200);
  ASSERT_TRUE(audio_->PlayBGM("bgm_game_2", true, 1));
  Frames(32);
  // Saved before the advert event, since the hand-over one frame later makes the other source
  // active.
  engine::AudioSource* outgoing = audio_->ActiveBgmAudioSource.Get();
  VEventManager::Instance()->Send(GameEvents::UpdateAudioByAd::Create(false));
  EXPECT_FLOAT_EQ(outgoing->Volume(), 0.f);
  Frames(1);  // the fade sees a silent outgoing source and hands over
  EXPECT_FALSE(audio_->IsFading());
  EXPECT_EQ(ActiveClip(), "bgm_game_2");
  // The restore acts on whichever source is active now, so the track that took over during the
  // advert gets full volume.
  VEventManager::Instance()->Send(GameEvents::UpdateAudioByAd::Create(true));
  EXPECT_FLOAT_EQ(audio_->ActiveBgmAudioSource->Volume(), 1.f);
}

TEST_F(AudioManagerTest, ATrackStartedDuringAnAdvertTakesOverSilently) {
  ASSERT_TRUE(audio_->PlayBGM("bgm_game_1", true, 1));
  Frames(200);
  audio_->OnUpdateAudioByAd(false);
  // The old source is already at volume 0, so the fade hands over on its first frame. The new
  // active source must take on the advert's mute, or music would be heard over the advert.
  ASSERT_TRUE(audio_->PlayBGM("bgm_game_3", true, 1));
  Frames(1);
  EXPECT_EQ(ActiveClip(), "bgm_game_3");
  EXPECT_FLOAT_EQ(audio_->ActiveBgmAudioSource->Volume(), 0.f);
}

TEST_F(AudioManagerTest, LevelTracksNeverRepeatBackToBack) {
  // The first call takes 2. The second has to draw past the two repeated 2s until it reaches 3.
  GlobalRandom().Set(std::make_unique<ScriptedRandom>(std::vector<int32_t>{2, 2, 2, 3}));
  audio_->PlayLevelBGM();
  EXPECT_EQ(audio_->last_bgm, 2);
  Frames(200);
  audio_->PlayLevelBGM();
  EXPECT_EQ(audio_->last_bgm, 3);
  Frames(200);
  EXPECT_EQ(ActiveClip(), "bgm_game_3");
}

TEST_F(AudioManagerTest, CoinGetCoolsDownOnUnscaledTime) {
  struct Case {
    int framesApart;
    int sounds;
  };
  for (Case c : {Case{6, 1}, Case{16, 2}}) {  // 0.094 s and 0.25 s
    // One second lets the cool-down of the previous case run out, so both cases start fresh.
    Frames(64);
    Device().ClearCalls();
    // With the game clock stopped, a cool-down measured on it would not expire and the 16-frame
    // case would give one sound, not two.
    engine::Time::SetTimeScale(0);  // game time stands still; the cool-down must not
    audio_->PlayCoinGet();
    Frames(c.framesApart);
    audio_->PlayCoinGet();
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(OneShots("coin_get"), c.sounds) << c.framesApart << " frames apart";
  }
}

TEST_F(AudioManagerTest, LetterSoundsOnlyForOneToEight) {
  // Values just outside both ends of the range, and a negative one, must be ignored without
  // reaching the device.
  for (int n : {0, 9, -1}) {
    audio_->PlayLetterConnectSound(n);
    audio_->PlayLetterCancelSound(n);
  }
  EXPECT_TRUE(Device().Calls().empty());
  audio_->PlayLetterConnectSound(1);
  audio_->PlayLetterCancelSound(8);
  EXPECT_EQ(OneShots("connect_1"), 1);
  EXPECT_EQ(OneShots("cancel_8"), 1);
  audio_->PlayNonePraiseWordSound();
  EXPECT_EQ(OneShots("word_target_end"), 1);
  // The drawn number becomes a two-digit suffix: 4 selects "attaboy_04".
  GlobalRandom().Set(std::make_unique<ScriptedRandom>(std::vector<int32_t>{4}));
  audio_->PlayPraiseWordSound();
  EXPECT_EQ(OneShots("attaboy_04"), 1);
}

TEST_F(AudioManagerTest, SoundOffCutsThePlayingEffectAndMutesLaterOnes) {
  ASSERT_TRUE(audio_->PlaySound("attaboy_04"));
  ASSERT_TRUE(audio_->PlaySound("open", 0.5f));
  EXPECT_EQ(Device().OneShotCount(audio_->SoundAudioSource->Voice()), 2);
  VGameSettings::Instance()->SetSoundEnabled(false);
  // No frame passes between the two counts, so the drop from 2 to 0 comes from the switch and not
  // from the effects ending.
  EXPECT_EQ(Device().OneShotCount(audio_->SoundAudioSource->Voice()), 0);
  EXPECT_FALSE(audio_->PlaySound("open"));
  VGameSettings::Instance()->SetSoundEnabled(true);
  EXPECT_TRUE(audio_->PlaySound("open"));
}

TEST_F(AudioManagerTest, AnAcceptedCoolDownRestartsEvenWhenSoundIsOff) {
  VGameSettings::Instance()->SetSoundEnabled(false);
  // The muted call makes no sound but still opens the cool-down window. The next call comes 6
  // frames, about 0.094 s, later and is refused although sound is on again.
  audio_->PlayCoinGet();
  VGameSettings::Instance()->SetSoundEnabled(true);
  Frames(6);
  audio_->PlayCoinGet();  // still inside the window the muted call opened
  EXPECT_EQ(OneShots("coin_get"), 0);
}

}  // namespace

namespace {

// The chapter rows name their map music as PlayBGM takes it: a clip name, without the folder.
TEST_F(AudioManagerTest, EveryChapterTrackIsAShippedClip) {
  // Counts the rows that were really checked, so a changed file layout cannot let the test pass
  // without checking anything.
  int rows = 0;
  for (int group = 0; group < 4; ++group) {
    std::ifstream in(std::filesystem::path(QUILL_RESOURCE_DIR) / "tables" / std::to_string(group) / "chapter.tsv");
    ASSERT_TRUE(in) << group;
    for (std::string line; std::getline(in, line);) {
      std::vector<std::string> cells;
      std::stringstream row(line);
      for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
      // Skips headings and short rows: cell 12 is read below, so at least 13 are needed, and a
      // data row starts with a digit. The cast matters because isdigit is undefined for negative
      // char values.
      if (cells.size() < 13 || cells[0].empty() || !std::isdigit(static_cast<unsigned char>(cells[0][0]))) continue;
      ++rows;
      const std::string& music = cells[12];
      EXPECT_EQ(music.find('/'), std::string::npos) << "group " << group << " chapter " << cells[0];
      // The folder is added here, so "bgm_map" is looked up as "Audio/bgm_map"; a name that
      // already held a folder would not match.
      EXPECT_NE(engine::AudioClips::Get().Load("Audio/" + music), nullptr) << music;
    }
  }
  EXPECT_GT(rows, 4);
}

// Switches stored by an earlier run reach the manager when it starts, through the settings' events.
class AudioManagerStartTest : public testing_support::EngineTest {};

TEST_F(AudioManagerStartTest, StoredSwitchesAreHeardAtInit) {
  // The switches must be stored before the manager is initialised. This is why the test has its
  // own fixture: the other one calls Init in its constructor, too early for this.
  engine::Engine::Current().GetPrefs().SetInt(VGameSettings::kMusic, 0);
  engine::Engine::Current().GetPrefs().SetInt(VGameSettings::kSound, 0);
  Frames(1);
  VAudioManager* audio = VAudioManager::Instance();
  audio->Init();
  EXPECT_FALSE(audio->MusicEnabled());
  EXPECT_FALSE(audio->SoundEnabled());
  EXPECT_FALSE(audio->PlaySound("open"));
  VGameSettings::Instance()->SetSoundEnabled(true);
  EXPECT_TRUE(audio->PlaySound("open"));
}

}  // namespace
