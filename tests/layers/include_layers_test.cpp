// Layers that hold: every library sees all of src/, so an upward include would compile. This walks the
// sources and fails on any include that reaches above its own layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The layer of a source, from the bottom: the engine, the device stand-ins, Foundation's parts in their
// build order, Game data's parts, then the game's subsystems in the order the game is described in.
// Parts with the same rank do not include each other.
const std::map<std::string, int>& Ranks() {
  static const std::map<std::string, int> ranks = {
      {"engine", 0},
      {"device", 1},
      {"foundation/context", 2},
      {"foundation/toolbox", 3},
      {"foundation/core", 4},
      {"foundation/persist", 4},
      {"foundation/clock", 5},
      {"foundation/ports", 5},
      {"gamedata/tables", 6},
      {"gamedata/record", 7},
      {"gamedata", 8},
      {"ui", 9},
      {"puzzle", 10},
      {"spelling", 11},
      {"levelmap", 12},
      {"aquarium", 13},
      {"daily", 14},
      {"tutorial", 15},
      {"monetize", 16},
      {"platform", 17},
      {"online", 18},
      // The dialogs around a level show the journey's groups and ask the online dictionary.
      {"puzzle/dialogs", 19},
      // The map screen opens the dialogs around a level and the reward dialog.
      {"levelmap/dialogs", 20},
      {"levelmap/flow", 21},
      {"debug", 22},
      // The runtime root starts every subsystem; only the program includes it.
      {"foundation/runtime", 99},
      {"app", 100},
  };
  return ranks;
}

// Includes allowed against the order, each with its reason: (from layer, to layer).
const std::map<std::pair<std::string, std::string>, const char*>& Exceptions() {
  static const std::map<std::pair<std::string, std::string>, const char*> allowed = {
      {{"levelmap", "online"}, "the map refreshes on the social login property that online services publish"},
  };
  return allowed;
}

// The layer a path under src/ belongs to ("foundation/core/x.h" -> "foundation/core", "puzzle/model/y.h"
// -> "puzzle", "puzzle/dialogs/z.h" -> "puzzle/dialogs", "levelmap/flow/f.h" -> "levelmap/flow", "levelmap/dialogs/d.h" -> "levelmap/dialogs"); empty for a path of no layer.
std::string LayerOf(const std::string& path) {
  const size_t slash = path.find('/');
  if (slash == std::string::npos) return "";
  const std::string top = path.substr(0, slash);
  if (top == "foundation" || top == "gamedata" || top == "puzzle" || top == "levelmap") {
    const size_t next = path.find('/', slash + 1);
    if (next != std::string::npos) {
      const std::string part = path.substr(0, next);
      if (Ranks().contains(part)) return part;
    }
  }
  return Ranks().contains(top) ? top : "";
}

std::vector<std::string> UpwardIncludes(const fs::path& src) {
  static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string file = fs::relative(entry.path(), src).generic_string();
    const std::string from = LayerOf(file);
    if (from.empty()) continue;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      const std::string to = LayerOf(m[1].str());
      if (to.empty() || to == from) continue;
      const bool below = Ranks().at(to) < Ranks().at(from);
      if (!below && !Exceptions().contains({from, to}))
        found.push_back(file + ":" + std::to_string(number) + " (" + from + ") includes " + m[1].str() + " (" + to + ")");
    }
  }
  return found;
}

TEST(Layers, NoSourceIncludesALayerAboveItsOwn) {
  const std::vector<std::string> upward = UpwardIncludes(fs::path(QUILL_SOURCE_DIR) / "src");
  std::string list;
  for (const std::string& line : upward) list += "  " + line + "\n";
  EXPECT_TRUE(upward.empty()) << "upward includes:\n" << list;
}

TEST(Layers, TheCheckSeesAnUpwardInclude) {
  const fs::path src = fs::temp_directory_path() / ("layers_probe_" + std::to_string(::getpid()));
  fs::create_directories(src / "engine" / "core");
  fs::create_directories(src / "foundation" / "core");
  fs::create_directories(src / "puzzle" / "model");
  std::ofstream(src / "engine" / "core" / "a.h") << "#include \"engine/core/b.h\"\n#include \"foundation/core/c.h\"\n";
  std::ofstream(src / "foundation" / "core" / "c.h") << "#include \"gamedata/tables/t.h\"\n#include \"foundation/toolbox/u.h\"\n";
  std::ofstream(src / "puzzle" / "model" / "d.cpp") << "#include \"spelling/model/s.h\"\n#include \"ui/x.h\"\n";
  std::vector<std::string> upward = UpwardIncludes(src);
  fs::remove_all(src);
  std::sort(upward.begin(), upward.end());
  ASSERT_EQ(upward.size(), 3u);
  EXPECT_NE(upward[0].find("engine/core/a.h:2"), std::string::npos) << upward[0];
  EXPECT_NE(upward[1].find("foundation/core/c.h:1"), std::string::npos) << upward[1];
  EXPECT_NE(upward[2].find("puzzle/model/d.cpp:1"), std::string::npos) << upward[2];
}

}  // namespace
