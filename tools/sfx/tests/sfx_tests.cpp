/*
 * Holds the recipes and the .wav files in QUILL_AUDIO_DIR to each other, by bytes for a chosen few
 * and by name for the whole set, and checks the bytes EncodeWav writes for a tiny buffer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "sounds.h"

namespace {

// A file that cannot be opened gives an empty vector, not an error; the emptiness check in
// RebuildsByteForByte relies on this to tell a missing file from a differing one.
std::vector<uint8_t> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CommittedSound : public ::testing::TestWithParam<const char*> {};

// The committed files are the synthesiser's output: a change to a recipe must come with new files.
TEST_P(CommittedSound, RebuildsByteForByte) {
  const sfx::Recipe* recipe = sfx::FindRecipe(GetParam());
  ASSERT_NE(recipe, nullptr);
  const std::vector<uint8_t> committed = ReadFile(std::filesystem::path(QUILL_AUDIO_DIR) / (recipe->name + ".wav"));
  ASSERT_FALSE(committed.empty()) << recipe->name;
  // Comparing inside EXPECT_TRUE keeps a failure to the name, where EXPECT_EQ would print bytes of
  // both vectors.
  EXPECT_TRUE(sfx::EncodeWav(recipe->make()) == committed) << recipe->name << " differs from its recipe";
}

INSTANTIATE_TEST_SUITE_P(Sfx, CommittedSound,
                         ::testing::Values("button_click", "coin_get", "connect_8", "cancel_1", "attaboy_04",
                                           "scene_change", "bgm_game_win", "master_level_open",
                                           "bgm_map_07", "game_start"));

TEST(Sfx, EveryRecipeIsCommittedAndNothingElse) {
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(QUILL_AUDIO_DIR))
    if (entry.path().extension() == ".wav") files.insert(entry.path().stem().string());
  std::set<std::string> recipes;
  for (const sfx::Recipe& r : sfx::AllRecipes()) recipes.insert(r.name);
  // Set equality fails both ways: for a recipe without a file and for a file without a recipe.
  EXPECT_EQ(files, recipes);
}

TEST(Sfx, WavHeaderDescribesTheSamples) {
  const std::vector<uint8_t> bytes = sfx::EncodeWav(sfx::Buffer{0.5f, -1.5f, 1.0f});
  ASSERT_EQ(bytes.size(), 44u + 6u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  // Three samples of two bytes make 6, and the size is stored low byte first, so byte 40 holds all
  // of it.
  EXPECT_EQ(bytes[40], 6);  // data size
  // Out-of-range samples are clamped, not wrapped.
  EXPECT_EQ(static_cast<int16_t>(bytes[46] | bytes[47] << 8), -32767);
  EXPECT_EQ(static_cast<int16_t>(bytes[48] | bytes[49] << 8), 32767);
}

}  // namespace
