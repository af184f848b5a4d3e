/*
 * Writes keyed levels out as one JSON object and supplies the file names and daily keys that go
 * with it. The text follows the order of the list it is given, so the caller has to pass the keys
 * already in order.
 */
#include "tools/levelgen/level_file.h"

#include <chrono>

namespace levelgen {

std::string LevelFileText(const KeyedLevels& levels) {
  std::string text = "{\n";
  for (size_t i = 0; i < levels.size(); ++i) {
    text += engine::Json(levels[i].first).dump() + ":" + levels[i].second.dump();
    text += i + 1 < levels.size() ? ",\n" : "\n";
  }
  return text + "}\n";
}

std::string NormalFileName(const std::string& language, int levelFile) {
  return "level_" + language + "_" + std::to_string(levelFile);
}

std::string DailyFileName(const std::string& language) { return "level_" + language + "_daily_challenge"; }

std::vector<std::string> DailyKeys(const std::string& firstDate, int lastYear) {
  using namespace std::chrono;
  // The digit test comes first so that stoi cannot throw; ok() then turns away impossible dates
  // such as "20260230".
  if (firstDate.size() != 8 || firstDate.find_first_not_of("0123456789") != std::string::npos) return {};
  const year_month_day first{year{std::stoi(firstDate.substr(0, 4))},
                             month{unsigned(std::stoi(firstDate.substr(4, 2)))},
                             day{unsigned(std::stoi(firstDate.substr(6, 2)))}};
  if (!first.ok()) return {};
  const sys_days last = sys_days{year{lastYear} / December / 31};
  std::vector<std::string> keys;
  // Stepping by calendar day handles month ends and leap years: "20260228" gives "2026.2.28", then
  // "2026.3.1". A first date after the last gives no keys.
  for (sys_days d = sys_days{first}; d <= last; d += days{1}) {
    const year_month_day ymd{d};
    keys.push_back(std::to_string(int(ymd.year())) + "." + std::to_string(unsigned(ymd.month())) + "." +
                   std::to_string(unsigned(ymd.day())));
  }
  return keys;
}

}  // namespace levelgen
