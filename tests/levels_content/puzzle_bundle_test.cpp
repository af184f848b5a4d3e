// The build packs the committed level files into puzzle.bundle under the names the game asks for.
#include <gtest/gtest.h>
#include <zip.h>

#include <string>

#include "level_files.h"

namespace {

// Failures come back as marker texts instead of assertions, so the caller's one comparison with
// the file text covers a missing, unreadable or short entry.
std::string ReadEntry(zip_t* zip, const char* name) {
  zip_stat_t stat;
  if (zip_stat(zip, name, 0, &stat) != 0) return "<missing>";
  zip_file_t* file = zip_fopen(zip, name, 0);
  if (!file) return "<unreadable>";
  std::string text(stat.size, '\0');
  const zip_int64_t got = zip_fread(file, text.data(), stat.size);
  zip_fclose(file);
  // The read count is signed and -1 on an error, so casting the size to the signed type lets one
  // test catch both errors and short reads.
  return got == static_cast<zip_int64_t>(stat.size) ? text : "<short>";
}

TEST(PuzzleBundle, HoldsBothLevelFilesByTheirResourceNames) {
  int err = 0;
  zip_t* zip = zip_open(PUZZLE_BUNDLE_PATH, ZIP_RDONLY, &err);
  ASSERT_NE(zip, nullptr) << "cannot open " << PUZZLE_BUNDLE_PATH;
  EXPECT_EQ(zip_get_num_entries(zip, 0), 2);
  for (const char* name : {"level_en_1", "level_en_daily_challenge"}) {
    // Comparing inside EXPECT_TRUE makes a mismatch print the entry's name and not two whole level
    // files.
    EXPECT_TRUE(ReadEntry(zip, name) == levels_content::LevelFileText(name)) << name;
    zip_stat_t stat;
    EXPECT_TRUE(zip_stat(zip, name, 0, &stat) == 0 && stat.comp_method == ZIP_CM_STORE)
        << name << " is stored: start-up reads it whole, and inflating it was the dearest part";
  }
  zip_close(zip);
}

}  // namespace
