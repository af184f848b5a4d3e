// levelgen: writes the shipped level files from the scowl lists and prints the per-chapter report.
//   levelgen --tables resources/tables/0 --out resources/levels [--scowl DIR] [--wordlists DIR]
// The level count, the level file number and the first daily date come from the tables, so the
// files always agree with them. Every level passes the checks before anything is written.
#include <fstream>
#include <iostream>
#include <map>

#include "tools/levelgen/chapter_report.h"
#include "tools/levelgen/level_checks.h"
#include "tools/levelgen/level_file.h"
#include "tools/levelgen/shipped_content.h"
#include "tools/levelgen/shipped_levels.h"
#include "tools/levelgen/shipped_tables.h"

namespace {

using namespace levelgen;

// Passes the lexicon, so the word lists are checked too, which GenerateSeries leaves out. Stops at
// the first level that breaks a rule and names its key.
bool CheckAll(const char* what, const KeyedLevels& levels, const Lexicon& lexicon) {
  for (const auto& [key, level] : levels) {
    if (const std::string problem = CheckLevel(level, &lexicon); !problem.empty()) {
      std::cerr << "levelgen: " << what << " level " << key << ": " << problem << "\n";
      return false;
    }
  }
  return true;
}

bool Write(const std::filesystem::path& file, const std::string& text) {
  // Binary mode keeps line ends as "\n" on every platform, so the bytes do not depend on where the
  // tool runs.
  std::ofstream out(file, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

// Works in stages that each end the run with a message and exit code 1 on failure. Both series are
// complete and checked before the output folder is touched, so a failure up to that point leaves
// earlier level files as they were.
int main(int argc, char** argv) {
  std::map<std::string, std::string> args{{"--scowl", "/usr/share/dict/scowl"},
                                          {"--wordlists", LEVELGEN_WORDLISTS},
                                          {"--tables", "resources/tables/0"},
                                          {"--out", "resources/levels"}};
  // Flags are read in pairs with their values: a last flag without a value is ignored, and an
  // unknown flag is stored but never read.
  for (int i = 1; i + 1 < argc; i += 2) args[argv[i]] = argv[i + 1];

  std::string error;
  // Each of the three loads runs only if the one before it succeeded, so error holds the first
  // failure and the single test of tables below covers them all.
  const std::optional<WordFilter> filter = WordFilter::Load(WordFilterFiles::In(args["--wordlists"]), &error);
  LexiconOptions lexiconOptions;
  lexiconOptions.scowlDir = args["--scowl"];
  // The options hold only a pointer, so filter has to stay alive while the lexicon loads.
  lexiconOptions.filter = filter ? &*filter : nullptr;
  std::optional<Lexicon> lexicon = filter ? Lexicon::Load(lexiconOptions, &error) : std::nullopt;
  std::optional<ShippedTables> tables = lexicon ? ReadShippedTables(args["--tables"], &error) : std::nullopt;
  if (!tables) {
    std::cerr << "levelgen: " << error << "\n";
    return 1;
  }
  const std::vector<std::string> dates = DailyKeys(tables->firstDailyDate, kDailyLastYear);
  // ReadShippedTables passes the date on unchecked, so a missing or malformed one shows up here as
  // an empty list.
  if (dates.empty()) {
    std::cerr << "levelgen: bad first daily date \"" << tables->firstDailyDate << "\"\n";
    return 1;
  }

  const std::vector<BuiltLevel> normal = GenerateNormalLevels(*lexicon, tables->lastLevel, &error);
  // Both runs share error, and a non-empty error is what marks a failure. Skipping the daily run
  // after a failed normal one keeps the first message.
  const std::vector<BuiltLevel> daily =
      error.empty() ? GenerateDailyLevels(*lexicon, dates.size(), &error) : std::vector<BuiltLevel>{};
  if (!error.empty()) {
    std::cerr << "levelgen: " << error << "\n";
    return 1;
  }
  const KeyedLevels normalKeyed = NumberedKeys(normal), dailyKeyed = DatedKeys(daily, dates);
  if (!CheckAll("normal", normalKeyed, *lexicon) || !CheckAll("daily", dailyKeyed, *lexicon)) return 1;

  const std::filesystem::path out = args["--out"];
  std::filesystem::create_directories(out);
  // The daily file is tried only once the normal file has been written.
  if (!Write(out / (NormalFileName(kLanguage, tables->levelFile) + ".json"), LevelFileText(normalKeyed)) ||
      !Write(out / (DailyFileName(kLanguage) + ".json"), LevelFileText(dailyKeyed))) {
    std::cerr << "levelgen: cannot write to " << out << "\n";
    return 1;
  }
  std::cout << ChapterReport(normal, tables->chapters) << RunReport("daily", daily) << LossReport("levels", normal)
            << LossReport("daily", daily);
  // Lexicon::Load puts each word in exactly one of the two lists, so their sizes add up to the
  // whole dictionary.
  std::cout << "levelgen: the word lists block " << lexicon->Blocked().size() << " of the dictionary's "
            << lexicon->Blocked().size() + lexicon->Words().size() << " words\n";
  std::cout << "levelgen: " << normal.size() << " levels, " << daily.size() << " daily levels (" << dates.front()
            << " to " << dates.back() << ")\n";
  return 0;
}
