// ReusableObjectManager: pools of scene objects, each named by a ReusableObjectType member ("LetterView"),
// an ItemType member ("COIN") or a free name. The scene configures three lists of entries (template,
// copies made at start-up, sound); the start-up task fills them over frames. Screens Fetch an active
// copy and Recycle it when done with it; components implementing IReusable reset themselves in
// OnFetch / OnRecycle. Idle copies wait as inactive children of the manager's object. Main thread only.
//
//   GameObject* cell = ReusableObjectManager::Instance()->Fetch(ReusableObjectType::LetterView);
//   ...
//   ReusableObjectManager::Instance()->Recycle(ReusableObjectType::LetterView, cell);
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "foundation/core/singleton.h"

enum class ItemType;  // gamedata/tables/item_type.h; its names come in through SetItemTypeNames

enum class ReusableObjectType : int32_t {
  None = 0,
  LetterView = 1,
  FloatAreaLetter = 2,
  LinkingAreaLetter = 3,
  ChooseAreaLetter = 4,
  SpeechBubble = 5,
  FeedBar = 6,
  LetterHintMask = 7,
};
std::string ReusableObjectTypeName(ReusableObjectType type);

// Reset hooks of a component on a pooled scene object; reached on inactive descendants too.
class IReusable {
 public:
  virtual ~IReusable() = default;
  virtual void OnRecycle() = 0;
  virtual void OnFetch() = 0;
};

class ReusableObjectManager : public Singleton<ReusableObjectManager> {
 public:
  // Configuration entries, as the scene file sets them ("template", "initCount", "soundName", "type").
  struct PooledObject {
    engine::Ref<engine::GameObject> templateObject;
    int32_t initCount = 0;
    std::string soundName;
    void VisitFields(engine::Fields& fields);
  };
  struct Reusable : PooledObject {
    ReusableObjectType type = ReusableObjectType::None;
    std::string GetPoolType() const { return ReusableObjectTypeName(type); }
    std::string ToString() const;
    void VisitFields(engine::Fields& fields);
  };
  struct Item : PooledObject {
    ItemType type{};
    std::string GetPoolType() const;
    std::string ToString() const;
    void VisitFields(engine::Fields& fields);
  };
  struct CustomItem : PooledObject {
    std::string type;
    const std::string& GetPoolType() const { return type; }
    std::string ToString() const;
    void VisitFields(engine::Fields& fields);
  };

  // Item pool names are the members' names; the game data layer supplies them once.
  static void SetItemTypeNames(std::string (*name)(ItemType));

  // Filling
  // The start-up fill of the three lists in order, two copies a frame. `setProgress` gets copies
  // made / copies configured at each pause; `done` runs once at the end.
  engine::Routine Init(std::function<void(float)> setProgress, std::function<void()> done);
  // A pool added later (a level screen's, the aquarium's): its copies are made at once.
  void AddPool(const Reusable& entry);
  void AddPool(const Item& entry);
  void AddPool(const CustomItem& entry);

  // Use
  // An active copy, still a child of the manager's object; null (logged) for an unknown name.
  engine::GameObject* Fetch(std::string_view poolName);
  engine::GameObject* Fetch(ReusableObjectType type);
  engine::GameObject* Fetch(ItemType type);
  // Gives a copy back (a second return is ignored and logged); an unknown name destroys the object.
  void Recycle(std::string_view poolName, engine::GameObject* object);
  void Recycle(ReusableObjectType type, engine::GameObject* object);
  void Recycle(ItemType type, engine::GameObject* object);
  engine::GameObject* GetTemplate(std::string_view poolName) const;
  std::string GetSoundName(std::string_view poolName) const;
  bool HasPool(std::string_view poolName) const { return mapping.contains(poolName); }
  int IdleCount(std::string_view poolName) const;

  void VisitFields(engine::Fields& fields) override;

  // Configuration (scene data)
  std::vector<Reusable> reusablePool;
  std::vector<Item> itemPool;
  std::vector<CustomItem> customPool;

 private:
  using Queue = std::deque<engine::Ref<engine::GameObject>>;
  // Steps 1 to 3 of one entry's fill: false when the entry is skipped.
  bool BeginPool(const std::string& name, const PooledObject& entry);
  void EndPool(const std::string& name, const PooledObject& entry);
  void AddCopy(const std::string& name);
  template <class Entry>
  engine::Routine FillList(std::vector<Entry> entries, std::function<void(float)> setProgress);
  template <class Entry>
  void AddPoolNow(const Entry& entry);
  void RecordKey(const Reusable& entry, const std::string& name) { _keyCache2[entry.type] = name; }
  void RecordKey(const Item& entry, const std::string& name) { _keyCache1[entry.type] = name; }
  void RecordKey(const CustomItem&, const std::string&) {}
  engine::GameObject* Copy(const engine::GameObject& original);
  static void CallOnRecycle(engine::GameObject& object);

  std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> mapping;
  std::map<std::string, Queue, std::less<>> pool;
  std::map<std::string, PooledObject, std::less<>> poolConfigs;
  std::map<ItemType, std::string> _keyCache1;
  std::map<ReusableObjectType, std::string> _keyCache2;
  std::unordered_set<int> idleIds;  // instance ids of the copies waiting in a queue
  int32_t _frame = 0;
  int32_t _total = 0;
};
