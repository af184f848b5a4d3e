// mapgen [RESOURCES_DIR [OUT_DIR]]: writes every chapter's map bundle sources under OUT_DIR
// (RESOURCES_DIR/Maps by default), one folder per chapter named like its resource path: the template
// "<name>.json", its sprites under Sprites/ and the section backgrounds its rows name under
// Background/. It reads the tables through the game's registry (group 0), and the same tables give
// the same bytes: each folder is replaced whole.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"
#include "map_art.h"
#include "map_template.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened or fully written gives false through the stream's state, but a
// folder that cannot be created throws. Binary mode keeps line ends the same on every platform.
bool Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

// An id without a string row comes back as it is, so a missing text does not stop the run.
std::string English(const VTableManager& tables, const std::string& id) {
  VTableString::EntryPtr e = tables.GetStringByID(id);
  return e ? e->En : id;
}

// The cast to unsigned char is needed because tolower is undefined for negative values, which the
// bytes of UTF-8 letters can be.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path resources = argc > 1 ? fs::path(argv[1]) : fs::path("resources");
  const fs::path out = argc > 2 ? fs::path(argv[2]) : resources / "Maps";
  engine::EngineOptions options;
  options.resourcesDir = resources;
  engine::Engine eng(options);
  engine::Log::SetOutputEnabled(false);
  VTableManager& tables = VTableManager::Instance();
  if (!tables.LoadTables(VTableManager::ResourceProvider(0))) {
    std::cerr << "mapgen: cannot load the tables: " << tables.LastError() << "\n";
    return 1;
  }
  VTableUtil::OnTableLoaded();
  std::ifstream paletteFile(resources / "UI" / "palette.json");
  mapgen::Palette palette;
  // One catch covers the parsing and the reading of each value, so a bad palette ends the run
  // before any chapter folder is touched.
  try {
    const engine::Json colours = engine::Json::parse(paletteFile);
    for (auto it = colours.begin(); it != colours.end(); ++it) palette[it.key()] = it.value().get<std::string>();
  } catch (const std::exception& e) {
    std::cerr << "mapgen: cannot read the palette: " << e.what() << "\n";
    return 1;
  }

  const auto& chapters = tables.GetChapter().entries();
  const auto& sections = tables.GetSection().entries();
  for (size_t ci = 0; ci < chapters.size(); ++ci) {
    const auto& row = chapters[ci];
    mapgen::ChapterPlan plan;
    plan.id = row->Id;
    // Last means last in the table's order, not the highest id.
    plan.master = ci + 1 == chapters.size();
    std::set<std::string> backgrounds;
    int firstLevel = 0, lastLevel = 0;
    std::vector<std::pair<int, int>> sectionRanges;
    for (const auto& s : sections) {
      if (s->Id < row->BeginSection || s->Id > row->EndSection) continue;
      // Three levels make a group, so levels 1 to 15 give 5; levels left over from the division
      // are dropped.
      plan.sections.push_back({(s->EndLevel - s->BeginLevel + 1) / 3, s->ChestType == 1});
      sectionRanges.push_back({s->BeginLevel, s->EndLevel});
      // Zero stands for "not set yet", so levels must count from 1. The first and last level are
      // right only if the sections come in ascending order.
      if (!firstLevel) firstLevel = s->BeginLevel;
      lastLevel = s->EndLevel;
      // Sections may share a background; the set keeps one of each, so it is drawn once.
      backgrounds.insert(s->GameBackground);
      backgrounds.insert(s->DailyGameBackground);
    }
    // A decoration stands beside the group whose clearing opens it: the group of UnlockLevel - 1.
    for (const auto& d : tables.GetDecoration().entries()) {
      const int level = d->UnlockLevel - 1;
      if (level < firstLevel || level > lastLevel) continue;
      // Counts the anchors before the decoration's group. With sections of levels 1 to 15 and 16
      // to 30, an UnlockLevel of 23 gives level 22: the first section adds 15 / 3 + 1 = 6, its
      // groups and its chest, and the second adds (22 - 16) / 3 = 2, so the anchor is 8.
      int anchor = 0;
      for (auto [begin, end] : sectionRanges) {
        if (level > end) {
          anchor += (end - begin + 1) / 3 + 1;
          continue;
        }
        anchor += (level - begin) / 3;
        break;
      }
      plan.decorations.push_back({d->ObjectRes, Lower(English(tables, d->Title)), anchor});
    }
    const std::string title = English(tables, row->Title);
    const mapgen::Theme theme = mapgen::ThemeFor(mapgen::ThemeWord(title), row->Id);
    // Depends on the chapter id alone, so reruns repeat the map and other chapters do not disturb
    // it. The far shore and the backgrounds take the seed plus 1 and plus 2 to differ from the
    // near shore.
    const uint64_t seed = 0x6d61700000ull + static_cast<uint64_t>(row->Id);
    const mapgen::ChapterLayout layout = mapgen::LayOut(plan, seed);
    const mapgen::Art art{palette, theme};

    const fs::path dir = out / row->Resource;
    // Clears out files of sprites or decorations the tables no longer name. If a write fails
    // later, the folder stays partly filled.
    fs::remove_all(dir);
    bool ok = Write(dir / (row->Resource + ".json"), mapgen::BuildTemplate({row->Resource, plan, layout}).dump() + "\n");
    // The &= does not short-circuit, so the remaining files are still tried after a failure, which
    // is reported once at the end.
    ok &= Write(dir / "Sprites/water.svg", mapgen::WaterSvg(art));
    ok &= Write(dir / "Sprites/shore.svg", mapgen::ShoreSvg(art, seed));
    ok &= Write(dir / "Sprites/far_shore.svg", mapgen::FarShoreSvg(art, seed + 1));
    // The count must cover each variant the layout gives its islands, since the template names the
    // sprite by that number.
    for (int v = 0; v < 3; ++v)
      ok &= Write(dir / ("Sprites/island_" + std::to_string(v) + ".svg"), mapgen::IslandSvg(art, v, seed));
    ok &= Write(dir / "Sprites/road.svg", mapgen::RoadSvg(art));
    ok &= Write(dir / "Sprites/follower.svg", mapgen::FollowerSvg(art));
    if (plan.master) ok &= Write(dir / "Sprites/coming_soon.svg", mapgen::ComingSoonSvg(art));
    for (const auto& d : plan.decorations) {
      ok &= Write(dir / (mapgen::DecorationSprite(d.name, true) + ".svg"), mapgen::DecorationSvg(art, d.title, true));
      ok &= Write(dir / (mapgen::DecorationSprite(d.name, false) + ".svg"), mapgen::DecorationSvg(art, d.title, false));
    }
    // The table's value is the path inside the chapter folder, without the extension, and "daily"
    // anywhere in it selects the daily drawing. Empty values are skipped.
    for (const std::string& bg : backgrounds)
      if (!bg.empty()) ok &= Write(dir / (bg + ".svg"), mapgen::BackgroundSvg(art, bg.find("daily") != std::string::npos, seed + 2));
    if (!ok) {
      std::cerr << "mapgen: cannot write " << dir << "\n";
      return 1;
    }
    std::cout << row->Resource << ": " << theme.word << ", " << layout.anchors.size() << " points, "
              << plan.decorations.size() << " decorations, " << layout.width << " units wide\n";
  }
  return 0;
}
