// Every sound the game plays is shipped under resources/Audio: the names written in the code, the sound
// fields of the scene files, and the names the audio manager builds from counts and random draws.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/resource_scan.h"
#include "foundation/toolbox/random_generator.h"
#include "support/engine_fixture.h"
#include "ui/audio/audio_manager.h"

namespace {

using content::Use;

bool Shipped(const std::string& name) {
  return std::filesystem::is_regular_file(content::ResourceRoot() / "Audio" / (name + ".wav"));
}

std::vector<Use> SoundsInCode() {
  std::vector<Use> uses;
  auto add = [&uses](std::vector<Use> found) { uses.insert(uses.end(), found.begin(), found.end()); };
  // PlaySound, TryPlaySound, PlayOutcomeSound ... and the music calls. A literal that is followed by "+"
  // is the start of a name the audio manager builds ("connect_" + count): the test below asks for those.
  add(content::FindInSources(std::regex(R"re(\b\w*(?:Sound|BGM)\(\s*"(\w+)"\s*[,)])re")));
  // Defaults and assignments of sound fields: soundName = "button_click", PreSound = "hint".
  add(content::FindInSources(std::regex(R"re(\b\w*(?:[Ss]ound|SoundName)\s*(?:=|\{)\s*"(\w+)"\s*[;,}])re")));
  add(content::FindInSources(std::regex(R"re("Audio/([^"]+)")re")));
  // The mascot's clips with the sounds that go with them: AddClips(type, {clips}, {sounds}, loop).
  add(content::LiteralsInSources(std::regex(R"re(AddClips\([^{]*\{[^}]*\},\s*\{([^}]*)\})re")));
  // The spelling screen's own one-line wrapper around PlaySound.
  for (Use use : content::FindInSources(std::regex(R"re([^\w.>]Play\(\s*"(\w+)"\s*\))re")))
    if (use.where == "src/spelling/screen/game2_spell.cpp") uses.push_back(use);
  return uses;
}

TEST(SoundNames, EverySoundNamedInCodeOrScenesIsShipped) {
  const std::vector<Use> code = SoundsInCode();
  ASSERT_GT(code.size(), 20u) << "the scan of src/ found almost no sounds: its patterns are out of date";
  EXPECT_EQ(content::Missing(code, Shipped), "") << "sounds asked for in code and not in resources/Audio";

  // Sound fields (soundName, openSound, unlockSoundName ...) name a sound; an audio source names its clip
  // by its full path.
  std::vector<Use> sounds, clips;
  content::ForEachComponent([&](const content::SceneFile& scene, const engine::Json& component,
                                const std::string& type) {
    for (const auto& [key, value] : component.items()) {
      if (!value.is_string() || value.get<std::string>().empty()) continue;
      if (key.ends_with("Sound") || key.ends_with("sound") || key.ends_with("oundName"))
        sounds.push_back({value.get<std::string>(), scene.path});
      if (type == "AudioSource" && key == "clip") clips.push_back({value.get<std::string>(), scene.path});
    }
  });
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(content::Missing(sounds, Shipped), "") << "sounds named by scene files and not shipped";
  EXPECT_EQ(content::Missing(clips, [](const std::string& path) {
              return std::filesystem::is_regular_file(content::ResourceRoot() / (path + ".wav"));
            }),
            "");
}

// Draws 1, 2, 3, 4, 1, ... so every name the manager builds from a draw is asked for.
class CyclingRandom final : public RandomGenerator {
 public:
  double NextDouble() override { return 0; }

 private:
  int32_t Draw(int32_t low, int32_t high) override { return low + next_++ % std::max(high - low, 1); }
  int32_t next_ = 0;
};

class AudioManagerNames : public testing_support::EngineTest {
 protected:
  AudioManagerNames() {
    Frames(1);
    GlobalRandom().Set(std::make_unique<CyclingRandom>());
    VAudioManager::Instance()->Init();
  }
  ~AudioManagerNames() override { GlobalRandom().Set(nullptr); }
};

TEST_F(AudioManagerNames, EveryNameTheShortcutsBuildIsShipped) {
  VAudioManager& audio = *VAudioManager::Instance();
  for (int count = 1; count <= 8; ++count) {
    audio.PlayLetterConnectSound(count);
    audio.PlayLetterCancelSound(count);
  }
  for (int i = 0; i < 8; ++i) audio.PlayPraiseWordSound();
  audio.PlayNonePraiseWordSound();
  audio.PlayCoinGet();
  for (int i = 0; i < 6; ++i) {
    audio.PlayLevelBGM();
    audio.StopBGM(0);
  }
  audio.PlayClearBGM();
  audio.PlayMainBGM();
  std::string missing;
  for (const auto& line : log_.Lines())
    if (line.text.find("clip not found") != std::string::npos) missing += "  " + line.text + "\n";
  EXPECT_EQ(missing, "");
}

}  // namespace
