/*
 * Fills and serves pools of scene objects keyed by name. Each entry goes through BeginPool,
 * RecordKey, AddCopy per copy and EndPool, either spread over frames by Init or at once by
 * AddPool. Fetch takes the longest-waiting copy or clones the template, and Recycle puts a copy
 * back; the enum overloads only turn a type into a name first. `idleIds` shadows the queues, so
 * code that queues or takes out a copy must update both.
 */
#include "foundation/core/reusable_object_manager.h"

#include "engine/assets/scene_file.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "foundation/toolbox/format.h"

namespace {

// Shared by all entries and set through SetItemTypeNames, which must run before the item list is
// filled or those entries are skipped.
std::string (*itemTypeNames)(ItemType) = nullptr;

constexpr const char* kNone = "None";

}  // namespace

std::string ReusableObjectTypeName(ReusableObjectType type) {
  switch (type) {
    case ReusableObjectType::None: return kNone;
    case ReusableObjectType::LetterView: return "LetterView";
    case ReusableObjectType::FloatAreaLetter: return "FloatAreaLetter";
    case ReusableObjectType::LinkingAreaLetter: return "LinkingAreaLetter";
    case ReusableObjectType::ChooseAreaLetter: return "ChooseAreaLetter";
    case ReusableObjectType::SpeechBubble: return "SpeechBubble";
    case ReusableObjectType::FeedBar: return "FeedBar";
    case ReusableObjectType::LetterHintMask: return "LetterHintMask";
  }
  // A value outside the enum, for example one read from scene data, becomes its number: 12 gives
  // "12".
  return std::to_string(static_cast<int32_t>(type));
}

// --- entries ---------------------------------------------------------------------------------

void ReusableObjectManager::PooledObject::VisitFields(engine::Fields& fields) {
  fields.Value("template", templateObject);
  fields.Value("initCount", initCount);
  fields.Value("soundName", soundName);
}

void ReusableObjectManager::Reusable::VisitFields(engine::Fields& fields) {
  PooledObject::VisitFields(fields);
  fields.Value("type", type);
}

void ReusableObjectManager::Item::VisitFields(engine::Fields& fields) {
  PooledObject::VisitFields(fields);
  fields.Value("type", type);
}

void ReusableObjectManager::CustomItem::VisitFields(engine::Fields& fields) {
  PooledObject::VisitFields(fields);
  fields.Value("type", type);
}

std::string ReusableObjectManager::Item::GetPoolType() const {
  if (itemTypeNames) return itemTypeNames(type);
  engine::Log::Error("[ReusableObjectManager] item type names are not set: item pools are skipped");
  // "None" is the name BeginPool refuses, so the entry is skipped and no pool gets a wrong name.
  return kNone;
}

std::string ReusableObjectManager::Reusable::ToString() const {
  return Format("{0} {1} {2}", GetPoolType(), initCount, soundName);
}
std::string ReusableObjectManager::Item::ToString() const {
  return Format("{0} {1} {2}", GetPoolType(), initCount, soundName);
}
std::string ReusableObjectManager::CustomItem::ToString() const {
  return Format("{0} {1} {2}", GetPoolType(), initCount, soundName);
}

void ReusableObjectManager::SetItemTypeNames(std::string (*name)(ItemType)) { itemTypeNames = name; }

void ReusableObjectManager::VisitFields(engine::Fields& fields) {
  fields.Value("reusablePool", reusablePool);
  fields.Value("itemPool", itemPool);
  fields.Value("customPool", customPool);
}

// --- filling ---------------------------------------------------------------------------------

engine::Routine ReusableObjectManager::Init(std::function<void(float)> setProgress, std::function<void()> done) {
  mapping.clear();
  pool.clear();
  poolConfigs.clear();
  _keyCache1.clear();
  _keyCache2.clear();
  idleIds.clear();
  // The totals are summed before any copy is made, so the progress ratio has its full divisor from
  // the first report. Skipped entries count too, so the last report can stay below 1; `done` marks
  // the end.
  for (const Reusable& e : reusablePool) _total += e.initCount;
  for (const Item& e : itemPool) _total += e.initCount;
  for (const CustomItem& e : customPool) _total += e.initCount;
  // Each list is awaited before the next starts, so pools are filled one at a time and `done` runs
  // after the last copy.
  co_await FillList(reusablePool, setProgress);
  co_await FillList(itemPool, setProgress);
  co_await FillList(customPool, setProgress);
  if (done) done();
}

// The entries are taken by value, so the routine walks its own copy across the frame waits even if
// the configured list changes meanwhile.
template <class Entry>
engine::Routine ReusableObjectManager::FillList(std::vector<Entry> entries, std::function<void(float)> setProgress) {
  for (const Entry& entry : entries) {
    const std::string name = entry.GetPoolType();
    if (!BeginPool(name, entry)) continue;
    RecordKey(entry, name);
    for (int32_t i = 0; i < entry.initCount; ++i) {
      AddCopy(name);
      // The counter runs on across entries and lists. In a first fill of 5 copies the pauses come
      // after copies 2 and 4 and report 0.4 and 0.8; the fifth makes no report.
      if (++_frame % 2 == 0) {
        if (setProgress) setProgress(static_cast<float>(_frame) / static_cast<float>(_total));
        co_await engine::NextFrame{};
      }
    }
    EndPool(name, entry);
  }
}

// The same steps as FillList without waits or progress, so the pool is ready when the call
// returns.
template <class Entry>
void ReusableObjectManager::AddPoolNow(const Entry& entry) {
  const std::string name = entry.GetPoolType();
  if (!BeginPool(name, entry)) return;
  RecordKey(entry, name);
  for (int32_t i = 0; i < entry.initCount; ++i) AddCopy(name);
  EndPool(name, entry);
}

void ReusableObjectManager::AddPool(const Reusable& entry) { AddPoolNow(entry); }
void ReusableObjectManager::AddPool(const Item& entry) { AddPoolNow(entry); }
void ReusableObjectManager::AddPool(const CustomItem& entry) { AddPoolNow(entry); }

// Both maps get the name here, and AddCopy and Fetch rely on finding it in each. An entry without
// a name or a template leaves no trace.
bool ReusableObjectManager::BeginPool(const std::string& name, const PooledObject& entry) {
  if (name == kNone || !entry.templateObject) return false;
  mapping[name] = entry.templateObject;
  pool[name] = Queue{};
  return true;
}

void ReusableObjectManager::EndPool(const std::string& name, const PooledObject& entry) {
  // The first entry under a name keeps its configuration, so GetSoundName goes on answering with
  // that entry's sound.
  if (poolConfigs.contains(name)) {
    engine::Log::Error(Format("Reusable:{0} is dup", name));
    return;
  }
  poolConfigs.emplace(name, entry);
}

void ReusableObjectManager::AddCopy(const std::string& name) {
  engine::GameObject* original = mapping[name].Get();
  // The template can be destroyed during a frame wait of the fill; the copy is then left out and
  // the fill goes on.
  if (!original) return;
  engine::GameObject* copy = Copy(*original);
  copy->SetActive(false);
  pool[name].emplace_back(copy);
  // Marks the copy as waiting, just as Recycle does, so Fetch can treat both alike.
  idleIds.insert(copy->InstanceId());
}

engine::GameObject* ReusableObjectManager::Copy(const engine::GameObject& original) {
  return engine::Instantiate(original, &gameObject(), false);
}

// --- use -------------------------------------------------------------------------------------

engine::GameObject* ReusableObjectManager::Fetch(std::string_view poolName) {
  auto known = mapping.find(poolName);
  if (known == mapping.end()) {
    engine::Log::Error(Format("ReusableObjectManager can not found type:{0}", poolName));
    return nullptr;
  }
  engine::GameObject* copy = nullptr;
  // Looks up by the stored key, since operator[] needs a std::string and `poolName` is only a
  // view.
  Queue& queue = pool[known->first];
  // Copies destroyed while they waited are dropped, never handed out.
  while (!copy && !queue.empty()) {
    engine::GameObject* oldest = queue.front().Get();
    queue.pop_front();
    if (oldest && !oldest->IsDestroying()) copy = oldest;
    // Clears the waiting mark, so the later Recycle of this copy is accepted.
    if (oldest) idleIds.erase(oldest->InstanceId());
  }
  // An empty queue is no failure: the pool grows by one. With initCount 2, a third Fetch with none
  // given back clones the template, and that copy joins the queue when recycled.
  if (!copy) {
    engine::GameObject* original = known->second.Get();
    if (!original) {
      engine::Log::Error(Format("[ReusableObjectManager] the template of {0} is gone", poolName));
      return nullptr;
    }
    copy = Copy(*original);
  }
  copy->SetActive(true);
  // Hooks run after activation, so OnFetch sees an active object; Recycle likewise deactivates
  // before OnRecycle.
  for (IReusable* reusable : copy->GetComponentsInChildren<IReusable>(true)) reusable->OnFetch();
  return copy;
}

void ReusableObjectManager::Recycle(std::string_view poolName, engine::GameObject* object) {
  if (!object) return;
  auto known = pool.find(poolName);
  if (known == pool.end()) {
    engine::Destroy(object);
    return;
  }
  // Tested before anything changes, because a copy queued twice could be fetched by two screens at
  // once.
  if (!idleIds.insert(object->InstanceId()).second) {
    engine::Log::Warning(Format("[ReusableObjectManager] {0} was given back twice to {1}: ignored", object->Name(),
                                poolName));
    return;
  }
  known->second.emplace_back(object);
  // A screen may have moved the copy under its own objects; back under the manager it no longer
  // depends on that screen's lifetime.
  object->SetParent(&gameObject(), false);
  object->SetActive(false);
  CallOnRecycle(*object);
}

void ReusableObjectManager::CallOnRecycle(engine::GameObject& object) {
  for (IReusable* reusable : object.GetComponentsInChildren<IReusable>(true)) reusable->OnRecycle();
}

engine::GameObject* ReusableObjectManager::Fetch(ReusableObjectType type) {
  auto it = _keyCache2.find(type);
  // With no recorded key the enum name itself is tried, so a custom pool named "LetterView" also
  // serves ReusableObjectType::LetterView. The temporary string lives until the inner call
  // returns, which keeps the view valid.
  return Fetch(it == _keyCache2.end() ? ReusableObjectTypeName(type) : it->second);
}

engine::GameObject* ReusableObjectManager::Fetch(ItemType type) {
  auto it = _keyCache1.find(type);
  // Item types have no such fallback: only a type recorded while its entry was filled can be
  // fetched.
  if (it == _keyCache1.end()) {
    engine::Log::Error(Format("ReusableObjectManager can not found type:{0}", static_cast<int>(type)));
    return nullptr;
  }
  return Fetch(it->second);
}

void ReusableObjectManager::Recycle(ReusableObjectType type, engine::GameObject* object) {
  auto it = _keyCache2.find(type);
  Recycle(it == _keyCache2.end() ? ReusableObjectTypeName(type) : it->second, object);
}

void ReusableObjectManager::Recycle(ItemType type, engine::GameObject* object) {
  auto it = _keyCache1.find(type);
  if (it == _keyCache1.end()) {
    // Without a recorded pool there is nowhere to keep the object, so it is destroyed, as Recycle
    // by name does for an unknown name.
    if (object) engine::Destroy(object);
    return;
  }
  Recycle(it->second, object);
}

engine::GameObject* ReusableObjectManager::GetTemplate(std::string_view poolName) const {
  auto it = mapping.find(poolName);
  return it == mapping.end() ? nullptr : it->second.Get();
}

std::string ReusableObjectManager::GetSoundName(std::string_view poolName) const {
  auto it = poolConfigs.find(poolName);
  return it == poolConfigs.end() ? std::string() : it->second.soundName;
}

int ReusableObjectManager::IdleCount(std::string_view poolName) const {
  auto it = pool.find(poolName);
  if (it == pool.end()) return 0;
  int n = 0;
  // Destroyed copies stay queued until Fetch drops them, so they are left out here: 3 queued with
  // 1 destroyed gives 2.
  for (const engine::Ref<engine::GameObject>& copy : it->second) n += copy && !copy->IsDestroying();
  return n;
}
