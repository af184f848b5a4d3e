/*
 * Keeps hidden fish ready in pools and puts the fish of one section on stage for each level. Init
 * must run before InitFish, because it works out how many of each fish id the pools need.
 * DisplayGameFish clears the stage and starts a routine that picks a section, collects its fish
 * from the pools and sends them swimming in. A fish on stage is the same object as in its pool:
 * _usedFish only refers to it, and clearing the stage adds the Force hide reason and drops the
 * reference. The routines hold the tank through a Ref and test it after waiting, since it may be
 * destroyed meanwhile.
 */
#include "aquarium/fish_tank_game.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "foundation/core/component_util_ext.h"
#include "engine/core/parse_number.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"
#include "puzzle/model/game_play_data.h"

void FishTankGame::Init() {
  InGame = true;
  gameObject().SetActive(false);
  InitSpace();
  _statistics.clear();
  // Keeps the largest count of each id over all sections, not the sum, because one section is on
  // stage at a time. Sections "3,3,5" and "3,5,5" give 3 -> 2 and 5 -> 2.
  for (const VTableSection::EntryPtr& row : VTableManager::Instance().GetSection().entries()) {
    if (!row) continue;
    for (const auto& group : GetGroupInfo(*row)) {
      const auto id = group.first;
      const auto n = group.second;
      auto it = std::find_if(_statistics.begin(), _statistics.end(), [id](const auto& e) { return e.first == id; });
      if (it == _statistics.end()) _statistics.emplace_back(id, n);
      else it->second = std::max(it->second, n);
    }
  }
}

// Counts repeats of an id as the number of fish wanted: "7,7,,9" gives (7,2) and (9,1). Empty
// pieces are passed over, and a piece that is no number is logged and left out without losing the
// rest.
std::vector<std::pair<int, int>> FishTankGame::GetGroupInfo(const VTableSectionEntry& row) {
  std::vector<std::pair<int, int>> groups;
  std::string_view text = row.GameFish;
  while (!text.empty()) {
    const size_t cut = text.find(_splitSymbol);
    std::string_view piece = text.substr(0, cut);
    text = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
    if (piece.empty()) continue;
    const std::optional<int> parsed = engine::ParseInt<int>(piece);
    if (!parsed) {
      engine::Log::Error("[FishTankGame] section " + std::to_string(row.Id) + ": fish \"" + std::string(piece) +
                         "\" is no id: skipped");
      continue;
    }
    const int id = *parsed;
    auto it = std::find_if(groups.begin(), groups.end(), [id](const auto& g) { return g.first == id; });
    if (it == groups.end()) groups.emplace_back(id, 1);
    else ++it->second;
  }
  return groups;
}

bool FishTankGame::IsPoolBroken(int id) const {
  return std::find(brokenPools_.begin(), brokenPools_.end(), id) != brokenPools_.end();
}

// Works on a copy of the statistics because it is suspended between entries. With four entries the
// progress reads 0, 0.225, 0.45 and 0.675, then 1. An empty list goes straight to 1, so the
// division by count never sees zero.
engine::Routine FishTankGame::InitFish(std::function<void(float)> setProgress) {
  engine::Ref<FishTankGame> self(this);
  const std::vector<std::pair<int, int>> statistics = _statistics;
  const size_t count = statistics.size();
  for (size_t i = 0; i < count; ++i) {
    // In floats: the progress of entry i out of count, up to 90 %.
    if (setProgress) setProgress(static_cast<float>(i) * 90.f / static_cast<float>(count) / 100.f);
    FishTankGame* tank = self.Get();
    if (!tank) co_return;
    co_await tank->GetFishByID(statistics[i].first, statistics[i].second, nullptr);
  }
  if (setProgress) setProgress(1);
}

// Tops the pool of this id up to count, then hands at most count of its fish to the container.
// With two in the pool and three wanted, one is loaded. A null container means preloading only. A
// pool that could not be filled gives what it has.
engine::Routine FishTankGame::GetFishByID(int id, int count, std::vector<engine::Ref<Fish>>* container) {
  engine::Ref<FishTankGame> self(this);
  std::vector<engine::Ref<Fish>>& pool = fishGroup[id];
  // Destroyed fish must go first, or they would count towards the pool size and be handed out as
  // empty references.
  std::erase_if(pool, [](const engine::Ref<Fish>& f) { return !f; });
  while (static_cast<int>(pool.size()) < count && !IsPoolBroken(id)) {
    Fish* fish = LoadFish(id);
    if (!fish) {
      // An asset that does not load will not load next time either.
      engine::Log::Error("[FishTankGame] pool of fish " + std::to_string(id) + " cannot be filled: no more tries");
      brokenPools_.push_back(id);
      break;
    }
    fish->Init(this, {0, 0, 0});
    fish->Env = Fish::EEnv::game;
    // A pooled fish starts hidden, so preloading shows nothing.
    fish->AddHideReason(Fish::Force);
    pool.emplace_back(fish);
  }
  // Taken now: the pool may be refilled while this waits, never shrunk.
  std::vector<engine::Ref<Fish>> taken(pool.begin(), pool.begin() + std::min<size_t>(pool.size(), std::max(count, 0)));
  // Waits a frame even when the pool was already full, so a preload deals with one id per frame at
  // most.
  co_await engine::NextFrame{};
  // The container may be a member of this tank, as in _DisplayGameFish, so it must not be touched
  // once the tank is gone.
  if (!self) co_return;
  if (container) container->insert(container->end(), taken.begin(), taken.end());
}

void FishTankGame::DisplayGameFish(const FishInitArgs& args) {
  // Stops an earlier display that may still be waiting, which would otherwise add its fish to the
  // new level's. SetFishDeactive switches the tank's object off, so it has to be switched on again
  // before the routine starts on it.
  StopAllRoutines();
  SetFishDeactive();
  gameObject().SetActive(true);
  StartRoutine(_DisplayGameFish(args).Named("FishTankGame._DisplayGameFish"));
}

// The newest level and a replay use the section of the level itself. Other game types draw one
// from the chapter with the tank's own random generator.
VTableSection::EntryPtr FishTankGame::SectionFor(const FishInitArgs& args) {
  if (args.GameType == GameType::NEWEST || args.GameType == GameType::REPLAY)
    return VTableUtil::GetSectionConfigByLevel(args.Level);
  RandomGenerator& random = Random().Get();
  return VTableUtil::GetRandomSectionConfigByChapter(args.chapterID, args.Level,
                                                     [&random](int count) { return random.Next(0, count); });
}

// Takes its arguments by value, because the routine goes on after the caller's reference may have
// ended.
engine::Routine FishTankGame::_DisplayGameFish(FishInitArgs args) {
  engine::Ref<FishTankGame> self(this);
  // Set before anything is staged: PutFishOnStage and later OnQuit take their side positions from
  // this range.
  rangeXOfZ0 = args.BigRange;
  VTableSection::EntryPtr row = SectionFor(args);
  for (const engine::Ref<Fish>& ref : _usedFish)
    if (Fish* fish = ref.Get()) fish->AddHideReason(Fish::Force);
  _usedFish.clear();
  if (!row) {
    engine::Log::Error("[FishTankGame] no section for level " + std::to_string(args.Level) + ": no fish");
    co_return;
  }
  const std::vector<std::pair<int, int>> groups = GetGroupInfo(*row);
  for (const auto& [id, n] : groups) {
    FishTankGame* tank = self.Get();
    if (!tank) co_return;
    co_await tank->GetFishByID(id, n, &tank->_usedFish);
  }
  FishTankGame* tank = self.Get();
  if (!tank) co_return;
  tank->PutFishOnStage(args);
  co_await engine::NextFrame{};
}

void FishTankGame::PutFishOnStage(const FishInitArgs& args) {
  RandomGenerator& random = Random().Get();
  const size_t n = _usedFish.size();
  for (size_t i = 0; i < n; ++i) {
    Fish* fish = _usedFish[i].Get();
    if (!fish) continue;
    const int coin = random.Next(0, 2);
    // In floats: the first half of the fish favour one side, the second half the other.
    const bool secondHalf = static_cast<float>(i) / static_cast<float>(n) > 0.5f;
    const float side = (coin == 0) != secondHalf ? rangeXOfZ0.Min : rangeXOfZ0.Max;
    fish->WakeUpInGame(args, side);
    // Each fish is woken at one side of the range and then sent to its BornPosition, which makes
    // it swim in.
    fish->MoveTarget(fish->BornPosition, 0, Fish::EMotionStatus::None, false);
  }
}

std::vector<Fish*> FishTankGame::GetAllFish() const {
  std::vector<Fish*> all;
  for (const engine::Ref<Fish>& ref : _usedFish)
    if (Fish* fish = ref.Get()) all.push_back(fish);
  return all;
}

// Picks a random start and takes neighbours from there, wrapping round, so no entry is taken
// twice. The result has count entries, with null where too few fish are shown: three shown, five
// wanted and start 2 give entries 2, 0, 1, null, null. With none shown it returns false and an
// empty list.
bool FishTankGame::GetRandomFish(int count, std::vector<Fish*>& fish) {
  fish.clear();
  const std::vector<Fish*> shown = GetAllFish();
  if (shown.empty()) return false;
  fish.assign(std::max(count, 0), nullptr);
  const int s = Random().Get().Next(0, static_cast<int>(shown.size()));
  for (int i = 0; i < std::min<int>(count, static_cast<int>(shown.size())); ++i)
    fish[i] = shown[(s + i) % shown.size()];
  return true;
}

void FishTankGame::SetFishDeactive() {
  gameObject().SetActive(false);
  for (const engine::Ref<Fish>& ref : _usedFish)
    if (Fish* fish = ref.Get()) fish->AddHideReason(Fish::Force);
  _usedFish.clear();
}

// Measures in x and y only, so depth does not matter, and gives the flee point the fish's own z. A
// radius of zero or less means the tank's default.
void FishTankGame::AroundClick(engine::Vector3 point, float radius) {
  const float r = radius <= 0 ? _clickRadius : radius;
  for (Fish* fish : GetAllFish()) {
    const engine::Vector3 p = fish->transform().Position();
    if (engine::Vector2::Distance(p.XY(), point.XY()) < r) fish->OnAroundClicked({point.x, point.y, fish->Position().z});
  }
}

// Measures in all three dimensions, unlike AroundClick, and has no default radius. A fish reacts
// once, to the nearest point in reach: with radius 2 and points 1.5 and 1 away, it flees from the
// second. Squared distances are compared, which saves the root.
void FishTankGame::MultiAroundClick(const std::vector<engine::Vector3>& points, float radius) {
  for (Fish* fish : GetAllFish()) {
    const engine::Vector3 p = fish->transform().Position();
    const engine::Vector3* nearest = nullptr;
    float best = 0;
    for (const engine::Vector3& q : points) {
      const engine::Vector3 d = q - p;
      const float sq = engine::Vector3::Dot(d, d);
      if (sq <= radius * radius && (!nearest || sq < best)) {
        nearest = &q;
        best = sq;
      }
    }
    if (nearest) fish->OnAroundClicked(*nearest);
  }
}

// Taps are refused first, then each fish heads for the side its x sign points to, with zero
// counting as the Max side. The fish stay in _usedFish until SetFishDeactive or the next display.
void FishTankGame::OnQuit() {
  SetCanClick(false);
  for (Fish* fish : GetAllFish()) {
    const engine::Vector3 p = fish->Position();
    const float side = p.x < 0 ? rangeXOfZ0.Min : rangeXOfZ0.Max;
    fish->MoveTarget({side, p.y, p.z}, 0, Fish::EMotionStatus::StayInPlace, true);
  }
}
