// sfx OUTPUT_DIR [NAME...]: writes the game's sounds as WAV files (all of them without names).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "sounds.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: sfx OUTPUT_DIR [NAME...]\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  std::vector<const sfx::Recipe*> chosen;
  // Without names, the sounds are written in the order of the list. The stored pointers stay valid
  // because AllRecipes returns one static vector that is not changed after it is built.
  if (argc == 2) {
    for (const sfx::Recipe& r : sfx::AllRecipes()) chosen.push_back(&r);
  } else {
    // Looks up all the names before rendering anything, so one unknown name ends the run with no
    // sound written, although the output directory has been created by then.
    for (int i = 2; i < argc; ++i) {
      const sfx::Recipe* r = sfx::FindRecipe(argv[i]);
      if (!r) {
        std::fprintf(stderr, "sfx: no sound named %s\n", argv[i]);
        return 1;
      }
      chosen.push_back(r);
    }
  }
  for (const sfx::Recipe* r : chosen) {
    const std::vector<uint8_t> bytes = sfx::EncodeWav(r->make());
    std::ofstream out(dir / (r->name + ".wav"), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "sfx: cannot write %s\n", (dir / (r->name + ".wav")).c_str());
      return 1;
    }
  }
  return 0;
}
